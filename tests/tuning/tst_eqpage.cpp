// The EQ page and its children built on the data model, without a device:
// questions of the commands and their answers, the selectors with links and
// bridged pairs, the band columns, the gain and crossover panels, the lock,
// the curve strip and the left/right copy dialog, and what the page reports
// of each edit for the window to pass on.

#include "app/qmsgbox.h"
#include "app/setlanguage.h"
#include "app/skin.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "emulatedlink.h"
#include "eqpagefixtures.h"
#include "modalanswerer.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "textfit.h"
#include "tuning/ccfstatic.h"
#include "tuning/ch_outroute.h"
#include "tuning/channel_linedlg.h"
#include "tuning/eqform.h"
#include "tuning/hpfform.h"
#include "tuning/model/eqfilter.h"
#include "tuning/model/outputedits.h"
#include "tuning/msg_linkch_dlg.h"
#include "tuning/outeqcontrols.h"
#include "tuning/phasegainform.h"
#include "widgets/aomumenu.h"
#include "widgets/ch_map_button.h"
#include "widgets/ch_routename.h"
#include "widgets/comboxbtn.h"
#include "widgets/freelinkbutton.h"
#include "widgets/linebutton.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Looks through the whole subtree of parent by object name and never returns null, because qFatal
// ends the program on a miss; callers dereference the result directly. Names such as QSpin_EQDB or
// QCH_B_Mute occur once per band column or selector, so the parent has to be that column or
// selector and not the page.
template <class T> T *child(QObject *parent, const char *name)
{
    T *w = parent->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

// Answers the next box by clicking one of its buttons ("" = no box is
// expected); the box's text is kept.
struct BoxAnswer
{
    QString text;
    // Set when the box has been seen. A test that expects no box checks that this is still false
    // after its wait.
    bool shown = false;
};

// Has to be called before the click that opens the box, since a modal box holds that click until
// it is answered. The result is shared with the queued answer, so the caller can read it after the
// click and the answer can still write it if the caller has dropped its copy. Tests that expect no
// box pass 300 ms and then wait 400 ms, so the time is over when they look at shown.
std::shared_ptr<BoxAnswer> answerBox(const char *button, int timeoutMs = slowMachineLimitMs)
{
    auto seen = std::make_shared<BoxAnswer>();
    const QString name = QLatin1String(button);
    answerNextModal(
        [seen, name](QWidget *box) {
            seen->shown = true;
            if (QLabel *content = box->findChild<QLabel *>("QMSG_content"))
                seen->text = content->text();
            if (name.isEmpty())
                box->close();
            else
                box->findChild<QPushButton *>(name)->click();
        },
        timeoutMs);
    return seen;
}

// Types text into a spin and commits it as the Return key does.
void typeInto(NumSpin *spin, const QString &text)
{
    QLineEdit *edit = spin->findChild<QLineEdit *>();
    spin->setFocus();
    edit->setText(text);
    // QLineEdit::setText emits textChanged but not textEdited, which Qt keeps for input by the
    // user. The signal is therefore sent by hand, so that the spin takes the text as typed before
    // CommitText.
    emit edit->textEdited(text);
    spin->CommitText();
}

// Every report of the page as one line each, e.g. "channelMuteChanged 3".
QStringList *recordReports(EQForm *page)
{
    // The list belongs to the page: it is deleted when the page is destroyed, so the returned
    // pointer is good only as long as the page lives. The connected lambdas hold the same raw
    // pointer and end with the page as well.
    auto *log = new QStringList;
    QObject::connect(page, &QObject::destroyed, [log] { delete log; });
    // Builds a slot for a signal without a value; lineWith does the same for a signal with one
    // int. Only the pointer to the name is captured, so the names have to be string literals or
    // otherwise outlive the page.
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

using Action = std::function<void(EQForm *)>;

} // namespace

// Lets QTest::addColumn and QFETCH carry an Action in a QVariant. The macro specialises a Qt
// template and so has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Action)

class TestEqPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cascadeShowsTheSecondUnit();
    void loadModeButtonsCoverNoText_data();
    void loadModeButtonsCoverNoText();
    void partialRefreshes();
    void modeSwitch_data();
    void modeSwitch();
    void modeOfTheShownModeAsksNothing();
    void muteAll_data();
    void muteAll();
    void roleReset_data();
    void roleReset();
    void wholeBypassButton();
    void wholeEqButtonsKeepTheirTextsInside_data();
    void wholeEqButtonsKeepTheirTextsInside();
    void lockRefusesEdits();
    void bridgedPair();
    void roleChangeOfBridgeLeaderReachesPartner();
    void rolePairingReachesTheBridgePartner();
    void rolePairingRemembersThePartnersCrossover();
    void bridgingKeepsTheCurrentChannelHighlighted_data();
    void bridgingKeepsTheCurrentChannelHighlighted();
    void linkGroupHighlightsAndLocksRole();
    void typedBandGainReachesLinkedChannel();
    void bandColumnStates();
    void channelGainPanel();
    void gainStepIsAppliedOrShown();
    void crossoverPanel();
    void switchedOffFilterKeepsItsFrequency_data();
    void switchedOffFilterKeepsItsFrequency();
    void offSlopeIsNoDataError();
    void tweeterProtectionRefusesSwitchOff();
    void curveStrip();
    void navigationSpins();
    void copyDialog();
    void textsFit_data();
    void textsFit();
    void titlesTranslated_data();
    void titlesTranslated();
    void editsAreReported_data();
    void editsAreReported();

private:
    // A new page for each test function and each data row, made in init and destroyed in cleanup.
    // Tests that change the scale or language before construction reset it and build their own.
    std::unique_ptr<EQForm> page;
};

void TestEqPage::initTestCase()
{
    prepareShellTest();
}

void TestEqPage::init()
{
    // The global state is reset before the page is built and filled, so nothing from an earlier
    // test shows in it. The page is also shown here because isVisible() of a child is false as
    // long as its window is hidden, and many tests rely on it.
    resetTestState();
    dataErrorHandled = 1; // any data-error box would block: fail instead
    page = std::make_unique<EQForm>();
    page->resize(1307, 649);
    page->show();
    page->UpdateData(false);
}

void TestEqPage::cleanup()
{
    // The page goes before the lock is lifted, so no widget lives through the change. Clearing
    // dataLocked keeps the lock test from reaching the tests after it.
    page.reset();
    dataLocked = 0;
}

// Selectors 0 to 11 belong to the first unit and 12 to 23 to the second. The test looks at both
// sides of the border, 11 and 12, and at the last one, 23, together with the load-mode button and
// curve switch of the second unit.
void TestEqPage::cascadeShowsTheSecondUnit()
{
    AomuMenu *second = child<AomuMenu>(page.get(), "QBtn_BTL_two");
    QVERIFY(page->selectors[11]->isVisible());
    QVERIFY(!page->selectors[12]->isVisible());
    QVERIFY(!second->isVisible());
    QVERIFY(child<AomuMenu>(page.get(), "QBtn_BTL_one")->isVisible());
    QVERIFY(!page->curvePanel->curveSwitch(12)->isVisible());
    cascadePresent = 1;
    page->UpdateCascade();
    QVERIFY(page->selectors[23]->isVisible());
    QVERIFY(second->isVisible());
    QVERIFY(page->curvePanel->curveSwitch(23)->isVisible());
}

void TestEqPage::loadModeButtonsCoverNoText_data()
{
    QTest::addColumn<float>("scale");
    // QByteArray::number prints six significant digits, so the float 1.35f gives the row name 1.35
    // without its rounding tail.
    for (float scale : { 1.0f, 1.35f, 1.6f, 1.85f })
        QTest::newRow(QByteArray::number(scale)) << scale;
}

