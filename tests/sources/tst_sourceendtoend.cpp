// Source, volume and mix edits made on the screen reach the emulated device,
// and a status reply that still reports the old values within the edit hold
// does not undo them; each edit of the master volume starts that hold.

#include "app/tqm620.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "emulateddevice.h"
#include "home/homeform.h"
#include "slowmachine.h"
#include "sources/maingain_dlg.h"
#include "sources/mixerform.h"
#include "sources/mixmatrix.h"
#include "testmain.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"
#include "windowfixture.h"

#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace {

enum class GainEdit
{
    SliderStep,
    FieldEntry,
    MuteClick,
    SameValue
};

} // namespace

Q_DECLARE_METATYPE(GainEdit)

class TestSourceEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editsReachDeviceDespiteStaleStatus();
    void masterVolumeEditsHold_data();
    void masterVolumeEditsHold();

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
    QTRY_COMPARE_WITH_TIMEOUT(int(systemBlock.mainSource), 3, slowMachineLimitMs);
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

    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(1).system.mainSource), 4, slowMachineLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(1).system.mixSource), 2, slowMachineLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(1).system.masterVolume), 32, slowMachineLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(1).system.masterSoundOn), 0, slowMachineLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(
        int(device->unit(1).outputs[2].mix[MixOpticalL]), mixAfter, slowMachineLimitMs);
    // The device's status still reports the old values (stale); within the
    // hold they must not come back. The hold is stretched here: a loaded
    // machine may spend the edits' own 800 ms on reaching the device.
    QCOMPARE(int(device->unit(1).status[0]), 3);
    window->lockRealtimeUpdates(5000);
    QSignalSpy statusReplies(window->communicationThread(), &DataCommunication::reLampDataOver);
    QVERIFY(statusReplies.wait(slowMachineLimitMs));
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
    QTRY_COMPARE_WITH_TIMEOUT(int(realtimeUpdateLock), 0, slowMachineLimitMs);
    QTest::qWait(600);
    QCOMPARE(int(systemBlock.mainSource), 4);
    QCOMPARE(int(systemBlock.masterVolume), 32);
    QCOMPARE(int(device->unit(1).system.mainSource), 4);
}

void TestSourceEndToEnd::masterVolumeEditsHold_data()
{
    QTest::addColumn<GainEdit>("edit");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("soundOn");
    QTest::addColumn<bool>("held");
    QTest::newRow("slider step") << GainEdit::SliderStep << 20 << 0 << true;
    QTest::newRow("value typed") << GainEdit::FieldEntry << 30 << 1 << true;
    QTest::newRow("mute") << GainEdit::MuteClick << 27 << 1 << true;
    QTest::newRow("same value") << GainEdit::SameValue << 20 << 0 << false;
}

void TestSourceEndToEnd::masterVolumeEditsHold()
{
    QFETCH(GainEdit, edit);
    QFETCH(int, volume);
    QFETCH(int, soundOn);
    QFETCH(bool, held);
    auto *gain = window->findChild<MainGain_Dlg *>("QMainGainWidget");
    QVERIFY(gain);
    systemBlock.masterVolume = quint16(volume);
    systemBlock.masterSoundOn = quint8(soundOn);
    gain->UpdateData();
    realtimeUpdateLock = 0;
    auto *slider = gain->findChild<PixmapSlider *>("QSlider_Gain");
    auto *field = gain->findChild<NumSpin *>("QSP_Gain");
    switch (edit) {
    case GainEdit::SliderStep:
        slider->StepUp();
        break;
    case GainEdit::FieldEntry:
        field->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(field, "35");
        field->CommitText();
        break;
    case GainEdit::MuteClick:
        QTest::mouseClick(gain->findChild<myPushButton *>("QButton_GainMute"), Qt::LeftButton);
        break;
    case GainEdit::SameValue:
        slider->SetValue(volume, true);
        break;
    }
    QCOMPARE(int(realtimeUpdateLock), held ? 1 : 0);
    // The hold runs out after 800 ms.
    QTRY_COMPARE_WITH_TIMEOUT(int(realtimeUpdateLock), 0, slowMachineLimitMs);
}

TONALYX_TEST_MAIN(TestSourceEndToEnd)
#include "tst_sourceendtoend.moc"
