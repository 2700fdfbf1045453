#pragma once
// For its lifetime, a runtime folder on a read-only file system in
// XDG_RUNTIME_DIR, and a home folder that is either usable or a plain file,
// so that a device lock can be made in the cache folder or nowhere.

#include "environmentoverride.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class ReadOnlyRuntime
{
public:
    explicit ReadOnlyRuntime(bool homeUsable);
    ~ReadOnlyRuntime();

    // False when this process may not mount (then nothing was changed).
    bool mounted() const { return isMounted; }
    QString runtimeFolder() const { return runtime; }

private:
    QTemporaryDir scratch;
    QString runtime;
    bool isMounted = false;
    std::unique_ptr<EnvironmentOverride> environment;
};