// Each load-mode button lies between its unit's last two selectors over no
// text of theirs, from the moment the cascade shows it.
void TestEqPage::loadModeButtonsCoverNoText()
{
    QFETCH(float, scale);
    // The page made by init was built at scale 1. It is dropped before uiScale and the skin
    // change, and a new one is built with both in place and with its size multiplied by the same
    // scale.
    page.reset();
    uiScale = scale;
    setSkinStyle(0);
    systemBlock.loadMode = cascadeSystemBlock.loadMode = Load2OhmPse;
    page = std::make_unique<EQForm>();
    page->resize(int(1307 * scale), int(649 * scale));
    page->show();
    page->UpdateData(false);
    QVERIFY(QTest::qWaitForWindowExposed(page.get(), slowMachineLimitMs));
    cascadePresent = 1;
    page->UpdateCascade();
    // Returns what is wrong with one button, and an empty list if nothing is. The button has to
    // start below the centre line of selector ch and end above that of ch + 1. The rectangles of
    // the selectors' widgets are mapped into the button's parent first, since intersects only
    // means something when both are in the same coordinates.
    const auto check = [this](const char *name, int ch) {
        const AomuMenu *button = child<AomuMenu>(page.get(), name);
        QWidget *contents = button->parentWidget();
        const QRect b = button->geometry();
        QStringList covered;
        if (!button->isVisible() || b.top() <= page->selectors[ch]->geometry().center().y()
            || b.bottom() >= page->selectors[ch + 1]->geometry().center().y())
            covered << QStringLiteral("not between its selectors");
        for (int i : { ch, ch + 1 }) {
            for (QWidget *w : page->selectors[i]->findChildren<QWidget *>()) {
                const auto *label = qobject_cast<QLabel *>(w);
                // Counts as text: a button of some kind, a channel name plate, or a label that is
                // not empty. Empty labels are left out, because lying over those hides nothing.
                const bool text = qobject_cast<QAbstractButton *>(w)
                    || qobject_cast<CH_RouteName *>(w) || (label && !label->text().isEmpty());
                const QRect r(w->mapTo(contents, QPoint(0, 0)), w->size());
                if (text && w->isVisible() && b.intersects(r))
                    covered << w->objectName()
                            + QStringLiteral(" %1,%2 %3x%4 / %5,%6 %7x%8")
                                  .arg(r.x())
                                  .arg(r.y())
                                  .arg(r.width())
                                  .arg(r.height())
                                  .arg(b.x())
                                  .arg(b.y())
                                  .arg(b.width())
                                  .arg(b.height());
            }
        }
        return covered;
    };
    // Checked straight after UpdateCascade, before the event loop runs: a layout that puts the
    // button right only on a later posted event fails here. The second round below runs after the
    // events and covers both units.
    QStringList covered = check("QBtn_BTL_two", 22);
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QLatin1Char(' '))));
    QCoreApplication::processEvents();
    covered = check("QBtn_BTL_one", 10) + check("QBtn_BTL_two", 22);
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QLatin1Char(' '))));
    page.reset();
    uiScale = 1.0f;
    setSkinStyle(0);
}

void TestEqPage::partialRefreshes()
{
    NumSpin *bandGain = child<NumSpin>(page->bandColumns[4], "QSpin_EQDB");
    NumSpin *hpf = child<NumSpin>(child<HPFForm>(page.get(), "QCH_Hi_Widget"), "QSP_HiFreq");
    const int shownGain = bandGain->value();
    // Written straight to the data, so the widgets do not know of it until a refresh. Band gains
    // are in tenths of a decibel with 600 as flat, so 20 more is 2 dB.
    out(0).bands[4].gain = quint16(shownGain + 20);
    out(0).crossover.hpFrequency = 315;
    // A crossover row refreshes both crossover panels and no band column.
    page->SLOT_UpdateEQData(EQFilter::lowPassRow + 1, true);
    QCOMPARE(hpf->value(), 315);
    QCOMPARE(bandGain->value(), shownGain);
    // A refresh that keeps its state leaves the selectors and the
    // remembered crossovers as they were.
    out(3).soundOn = 0;
    // A marker that differs from the 315 Hz now in the data. If the refresh with true took the
    // frequency over from the data, 123 would be gone.
    savedHpfFreqs[0] = 123;
    page->UpdateData(true);
    QVERIFY(!child<myPushButton>(page->selectors[3], "QCH_B_Mute")->IsSelected());
    QCOMPARE(savedHpfFreqs[0], 123);
    QCOMPARE(bandGain->value(), shownGain + 20);
    // With false the page reads everything anew: the mute button follows soundOn of channel 3, and
    // the remembered high-pass frequency becomes the 315 Hz of the data.
    page->UpdateData(false);
    QVERIFY(child<myPushButton>(page->selectors[3], "QCH_B_Mute")->IsSelected());
    QCOMPARE(savedHpfFreqs[0], 315);
}

void TestEqPage::modeSwitch_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("switched");
    QTest::newRow("OK") << "QB_next" << true;
    QTest::newRow("Cancel") << "QB_skip" << false;
    // Closing the box by its corner button has to count as a refusal, the same as Cancel.
    QTest::newRow("close") << "QB_CloseDlg" << false;
}

void TestEqPage::modeSwitch()
{
    QFETCH(QString, button);
    QFETCH(bool, switched);
    currentImage.outputs[0].eqMode = ParametricMode;
    // Channel 4 is linked with channel 0, the current one, so the switch has to change the mode
    // and clear the bands of both. Each gets a band edit of its own below to show that.
    link({ 0, 4 }, 3);
    page->UpdateData(true);
    out(4).bands[2].gain = 700;
    out(4).bands[2].type = BandAllPass;
    out(0).bands[1].gain = 650;
    // A byte copy of the whole image. After a refusal memcmp proves that no field of any channel
    // was touched, not only those edited here.
    const DataImage before = currentImage;
    const auto seen = answerBox(qPrintable(button));
    // The click returns only once the queued answer has closed the box, so everything below sees
    // the final state.
    child<QRadioButton>(page.get(), "QRB_GEQ")->click();
    QVERIFY(seen->shown);
    QCOMPARE(seen->text, QString::fromUtf8("确定转为图示均衡？\n（所有设置将会丢失）"));
    if (!switched) {
        QCOMPARE(page->mEqMode, int(ParametricMode));
        // The click had already moved the mark to the graphic button, so after a refusal the page
        // has to set it back to the parametric one.
        QVERIFY(child<QRadioButton>(page.get(), "QRB_PEQ")->isChecked());
        QVERIFY(memcmp(&before, &currentImage, sizeof before) == 0);
        return;
    }
    QCOMPARE(page->mEqMode, int(GraphicMode));
    QCOMPARE(int(out(0).eqMode), int(GraphicMode));
    QCOMPARE(int(out(4).eqMode), int(GraphicMode));
    QCOMPARE(out(0).bands[1].gain, defaultImage.outputs[0].bands[1].gain);
    QCOMPARE(out(4).bands[2].gain, defaultImage.outputs[4].bands[2].gain);
    QCOMPARE(int(out(4).bands[2].type), int(BandPeaking));
    // Bands have fixed frequencies in graphic mode, so the frequency spin takes no input.
    QVERIFY(!child<NumSpin>(page->bandColumns[3], "QSpin_Freq")->isEnabled());
}

void TestEqPage::modeOfTheShownModeAsksNothing()
{
    out(0).eqMode = ParametricMode;
    page->UpdateData(true);
    // An empty name means no box is expected. The button clicked is the one for the mode already
    // shown, and it must not ask whether to lose the settings.
    const auto seen = answerBox("", 300);
    child<QRadioButton>(page.get(), "QRB_PEQ")->click();
    QTest::qWait(400);
    QVERIFY(!seen->shown);
}

