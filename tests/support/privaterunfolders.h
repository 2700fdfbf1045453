#pragma once
// Settings and runtime folders of this run only (XDG_CONFIG_HOME and
// XDG_RUNTIME_DIR), for the life of the object: the emulated device's claim
// lives in the runtime folder, and a claim held by another process that uses
// the shared folder must not keep the device away. Made before the
// application object, so that Qt takes them.

#include <QTemporaryDir>

class PrivateRunFolders
{
public:
    PrivateRunFolders();

private:
    QTemporaryDir config;
    QTemporaryDir runtime;
};
