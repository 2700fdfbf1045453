// The load-mode button: its text and the modes its menu offers.

#include "device/globaldata.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/aomumenu.h"
#include "widgets/channelrules.h"

#include <QMenu>
#include <QtTest>

// Each test starts from reset globals. The button takes its mode from the system block of the unit
// named by mDevice.
class TestLoadMode : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void text_data();
    void text();
    void freshButtonHasNoText();
    void menuOffersTwoModes();
};

void TestLoadMode::init()
{
    resetTestState();
}

void TestLoadMode::text_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("4 ohm") << int(Load4Ohm) << "4Ω";
    QTest::newRow("2 ohm") << int(Load2Ohm) << "2Ω";
    QTest::newRow("2 ohm PSE") << int(Load2OhmPse) << "2Ω PSE";
    // A mode outside the known ones is shown as 4Ω.
    QTest::newRow("unknown") << 7 << "4Ω";
}

void TestLoadMode::text()
{
    QFETCH(int, mode);
    // The mode goes into the cascaded unit's block alone, so a button that read the first unit's
    // block would fail the other rows.
    cascadeSystemBlock.loadMode = quint8(mode);
    AomuMenu b;
    b.mDevice = Unit::Cascaded;
    b.UpdateText();
    QTEST(b.text(), "text");
}

void TestLoadMode::freshButtonHasNoText()
{
    // The text stays empty until UpdateText is called.
    AomuMenu b;
    QVERIFY(b.text().isEmpty());
    QCOMPARE(b.mDevice, Unit::First);
}

void TestLoadMode::menuOffersTwoModes()
{
    // Plain 2Ω can be shown as a mode but is not offered in the menu, even while it is the current
    // one.
    systemBlock.loadMode = Load2Ohm;
    AomuMenu b;
    QStringList texts;
    for (QAction *a : b.menu()->actions())
        texts << a->text();
    QCOMPARE(texts, QStringList({ "4Ω", "2Ω PSE" }));
}

TONALYX_TEST_MAIN(TestLoadMode)
#include "tst_loadmode.moc"
