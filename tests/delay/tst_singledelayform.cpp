// The delay strip of one channel: its three units and slider in step, its
// group buttons, the lock, phase and mute, and the cover of a bridged pair.

#include "app/skin.h"
#include "delay/singledelayform.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "emulatedlink.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// The lookup is by object name and is not checked for null, so renaming a field in the form
// crashes these tests instead of failing a comparison.
QString textOf(SingleDelayForm &strip, const char *field)
{
    return strip.findChild<NumSpin *>(field)->text();
}

// Types text into a unit field and commits it as Enter does.
void typeInto(SingleDelayForm &strip, const char *field, const QString &text)
{
    auto *spin = strip.findChild<NumSpin *>(field);
    // The field still holds the shown delay; selecting it all lets the typed keys replace that
    // text instead of being inserted into it.
    spin->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(spin->findChild<QLineEdit *>(), text);
    spin->CommitText();
}

// Buttons are numbered from 1: 1 to 12 choose a group, 13 leaves it. The number is part of the
// object name, which has to match the form letter for letter.
myPushButton *groupButton(SingleDelayForm &strip, int n)
{
    return strip.findChild<myPushButton *>(QStringLiteral("QBtn_Groud%1").arg(n));
}

// Joining the texts of all selected buttons lets one comparison prove both which button is lit and
// that no second one is; two lit buttons would give a text such as "4,5". Hidden buttons are
// counted too.
QString selectedGroups(SingleDelayForm &strip)
{
    QStringList on;
    for (int n = 1; n <= 13; ++n) {
        if (groupButton(strip, n)->IsSelected())
            on << groupButton(strip, n)->text();
    }
    return on.join(',');
}

} // namespace

// Works on a strip without its page. The tests drive it through its child widgets and then read
// the global image and group table, or write those and ask the strip to refresh.
class TestSingleDelayForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setSkinStyle(0); }
    void init();
    void cleanup() { strip.reset(); }
    void unitsShowTheDelay_data();
    void unitsShowTheDelay();
    void everyControlKeepsTheOthersInStep_data();
    void everyControlKeepsTheOthersInStep();
    void groupButtonsChooseAndFollowTheGroup();
    void cascadeShowsSixMoreGroups();
    void lockShowsZeroAndRefusesEdits();
    void phaseAndMuteOfOneChannel();
    void roleNames_data();
    void roleNames();
    void bridgedStrips();

private:
    std::unique_ptr<SingleDelayForm> strip;
};

// The strip stands for channel index 4, so outputs[4] and delayLinkGroups[4] are its data
// throughout, and its label reads CH-5.
void TestSingleDelayForm::init()
{
    resetTestState();
    strip = std::make_unique<SingleDelayForm>();
    strip->SetChannel(4);
}

// The stored code counts samples, 96 to the millisecond, so 1920 gives 20.000 ms. Each unit must
// be converted from the code and rounded only for display: 20 times the rounded 13.6 inches would
// be 272.0, not 272.8.
void TestSingleDelayForm::unitsShowTheDelay_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("ms");
    QTest::addColumn<QString>("cm");
    QTest::addColumn<QString>("inch");
    QTest::newRow("96 samples") << 96 << "1.000"
                                << "34.6"
                                << "13.6";
    QTest::newRow("1920 samples") << 1920 << "20.000"
                                  << "692.0"
                                  << "272.8";
    QTest::newRow("none") << 0 << "0.000"
                          << "0.0"
                          << "0.0";
}

void TestSingleDelayForm::unitsShowTheDelay()
{
    QFETCH(int, code);
    QFETCH(QString, ms);
    QFETCH(QString, cm);
    QFETCH(QString, inch);
    // Writing the image does not by itself change the widgets; UpdateData loads the new code into
    // the three fields and the slider, whose value is the raw code.
    currentImage.outputs[4].delay = quint16(code);
    strip->UpdateData(true);
    QCOMPARE(textOf(*strip, "QSpin_DelayMS"), ms);
    QCOMPARE(textOf(*strip, "QSpin_DelayCM"), cm);
    QCOMPARE(textOf(*strip, "QSpin_DelayINCH"), inch);
    QCOMPARE(strip->findChild<PixmapSlider *>("QSlider_Delay")->value(), code);
}

void TestSingleDelayForm::everyControlKeepsTheOthersInStep_data()
{
    QTest::addColumn<QString>("field"); // empty: the slider
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    QTest::newRow("milliseconds") << "QSpin_DelayMS"
                                  << "1" << 96;
    QTest::newRow("centimetres") << "QSpin_DelayCM"
                                 << "34.6" << 96;
    // 13.6 is already a rounded figure: at about 13.64 inches per millisecond it comes to some
    // 95.7 samples. The conversion back has to round to 96; cutting off the fraction would store
    // 95.
    QTest::newRow("inches") << "QSpin_DelayINCH"
                            << "13.6" << 96;
    QTest::newRow("slider") << QString() << QString() << 960;
}