void TestEqPage::muteAll_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("soundOn"); // -1: unchanged
    // The object names do not tell the outcome: in this box QB_cancel is the choice that mutes,
    // QB_next the one that unmutes, and only QB_skip leaves things as they are.
    QTest::newRow("mute") << "QB_cancel" << 0;
    QTest::newRow("unmute") << "QB_next" << 1;
    QTest::newRow("cancel") << "QB_skip" << -1;
}

void TestEqPage::muteAll()
{
    QFETCH(QString, button);
    QFETCH(int, soundOn);
    // Even channels are muted and odd ones sounding. Mute and unmute each have to change half of
    // them, and a cancel has to keep both kinds.
    for (int ch = 0; ch < outputChannelCount; ++ch)
        out(ch).soundOn = quint8(ch % 2);
    const auto seen = answerBox(qPrintable(button));
    child<QPushButton>(page.get(), "QB_ClearRouteType")->click();
    QCOMPARE(seen->text, QString::fromUtf8("一键静音或者一键解除所有通道静音"));
    for (int ch = 0; ch < outputChannelCount; ++ch)
        QCOMPARE(int(out(ch).soundOn), soundOn < 0 ? ch % 2 : soundOn);
    const auto *mute = child<myPushButton>(page->selectors[5], "QCH_B_Mute");
    // The button is the inverse of the data: selected means soundOn is 0. Channel 5 is odd and
    // starts sounding, so it is selected only in the mute row.
    QCOMPARE(mute->IsSelected(), soundOn == 0);
}

void TestEqPage::roleReset_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("volumeAfter");
    // A reset takes a master volume above 10 down to 10, so 27 becomes 10, while 8 lies below the
    // cap and stays. A cancelled reset leaves even 27 alone.
    QTest::newRow("clear, 27 capped") << "QB_cancel" << 27 << 10;
    QTest::newRow("default roles, 8 kept") << "QB_next" << 8 << 8;
    QTest::newRow("cancel") << "QB_skip" << 27 << 27;
}

void TestEqPage::roleReset()
{
    QFETCH(QString, button);
    QFETCH(int, volume);
    QFETCH(int, volumeAfter);
    systemBlock.masterVolume = quint16(volume);
    for (int ch = 0; ch < outputChannelCount; ++ch)
        setRoleCode(ch, 2);
    // The zone flag shares the roles entry with the role code, so it is added with an or. The
    // reset has to replace the code and keep the flag, which isZone2Channel(3) checks below.
    systemBlock.roles[3] |= zone2Flag;
    link({ 2, 3 }, 4);
    page->UpdateData(false);
    const auto seen = answerBox(qPrintable(button));
    child<QPushButton>(page.get(), "QB_Reset_map")->click();
    QVERIFY(seen->shown);
    QCOMPARE(int(systemBlock.masterVolume), volumeAfter);
    if (button == "QB_skip") {
        QCOMPARE(roleCode(3), 2);
        QCOMPARE(outputLinkGroups[3], 4);
        return;
    }
    QVERIFY(isZone2Channel(3));
    // The group is held twice, in outputLinkGroups and in the channel's own record, and the reset
    // has to clear both.
    QCOMPARE(outputLinkGroups[2], 0);
    QCOMPARE(int(out(3).linkGroup), 0);
    QCOMPARE(delayLinkPreset, 3);
    if (button == "QB_cancel") {
        for (int ch = 0; ch < outputChannelCount; ++ch)
            QCOMPARE(roleCode(ch), 0);
        // A channel with role 0 cannot be linked, so its link button is off after the roles are
        // cleared.
        QVERIFY(!page->selectors[3]->linkButton()->isEnabled());
    } else {
        QCOMPARE(roleCode(0), defaultRoles[0]);
        QCOMPARE(roleCode(11), defaultRoles[11]);
    }
}

void TestEqPage::wholeBypassButton()
{
    auto *bypass = child<myPushButton>(page.get(), "QBtn_EQ_Bypass");
    // Flat with nothing saved: no question.
    auto seen = answerBox("", 300);
    bypass->click();
    QTest::qWait(400);
    QVERIFY(!seen->shown);

    // 660 is 6 dB above flat. One band off flat is enough for the button to be selected, which
    // means there is something to bypass.
    out(0).bands[6].gain = 660;
    page->UpdateData(false);
    QVERIFY(bypass->IsSelected());
    seen = answerBox("QB_skip");
    bypass->click();
    QCOMPARE(seen->text, QString::fromUtf8("确定直通所有均衡?"));
    QCOMPARE(int(out(0).bands[6].gain), 660);
    // Accepting saves the gains and sets the bands to 600. The button is then no longer selected,
    // and its next click offers to bring the saved gains back.
    seen = answerBox("QB_next");
    bypass->click();
    QCOMPARE(int(out(0).bands[6].gain), 600);
    QVERIFY(!bypass->IsSelected());
    QCOMPARE(child<NumSpin>(page->bandColumns[6], "QSpin_EQDB")->value(), 600);
    seen = answerBox("QB_next");
    bypass->click();
    QCOMPARE(seen->text, QString::fromUtf8("确定恢复所有均衡?"));
    // The saved 660 returns, so the button is selected again and the cycle could start over.
    QCOMPARE(int(out(0).bands[6].gain), 660);
    QVERIFY(bypass->IsSelected());
}

void TestEqPage::wholeEqButtonsKeepTheirTextsInside_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    // Fills the two columns declared above, so their order and types have to match what it writes:
    // language first, then scale.
    addLanguageScaleRows();
}

namespace {

// Where a button draws its text on its face: the columns where the button
// as drawn differs from the button drawn without it, and the inside of the
// face's frame along the middle row, from the face's fill at the centre to
// the first pixel either side of another colour.
struct FaceText
{
    int ink = 0; // first and last column of the text
    int inkEnd = 0;
    int inside = 0; // first and last column inside the frame
    int insideEnd = 0;
};

// Grabs the button twice, first with empty texts and then with the given ones, and compares the
// pictures. The button is left with the given texts. If no pixel differs, ink stays at the width
// and inkEnd at -1, so inkEnd below ink means that no text was drawn.
FaceText faceText(myPushButton *button, const QString &text, const QString &selectedText)
{
    button->SetTexts(QString(), QString());
    const QImage face = button->grab().toImage();
    button->SetTexts(text, selectedText);
    const QImage shown = button->grab().toImage();
    FaceText found;
    found.ink = face.width();
    found.inkEnd = -1;
    // Goes through the columns from the left and leaves a column at its first differing pixel. ink
    // keeps the smallest such column, and inkEnd is overwritten until the last one.
    for (int x = 0; x < face.width(); ++x) {
        for (int y = 0; y < face.height(); ++y) {
            if (face.pixel(x, y) != shown.pixel(x, y)) {
                found.ink = qMin(found.ink, x);
                found.inkEnd = x;
                break;
            }
        }
    }
    const int middle = face.height() / 2;
    // Measured on the picture without text, as letters in the middle row would stop the walk
    // early. It goes out from the centre as long as the colour is exactly that of the centre, so
    // the fill has to be uniform along this row.
    const QRgb fill = face.pixel(face.width() / 2, middle);
    found.inside = found.insideEnd = face.width() / 2;
    while (found.inside > 0 && face.pixel(found.inside - 1, middle) == fill)
        --found.inside;
    while (found.insideEnd < face.width() - 1 && face.pixel(found.insideEnd + 1, middle) == fill)
        ++found.insideEnd;
    return found;
}

} // namespace

