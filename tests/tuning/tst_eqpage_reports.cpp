// What the EQ page, built alone, reports of the user's edits: the signals the
// window passes on to the other pages, in the order the page emits them, and
// nothing for an edit the user called off.

#include "app/qmsgbox.h"
#include "app/skin.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "eqpagefixtures.h"
#include "modalanswerer.h"
#include "teststate.h"
#include "tuning/ch_outroute.h"
#include "tuning/eqform.h"
#include "tuning/phasegainform.h"
#include "widgets/mypushbutton.h"

#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Every report of the page as one line each, e.g. "channelMuteChanged 3".
QStringList *recordReports(EQForm *page)
{
    // The log lives as long as the page: the destroyed handler frees it, so the returned pointer
    // must not be used after the page is reset and must not be deleted by the caller.
    auto *log = new QStringList;
    QObject::connect(page, &QObject::destroyed, [log] { delete log; });
    // line and lineWith build slots for signals without and with an int argument; both append to
    // the same list, so its order is the order of emission across the signals.
    auto line = [log](const char *name) { return [log, name] { *log << QLatin1String(name); }; };
    auto lineWith = [log](const char *name) {
        return [log, name](int value) { *log << QStringLiteral("%1 %2").arg(name).arg(value); };
    };
    QObject::connect(page, &EQForm::currentChannelLeaving, line("currentChannelLeaving"));
    QObject::connect(page, &EQForm::currentChannelChanged, lineWith("currentChannelChanged"));
    QObject::connect(page, &EQForm::editHoldRequested, lineWith("editHoldRequested"));
    QObject::connect(page, &EQForm::navigationChanged, line("navigationChanged"));
    QObject::connect(page, &EQForm::channelLinksReset, line("channelLinksReset"));
    QObject::connect(page, &EQForm::channelMuteChanged, lineWith("channelMuteChanged"));
    QObject::connect(page, &EQForm::gainChanged, lineWith("gainChanged"));
    QObject::connect(page, &EQForm::polarityChanged, lineWith("polarityChanged"));
    QObject::connect(page, &EQForm::roleChanged, lineWith("roleChanged"));
    QObject::connect(page, &EQForm::zoneChanged, line("zoneChanged"));
    QObject::connect(page, &EQForm::rolesReset, line("rolesReset"));
    QObject::connect(page, &EQForm::masterVolumeCapped, line("masterVolumeCapped"));
    return log;
}

// A missing widget ends the whole run through qFatal. The actions call this inside lambdas, where
// a failed QVERIFY would leave just the lambda and let the test function go on.
template <class T> T *child(QObject *parent, const char *name)
{
    T *w = parent->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

// Clicks button of the next message box.
void answerWith(const char *button)
{
    const QString name = QLatin1String(button);
    // Must be armed before the click that opens the box, because that click does not return until
    // the box is closed. name is captured by value, as the handler runs after this function has
    // returned.
    answerNextModal([name](QWidget *box) { box->findChild<QPushButton *>(name)->click(); });
}

using Action = std::function<void(EQForm *)>;

} // namespace

// Lets QVariant carry an Action, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(Action)

class TestEqPageReports : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editsAreReported_data();
    void editsAreReported();

private:
    // Built in init and destroyed in cleanup, so an edit in one row cannot reach the page of the
    // next.
    std::unique_ptr<EQForm> page;
};

void TestEqPageReports::initTestCase()
{
    setSkinStyle(0);
    installApplicationMessageBox();
}

void TestEqPageReports::init()
{
    resetTestState();
    dataErrorHandled = 1; // any data-error box would block: fail instead
    page = std::make_unique<EQForm>();
    page->resize(1307, 649);
    page->show();
    page->UpdateData(false);
}

void TestEqPageReports::cleanup()
{
    page.reset();
}

