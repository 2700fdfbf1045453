// The delay page: the strips of the unit in view in two columns, the look
// of the current channel and of its delay group on strips and picture, and
// a bridged pair kept in step across strips, picture and the EQ page's
// selectors.

#include "app/skin.h"
#include "delay/delayform.h"
#include "delay/singledelayform.h"
#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "emulatedlink.h"
#include "teststate.h"
#include "tuning/ch_outroute.h"
#include "tuning/eqform.h"
#include "widgets/mutebutton.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace {

// Header colours of a strip: selected and plain.
const QColor selectedHeader("#1f3c58");

// Channel labels of the shown strips of one column, top to bottom.
QStringList columnLabels(DelayForm &page, const char *column)
{
    QStringList shown;
    auto *widget = page.findChild<QWidget *>(column);
    for (SingleDelayForm *strip : widget->findChildren<SingleDelayForm *>()) {
        if (strip->isVisibleTo(&page))
            shown << strip->findChild<QLabel *>("label_CH_Number")->text();
    }
    return shown;
}

QStringList channelLabels(std::initializer_list<int> channels)
{
    QStringList labels;
    for (int ch : channels)
        labels << QStringLiteral("CH-%1").arg(ch + 1);
    return labels;
}

SingleDelayForm *stripOf(DelayForm &page, int ch)
{
    const QString label = QStringLiteral("CH-%1").arg(ch + 1);
    for (SingleDelayForm *strip : page.findChildren<SingleDelayForm *>()) {
        if (strip->findChild<QLabel *>("label_CH_Number")->text() == label)
            return strip;
    }
    return nullptr;
}

bool looksSelected(SingleDelayForm *strip)
{
    return QColor(strip->grab().toImage().pixel(2, 2)) == selectedHeader;
}

// Strips other than the current one that look selected.
QList<int> selectedStrips(DelayForm &page)
{
    QList<int> on;
    for (int ch = 0; ch < 24; ++ch) {
        if (ch != currentChannel && looksSelected(stripOf(page, ch)))
            on << ch;
    }
    return on;
}

MuteButton *carButtonOf(DelayForm &page, int ch)
{
    for (MuteButton *b : page.findChildren<MuteButton *>()) {
        if (b->mChannel == ch)
            return b;
    }
    return nullptr;
}

bool isMutedOnStrip(DelayForm &page, int ch)
{
    return stripOf(page, ch)->findChild<myPushButton *>("QBtn_Mute")->IsSelected();
}

} // namespace

class TestDelayForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setSkinStyle(0); }
    void init();
    void cleanup();
    void columnsShowTheUnitInView_data();
    void columnsShowTheUnitInView();
    void groupMembersLookSelected();
    void roleChangeEndsTheGroupLook();
    void clickedStripBecomesCurrent();
    void bridgedPairInStep();
    void bridgingShowsTheCopiedMute();

private:
    std::unique_ptr<EQForm> eq;
    std::unique_ptr<DelayForm> page;
};

void TestDelayForm::init()
{
    resetTestState();
    dataLocked = 0; // neither is part of the start-up state
    deviceView = 1;
    eq = std::make_unique<EQForm>();
    page = std::make_unique<DelayForm>();
    page->resize(1305, 753);
    page->UpdateData();
}

void TestDelayForm::cleanup()
{
    page.reset();
    eq.reset();
}

void TestDelayForm::columnsShowTheUnitInView_data()
{
    QTest::addColumn<bool>("cascade");
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");
    const QStringList firstLeft = channelLabels({ 0, 2, 4, 6, 8, 10 });
    const QStringList firstRight = channelLabels({ 1, 3, 5, 7, 9, 11 });
    QTest::newRow("one unit") << false << 1 << firstLeft << firstRight;
    QTest::newRow("one unit, second chosen before") << false << 0 << firstLeft << firstRight;
    QTest::newRow("cascade, first unit viewed") << true << 1 << firstLeft << firstRight;
    QTest::newRow("cascade, second unit viewed")
        << true << 0 << channelLabels({ 12, 14, 16, 18, 20, 22 })
        << channelLabels({ 13, 15, 17, 19, 21, 23 });
}

void TestDelayForm::columnsShowTheUnitInView()
{
    QFETCH(bool, cascade);
    QFETCH(int, view);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    cascadePresent = cascade;
    deviceView = quint8(view);
    page->UpdateCascade();
    QCOMPARE(columnLabels(*page, "widget_delay_left"), left);
    QCOMPARE(columnLabels(*page, "widget_delay_right"), right);
    SingleDelayForm *strip = stripOf(*page, view ? 0 : 12);
    QCOMPARE(strip->findChild<myPushButton *>("QBtn_Groud7")->isVisibleTo(strip), cascade);
}