// The texts of the two whole-EQ buttons stand in the middle of their face,
// with room from its frame on either side, at least the three pixels (times
// the scale) the skin's texts keep from theirs; the letters' own sides may
// differ by as much.
void TestEqPage::wholeEqButtonsKeepTheirTextsInside()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    page.reset();
    // Set between dropping the old page and building the new one, so that the new page is made in
    // this language and at this scale from the start.
    showInLanguageAtScale(language, scale);
    page = std::make_unique<EQForm>();
    page->resize(int(1307 * scale), int(649 * scale));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get(), slowMachineLimitMs));
    // Rounded to whole pixels: at scale 1.35, 3 times 1.35 is 4.05 and gives 4.
    const int room = qRound(3 * scale);
    // Looks the Chinese source text up in the EQForm context. Where no translation is loaded, Qt
    // returns the source text itself, which is what Chinese needs.
    const auto tr = [](const char *text) { return QCoreApplication::translate("EQForm", text); };
    // A button, its state, and its texts in its two states, the one shown.
    struct Face
    {
        const char *button;
        bool selected;
        QString text;
        QString selectedText;
    };
    // The bypass button stands here twice because its text depends on its state: selected, with an
    // equaliser to bypass, it offers the bypass, and otherwise the restoring.
    const Face faces[] = { { "QBtn_EQ_Reset", false, tr("重置均衡"), tr("重置均衡") },
        { "QBtn_EQ_Bypass", false, tr("恢复均衡"), tr("直通均衡") },
        { "QBtn_EQ_Bypass", true, tr("恢复均衡"), tr("直通均衡") } };
    QStringList tight;
    for (const Face &f : faces) {
        auto *button = child<myPushButton>(page.get(), f.button);
        button->SetSelected(f.selected, false);
        const FaceText t = faceText(button, f.text, f.selectedText);
        QVERIFY2(t.inkEnd >= t.ink, qPrintable(QLatin1String(f.button) + " shows no text"));
        // The free space on each side of the text. With text in columns 20 to 79 and an inside of
        // 4 to 95, both are 16, which passes for a room of 3.
        const int left = t.ink - t.inside, right = t.insideEnd - t.inkEnd;
        if (left < room || right < room || qAbs(left - right) > room)
            tight << QStringLiteral("%1 \"%2\": text %3..%4 inside %5..%6")
                         .arg(QLatin1String(f.button), f.selected ? f.selectedText : f.text)
                         .arg(t.ink)
                         .arg(t.inkEnd)
                         .arg(t.inside)
                         .arg(t.insideEnd);
    }
    // QVERIFY2 returns from the function on failure, so the page is dropped and language and scale
    // are set back before it. The faults are collected in tight, so one run names all buttons that
    // are too narrow.
    page.reset();
    showInLanguageAtScale(LanguageChinese, 1.0f);
    QVERIFY2(tight.isEmpty(), qPrintable(tight.join(QLatin1Char('\n'))));
}

void TestEqPage::lockRefusesEdits()
{
    setRoleCode(6, 2);
    // Values away from the default, so that it can be seen which the page shows. It is first
    // filled unlocked with the real 650, and after the lock it has to show the default instead.
    out(0).bands[4].gain = 650;
    out(0).gain = 500;
    page->UpdateData(false);
    dataLocked = 1;
    page->UpdateData(false);
    // Buttons that write before they report take no click.
    QVERIFY(!child<CH_Map_Button>(page->selectors[6], "QB_CH_TypeName")->isEnabled());
    QVERIFY(!page->selectors[6]->linkButton()->isEnabled());
    QVERIFY(!child<AomuMenu>(page.get(), "QBtn_BTL_one")->isEnabled());
    NumSpin *gain = child<NumSpin>(page->bandColumns[4], "QSpin_EQDB");
    QCOMPARE(gain->value(), int(defaultImage.outputs[0].bands[4].gain));
    // Taken once the lock is on. Each kind of edit is then tried in turn, and a single memcmp at
    // the end shows that none of them wrote anything.
    const DataImage before = currentImage;
    typeInto(gain, QStringLiteral("3"));
    QCOMPARE(gain->value(), int(defaultImage.outputs[0].bands[4].gain));
    child<myPushButton>(page->bandColumns[4], "QB_ByPass")->click();
    typeInto(child<NumSpin>(page.get(), "spinBox_CH_Gain"), QStringLiteral("-3"));
    QCOMPARE(child<NumSpin>(page.get(), "spinBox_CH_Gain")->value(), 600);
    HPFForm *hpf = child<HPFForm>(page.get(), "QCH_Hi_Widget");
    child<PixmapSlider>(hpf, "QSlider_freq")->SetValue(30, true);
    child<QPushButton>(hpf, "QBtn_type")->click();
    child<QPushButton>(page.get(), "QBtn_Phase")->click();
    child<myPushButton>(page->selectors[2], "QCH_B_Mute")->click();
    // Would accept the question if one came up. A lock that let the mode switch or the reset
    // through would then show twice, in shown and in the changed image.
    const auto seen = answerBox("QB_next", 300);
    child<QRadioButton>(page.get(), "QRB_GEQ")->click();
    child<QPushButton>(page.get(), "QBtn_EQ_Reset")->click();
    QTest::qWait(400);
    QVERIFY(!seen->shown);
    QVERIFY(memcmp(&before, &currentImage, sizeof before) == 0);
    QVERIFY(child<QRadioButton>(page.get(), "QRB_PEQ")->isChecked());
}