void TestSingleDelayForm::everyControlKeepsTheOthersInStep()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, code);
    if (field.isEmpty())
        strip->findChild<PixmapSlider *>("QSlider_Delay")->SetValue(code, true);
    else
        typeInto(*strip, qPrintable(field), typed);
    QCOMPARE(int(currentImage.outputs[4].delay), code);
    const QString ms = QString::number(code / 96.0, 'f', 3);
    QCOMPARE(textOf(*strip, "QSpin_DelayMS"), ms);
    // The rows use just two codes, 96 and 960, so one choice covers the expected text. A row with
    // another code needs its own centimetre value here.
    QCOMPARE(textOf(*strip, "QSpin_DelayCM"), code == 96 ? "34.6" : "346.0");
    QCOMPARE(strip->findChild<PixmapSlider *>("QSlider_Delay")->value(), code);
}

// Button 13 on a channel without a group leaves 0 in place and does not stay lit, yet it still
// sends groupClicked; that is why two clicks count two signals.
void TestSingleDelayForm::groupButtonsChooseAndFollowTheGroup()
{
    QSignalSpy group(strip.get(), &SingleDelayForm::groupClicked);
    QTest::mouseClick(groupButton(*strip, 13), Qt::LeftButton);
    QCOMPARE(delayLinkGroups[4], 0);
    QCOMPARE(selectedGroups(*strip), QString());
    QTest::mouseClick(groupButton(*strip, 4), Qt::LeftButton);
    QCOMPARE(delayLinkGroups[4], 4);
    QCOMPARE(selectedGroups(*strip), QStringLiteral("4"));
    QCOMPARE(group.count(), 2);
    QCOMPARE(int(currentImage.outputs[4].delay), 0); // a group choice moves no delay

    // The buttons follow the group at every refresh, whoever changed it.
    delayLinkGroups[4] = 104;
    strip->UpdateData(true);
    QCOMPARE(selectedGroups(*strip), QString());
    delayLinkGroups[4] = 12;
    strip->UpdateData(true);
    QCOMPARE(selectedGroups(*strip), QStringLiteral("12"));
}

// The strip is never shown on screen, so isVisible would be false for every button; isVisibleTo
// tells whether a button would appear once the strip does. Button 13 stays in both cases, as it is
// the way out of a group.
void TestSingleDelayForm::cascadeShowsSixMoreGroups()
{
    strip->UpdateCascadeGroups();
    QVERIFY(groupButton(*strip, 6)->isVisibleTo(strip.get()));
    QVERIFY(!groupButton(*strip, 7)->isVisibleTo(strip.get()));
    QVERIFY(!groupButton(*strip, 12)->isVisibleTo(strip.get()));
    QVERIFY(groupButton(*strip, 13)->isVisibleTo(strip.get()));
    cascadePresent = 1;
    strip->UpdateCascadeGroups();
    QVERIFY(groupButton(*strip, 7)->isVisibleTo(strip.get()));
    QVERIFY(groupButton(*strip, 12)->isVisibleTo(strip.get()));
}

void TestSingleDelayForm::lockShowsZeroAndRefusesEdits()
{
    // A reference into the image, so the later checks read what the strip really left there, not a
    // copy taken before the edits.
    OutputRecord &r = currentImage.outputs[4];
    r.delay = 480;
    r.phase = 1;
    r.soundOn = 0;
    dataLocked = 1;
    // The lock changes what is shown, not what is stored: delay and phase appear at their neutral
    // values while 480 and 1 stay in the record.
    strip->UpdateData(true);
    auto *phase = strip->findChild<QPushButton *>("QBtn_Phase");
    QCOMPARE(textOf(*strip, "QSpin_DelayMS"), QStringLiteral("0.000"));
    QVERIFY(!phase->isChecked());
    QCOMPARE(phase->text(), QString::fromUtf8("正相"));
    QVERIFY(strip->findChild<myPushButton *>("QBtn_Mute")->IsSelected());

    // Leaving a field shows nothing to commit; typing and the other controls are refused.
    auto *ms = strip->findChild<NumSpin *>("QSpin_DelayMS");
    // The field shows 0.000 while 480 is stored, so a commit that took the shown text at face
    // value would wipe the delay.
    ms->CommitText();
    typeInto(*strip, "QSpin_DelayCM", "100");
    strip->findChild<PixmapSlider *>("QSlider_Delay")->SetValue(50, true);
    QTest::mouseClick(phase, Qt::LeftButton);
    QTest::mouseClick(strip->findChild<myPushButton *>("QBtn_Mute"), Qt::LeftButton);
    QCOMPARE(int(r.delay), 480);
    QCOMPARE(int(r.phase), 1);
    QCOMPARE(int(r.soundOn), 0);
    // The refused 100 must not stay in the field either; it returns to the locked display.
    QCOMPARE(textOf(*strip, "QSpin_DelayCM"), QStringLiteral("0.0"));
    QVERIFY(!phase->isChecked());

    dataLocked = 0;
    strip->UpdateData(true);
    // Once unlocked and refreshed, the strip shows the kept delay again: 480 / 96 = 5.000 ms.
    QCOMPARE(textOf(*strip, "QSpin_DelayMS"), QStringLiteral("5.000"));
    QCOMPARE(phase->text(), QString::fromUtf8("反相"));
}

