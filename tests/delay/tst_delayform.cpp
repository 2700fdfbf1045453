// The delay page alone: the strips of the unit in view in two columns, the
// look of the current channel and of its delay group on strips and picture,
// a bridged pair kept in step across strips and picture, and what the page
// reports of the user's acts for the other pages to follow.

#include "app/skin.h"
#include "delay/delayform.h"
#include "delay/singledelayform.h"
#include "delaystrips.h"
#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "emulatedlink.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/mutebutton.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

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

// Strips other than the current one that look selected.
QList<int> selectedStrips(DelayForm &page)
{
    QList<int> on;
    for (int ch = 0; ch < 24; ++ch) {
        if (ch != currentChannel && looksSelected(stripOf(&page, ch)))
            on << ch;
    }
    return on;
}

QByteArray imageBytes()
{
    return QByteArray(reinterpret_cast<const char *>(&currentImage), sizeof currentImage);
}

// Every channel the spied signal named, in the order it named them.
QList<int> reportedChannels(const QSignalSpy &spy)
{
    QList<int> channels;
    for (const QList<QVariant> &call : spy) {
        if (call.first().userType() == QMetaType::Int)
            channels << call.first().toInt();
        else
            channels << call.first().value<QVector<int>>().toList();
    }
    return channels;
}

// What the page reports to the other pages while it lives.
struct PageReports
{
    explicit PageReports(DelayForm *page)
        : clicked(page, &DelayForm::channelClicked)
        , polarity(page, &DelayForm::polarityChanged)
        , mutes(page, &DelayForm::channelsMuteChanged)
        , edited(page, &DelayForm::channelEdited)
    {
    }
    QSignalSpy clicked;
    QSignalSpy polarity;
    QSignalSpy mutes;
    QSignalSpy edited;
};

enum class Act
{
    Phase,
    StripMute,
    CarButton
};

} // namespace

Q_DECLARE_METATYPE(Act)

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
    void clickedStripIsReported_data();
    void clickedStripIsReported();
    void editsAreReported_data();
    void editsAreReported();
    void bridgedPairInStep();
    void bridgingShowsTheCopiedMute();

private:
    std::unique_ptr<DelayForm> page;
};

void TestDelayForm::init()
{
    resetTestState();
    page = std::make_unique<DelayForm>();
    page->resize(1305, 753);
    page->UpdateData();
}

void TestDelayForm::cleanup()
{
    page.reset();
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
    SingleDelayForm *strip = stripOf(page.get(), view ? 0 : 12);
    QCOMPARE(strip->findChild<myPushButton *>("QBtn_Groud7")->isVisibleTo(strip), cascade);
}

void TestDelayForm::groupMembersLookSelected()
{
    delayLinkGroups[3] = delayLinkGroups[4] = delayLinkGroups[8] = 2;
    page->SetChannelSelected(false);
    currentChannel = 3;
    page->SetChannelSelected(true);
    QVERIFY(looksSelected(stripOf(page.get(), 3)));
    QCOMPARE(selectedStrips(*page), (QList<int> { 4, 8 }));
    QVERIFY(!looksSelected(stripOf(page.get(), 0)));

    // Channel 4 leaves the group on its strip: strip and picture follow at once.
    QTest::mouseClick(
        stripOf(page.get(), 4)->findChild<myPushButton *>("QBtn_Groud13"), Qt::LeftButton);
    QCOMPARE(selectedStrips(*page), QList<int> { 8 });
    MuteButton *four = carButtonOf(page.get(), 4);
    MuteButton *eight = carButtonOf(page.get(), 8);
    QVERIFY(QColor(four->grab().toImage().pixel(3, 11)) != QColor("#3ca1ff"));
    QCOMPARE(QColor(eight->grab().toImage().pixel(3, 11)), QColor("#3ca1ff"));

    // The EQ page's reset of all links: no strip shows a group any more.
    clearLinkGroups();
    page->ClearGroupButtons();
    page->UpdateGroupHighlight(currentChannel);
    QCOMPARE(selectedStrips(*page), QList<int>());
    for (int ch : { 3, 8 })
        QVERIFY(!stripOf(page.get(), ch)->findChild<myPushButton *>("QBtn_Groud2")->IsSelected());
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
    QVERIFY(QColor(carButtonOf(page.get(), 4)->grab().toImage().pixel(3, 11)) != QColor("#3ca1ff"));
    QCOMPARE(QColor(carButtonOf(page.get(), 3)->grab().toImage().pixel(3, 11)), QColor("#3ca1ff"));
}