void TestEqPage::bridgedPair()
{
    // Channel 11 becomes the covered partner of 10, so bridging has to take it out of this group
    // with 9. It is also made the current channel below, so that the page has to move to 10.
    link({ 9, 11 }, 2);
    setRoleCode(10, 2);
    setRoleCode(11, 8);
    systemBlock.roles[10] |= zone2Flag;
    out(10).gain = 455;
    page->UpdateData(false);
    page->SetCurrentChannel(11);
    // Frequencies that differ from those in the data. Finding them at channel 11 afterwards shows
    // that the remembered crossovers are copied along with the record.
    savedHpfFreqs[10] = 321;
    savedLpfFreqs[10] = 9000;
    // The load mode is written first; the slot then only applies what it finds there. The way back
    // to 4 ohm below uses the same two steps.
    systemBlock.loadMode = Load2OhmPse;
    page->Slot_BTL_one_clicked(Unit::First);
    QCOMPARE(currentChannel, 10);
    QCOMPARE(outputLinkGroups[11], 0);
    QCOMPARE(savedHpfFreqs[11], 321);
    QCOMPARE(savedLpfFreqs[11], 9000);
    QVERIFY(isZone2Channel(11));
    QCOMPARE(int(out(11).gain), 455);
    QVERIFY(page->selectors[11]->IsBridged());
    // The covered selector ignores clicks.
    QTest::mouseClick(page->selectors[11], Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(currentChannel, 10);
    // Edits of the leading channel reach the partner.
    typeInto(child<NumSpin>(page->bandColumns[2], "QSpin_EQDB"), QStringLiteral("2.5"));
    // 2.5 dB above 600 is 625, written to the partner by the same edit.
    QCOMPARE(int(out(11).bands[2].gain), 625);
    child<myPushButton>(page->selectors[10], "QCH_B_Mute")->click();
    QCOMPARE(int(out(11).soundOn), 0);
    // The partner's button has to follow too, although it is covered, as it can be seen again once
    // the bridge is undone.
    QVERIFY(child<myPushButton>(page->selectors[11], "QCH_B_Mute")->IsSelected());
    // Back at 4 ohm the selector can be chosen again and keeps its data.
    systemBlock.loadMode = Load4Ohm;
    page->Slot_BTL_one_clicked(Unit::First);
    QVERIFY(!page->selectors[11]->IsBridged());
    QTest::mouseClick(page->selectors[11], Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(currentChannel, 11);
    // Undoing the bridge gives the channel back but not its former values: the 625 copied while
    // bridged remains.
    QCOMPARE(int(out(11).bands[2].gain), 625);
}

void TestEqPage::roleChangeOfBridgeLeaderReachesPartner()
{
    systemBlock.loadMode = Load2OhmPse;
    page->UpdateData(false);
    CH_Map_Button *role = child<CH_Map_Button>(page->selectors[10], "QB_CH_TypeName");
    // Triggers the menu's action for the role, which takes the same path as a choice by the user.
    role->roleAction(22)->trigger(); // a subwoofer role: default gain 360
    QCOMPARE(roleCode(10), 22);
    QCOMPARE(int(out(10).gain), 360);
    QCOMPARE(int(out(11).gain), 360);
    // Compares the records byte by byte, so a field that is not passed on to the partner fails
    // here, whatever it is.
    QVERIFY(memcmp(&out(10), &out(11), sizeof(OutputRecord)) == 0);
    // The zone of the leader reaches the partner too.
    systemBlock.multiZoneOn = 1;
    page->UpdateData(false);
    // The zone at the start is only read, not assumed. The test needs each click to flip it for
    // both channels and the second click to bring the first state back.
    const bool zone2 = isZone2Channel(10);
    child<QPushButton>(page->selectors[10], "QBtn_zoneSwitch")->click();
    QCOMPARE(isZone2Channel(10), !zone2);
    QCOMPARE(isZone2Channel(11), !zone2);
    child<QPushButton>(page->selectors[10], "QBtn_zoneSwitch")->click();
    QCOMPARE(isZone2Channel(11), zone2);
}

void TestEqPage::rolePairingReachesTheBridgePartner()
{
    systemBlock.loadMode = Load2OhmPse;
    for (int ch = 0; ch < outputChannelCount; ++ch)
        setRoleCode(ch, 0);
    // A mute and an unusual gain on channel 9 let its settings be recognised wherever they are
    // copied to.
    out(9).soundOn = 0;
    out(9).bands[3].gain = 640;
    page->UpdateData(false);
    // A left-hand role on channel 9 gives the bridge leader 10 the right-hand one.
    child<CH_Map_Button>(page->selectors[9], "QB_CH_TypeName")->roleAction(2)->trigger();
    QCOMPARE(roleCode(10), 8);
    // The settings take two steps: the role pairing copies channel 9 to 10, and the bridge passes
    // them from 10 to 11. A pairing that wrote only to 10 would leave 11 with its old gain.
    QCOMPARE(int(out(10).bands[3].gain), 640);
    QCOMPARE(int(out(11).bands[3].gain), 640);
    QCOMPARE(int(out(11).soundOn), 0);
    QVERIFY(child<myPushButton>(page->selectors[11], "QCH_B_Mute")->IsSelected());
}

void TestEqPage::rolePairingRemembersThePartnersCrossover()
{
    for (int ch = 0; ch < outputChannelCount; ++ch)
        setRoleCode(ch, 0);
    out(1).crossover = Crossover { 21, 0, 7, 50, 0, 7 }; // a subwoofer's low-pass
    // This refresh remembers the subwoofer's 50 Hz as the low-pass of channel 1. Unless the
    // pairing replaces it with 250, switching the filter off and on would bring 50 Hz back.
    page->UpdateData(false);
    // A front left woofer on channel 0 makes channel 1 the front right woofer
    // with the woofer's crossover, 50 Hz to 250 Hz.
    child<CH_Map_Button>(page->selectors[0], "QB_CH_TypeName")->roleAction(3)->trigger();
    QCOMPARE(roleCode(1), 9);
    QCOMPARE(int(out(1).crossover.lpFrequency), 250);
    QCOMPARE(savedLpfFreqs[1], 250);
    QCOMPARE(savedHpfFreqs[1], 50);
    // Off and on again, the low-pass returns to the woofer's 250 Hz.
    page->SetCurrentChannel(1);
    auto *lowPassSwitch
        = child<myPushButton>(child<HPFForm>(page.get(), "QCH_Lo_Widget"), "QB_HiFreq_switch");
    lowPassSwitch->click();
    // 40000 Hz is the value of a low-pass that is switched off. The click that switches it on
    // again takes the remembered frequency.
    QCOMPARE(int(out(1).crossover.lpFrequency), 40000);
    lowPassSwitch->click();
    QCOMPARE(int(out(1).crossover.lpFrequency), 250);
}

void TestEqPage::bridgingKeepsTheCurrentChannelHighlighted_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("currentAfter");
    QTest::addColumn<QList<int>>("highlighted");
    // Channel 11 is linked with 5, channel 10 with 3.
    QTest::newRow("covered channel current") << 11 << 10 << QList<int> { 3, 10 };
    QTest::newRow("its partner current") << 5 << 5 << QList<int> { 5 };
    QTest::newRow("leader current") << 10 << 10 << QList<int> { 3, 10 };
}

void TestEqPage::bridgingKeepsTheCurrentChannelHighlighted()
{
    QFETCH(int, current);
    QFETCH(int, currentAfter);
    QFETCH(QList<int>, highlighted);
    // A role other than 0 is needed, as a channel without one is taken out of its link group on
    // refresh.
    for (int ch : { 3, 5, 10, 11 })
        setRoleCode(ch, 2);
    link({ 5, 11 }, 2);
    link({ 3, 10 }, 4);
    page->UpdateData(false);
    page->SetCurrentChannel(current);
    systemBlock.loadMode = Load2OhmPse;
    page->Slot_BTL_one_clicked(Unit::First);
    QCOMPARE(currentChannel, currentAfter);
    QCOMPARE(outputLinkGroups[11], 0);
    // Goes through all channels, so a plate left lit by the former current channel or its group
    // fails as well as one that is missing.
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        const auto *plate = child<CH_RouteName>(page->selectors[ch], "QLabel_CH_Btn");
        QVERIFY2(plate->IsSelected() == highlighted.contains(ch), qPrintable(QString::number(ch)));
    }
}

void TestEqPage::linkGroupHighlightsAndLocksRole()
{
    setRoleCode(0, 2);
    setRoleCode(5, 2);
    page->UpdateData(false);
    // Written directly, then the selector's handler is called, as it reads the group from here and
    // sets its buttons by it. Role changes are blocked as long as the channel is in a group and
    // possible again after it leaves.
    outputLinkGroups[5] = 3;
    outputLinkGroups[0] = 3;
    page->selectors[5]->Slot_LinkClicked();
    QVERIFY(!child<CH_Map_Button>(page->selectors[5], "QB_CH_TypeName")->isEnabled());
    QVERIFY(page->selectors[5]->linkButton()->isChecked());
    outputLinkGroups[5] = 0;
    page->selectors[5]->Slot_LinkClicked();
    QVERIFY(child<CH_Map_Button>(page->selectors[5], "QB_CH_TypeName")->isEnabled());
    // Role 0 takes the channel out of its group.
    setRoleCode(0, 0);
    page->UpdateData(false);
    QCOMPARE(outputLinkGroups[0], 0);
    QVERIFY(!page->selectors[0]->linkButton()->isEnabled());
}

void TestEqPage::typedBandGainReachesLinkedChannel()
{
    link({ 0, 3 }, 2);
    out(3).bands[5].gain = 710;
    out(0).bands[5].frequency = 1250;
    NumSpin *gain = child<NumSpin>(page->bandColumns[5], "QSpin_EQDB");
    QSignalSpy edits(page->bandColumns[5], &OutEQControls::updateEQMap);
    typeInto(gain, QStringLiteral("3"));
    QCOMPARE(int(out(0).bands[5].gain), 630);
    // The linked channel takes the change and not the value: channel 0 went up by 30, from 600 to
    // 630, and 710 plus 30 would be 740, but the gain stops at 720. The frequency below is copied
    // as it is, 1250.
    QCOMPARE(int(out(3).bands[5].gain), 720);
    QCOMPARE(int(out(3).bands[5].frequency), 1250);
    // One report for the edit, although two channels were written.
    QCOMPARE(edits.count(), 1);
    QCOMPARE(selectedEqBand, 5);
    // The present value again writes and emits nothing.
    typeInto(gain, QStringLiteral("3"));
    QCOMPARE(edits.count(), 1);
}