void TestSingleDelayForm::phaseAndMuteOfOneChannel()
{
    // In this load mode channels 10 and 11 form a bridged pair. Mute is written to both halves, in
    // both directions, but phase only to the channel clicked.
    systemBlock.loadMode = Load2OhmPse;
    SingleDelayForm leader;
    leader.SetChannel(10);
    QTest::mouseClick(leader.findChild<QPushButton *>("QBtn_Phase"), Qt::LeftButton);
    QCOMPARE(int(currentImage.outputs[10].phase), 1);
    QCOMPARE(int(currentImage.outputs[11].phase), 0);

    auto *mute = leader.findChild<myPushButton *>("QBtn_Mute");
    QTest::mouseClick(mute, Qt::LeftButton);
    QVERIFY(mute->IsSelected());
    QCOMPARE(int(currentImage.outputs[10].soundOn), 0);
    QCOMPARE(int(currentImage.outputs[11].soundOn), 0);
    QTest::mouseClick(mute, Qt::LeftButton);
    QVERIFY(!mute->IsSelected());
    QCOMPARE(int(currentImage.outputs[11].soundOn), 1);

    // Outside a bridged pair only the strip's own channel changes.
    QTest::mouseClick(strip->findChild<myPushButton *>("QBtn_Mute"), Qt::LeftButton);
    QCOMPARE(int(currentImage.outputs[4].soundOn), 0);
    // Channel 4 is in no pair even in this load mode, so its neighbour keeps its sound.
    QCOMPARE(int(currentImage.outputs[5].soundOn), 1);
}

void TestSingleDelayForm::roleNames_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("known role") << 22 << QString::fromUtf8(speakerRoleSourceNames[22]);
    QTest::newRow("none") << 0 << QString::fromUtf8(speakerRoleSourceNames[0]);
    // No name exists for this code, so the label has to be empty rather than read past the end of
    // the table.
    QTest::newRow("code above the table") << 45 << QString();
}

void TestSingleDelayForm::roleNames()
{
    QFETCH(int, role);
    QFETCH(QString, name);
    // The label takes its text from speakerRoleNames, which is filled here with the source names
    // the rows expect, independent of any language set before.
    for (int code = 0; code < speakerRoleCount; ++code)
        speakerRoleNames[code] = QString::fromUtf8(speakerRoleSourceNames[code]);
    setRoleCode(4, role);
    strip->UpdateLabels();
    QCOMPARE(strip->findChild<QLabel *>("label_CH_Number")->text(), QStringLiteral("CH-5"));
    QCOMPARE(strip->findChild<QLabel *>("label_CHType")->text(), name);
}

// The cover exists only on a strip that can be the second half of a pair: channel 11 has one,
// channel 4 has none. Without the bridging load mode it stays hidden and the fields stay usable.
void TestSingleDelayForm::bridgedStrips()
{
    SingleDelayForm covered;
    covered.SetChannel(11);
    covered.resize(300, 120);
    auto *cover = covered.findChild<QLabel *>("MixerCtrlBK");
    QVERIFY(cover);
    QVERIFY(!strip->findChild<QLabel *>("MixerCtrlBK"));
    covered.UpdateBridge(true);
    QVERIFY(!cover->isVisibleTo(&covered));
    QVERIFY(covered.findChild<NumSpin *>("QSpin_DelayMS")->isEnabled());

    systemBlock.loadMode = Load2OhmPse;
    currentImage.outputs[11].delay = 192;
    // One call does all of it: it shows the cover, fits it to the strip's present size, and
    // reloads the values, so 192 appears as 2.000 ms with no separate UpdateData.
    covered.UpdateBridge(true);
    QVERIFY(cover->isVisibleTo(&covered));
    QCOMPARE(cover->geometry(), covered.rect());
    QCOMPARE(textOf(covered, "QSpin_DelayMS"), QStringLiteral("2.000"));
    // The cover only lies over the fields; disabling them also keeps the keyboard from reaching
    // them by Tab.
    for (const char *field : { "QSpin_DelayMS", "QSpin_DelayCM", "QSpin_DelayINCH" })
        QVERIFY(!covered.findChild<NumSpin *>(field)->isEnabled());

    // A click on the covered strip selects nothing; one on any other strip does.
    QSignalSpy coveredClicks(&covered, &SingleDelayForm::clicked);
    // A plain QLabel passes a mouse press on to its parent, so the strip still receives this click
    // and has to refuse it itself.
    QTest::mouseClick(cover, Qt::LeftButton);
    QCOMPARE(coveredClicks.count(), 0);
    QSignalSpy clicks(strip.get(), &SingleDelayForm::clicked);
    QTest::mouseClick(strip->findChild<QLabel *>("label_CH_Number"), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    // The signal carries the channel index counted from 0, not the number on the label.
    QCOMPARE(clicks.first().first().toInt(), 4);
}

TONALYX_TEST_MAIN(TestSingleDelayForm)
#include "tst_singledelayform.moc"
