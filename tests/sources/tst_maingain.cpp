// The master volume of the top bar: slider, field and mute button write the
// master volume and sound-on bytes, each edit with its edit hold, and the
// refresh shows what the data model holds.

#include "app/qmsgbox.h"
#include "app/skin.h"
#include "app/tqm620.h"
#include "device/globaldata.h"
#include "emulatedlink.h"
#include "sources/maingain_dlg.h"
#include "teststate.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

class TestMainGain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sliderUnmutes();
    void sameValueChangesNothing();
    void fieldMovesSlider();
    void muteToggles();
    void refreshShowsModel_data();
    void refreshShowsModel();

private:
    void showModel(int volume, int soundOn);

    TQM620 *window = nullptr;
    MainGain_Dlg *gain = nullptr;
    PixmapSlider *slider = nullptr;
    NumSpin *field = nullptr;
    myPushButton *mute = nullptr;
};

void TestMainGain::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    uiLanguage = 2;
    setSkinStyle(0);
    installApplicationMessageBox();
}

void TestMainGain::init()
{
    resetTestState();
    window = new TQM620;
    gain = window->findChild<MainGain_Dlg *>("QMainGainWidget");
    QVERIFY(gain);
    slider = gain->findChild<PixmapSlider *>("QSlider_Gain");
    field = gain->findChild<NumSpin *>("QSP_Gain");
    mute = gain->findChild<myPushButton *>("QButton_GainMute");
    QVERIFY(slider && field && mute);
    realtimeUpdateLock = 0;
}

void TestMainGain::cleanup()
{
    delete window;
    window = nullptr;
}

void TestMainGain::showModel(int volume, int soundOn)
{
    systemBlock.masterVolume = quint16(volume);
    systemBlock.masterSoundOn = quint8(soundOn);
    gain->UpdateData();
    realtimeUpdateLock = 0;
}

void TestMainGain::sliderUnmutes()
{
    showModel(20, 0);
    QVERIFY(!mute->IsSelected());
    slider->StepUp();
    QCOMPARE(int(systemBlock.masterVolume), 21);
    QCOMPARE(int(systemBlock.masterSoundOn), 1);
    QVERIFY(mute->IsSelected());
    QCOMPARE(field->value(), 21);
    QCOMPARE(int(realtimeUpdateLock), 1);
    // The hold runs out after 800 ms.
    QTRY_COMPARE_WITH_TIMEOUT(int(realtimeUpdateLock), 0, 2000);
}

void TestMainGain::sameValueChangesNothing()
{
    showModel(20, 0);
    slider->SetValue(20, true);
    QCOMPARE(int(systemBlock.masterVolume), 20);
    QCOMPARE(int(systemBlock.masterSoundOn), 0);
    QVERIFY(!mute->IsSelected());
    QCOMPARE(int(realtimeUpdateLock), 0);
}

void TestMainGain::fieldMovesSlider()
{
    showModel(30, 1);
    QSignalSpy moved(slider, &PixmapSlider::valueChanged);
    field->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(field, "35");
    field->CommitText();
    QCOMPARE(int(systemBlock.masterVolume), 35);
    QCOMPARE(slider->value(), 35);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(int(realtimeUpdateLock), 1);
}

void TestMainGain::muteToggles()
{
    showModel(27, 1);
    QVERIFY(mute->IsSelected());
    QTest::mouseClick(mute, Qt::LeftButton);
    QCOMPARE(int(systemBlock.masterSoundOn), 0);
    QVERIFY(!mute->IsSelected());
    QCOMPARE(int(realtimeUpdateLock), 1);
    QTest::mouseClick(mute, Qt::LeftButton);
    QCOMPARE(int(systemBlock.masterSoundOn), 1);
    QVERIFY(mute->IsSelected());
    QCOMPARE(int(systemBlock.masterVolume), 27);
}

void TestMainGain::refreshShowsModel_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("soundOn");
    QTest::addColumn<bool>("selected");
    QTest::newRow("volume 10, muted") << 10 << 0 << false;
    QTest::newRow("any non-zero is sound on") << 0 << 7 << true;
    QTest::newRow("highest") << 35 << 1 << true;
}

void TestMainGain::refreshShowsModel()
{
    QFETCH(int, volume);
    QFETCH(int, soundOn);
    QFETCH(bool, selected);
    showModel(volume, soundOn);
    QCOMPARE(slider->value(), volume);
    QCOMPARE(field->value(), volume);
    QCOMPARE(mute->IsSelected(), selected);
    // A refresh writes nothing back.
    QCOMPARE(int(systemBlock.masterSoundOn), soundOn);
}

QTEST_MAIN(TestMainGain)
#include "tst_maingain.moc"
