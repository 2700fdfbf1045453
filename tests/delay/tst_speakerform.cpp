// The car picture: which buttons show for one and two units, their mute
// clicks, the greyed half of a bridged pair and the highlight of the current
// channel with its delay group.

#include "app/skin.h"
#include "delay/speakerform.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "emulatedlink.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/mutebutton.h"

#include <QLabel>
#include <QtTest>
#include <memory>

namespace {

// Fill colours of the speaker pictures: plain and selected.
const QColor plainFill("#25303c");
const QColor selectedFill("#3ca1ff");

// "CH-n" of every shown label at place A or B, in role order.
QStringList shownLabels(SpeakerForm &car, const char *place)
{
    QStringList shown;
    for (int n = 1; n <= 37; ++n) {
        auto *label = car.findChild<QLabel *>(QStringLiteral("%1%2").arg(place).arg(n));
        if (label->isVisibleTo(&car))
            shown << label->text();
    }
    return shown;
}

// The button bound to ch, null when none shows it.
MuteButton *buttonOf(SpeakerForm &car, int ch)
{
    for (MuteButton *b : car.findChildren<MuteButton *>()) {
        if (b->mChannel == ch && b->isVisibleTo(&car))
            return b;
    }
    return nullptr;
}

bool looksSelected(MuteButton *b)
{
    return QColor(b->grab().toImage().pixel(3, 11)) == selectedFill;
}

} // namespace

class TestSpeakerForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setSkinStyle(0); }
    void init();
    void cleanup() { car.reset(); }
    void oneUnitShowsTwelveButtons();
    void cascadeShowsBothUnits();
    void roleCodesOutsideThePicture();
    void clickMutesAndUnmutes();
    void lockRefusesTheClick();
    void bridgedPairIsGreyed();
    void currentChannelAndGroupSelected();
    void rebindingMovesTheSelection();

private:
    std::unique_ptr<SpeakerForm> car;
};

void TestSpeakerForm::init()
{
    resetTestState();
    car = std::make_unique<SpeakerForm>();
}

void TestSpeakerForm::oneUnitShowsTwelveButtons()
{
    car->UpdateData();
    QStringList expected;
    // Default roles in role order: 1 7 2 8 3 9 13 16 14 17 22 23 on channels 0..11.
    for (int ch : { 0, 2, 4, 1, 3, 5, 6, 8, 7, 9, 10, 11 })
        expected << QStringLiteral("CH-%1").arg(ch + 1);
    QCOMPARE(shownLabels(*car, "QLabel_CHDelay_"), expected);
    QCOMPARE(shownLabels(*car, "QLabel_CHDelayB_"), QStringList());
    QCOMPARE(car->findChild<MuteButton *>("QBtn_CHDelay_1")->mChannel, 0);
    QVERIFY(!car->findChild<MuteButton *>("QBtn_CHDelay_4")->isVisibleTo(car.get()));
    QVERIFY(!car->findChild<QLabel *>("QLabel_CHDelay_4")->isVisibleTo(car.get()));
}

void TestSpeakerForm::cascadeShowsBothUnits()
{
    cascadePresent = 1;
    car->UpdateData();
    QStringList expected;
    for (int ch : { 0, 2, 4, 1, 3, 5, 6, 8, 7, 9, 10, 11 })
        expected << QStringLiteral("CH-%1").arg(ch + 13);
    QCOMPARE(shownLabels(*car, "QLabel_CHDelayB_"), expected);
    QCOMPARE(shownLabels(*car, "QLabel_CHDelay_").size(), 12);
    QCOMPARE(car->findChild<MuteButton *>("QBtn_CHDelayB_23")->mChannel, 23);
}

void TestSpeakerForm::roleCodesOutsideThePicture()
{
    setRoleCode(0, 38);
    setRoleCode(12, 63);
    car->UpdateData();
    QVERIFY(!buttonOf(*car, 0));
    QVERIFY(!shownLabels(*car, "QLabel_CHDelay_").contains("CH-1"));
    // Role 1 has no channel of unit 1 left; its place B partner went with it.
    QVERIFY(!car->findChild<MuteButton *>("QBtn_CHDelay_1")->isVisibleTo(car.get()));
}