void TestEqPageReports::editsAreReported_data()
{
    // The rows are built before init has made a page, so the actions take the page as a parameter
    // and change systemBlock when they are run, after the state reset.
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("reports");

    // QTest clicks the centre of a widget when no point is given; (2, 2) hits the selector's top
    // left corner instead. Leaving must be reported before the change, and the number is the
    // channel counted from 0.
    QTest::newRow("a click on a selector chooses its channel") << Action([](EQForm *p) {
        QTest::mouseClick(p->selectors[5], Qt::LeftButton, {}, QPoint(2, 2));
    }) << QStringList { "currentChannelLeaving", "currentChannelChanged 5" };
    // A click that got through would add currentChannelLeaving and currentChannelChanged 11 to the
    // list, as in the row above for channel 5.
    QTest::newRow("a covered selector takes no click") << Action([](EQForm *p) {
        systemBlock.loadMode = Load2OhmPse;
        p->UpdateBridge(11);
        QTest::mouseClick(p->selectors[11], Qt::LeftButton, {}, QPoint(2, 2));
    }) << QStringList { "zoneChanged" };
    QTest::newRow("a selector's mute") << Action([](EQForm *p) {
        QTest::mouseClick(child<myPushButton>(p->selectors[3], "QCH_B_Mute"), Qt::LeftButton);
    }) << QStringList { "channelMuteChanged 3" };
    QTest::newRow("mute all") << Action([](EQForm *p) {
        // QB_cancel is the button that carries the muting out, as the expected reports show;
        // QB_skip in the next row calls it off.
        answerWith("QB_cancel");
        child<QPushButton>(p, "QB_ClearRouteType")->click();
    })
                              << [] {
                                     QStringList all;
                                     for (int ch = 0; ch < outputChannelCount; ++ch)
                                         all << QStringLiteral("channelMuteChanged %1").arg(ch);
                                     return all;
                                 }();
    QTest::newRow("mute all called off") << Action([](EQForm *p) {
        answerWith("QB_skip");
        child<QPushButton>(p, "QB_ClearRouteType")->click();
    }) << QStringList();
    QTest::newRow("a role change") << Action([](EQForm *p) {
        setRoleCode(4, 2);
        p->selectors[4]->On_CHType_Changed();
    }) << QStringList { "roleChanged 4" };
    QTest::newRow("a zone change")
        << Action([](EQForm *p) { p->selectors[6]->SLOT_ZoneSwitch_Clicked(); })
        << QStringList { "zoneChanged" };
    QTest::newRow("a gain step") << Action([](EQForm *p) {
        // Despite its name this slot is the gain step: gainChanged is expected, for channel 0,
        // which is current on the fresh page.
        p->findChild<PhaseGainForm *>()->SLOT_DelayAdd();
    }) << QStringList { "gainChanged 0" };
    QTest::newRow("the polarity") << Action([](EQForm *p) {
        p->findChild<PhaseGainForm *>()->on_QBtn_Phase_clicked(true);
    }) << QStringList { "polarityChanged 0" };
    QTest::newRow("default roles above the volume cap")
        << Action([](EQForm *p) {
               systemBlock.masterVolume = 27;
               answerWith("QB_next");
               child<QPushButton>(p, "QB_Reset_map")->click();
           })
        << QStringList { "editHoldRequested 1000", "masterVolumeCapped", "channelLinksReset",
               "rolesReset" };
    QTest::newRow("role reset called off") << Action([](EQForm *p) {
        // The volume is set to 27 here too, so a cap applied before the question was answered
        // would show up as masterVolumeCapped.
        systemBlock.masterVolume = 27;
        answerWith("QB_skip");
        child<QPushButton>(p, "QB_Reset_map")->click();
    }) << QStringList();
}

void TestEqPageReports::editsAreReported()
{
    QFETCH(Action, action);
    QFETCH(QStringList, reports);
    // Recording starts here, after init, so signals from building and showing the page stay out of
    // the list.
    const QStringList *log = recordReports(page.get());
    action(page.get());
    QCOMPARE(*log, reports);
}

QTEST_MAIN(TestEqPageReports)
#include "tst_eqpage_reports.moc"