void TestDelayForm::clickedStripIsReported_data()
{
    QTest::addColumn<bool>("bridged");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("ch");
    QTest::addColumn<QList<int>>("reported");
    QTest::newRow("another strip") << false << 0 << 5 << QList<int> { 5 };
    QTest::newRow("the current strip") << false << 5 << 5 << QList<int>();
    QTest::newRow("leader of a bridged pair") << true << 0 << 10 << QList<int> { 10 };
    QTest::newRow("covered strip of a bridged pair") << true << 0 << 11 << QList<int>();
}

// A click on a strip asks the EQ page to make its channel current; the page
// itself changes neither the current channel nor any data.
void TestDelayForm::clickedStripIsReported()
{
    QFETCH(bool, bridged);
    QFETCH(int, current);
    QFETCH(int, ch);
    QFETCH(QList<int>, reported);
    if (bridged) {
        systemBlock.loadMode = Load2OhmPse;
        page->UpdateBridge(-1);
    }
    page->SetChannelSelected(false);
    currentChannel = current;
    page->SetChannelSelected(true);
    const QByteArray before = imageBytes();
    PageReports reports(page.get());
    QTest::mouseClick(stripOf(page.get(), ch)->findChild<QLabel *>("label_CHType"), Qt::LeftButton);
    QCOMPARE(reportedChannels(reports.clicked), reported);
    QCOMPARE(currentChannel, current);
    QCOMPARE(imageBytes(), before);
    QCOMPARE(reports.polarity.count() + reports.mutes.count() + reports.edited.count(), 0);
    // The clicked strip shows the choice at once, the covered one never.
    QCOMPARE(looksSelected(stripOf(page.get(), ch)), ch == current || !reported.isEmpty());
}

void TestDelayForm::editsAreReported_data()
{
    QTest::addColumn<Act>("act");
    QTest::addColumn<int>("ch");
    QTest::addColumn<bool>("bridged");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QList<int>>("polarity");
    QTest::addColumn<QList<int>>("mutes");
    QTest::addColumn<QList<int>>("edited");
    const QList<int> none;
    QTest::newRow("phase on a strip")
        << Act::Phase << 7 << false << false << QList<int> { 7 } << none << none;
    QTest::newRow("mute on a strip")
        << Act::StripMute << 3 << false << false << none << QList<int> { 3 } << none;
    QTest::newRow("mute on a bridged strip")
        << Act::StripMute << 10 << true << false << none << QList<int> { 10, 11 } << none;
    // The car's speaker is an edit of its channel, and of the pair's mute.
    QTest::newRow("car button") << Act::CarButton << 6 << false << false << none << none
                                << QList<int> { 6 };
    QTest::newRow("car button of a bridged pair")
        << Act::CarButton << 10 << true << false << none << QList<int> { 11 } << QList<int> { 10 };
    QTest::newRow("phase, data locked") << Act::Phase << 7 << false << true << none << none << none;
    QTest::newRow("mute, data locked")
        << Act::StripMute << 3 << false << true << none << none << none;
    QTest::newRow("car button, data locked")
        << Act::CarButton << 6 << false << true << none << none << none;
}

