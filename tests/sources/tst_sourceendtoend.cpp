// Source, volume and mix edits made on the screen reach the emulated device,
// and a status reply that still reports the old values within the edit hold
// does not undo them.

#include "app/tqm620.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "emulateddevice.h"
#include "home/homeform.h"
#include "sources/mixerform.h"
#include "sources/mixmatrix.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"
#include "windowfixture.h"

#include <QtTest>
#include <memory>

class TestSourceEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editsReachDeviceDespiteStaleStatus();

private:
    WindowFixture fixture;
    std::unique_ptr<EmulatedDevice> &device = fixture.device;
    TQM620 *&window = fixture.window;
};

void TestSourceEndToEnd::initTestCase()
{
    prepareShellTest();
}

void TestSourceEndToEnd::init()
{
    fixture.setUp();
    device->editUnit(1, [](EmulatedUnit &u) { u.system.multiZoneOn = 0; });
    window->show();
}

void TestSourceEndToEnd::cleanup()
{
    fixture.tearDown();
}

void TestSourceEndToEnd::editsReachDeviceDespiteStaleStatus()
{
    QVERIFY(fixture.link());
    // The emulated device reports main source AUX, mix off, volume 31, sound on.
    QTRY_COMPARE_WITH_TIMEOUT(int(systemBlock.mainSource), 3, 5000);
    QWidget *mainPanel = window->findChild<QWidget *>("widget_inputsource");
    QWidget *mixPanel = window->findChild<QWidget *>("widget_audiomix");
    QWidget *gain = window->findChild<QWidget *>("QMainGainWidget");
    QVERIFY(mainPanel->isVisible() && mixPanel->isVisible());

    QTest::mouseClick(mainPanel->findChild<myPushButton *>("QB_Coa"), Qt::LeftButton);
    QTest::mouseClick(mixPanel->findChild<myPushButton *>("QB_BLE"), Qt::LeftButton);
    gain->findChild<PixmapSlider *>("QSlider_Gain")->StepUp();
    // A mix level: channel 2, screen row 14 is optical left.
    auto *mixer = window->findChild<MixerForm *>();
    const int mixBefore = currentImage.outputs[2].mix[MixOpticalL];
    const int mixAfter = mixBefore == 42 ? 43 : 42;
    mixer->matrix()->SlideTo(2, 14, mixAfter);
    QTest::mouseClick(gain->findChild<myPushButton *>("QButton_GainMute"), Qt::LeftButton);
    // Each of these edits holds the status mirror.
    QCOMPARE(int(realtimeUpdateLock), 1);

    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(1).system.mainSource), 4, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(1).system.mixSource), 2, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(1).system.masterVolume), 32, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(1).system.masterSoundOn), 0, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(1).outputs[2].mix[MixOpticalL]), mixAfter, 3000);
    // The device's status still reports the old values (stale); within the
    // hold they must not come back. The hold is stretched here: a loaded
    // machine may spend the edits' own 800 ms on reaching the device.
    QCOMPARE(int(device->unit(1).status[0]), 3);
    window->lockRealtimeUpdates(5000);
    QSignalSpy statusReplies(window->communicationThread(), &DataCommunication::reLampDataOver);
    QVERIFY(statusReplies.wait(2000));
    QCOMPARE(int(realtimeUpdateLock), 1);
    QCOMPARE(int(systemBlock.mainSource), 4);
    QCOMPARE(int(systemBlock.mixSource), 2);
    QCOMPARE(int(systemBlock.masterVolume), 32);
    QCOMPARE(int(systemBlock.masterSoundOn), 0);
    QVERIFY(mainPanel->findChild<myPushButton *>("QB_Coa")->isChecked());
    QVERIFY(mixPanel->findChild<myPushButton *>("QB_BLE")->isChecked());

    // Once the device reports the new state, the hold ends without a change.
    device->editUnit(1, [](EmulatedUnit &u) {
        u.status[0] = 4;
        u.status[1] = 2;
        u.status[8] = 32;
        u.status[14] = 0;
    });
    QTRY_COMPARE_WITH_TIMEOUT(int(realtimeUpdateLock), 0, 10000);
    QTest::qWait(600);
    QCOMPARE(int(systemBlock.mainSource), 4);
    QCOMPARE(int(systemBlock.masterVolume), 32);
    QCOMPARE(int(device->unit(1).system.mainSource), 4);
}

QTEST_MAIN(TestSourceEndToEnd)
#include "tst_sourceendtoend.moc"
