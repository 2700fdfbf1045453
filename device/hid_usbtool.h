#pragma once
// The device tool object the main window and the upgrade dialog own; the
// transport itself is the free functions of hidtransport.h.

#include <QObject>

class HID_UsbTool : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};
