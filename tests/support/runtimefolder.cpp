/*
 * Creates the folder with any missing parents, and narrows the permissions of one that already
 * existed too.
 */
#include "runtimefolder.h"

#include <QDir>
#include <QFile>

bool makeRuntimeFolder()
{
    const QString path = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (path.isEmpty() || !QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