void TestEqPage::bandColumnStates()
{
    out(0).eqMode = ParametricMode;
    out(0).bands[7].type = BandAllPass;
    page->UpdateData(true);
    OutEQControls *column = page->bandColumns[7];
    // An all-pass band has no gain to set or bypass, so both controls are off while its own button
    // is selected.
    QVERIFY(!child<NumSpin>(column, "QSpin_EQDB")->isEnabled());
    QVERIFY(!child<myPushButton>(column, "QB_ByPass")->isEnabled());
    QVERIFY(child<myPushButton>(column, "QB_allpass")->IsSelected());
    // This band carries the bass phase, so it cannot be made an ordinary all-pass from its column.
    QVERIFY(!child<myPushButton>(page->bandColumns[phaseBand], "QB_allpass")->isEnabled());
    // The all-pass button sets the default gain; off keeps it.
    out(0).bands[8].gain = 650;
    page->UpdateData(true);
    child<myPushButton>(page->bandColumns[8], "QB_allpass")->click();
    QCOMPARE(int(out(0).bands[8].type), int(BandAllPass));
    QCOMPARE(out(0).bands[8].gain, defaultImage.outputs[0].bands[8].gain);
    // Band 30 as bass phase shows its default frequency and keeps its gain editable.
    setBassPhase(0, 90);
    // As bass phase the band keeps its setting in the frequency field, so the column shows the
    // default frequency and not the 90 stored there.
    page->UpdateData(true);
    QCOMPARE(child<NumSpin>(page->bandColumns[phaseBand], "QSpin_Freq")->value(),
        int(defaultImage.outputs[0].bands[phaseBand].frequency));
    QVERIFY(child<NumSpin>(page->bandColumns[phaseBand], "QSpin_EQDB")->isEnabled());
    // Graphic mode disables frequency, Q and all-pass.
    out(0).eqMode = GraphicMode;
    page->UpdateData(true);
    QVERIFY(!child<NumSpin>(column, "QSpin_Freq")->isEnabled());
    QVERIFY(!child<NumSpin>(column, "QSpin_EQBW")->isEnabled());
    QVERIFY(!child<myPushButton>(column, "QB_allpass")->isEnabled());
}

void TestEqPage::channelGainPanel()
{
    PhaseGainForm *panel = child<PhaseGainForm>(page.get(), "QCH_GainPhase_Widget");
    PixmapSlider *slider = child<PixmapSlider>(panel, "QSlider_CH_Gain");
    setRoleCode(0, 23);
    page->UpdateData(true);
    QVERIFY(!child<ComBoxBtn>(panel, "ChannelDB_Select")->isVisible());
    slider->SetValue(99, false);
    // With this role the slider ends at 15, and a value beyond is cut to it. Passing false moves
    // the slider without an edit; the true below makes it act as if moved by the user.
    QCOMPARE(slider->value(), 15);
    slider->SetValue(12, true);
    // Each position is worth 40 units here: 12 times 40 is 480. The choice of a step is hidden for
    // this role, so channelGainStep has no part in it.
    QCOMPARE(int(out(0).gain), 480);
    setRoleCode(0, 2);
    channelGainStep = 10;
    page->UpdateData(true);
    slider->SetValue(999, false);
    // With another role the range depends on the chosen step: 66 positions of 10 units reach 660.
    QCOMPARE(slider->value(), 66);
    QVERIFY(child<ComBoxBtn>(panel, "ChannelDB_Select")->isVisible());
    // Bass phase from the phase slider, with the graph told after it rests.
    panel->curveDelayMs = 20;
    QSignalSpy curve(panel, &PhaseGainForm::updateEQMap);
    child<PixmapSlider>(panel, "QSlider_Phase")->SetValue(110, true);
    QCOMPARE(int(out(0).bands[phaseBand].type), int(BandAllPass));
    // The phase slider writes its position as the frequency of the phase band and makes that band
    // an all-pass; the spin beside it shows the matching angle.
    QCOMPARE(int(out(0).bands[phaseBand].frequency), 110);
    QCOMPARE(child<NumSpin>(panel, "spinBox_Phase")->text(), QString::fromUtf8("180°"));
    QVERIFY(curve.wait(slowMachineLimitMs));
    // Polarity of a bridge leader reaches its partner, a linked channel keeps its own.
    systemBlock.loadMode = Load2OhmPse;
    link({ 10, 4 }, 5);
    page->SetCurrentChannel(10);
    child<QPushButton>(panel, "QBtn_Phase")->click();
    QCOMPARE(int(out(10).phase), 1);
    QCOMPARE(int(out(11).phase), 1);
    QCOMPARE(int(out(4).phase), 0);
}

void TestEqPage::gainStepIsAppliedOrShown()
{
    PhaseGainForm *panel = child<PhaseGainForm>(page.get(), "QCH_GainPhase_Widget");
    ComBoxBtn *combo = child<ComBoxBtn>(panel, "ChannelDB_Select");
    combo->setCurrentIndex(1);
    QCOMPARE(channelGainStep, 5);
    // Sets the texts of the box anew. Neither the index nor the step may change by that, as
    // refilling a box can move its index and report a choice nobody made.
    panel->retranslateUi();
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(channelGainStep, 5);
    // A choice right after a language change is applied.
    combo->setCurrentIndex(0);
    QCOMPARE(channelGainStep, 1);

    // The same for the step of the band gains, where the indexes 0, 1 and 2 stand for steps just
    // as in the box above, with 10 at index 2.
    ComBoxBtn *eqCombo = child<ComBoxBtn>(page->curvePanel, "comboBox_db_step");
    eqCombo->setCurrentIndex(1);
    QCOMPARE(eqGainStep, 5);
    page->curvePanel->retranslateUi();
    QCOMPARE(eqCombo->currentIndex(), 1);
    QCOMPARE(eqGainStep, 5);
    eqCombo->setCurrentIndex(2);
    QCOMPARE(eqGainStep, 10);
}

void TestEqPage::crossoverPanel()
{
    setRoleCode(0, 2);
    link({ 0, 2 }, 6);
    setRoleCode(2, 2);
    out(0).crossover = Crossover { 100, 0, 3, 800, 1, 3 };
    out(2).crossover = Crossover { 100, 0, 3, 120, 0, 3 };
    page->UpdateData(true);
    HPFForm *hpf = child<HPFForm>(page.get(), "QCH_Hi_Widget");
    QSignalSpy rows(hpf, &HPFForm::hlpChanged);
    child<PixmapSlider>(hpf, "QSlider_freq")->SetValue(32, true); // 1250 Hz
    // A high-pass cannot pass its own low-pass: 1250 is cut to the 800 of channel 0, and spin and
    // slider go back to what was written, position 29 instead of 32.
    QCOMPARE(int(out(0).crossover.hpFrequency), 800);
    QCOMPARE(child<NumSpin>(hpf, "QSP_HiFreq")->value(), 800);
    QCOMPARE(child<PixmapSlider>(hpf, "QSlider_freq")->value(), 29);
    // The linked channel is cut by its own low-pass at 120 and not by the 800 of the channel that
    // was edited.
    QCOMPARE(int(out(2).crossover.hpFrequency), 120);
    // One report with the row of the high-pass, even though the value was cut and two channels
    // were written.
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.first().first().toInt(), EQFilter::highPassRow);
    // Family cycles on the group; slope 0 leaves no family to choose.
    QPushButton *family = child<QPushButton>(hpf, "QBtn_type");
    family->click();
    QCOMPARE(int(out(0).crossover.hpFamily), 1);
    QCOMPARE(int(out(2).crossover.hpFamily), 1);
    child<PixmapSlider>(hpf, "QSlider_oct")->SetValue(0, true);
    // With slope 0 there is no filter, so the family button is off and shows the word for empty
    // until a slope is chosen again.
    QVERIFY(!family->isEnabled());
    QCOMPARE(family->text(), QString::fromUtf8("空"));
    child<PixmapSlider>(hpf, "QSlider_oct")->SetValue(1, true);
    QVERIFY(family->isEnabled());
    QCOMPARE(family->text(), QString::fromUtf8("巴特沃斯"));
    // Off and on again at the remembered frequency; the low-pass panel's switch.
    HPFForm *lpf = child<HPFForm>(page.get(), "QCH_Lo_Widget");
    myPushButton *lowSwitch = child<myPushButton>(lpf, "QB_HiFreq_switch");
    page->UpdateCrossovers();
    lowSwitch->click();
    // Switching off moves the low-pass to 40000 and selects the button, so here selected means
    // off. The next click brings back 800.
    QCOMPARE(int(out(0).crossover.lpFrequency), 40000);
    QVERIFY(lowSwitch->IsSelected());
    lowSwitch->click();
    QCOMPARE(int(out(0).crossover.lpFrequency), 800);
    QVERIFY(!lowSwitch->IsSelected());
}

