/*
 * Selects the HID backend: the override while one is set, otherwise a hidapi backend created on
 * first use.
 */
#include "device/hidbackend.h"

#include "device/hidapibackend.h"

namespace {
HidBackend *overrideBackend = nullptr;
}

HidBackend *activeHidBackend()
{
    if (overrideBackend)
        return overrideBackend;
    static HidapiBackend hidapi;
    return &hidapi;
}

void setActiveHidBackend(HidBackend *backend)
{
    overrideBackend = backend;
}