void TestDelayForm::groupMembersLookSelected()
{
    delayLinkGroups[3] = delayLinkGroups[4] = delayLinkGroups[8] = 2;
    page->SetChannelSelected(false);
    currentChannel = 3;
    page->SetChannelSelected(true);
    QVERIFY(looksSelected(stripOf(*page, 3)));
    QCOMPARE(selectedStrips(*page), (QList<int> { 4, 8 }));
    QVERIFY(!looksSelected(stripOf(*page, 0)));

    // Channel 4 leaves the group on its strip: strip and picture follow at once.
    QTest::mouseClick(stripOf(*page, 4)->findChild<myPushButton *>("QBtn_Groud13"), Qt::LeftButton);
    QCOMPARE(selectedStrips(*page), QList<int> { 8 });
    MuteButton *four = carButtonOf(*page, 4);
    MuteButton *eight = carButtonOf(*page, 8);
    QVERIFY(QColor(four->grab().toImage().pixel(3, 11)) != QColor("#3ca1ff"));
    QCOMPARE(QColor(eight->grab().toImage().pixel(3, 11)), QColor("#3ca1ff"));

    // The EQ page's reset of all links: no strip shows a group any more.
    clearLinkGroups();
    page->ClearGroupButtons();
    page->UpdateGroupHighlight(currentChannel);
    QCOMPARE(selectedStrips(*page), QList<int>());
    for (int ch : { 3, 8 })
        QVERIFY(!stripOf(*page, ch)->findChild<myPushButton *>("QBtn_Groud2")->IsSelected());
}

void TestDelayForm::roleChangeEndsTheGroupLook()
{
    delayLinkGroups[3] = delayLinkGroups[4] = 2;
    page->SetChannelSelected(false);
    currentChannel = 3;
    page->SetChannelSelected(true);
    QCOMPARE(selectedStrips(*page), QList<int> { 4 });

    // A speaker-role change puts every channel into a group of its own, and
    // the window refreshes the page: channel 4 is no member any more.
    setRoleCode(5, 4);
    assignDelayLinkGroups(delayLinkPreset);
    page->UpdateData();
    QCOMPARE(selectedStrips(*page), QList<int>());
    QVERIFY(QColor(carButtonOf(*page, 4)->grab().toImage().pixel(3, 11)) != QColor("#3ca1ff"));
    QCOMPARE(QColor(carButtonOf(*page, 3)->grab().toImage().pixel(3, 11)), QColor("#3ca1ff"));
}

void TestDelayForm::clickedStripBecomesCurrent()
{
    QTest::mouseClick(stripOf(*page, 5)->findChild<QLabel *>("label_CHType"), Qt::LeftButton);
    QCOMPARE(currentChannel, 5);
    QVERIFY(looksSelected(stripOf(*page, 5)));

    // The current strip again: nothing but its own look.
    const QByteArray before(reinterpret_cast<const char *>(&currentImage), sizeof currentImage);
    QTest::mouseClick(stripOf(*page, 5)->findChild<QLabel *>("label_CHType"), Qt::LeftButton);
    QCOMPARE(currentChannel, 5);
    QCOMPARE(
        QByteArray(reinterpret_cast<const char *>(&currentImage), sizeof currentImage), before);
}

void TestDelayForm::bridgedPairInStep()
{
    cascadePresent = 1;
    systemBlock.loadMode = cascadeSystemBlock.loadMode = Load2OhmPse;
    page->UpdateCascade();
    page->resize(1400, 800);
    page->UpdateBridge(-1);
    for (int ch : { 11, 23 }) {
        auto *cover = stripOf(*page, ch)->findChild<QLabel *>("MixerCtrlBK");
        QVERIFY(cover->isVisibleTo(stripOf(*page, ch)));
        QCOMPARE(cover->geometry(), stripOf(*page, ch)->rect());
    }

    // A delay typed on strip 10 shows on strip 11 as well.
    auto *ms = stripOf(*page, 10)->findChild<NumSpin *>("QSpin_DelayMS");
    ms->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(ms->findChild<QLineEdit *>(), "3");
    ms->CommitText();
    QCOMPARE(int(currentImage.outputs[11].delay), 288);
    QCOMPARE(
        stripOf(*page, 11)->findChild<NumSpin *>("QSpin_DelayMS")->text(), QStringLiteral("3.000"));

    // A click on the picture mutes the pair; strips and selectors follow.
    emit carButtonOf(*page, 10)->mouseClicked();
    QCOMPARE(int(currentImage.outputs[11].soundOn), 0);
    QVERIFY(isMutedOnStrip(*page, 10));
    QVERIFY(isMutedOnStrip(*page, 11));
    for (int ch : { 10, 11 })
        QVERIFY(eq->selectors[ch]->findChild<myPushButton *>("QCH_B_Mute")->IsSelected());

    // The strip's mute unmutes both again, on strips, selectors and picture.
    QTest::mouseClick(stripOf(*page, 10)->findChild<myPushButton *>("QBtn_Mute"), Qt::LeftButton);
    QVERIFY(!isMutedOnStrip(*page, 11));
    QVERIFY(!eq->selectors[11]->findChild<myPushButton *>("QCH_B_Mute")->IsSelected());
    QVERIFY(!carButtonOf(*page, 11)->IsMuted());
}

void TestDelayForm::bridgingShowsTheCopiedMute()
{
    currentImage.outputs[10].soundOn = 0;
    page->UpdateData();
    QVERIFY(!carButtonOf(*page, 11)->IsMuted());

    // The EQ page bridges the pair, which copies channel 10 onto 11; the
    // window then shows this page, which refreshes the bridge.
    systemBlock.loadMode = Load2OhmPse;
    copyToBridgePartner(10);
    page->UpdateBridge(-1);
    QVERIFY(isMutedOnStrip(*page, 11));
    QVERIFY(carButtonOf(*page, 11)->IsMuted());
}

QTEST_MAIN(TestDelayForm)
#include "tst_delayform.moc"