void TestEqPage::switchedOffFilterKeepsItsFrequency_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<int>("pressedRow"); // the graph node touched while the filter is off
    QTest::addColumn<int>("frequency");
    // Both nodes are tried with both filters, because touching either one refreshes the two
    // panels, and each refresh might take the off value for the frequency to remember.
    QTest::newRow("high-pass, H touched") << true << EQFilter::highPassRow << 100;
    QTest::newRow("high-pass, L touched") << true << EQFilter::lowPassRow << 100;
    QTest::newRow("low-pass, H touched") << false << EQFilter::highPassRow << 8000;
    QTest::newRow("low-pass, L touched") << false << EQFilter::lowPassRow << 8000;
}

// Touching a crossover node in the graph refreshes both panels; a filter
// switched off before still comes back on at its frequency.
void TestEqPage::switchedOffFilterKeepsItsFrequency()
{
    QFETCH(bool, highPass);
    QFETCH(int, pressedRow);
    QFETCH(int, frequency);
    setRoleCode(0, 2); // no tweeter: the high-pass may be switched off
    out(0).crossover = Crossover { 100, 0, 3, 8000, 1, 3 };
    page->UpdateData(false);
    HPFForm *panel = child<HPFForm>(page.get(), highPass ? "QCH_Hi_Widget" : "QCH_Lo_Widget");
    myPushButton *onOff = child<myPushButton>(panel, "QB_HiFreq_switch");
    onOff->click();
    // A reference to the field in the data, so the comparison after the second click reads the new
    // value. Off is 20 Hz for the high-pass and 40000 Hz for the low-pass.
    const uint16_t &shown = highPass ? out(0).crossover.hpFrequency : out(0).crossover.lpFrequency;
    QCOMPARE(int(shown), highPass ? 20 : 40000);

    CCFStatic *graph = child<CCFStatic>(page.get(), "QOutputEQ_Map");
    // The node is asked for after the filter has been switched off, so its position is that of the
    // present state of the graph.
    const QPoint node = graph->channelModel().nodeRect(pressedRow).center().toPoint();
    for (const auto &[type, buttons] : { std::pair { QEvent::MouseMove, Qt::NoButton },
             std::pair { QEvent::MouseButtonPress, Qt::LeftButton },
             std::pair { QEvent::MouseButtonRelease, Qt::NoButton } }) {
        // A mouse event names the button that caused it and those held at that time. The move has
        // neither, the press has the left one in both places, and the release names the left one
        // while none is held any more.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, node, graph->mapToGlobal(node), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(graph, &event);
    }
    // Makes sure that the node was really hit. Otherwise the test would pass without having
    // touched anything.
    QCOMPARE(graph->selectedRow(), pressedRow);

    onOff->click();
    QCOMPARE(int(shown), frequency);
    QVERIFY(!onOff->IsSelected());
    QCOMPARE(child<NumSpin>(panel, "QSP_HiFreq")->value(), frequency);
}

void TestEqPage::offSlopeIsNoDataError()
{
    // Undoes what init sets, so that a data-error box can open here. The off code of the slope
    // must not be taken for a value out of range.
    dataErrorHandled = 0;
    out(0).crossover.lpSlope = slopeCodeOff;
    const auto seen = answerBox("", 300);
    page->UpdateData(true);
    QTest::qWait(400);
    QVERIFY(!seen->shown);
    NumSpin *slope = child<NumSpin>(child<HPFForm>(page.get(), "QCH_Lo_Widget"), "spinBox_oct");
    QCOMPARE(slope->text(), spinOffText());
}

void TestEqPage::tweeterProtectionRefusesSwitchOff()
{
    setRoleCode(0, 1);
    // 0 means that the protection is on. Role 1 is a tweeter, so its high-pass may not be switched
    // off.
    systemBlock.tweeterProtectOff = 0;
    out(0).crossover.hpFrequency = 2000;
    page->UpdateData(true);
    const auto seen = answerBox("", slowMachineLimitMs);
    child<myPushButton>(child<HPFForm>(page.get(), "QCH_Hi_Widget"), "QB_HiFreq_switch")->click();
    // Waits for the message instead of checking at once, as it may open only after the click has
    // returned.
    QTRY_VERIFY_WITH_TIMEOUT(seen->shown, slowMachineLimitMs);
    QCOMPARE(seen->text, QString::fromUtf8("高音保护开启，高通滤波器不可关闭"));
    QCOMPARE(int(out(0).crossover.hpFrequency), 2000);
}

void TestEqPage::curveStrip()
{
    LineButton *third = page->curvePanel->curveSwitch(2);
    QSignalSpy redraws(page->curvePanel, &Channel_LineDlg::updateEQMap);
    third->click();
    QCOMPARE(int(curveShown[2]), 1);
    QVERIFY(third->IsSelected());
    third->click();
    QCOMPARE(int(curveShown[2]), 0);
    // One request to redraw for each click, for showing as well as for hiding the curve.
    QCOMPARE(redraws.count(), 2);
}

void TestEqPage::navigationSpins()
{
    constexpr int panelSpins = 6; // gain, phase, and frequency and slope of each crossover
    out(0).eqMode = GraphicMode;
    // In graphic mode only the gain of the 31 bands can be set, which gives 31 plus 6. In
    // parametric mode frequency, Q and gain make 3 times 31, or 93, plus 6. The mode is read from
    // the data at each call, so no refresh is needed between.
    QCOMPARE(page->GetNavigationSpins().size(), 31 + panelSpins);
    out(0).eqMode = ParametricMode;
    const QList<NumSpin *> spins = page->GetNavigationSpins();
    QCOMPARE(spins.size(), 93 + panelSpins);
    QCOMPARE(spins[0]->objectName(), QStringLiteral("QSpin_Freq"));
    // The order is the way the user moves through the spins: frequency first and gain third within
    // a band.
    QCOMPARE(spins[2]->objectName(), QStringLiteral("QSpin_EQDB"));
}

void TestEqPage::copyDialog()
{
    {
        Msg_LinkCH_Dlg dialog;
        // Queued before exec, which does not return until the dialog is closed. No direction is
        // clicked here, so this also checks that left to right is the one preset.
        answerNextModal([](QWidget *w) { w->findChild<QPushButton *>("QB_next")->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.direction(), int(CopyLeftToRight));
    }
    {
        Msg_LinkCH_Dlg dialog;
        auto *right = child<QPushButton>(&dialog, "QRB_RightToLeft");
        right->click();
        // A second click on the chosen direction must not clear it, or neither would be chosen.
        right->click();
        QCOMPARE(dialog.direction(), int(CopyRightToLeft));
        QVERIFY(right->isChecked());
        QVERIFY(!child<QPushButton>(&dialog, "QRB_LeftToRight")->isChecked());
        QVERIFY(!child<QLabel>(&dialog, "label_LinkName2")->isEnabled());
        answerNextModal([](QWidget *w) { w->findChild<QPushButton *>("QB_skip")->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
    {
        // Fixes the scale, since the strip that drags the dialog is measured in pixels below: a
        // press at y 28 takes hold of it, one at y 31 does not.
        uiScale = 1.0f;
        Msg_LinkCH_Dlg dialog;
        dialog.show();
        QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(150, 28));
        QVERIFY(dialog.isDragging());
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(150, 28));
        QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(150, 31));
        QVERIFY(!dialog.isDragging());
    }
}

void TestEqPage::textsFit_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(LanguageEnglish);
    QTest::newRow("Chinese") << int(LanguageChinese);
    QTest::newRow("Japanese") << int(LanguageJapanese);
}

