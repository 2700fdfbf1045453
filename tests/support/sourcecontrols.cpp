#include "sourcecontrols.h"

#include "device/globaldata.h"
#include "home/homeform.h"
#include "widgets/linebutton.h"
#include "widgets/mypushbutton.h"

#include <QLabel>
#include <QSignalSpy>
#include <QString>
#include <QTest>

const QString &greyedSourceLook()
{
    static const QString look
        = QStringLiteral("{background-color:#171d24;border:2px solid #3b444f;}");
    return look;
}

myPushButton *sourceButton(QWidget *panel, const char *name)
{
    auto *b = panel->findChild<myPushButton *>(QLatin1String(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

QLabel *sourceLabel(QWidget *panel, const char *name)
{
    auto *l = panel->findChild<QLabel *>(QLatin1String(name));
    if (!l)
        qFatal("no label %s", name);
    return l;
}

void clickSource(QWidget *panel, const char *name)
{
    QTest::mouseClick(sourceButton(panel, name), Qt::LeftButton);
}

bool fadedSource(QWidget *panel, const char *name)
{
    return sourceButton(panel, name)->mOpacity < 1.0f;
}

bool greyedSource(QWidget *panel, const char *name)
{
    const bool sheetGreyed = sourceButton(panel, name)->styleSheet().endsWith(greyedSourceLook());
    if (sheetGreyed != fadedSource(panel, name))
        qFatal("style sheet and opacity of %s disagree", name);
    return sheetGreyed;
}

LineButton *zoneChannel(QWidget *panel, int ch)
{
    for (LineButton *b : panel->findChildren<LineButton *>()) {
        if (b->mChannel == ch)
            return b;
    }
    qFatal("no channel button %d", ch);
    return nullptr;
}

QList<int> heldMs(const QSignalSpy &holds)
{
    QList<int> ms;
    for (const QList<QVariant> &hold : holds)
        ms << hold.at(0).toInt();
    return ms;
}

void addBridgedPairRows()
{
    QTest::addColumn<bool>("zoneTwoStrip");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("partner");
    QTest::addColumn<int>("loadMode");
    QTest::addColumn<bool>("together");
    QTest::newRow("leading half, zone-1 strip") << false << 10 << 11 << int(Load2OhmPse) << true;
    QTest::newRow("leading half, zone-2 strip") << true << 10 << 11 << int(Load2OhmPse) << true;
    QTest::newRow("covered half, zone-1 strip") << false << 11 << 10 << int(Load2OhmPse) << true;
    QTest::newRow("covered half, zone-2 strip") << true << 11 << 10 << int(Load2OhmPse) << true;
    QTest::newRow("second unit, leading half") << false << 22 << 23 << int(Load2OhmPse) << true;
    QTest::newRow("second unit, covered half") << true << 23 << 22 << int(Load2OhmPse) << true;
    QTest::newRow("not bridged") << false << 10 << 11 << int(Load4Ohm) << false;
}

SystemBlock &showZonePair(HomeForm &home, int clicked, int partner, int loadMode)
{
    cascadePresent = 1;
    home.UpdateZoneMode();
    SystemBlock &unit = clicked < 12 ? systemBlock : cascadeSystemBlock;
    unit.loadMode = quint8(loadMode);
    unit.roles[clicked % 12] = 0x05;
    unit.roles[partner % 12] = 0x06;
    home.UpdateData();
    return unit;
}
