#pragma once
// HID access through hidapi's hidraw backend. hidraw hands over the payload
// without the report ID; the 0 is put back in front so that the rest of the
// code sees 65-byte reports. The backend initialises hidapi and ends it when
// it goes: never copied, as a copy would end hidapi a second time.

#include "device/hidbackend.h"

class HidapiBackend : public HidBackend
{
public:
    HidapiBackend();
    HidapiBackend(const HidapiBackend &) = delete;
    HidapiBackend &operator=(const HidapiBackend &) = delete;
    ~HidapiBackend() override;
    QList<HidDeviceInfo> enumerate() override;
    std::shared_ptr<HidDevice> open(const QString &path, HidOpenError *error) override;

private:
    bool initialised = false;
};
