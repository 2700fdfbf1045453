#pragma once
// HID access through hidapi's hidraw backend. hidraw hands over the payload
// without the report ID; the 0 is put back in front so that the rest of the
// code sees 65-byte reports.

#include "device/hidbackend.h"

class HidapiBackend : public HidBackend
{
public:
    HidapiBackend();
    ~HidapiBackend() override;
    QList<HidDeviceInfo> enumerate() override;
    std::shared_ptr<HidDevice> open(const QString &path, HidOpenError *error) override;

private:
    bool initialised = false;
};
