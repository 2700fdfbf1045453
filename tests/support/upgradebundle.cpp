/*
 * Supplies a fake firmware bundle, a file writer that aborts the test process when the file cannot
 * be opened or written whole, and the expected confirmation text.
 */
#include "upgradebundle.h"

#include <QFile>

const QByteArray mcuTestBundle = "WMCU" + QByteArray(101, char(0xA5));

QString writeTestFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString upgradeConfirmation(const QString &name, int size, const QString &images)
{
    return QStringLiteral("固件文件：%1\n大小：%2 字节，固件：%3\n断开设备连接并开始更新？")
        .arg(name, QString::number(size), images);
}