// The page reports each edit of a channel the EQ page shows, with the
// channels it wrote; it reports nothing of locked data.
void TestDelayForm::editsAreReported()
{
    QFETCH(Act, act);
    QFETCH(int, ch);
    QFETCH(bool, bridged);
    QFETCH(bool, locked);
    if (bridged) {
        systemBlock.loadMode = Load2OhmPse;
        page->UpdateBridge(-1);
    }
    dataLocked = locked;
    const QByteArray before = imageBytes();
    PageReports reports(page.get());
    SingleDelayForm *strip = stripOf(page.get(), ch);
    switch (act) {
    case Act::Phase:
        QTest::mouseClick(strip->findChild<QPushButton *>("QBtn_Phase"), Qt::LeftButton);
        break;
    case Act::StripMute:
        QTest::mouseClick(strip->findChild<myPushButton *>("QBtn_Mute"), Qt::LeftButton);
        break;
    case Act::CarButton:
        emit carButtonOf(page.get(), ch)->mouseClicked();
        break;
    }
    QFETCH(QList<int>, polarity);
    QFETCH(QList<int>, mutes);
    QFETCH(QList<int>, edited);
    QCOMPARE(reportedChannels(reports.polarity), polarity);
    QCOMPARE(reportedChannels(reports.mutes), mutes);
    QCOMPARE(reportedChannels(reports.edited), edited);
    QCOMPARE(reports.clicked.count(), 0);
    QCOMPARE(imageBytes() == before, locked);
}

void TestDelayForm::bridgedPairInStep()
{
    cascadePresent = 1;
    systemBlock.loadMode = cascadeSystemBlock.loadMode = Load2OhmPse;
    page->UpdateCascade();
    page->resize(1400, 800);
    page->UpdateBridge(-1);
    for (int ch : { 11, 23 }) {
        auto *cover = stripOf(page.get(), ch)->findChild<QLabel *>("MixerCtrlBK");
        QVERIFY(cover->isVisibleTo(stripOf(page.get(), ch)));
        QCOMPARE(cover->geometry(), stripOf(page.get(), ch)->rect());
    }

    // A delay typed on strip 10 shows on strip 11 as well.
    auto *ms = stripOf(page.get(), 10)->findChild<NumSpin *>("QSpin_DelayMS");
    ms->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(ms->findChild<QLineEdit *>(), "3");
    ms->CommitText();
    QCOMPARE(int(currentImage.outputs[11].delay), 288);
    QCOMPARE(stripOf(page.get(), 11)->findChild<NumSpin *>("QSpin_DelayMS")->text(),
        QStringLiteral("3.000"));

    // A click on the picture mutes the pair; both strips follow.
    emit carButtonOf(page.get(), 10)->mouseClicked();
    QCOMPARE(int(currentImage.outputs[11].soundOn), 0);
    QVERIFY(isMutedOnStrip(page.get(), 10));
    QVERIFY(isMutedOnStrip(page.get(), 11));

    // The strip's mute unmutes both again, on strips and picture.
    QTest::mouseClick(
        stripOf(page.get(), 10)->findChild<myPushButton *>("QBtn_Mute"), Qt::LeftButton);
    QVERIFY(!isMutedOnStrip(page.get(), 11));
    QVERIFY(!carButtonOf(page.get(), 11)->IsMuted());
}

void TestDelayForm::bridgingShowsTheCopiedMute()
{
    currentImage.outputs[10].soundOn = 0;
    page->UpdateData();
    QVERIFY(!carButtonOf(page.get(), 11)->IsMuted());

    // The EQ page bridges the pair, which copies channel 10 onto 11; the
    // window then shows this page, which refreshes the bridge.
    systemBlock.loadMode = Load2OhmPse;
    copyToBridgePartner(10);
    page->UpdateBridge(-1);
    QVERIFY(isMutedOnStrip(page.get(), 11));
    QVERIFY(carButtonOf(page.get(), 11)->IsMuted());
}

TONALYX_TEST_MAIN(TestDelayForm)
#include "tst_delayform.moc"
