// The master volume of the top bar, built alone: slider, field and mute
// button write the master volume and sound-on bytes, each edit asks for its
// edit hold, and the refresh shows what the data model holds.

#include "device/globaldata.h"
#include "shelltest.h"
#include "sourcecontrols.h"
#include "sources/maingain_dlg.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

// Each test builds its own control with no window or device around it, so a write can be checked
// directly in systemBlock and a hold request by its signal.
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

    MainGain_Dlg *gain = nullptr;
    // A spy is bound to one sender when it is made, so each new control needs a new one.
    std::unique_ptr<QSignalSpy> holds;
    PixmapSlider *slider = nullptr;
    NumSpin *field = nullptr;
    myPushButton *mute = nullptr;
};

void TestMainGain::initTestCase()
{
    prepareShellTest();
}

void TestMainGain::init()
{
    // The data model is global and outlives the control, so it is reset before the control is
    // built.
    resetTestState();
    gain = new MainGain_Dlg;
    slider = gain->findChild<PixmapSlider *>("QSlider_Gain");
    field = gain->findChild<NumSpin *>("QSP_Gain");
    mute = gain->findChild<myPushButton *>("QButton_GainMute");
    QVERIFY(slider && field && mute);
    // Attached after the construction, so only what a test itself causes is counted.
    holds = std::make_unique<QSignalSpy>(gain, &MainGain_Dlg::editHoldRequested);
}

void TestMainGain::cleanup()
{
    // The spy goes before the control it watches.
    holds.reset();
    delete gain;
    gain = nullptr;
}

// The bytes are set behind the control's back, and UpdateData then brings slider, field and button
// in line without counting as an edit.
void TestMainGain::showModel(int volume, int soundOn)
{
    systemBlock.masterVolume = quint16(volume);
    systemBlock.masterSoundOn = quint8(soundOn);
    gain->UpdateData();
}

void TestMainGain::sliderUnmutes()
{
    showModel(20, 0);
    QVERIFY(!mute->IsSelected());
    slider->StepUp();
    QCOMPARE(int(systemBlock.masterVolume), 21);
    QCOMPARE(int(systemBlock.masterSoundOn), 1);
    // On this button selected means sound on, the reverse of a plain mute light.
    QVERIFY(mute->IsSelected());
    QCOMPARE(field->value(), 21);
    // One step changes both volume and sound-on, yet asks for a single hold of 800 ms.
    QCOMPARE(heldMs(*holds), QList<int>({ 800 }));
}

void TestMainGain::sameValueChangesNothing()
{
    showModel(20, 0);
    // 20 is already shown, so this is no edit: the sound stays off, where a real change would have
    // switched it on.
    slider->SetValue(20, true);
    QCOMPARE(int(systemBlock.masterVolume), 20);
    QCOMPARE(int(systemBlock.masterSoundOn), 0);
    QVERIFY(!mute->IsSelected());
    QCOMPARE(holds->count(), 0);
}

void TestMainGain::fieldMovesSlider()
{
    showModel(30, 1);
    QSignalSpy moved(slider, &PixmapSlider::valueChanged);
    // The text is selected so that the typed 35 replaces the 30 instead of being inserted into it.
    field->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(field, "35");
    field->CommitText();
    QCOMPARE(int(systemBlock.masterVolume), 35);
    QCOMPARE(slider->value(), 35);
    // The slider follows the field without emitting valueChanged. Otherwise the edit would come
    // back through the slider and could be handled twice.
    QCOMPARE(moved.count(), 0);
    QCOMPARE(heldMs(*holds), QList<int>({ 800 }));
}

void TestMainGain::muteToggles()
{
    showModel(27, 1);
    QVERIFY(mute->IsSelected());
    QTest::mouseClick(mute, Qt::LeftButton);
    QCOMPARE(int(systemBlock.masterSoundOn), 0);
    QVERIFY(!mute->IsSelected());
    QCOMPARE(heldMs(*holds), QList<int>({ 800 }));
    QTest::mouseClick(mute, Qt::LeftButton);
    QCOMPARE(int(systemBlock.masterSoundOn), 1);
    QVERIFY(mute->IsSelected());
    QCOMPARE(int(systemBlock.masterVolume), 27);
    // The spy keeps its earlier entries, so the list grows by one hold for each click.
    QCOMPARE(heldMs(*holds), QList<int>({ 800, 800 }));
}

void TestMainGain::refreshShowsModel_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("soundOn");
    QTest::addColumn<bool>("selected");
    QTest::newRow("volume 10, muted") << 10 << 0 << false;
    // The button treats 7 like 1, and the byte must still read 7 afterwards: a refresh may not
    // tidy it to 1.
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
    // A refresh writes nothing back and asks for no hold.
    QCOMPARE(int(systemBlock.masterSoundOn), soundOn);
    QCOMPARE(holds->count(), 0);
}

TONALYX_TEST_MAIN(TestMainGain)
#include "tst_maingain.moc"
