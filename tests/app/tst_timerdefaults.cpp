// The times the application runs with: every test shortens them, so their
// defaults are pinned here, each as its behaviour states it.

#include "app/devicelink.h"
#include "app/loaddisplaydlg.h"
#include "app/startup.h"
#include "app/tqm620.h"
#include "app/usbtempform.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "emulatedlink.h"
#include "presets/pg_online.h"
#include "shelltest.h"
#include "testmain.h"
#include "teststate.h"

#include <QtTest>
#include <memory>

// Builds one main window, reads the timer settings from it and its child objects, and compares
// each with a literal. Qt Test runs initTestCase first, then defaults_data once to fill the table,
// then defaults once per row, and cleanupTestCase last. The rows hold copied integers, so the
// comparisons themselves no longer touch the window.
class TestTimerDefaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void defaults_data();
    void defaults();

private:
    std::unique_ptr<TQM620> window;
};

void TestTimerDefaults::initTestCase()
{
    resetTestState();
    prepareShellTest();
    // Nothing here assigns a time after construction, so the table reads what the constructors
    // left.
    window = std::make_unique<TQM620>();
}

void TestTimerDefaults::cleanupTestCase()
{
    // Widgets must be destroyed while the application object still exists, so the window goes here
    // and not with the test object.
    window.reset();
}

void TestTimerDefaults::defaults_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
    const StartOptions start;
    const DeviceLink *link = window->deviceLink();
    const LoadDisplayDlg *overlay = window->loadingOverlay();
    const auto *panel = window->findChild<USBTempForm *>(QStringLiteral("QTemp_widget"));
    // On a null pointer QVERIFY returns from this function, before the rows below dereference it.
    QVERIFY(panel);
    const auto *online = window->findChild<PG_Online *>();
    QVERIFY(online);
    QTest::newRow("splash screen") << start.splashMs << 3000;
    QTest::newRow("silent link after start") << start.autoLinkDelayMs << 1000;
    QTest::newRow("voltage hold") << window->voltageHoldMs << 2000;
    QTest::newRow("lamp hold") << window->lampHoldMs << 3000;
    QTest::newRow("temperature hold") << panel->holdMs << 5000;
    QTest::newRow("close fade") << window->closeFadeMs << 1000;
    QTest::newRow("temperature reset after unlink") << window->temperatureResetMs << 1000;
    QTest::newRow("cascade poll") << link->cascadePollMs << 800;
    QTest::newRow("shutdown wait") << link->shutdownWaitMs << 3000;
    QTest::newRow("overlay closing delay") << overlay->closeDelayMs << 200;
    QTest::newRow("overlay watchdog") << overlay->watchdogMs << 3000;
    QTest::newRow("online download limit") << online->downloadLimitMs << 120000;
    // The temporary lives until the end of this statement, long enough for its limit to be copied
    // into the row.
    QTest::newRow("frame asked for again") << DataCommunication().resendLimitMs << 5000;
}

void TestTimerDefaults::defaults()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

TONALYX_TEST_MAIN(TestTimerDefaults)
#include "tst_timerdefaults.moc"