// Every label and text button of the page shows its whole text at the size
// the page has in the main window at scale 1.
void TestEqPage::textsFit()
{
    QFETCH(int, language);
    uiLanguage = language;
    SetLanguage::instance()->ChangeLanguage(language);
    // The second unit, the zone buttons and a role on each channel bring out as many texts as
    // possible, as hidden widgets are passed over below.
    cascadePresent = 1;
    systemBlock.multiZoneOn = 1;
    for (int ch = 0; ch < outputChannelCount; ++ch)
        setRoleCode(ch, 2);
    // The widest values of a band column.
    out(0).eqMode = ParametricMode;
    out(0).bands[29] = EqBand { 20000, 480, 0, 0, BandPeaking };
    page->retranslateUi();
    page->UpdateCascade();
    page->UpdateData(false);
    page->resize(1274, 650);
    // Lets the events of the new size run, so the widths read below are those after the layout.
    QTest::qWait(50);
    QStringList cut;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        QString text;
        int room = 0;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // A label that wraps can use several lines, so the width of its text on one line says
            // nothing about whether it fits.
            if (label->wordWrap())
                continue;
            text = label->text();
            room = label->contentsRect().width();
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            text = button->text();
            room = button->width() - 4; // the face's frame
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            text = spin->text();
            // The inner line edit is measured and not the spin itself, whose width may include its
            // buttons.
            room = spin->findChild<QLineEdit *>()->width();
        }
        if (text.isEmpty())
            continue;
        const int needed = w->fontMetrics().horizontalAdvance(text);
        if (needed > room)
            cut << QStringLiteral("%1 \"%2\" %3 > %4")
                       .arg(w->objectName(), text)
                       .arg(needed)
                       .arg(room);
    }
    // Chinese is set again before the check, which returns from the function when a text is cut.
    SetLanguage::instance()->ChangeLanguage(LanguageChinese);
    uiLanguage = LanguageChinese;
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
}

void TestEqPage::titlesTranslated_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("bypass");
    QTest::addColumn<QString>("allPass");
    QTest::newRow("Chinese") << int(LanguageChinese) << QString::fromUtf8("直通")
                             << QString::fromUtf8("全通");
    QTest::newRow("English") << int(LanguageEnglish) << "Bypass"
                             << "Allpass";
    QTest::newRow("Japanese") << int(LanguageJapanese) << QString::fromUtf8("バイパス")
                              << QString::fromUtf8("オールパス");
}

// The titles of the band table read in the language in use, the all-pass
// row's as every other.
void TestEqPage::titlesTranslated()
{
    QFETCH(int, language);
    uiLanguage = language;
    SetLanguage::instance()->ChangeLanguage(language);
    page->retranslateUi();
    // Both texts are copied out before the language goes back, as that may change the labels.
    // QTEST then compares them with the columns of the current row.
    const QString bypass = child<QLabel>(page.get(), "EQ_Bypass_Title")->text();
    const QString allPass = child<QLabel>(page.get(), "EQ_Allpass_Title")->text();
    SetLanguage::instance()->ChangeLanguage(LanguageChinese);
    uiLanguage = LanguageChinese;
    QTEST(bypass, "bypass");
    QTEST(allPass, "allPass");
}

void TestEqPage::editsAreReported_data()
{
    // Each action gets the page as its argument, because Qt runs this data function before init
    // has made the page the action will work on.
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("reports");

    // The leaving is reported before the change, so a listener can still finish work on the old
    // channel.
    QTest::newRow("a click on a selector chooses its channel") << Action([](EQForm *p) {
        QTest::mouseClick(p->selectors[5], Qt::LeftButton, {}, QPoint(2, 2));
    }) << QStringList { "currentChannelLeaving", "currentChannelChanged 5" };
    // The only report comes from UpdateBridge itself; the click on the covered selector adds none.
    QTest::newRow("a covered selector takes no click") << Action([](EQForm *p) {
        systemBlock.loadMode = Load2OhmPse;
        p->UpdateBridge(11);
        QTest::mouseClick(p->selectors[11], Qt::LeftButton, {}, QPoint(2, 2));
    }) << QStringList { "zoneChanged" };
    QTest::newRow("a selector's mute") << Action([](EQForm *p) {
        QTest::mouseClick(child<myPushButton>(p->selectors[3], "QCH_B_Mute"), Qt::LeftButton);
    }) << QStringList { "channelMuteChanged 3" };
    QTest::newRow("mute all") << Action([](EQForm *p) {
        answerBox("QB_cancel");
        child<QPushButton>(p, "QB_ClearRouteType")->click();
    })
                              << [] {
                                     // Builds the expected list on the spot by calling the lambda:
                                     // one line per channel, in rising order, since the page
                                     // reports each mute separately.
                                     QStringList all;
                                     for (int ch = 0; ch < outputChannelCount; ++ch)
                                         all << QStringLiteral("channelMuteChanged %1").arg(ch);
                                     return all;
                                 }();
    QTest::newRow("mute all called off") << Action([](EQForm *p) {
        answerBox("QB_skip");
        child<QPushButton>(p, "QB_ClearRouteType")->click();
    }) << QStringList();
    QTest::newRow("a role change") << Action([](EQForm *p) {
        // The code is written first and the handler called after it, the order in which a role
        // button writes and then reports.
        setRoleCode(4, 2);
        p->selectors[4]->On_CHType_Changed();
    }) << QStringList { "roleChanged 4" };
    QTest::newRow("a zone change")
        << Action([](EQForm *p) { p->selectors[6]->SLOT_ZoneSwitch_Clicked(); })
        << QStringList { "zoneChanged" };
    QTest::newRow("a gain step") << Action([](EQForm *p) {
        p->findChild<PhaseGainForm *>()->SLOT_DelayAdd();
    }) << QStringList { "gainChanged 0" };
    QTest::newRow("the polarity") << Action([](EQForm *p) {
        p->findChild<PhaseGainForm *>()->on_QBtn_Phase_clicked(true);
    }) << QStringList { "polarityChanged 0" };
    QTest::newRow("default roles above the volume cap")
        << Action([](EQForm *p) {
               systemBlock.masterVolume = 27;
               answerBox("QB_next");
               child<QPushButton>(p, "QB_Reset_map")->click();
           })
        << QStringList { "editHoldRequested 1000", "masterVolumeCapped", "channelLinksReset",
               "rolesReset" };
    QTest::newRow("role reset called off") << Action([](EQForm *p) {
        systemBlock.masterVolume = 27;
        answerBox("QB_skip");
        // A refusal reports nothing at all, not even the request to hold edits.
        child<QPushButton>(p, "QB_Reset_map")->click();
    }) << QStringList();
}

void TestEqPage::editsAreReported()
{
    QFETCH(Action, action);
    QFETCH(QStringList, reports);
    // Recording starts once init has filled the page, so reports from building it are not in the
    // list.
    const QStringList *log = recordReports(page.get());
    action(page.get());
    // Compares the whole list, so a report too many or in the wrong order fails just as a missing
    // one does.
    QCOMPARE(*log, reports);
}

TONALYX_TEST_MAIN(TestEqPage)
#include "tst_eqpage.moc"
