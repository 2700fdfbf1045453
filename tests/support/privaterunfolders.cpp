/*
 * Points both variables at temporary folders that are deleted with the object.
 */
#include "privaterunfolders.h"

#include <QtGlobal>

PrivateRunFolders::PrivateRunFolders()
{
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
}