void TestSpeakerForm::clickMutesAndUnmutes()
{
    car->UpdateData();
    MuteButton *b = buttonOf(*car, 3);
    emit b->mouseClicked();
    QCOMPARE(int(currentImage.outputs[3].soundOn), 0);
    QVERIFY(b->IsMuted());
    emit b->mouseClicked();
    QCOMPARE(int(currentImage.outputs[3].soundOn), 1);
    QVERIFY(!b->IsMuted());
}

void TestSpeakerForm::lockRefusesTheClick()
{
    dataLocked = 1;
    car->UpdateData();
    MuteButton *b = buttonOf(*car, 3);
    emit b->mouseClicked();
    QCOMPARE(int(currentImage.outputs[3].soundOn), 1);
    QVERIFY(!b->IsMuted());
}

void TestSpeakerForm::bridgedPairIsGreyed()
{
    systemBlock.loadMode = Load2OhmPse;
    car->UpdateData();
    QVERIFY(!car->findChild<MuteButton *>("QBtn_CHDelay_23")->isEnabled());
    QCOMPARE(car->findChild<QLabel *>("QLabel_CHDelay_23")->styleSheet(),
        QStringLiteral("color:#7e7e7e;"));
    QVERIFY(car->findChild<MuteButton *>("QBtn_CHDelay_22")->isEnabled());

    emit buttonOf(*car, 10)->mouseClicked();
    QCOMPARE(int(currentImage.outputs[10].soundOn), 0);
    QCOMPARE(int(currentImage.outputs[11].soundOn), 0);
    QVERIFY(car->findChild<MuteButton *>("QBtn_CHDelay_23")->IsMuted());

    // Back to 4 ohm: the pair is open again after the bridge refresh.
    systemBlock.loadMode = Load4Ohm;
    car->UpdateBridgeButtons();
    QVERIFY(car->findChild<MuteButton *>("QBtn_CHDelay_23")->isEnabled());
    QCOMPARE(
        car->findChild<QLabel *>("QLabel_CHDelay_23")->styleSheet(), QStringLiteral("color:#fff;"));
}

void TestSpeakerForm::currentChannelAndGroupSelected()
{
    car->UpdateData();
    currentChannel = 3;
    delayLinkGroups[3] = delayLinkGroups[7] = 5;
    car->HighlightChannel(3);
    QVERIFY(looksSelected(buttonOf(*car, 3)));
    QVERIFY(looksSelected(buttonOf(*car, 7)));
    QVERIFY(!looksSelected(buttonOf(*car, 4)));
    QCOMPARE(QColor(buttonOf(*car, 4)->grab().toImage().pixel(3, 11)), plainFill);

    delayLinkGroups[7] = 0;
    car->HighlightChannel(3);
    QVERIFY(looksSelected(buttonOf(*car, 3)));
    QVERIFY(!looksSelected(buttonOf(*car, 7)));
}

void TestSpeakerForm::rebindingMovesTheSelection()
{
    car->UpdateData();
    currentChannel = 0;
    car->HighlightChannel(0);
    QVERIFY(looksSelected(buttonOf(*car, 0)));

    // Channels 0 and 2 swap their roles: the buttons of roles 1 and 2 now
    // stand for the other channel, and only the current one shows selected.
    setRoleCode(0, 2);
    setRoleCode(2, 1);
    car->UpdateData();
    QCOMPARE(car->findChild<MuteButton *>("QBtn_CHDelay_1")->mChannel, 2);
    QVERIFY(looksSelected(buttonOf(*car, 0)));
    QVERIFY(!looksSelected(buttonOf(*car, 2)));
}

TONALYX_TEST_MAIN(TestSpeakerForm)
#include "tst_speakerform.moc"
