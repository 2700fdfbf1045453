/*
 * Mounts an empty read-only tmpfs inside a scratch folder, then overrides the environment to point
 * at it. A failed step returns early, with no override made and mounted() false.
 */
#include "readonlyruntime.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>

ReadOnlyRuntime::ReadOnlyRuntime(bool homeUsable)
    : runtime(scratch.filePath(QStringLiteral("runtime")))
{
    QFile notAFolder(scratch.filePath(QStringLiteral("file")));
    if (!scratch.isValid() || !QDir().mkpath(runtime) || !notAFolder.open(QIODevice::WriteOnly))
        return;
    const QByteArray native = QFile::encodeName(runtime);
    if (::mount("tmpfs", native.constData(), "tmpfs", MS_RDONLY, "mode=0700") != 0)
        return;
    isMounted = true;
    // With a plain file as home, no ".cache" folder can be made below it, whatever the user's
    // permissions.
    const QString home
        = homeUsable ? scratch.filePath(QStringLiteral("home")) : notAFolder.fileName();
    environment = std::make_unique<EnvironmentOverride>(
        std::initializer_list<std::pair<const char *, QByteArray>> { { "XDG_RUNTIME_DIR", native },
            { "HOME", QFile::encodeName(home) },
            { "XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")) } });
}

ReadOnlyRuntime::~ReadOnlyRuntime()
{
    // The override ends before its folder goes. The unmount comes before the members are
    // destroyed, so that scratch can then delete its tree.
    environment.reset();
    if (isMounted)
        ::umount2(QFile::encodeName(runtime).constData(), MNT_DETACH);
}
