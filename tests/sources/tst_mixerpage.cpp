// The mixer page built alone: cells store changed levels and copy them to a
// bridged partner, locked data is shown as 0 and never stored, the role
// names, the lamps lit by the status levels and their auto-off, the unit view
// and its button's request, the input-mode switch with its question, and the
// rebuilt fields it reports for the keyboard walk.

#include "app/setlanguage.h"
#include "app/skin.h"
#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "device/wireformat.h"
#include "modalanswerer.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "sources/mixerform.h"
#include "sources/mixmatrix.h"
#include "sources/model/mixrows.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/buttonrules.h"
#include "widgets/numspin.h"
#include "widgets/signalwidget.h"
#include "widgets/sliderrules.h"
#include "widgets/switchbutton.h"
#include "widgets/theme.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>
#include <cstring>

namespace {

void answerBox(const char *button)
{
    answerNextModal(
        [button](QWidget *box) { box->findChild<QPushButton *>(QLatin1String(button))->click(); });
}

} // namespace

class TestMixerPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cellsShowStoredOrder();
    void sliderStoresChangedLevel();
    void bridgedMirror_data();
    void bridgedMirror();
    void lockedCellsRefuseEdits();
    void roleNames();
    void lampThresholdAndAutoOff();
    void unitView();
    void unitButtonAsksForOtherUnit();
    void refreshReportsNavigation();
    void mouseWorksCells();
    void holdRepeatsUntilRelease_data();
    void holdRepeatsUntilRelease();
    void veiledRouteTakesNothing();
    void groupIconsAtScale_data();
    void groupIconsAtScale();
    void rowLabelsReadAsTheirRows_data();
    void rowLabelsReadAsTheirRows();
    void modeSwitch_data();
    void modeSwitch();
    void modeSwitchKeepsBridgedPair_data();
    void modeSwitchKeepsBridgedPair();

private:
    MixMatrix *matrix() const { return page->matrix(); }
    // What a cell's slider shows, and its field opened by a click.
    int slider(int ch, int row) const { return matrix()->shownLevel(ch, row); }
    NumSpin *field(int ch, int row) const { return matrix()->editCellAt(ch, row); }

    void showMixerPage()
    {
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(page, slowMachineLimitMs));
        QVERIFY(matrix()->isVisible());
    }
    int level(int ch, int row) const { return currentImage.outputs[ch].mix[mixIndexOfRow(row)]; }

    MixerForm *page = nullptr;
};

namespace {

// The slider of a cell as the skin draws it, to find the thumb.
SliderGeometry cellSlider(const QRect &slider)
{
    SliderGeometry g;
    g.groove = slider.size();
    g.thumb = scaledPixmap(themeRoot + "MixInput/Thumb").size();
    g.left = g.right = nearest(2 * uiScale);
    return g;
}

// A move with the left button held (QTest moves the cursor without it).
void dragTo(QWidget *target, const QPoint &at)
{
    QMouseEvent event(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

void TestMixerPage::initTestCase()
{
    prepareShellTest();
}

void TestMixerPage::init()
{
    resetTestState();
    page = new MixerForm;
    QCOMPARE(mixerFormInstance, page);
}

void TestMixerPage::cleanup()
{
    delete page;
    page = nullptr;
    cascadePresent = 0;
    deviceView = firstUnitView;
    dataLocked = 0;
    if (uiLanguage != LanguageChinese) {
        uiLanguage = LanguageChinese;
        SetLanguage::instance()->ChangeLanguage(LanguageChinese);
    }
    if (uiScale != 1.0f) {
        uiScale = 1.0f;
        setSkinStyle(0);
    }
}

void TestMixerPage::cellsShowStoredOrder()
{
    // Screen row 14 is the optical left input, stored at index 12; a level
    // above 100 shows as 100 and stays stored.
    currentImage.outputs[3].mix[MixOpticalL] = 77;
    currentImage.outputs[3].mix[MixAuxL] = 150;
    page->InitMixData();
    QCOMPARE(slider(3, 14), 77);
    QCOMPARE(field(3, 14)->value(), 77);
    QCOMPARE(slider(3, 12), 100);
    QCOMPARE(int(currentImage.outputs[3].mix[MixAuxL]), 150);
    QCOMPARE(matrix()->cellToolTip(3, 12), QString::fromUtf8("低电平左"));
    QCOMPARE(matrix()->cellToolTip(3, 4), QString::fromUtf8("高电平5"));
    QCOMPARE(matrix()->routeTitle(3)->text(), QStringLiteral("CH-4"));
}

void TestMixerPage::sliderStoresChangedLevel()
{
    currentImage.outputs[0].mix[MixBluetoothR] = 40;
    page->InitMixData();
    const OutputRecord before = currentImage.outputs[0];
    // Row 19 is Bluetooth right.
    matrix()->StepLevel(0, 19, 1);
    QCOMPARE(int(currentImage.outputs[0].mix[MixBluetoothR]), 41);
    QCOMPARE(field(0, 19)->value(), 41);
    NumSpin *edit = field(0, 19);
    edit->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(edit, "90");
    edit->CommitText();
    QCOMPARE(int(currentImage.outputs[0].mix[MixBluetoothR]), 90);
    QCOMPARE(slider(0, 19), 90);
    // No other byte of the record changed.
    OutputRecord after = currentImage.outputs[0];
    after.mix[MixBluetoothR] = before.mix[MixBluetoothR];
    QCOMPARE(memcmp(&after, &before, sizeof after), 0);
}

void TestMixerPage::bridgedMirror_data()
{
    QTest::addColumn<int>("loadMode");
    QTest::addColumn<int>("leading");
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("unit 1 bridged") << int(Load2OhmPse) << 10 << true;
    QTest::newRow("unit 2 bridged") << int(Load2OhmPse) << 22 << true;
    QTest::newRow("unit 1 not bridged") << 0 << 10 << false;
}

void TestMixerPage::bridgedMirror()
{
    QFETCH(int, loadMode);
    QFETCH(int, leading);
    QFETCH(bool, mirrored);
    SystemBlock &block = leading < 12 ? systemBlock : cascadeSystemBlock;
    block.loadMode = quint8(loadMode);
    currentImage.outputs[leading].mix[MixCoaxialL] = 10;
    currentImage.outputs[leading + 1].mix[MixCoaxialL] = 10;
    page->InitMixData();
    // Row 16 is coaxial left, stored at index 18.
    matrix()->SlideTo(leading, 16, 64);
    QCOMPARE(int(currentImage.outputs[leading].mix[MixCoaxialL]), 64);
    QCOMPARE(int(currentImage.outputs[leading + 1].mix[MixCoaxialL]), mirrored ? 64 : 10);
    QCOMPARE(slider(leading + 1, 16), mirrored ? 64 : 10);
    // The trailing route is veiled and its fields disabled while bridged;
    // the veil shows with its unit in view.
    cascadePresent = 1;
    deviceView = leading < unitChannelCount ? firstUnitView : cascadedUnitView;
    page->UpdateCascadeView();
    QLabel *cover = matrix()->cover(leading + 1);
    QVERIFY(cover);
    QCOMPARE(cover->objectName(), QStringLiteral("MixerCtrlBK"));
    QCOMPARE(cover->isVisibleTo(matrix()), mirrored);
    QCOMPARE(matrix()->isCellEditable(leading + 1, 0), !mirrored);
    QCOMPARE(matrix()->isCellEditable(leading, 0), true);
    block.loadMode = Load4Ohm;
}

void TestMixerPage::lockedCellsRefuseEdits()
{
    currentImage.outputs[2].mix[MixAuxR] = 70;
    dataLocked = 1;
    page->InitMixData();
    QCOMPARE(slider(2, 13), 0);
    QCOMPARE(field(2, 13)->value(), 0);
    // A focused field commits what it shows when it loses focus; a drag moves
    // the slider: neither may store while locked.
    NumSpin *edit = field(2, 13);
    edit->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(edit, "5");
    edit->CommitText();
    matrix()->SlideTo(2, 13, 30);
    QCOMPARE(int(currentImage.outputs[2].mix[MixAuxR]), 70);
    QCOMPARE(slider(2, 13), 0);
    dataLocked = 0;
    page->InitMixData();
    QCOMPARE(slider(2, 13), 70);
}

void TestMixerPage::roleNames()
{
    // The names in the language of the shell, as the main window sets them.
    for (int code = 0; code < speakerRoleCount; ++code)
        speakerRoleNames[code] = QString::fromUtf8(speakerRoleSourceNames[code]);
    setRoleCode(4, 1);
    systemBlock.roles[5] = 45; // a role code beyond the name table
    page->UpdateRouteType(-1);
    QCOMPARE(matrix()->roleLabel(4)->text(), speakerRoleNames[1]);
    QCOMPARE(matrix()->roleLabel(5)->text(), QString());
}

void TestMixerPage::lampThresholdAndAutoOff()
{
    QList<SignalWidget *> lamps = page->findChildren<SignalWidget *>();
    QCOMPARE(lamps.size(), 6);
    for (SignalWidget *lamp : lamps)
        lamp->mAutoOffMs = 300;
    // Lamp order: Hi-level, AUX, optical, coaxial, Bluetooth, USB audio.
    lampData[StatusLevelHiLevel] = 61;
    lampData[StatusLevelAux] = 60;
    lampData[StatusLevelOptical] = quint32(-100); // negative levels are no signal
    lampData[StatusLevelCoaxial] = 200;
    lampData[StatusLevelBluetooth] = 0;
    lampData[StatusLevelUsbAudio] = 0;
    page->UpdateSignalLamps();
    const QList<bool> lit { true, false, false, true, false, false };
    for (int i = 0; i < 6; ++i)
        QCOMPARE(!lamps[i]->isHidden(), lit[i]);
    // Re-armed by each reply above the threshold; dark after the last one.
    QTest::qWait(200);
    lampData[StatusLevelCoaxial] = 0;
    page->UpdateSignalLamps();
    QElapsedTimer sinceRearm;
    sinceRearm.start();
    QTest::qWait(200);
    // A loaded machine may have let the re-armed hold run out during the wait.
    if (sinceRearm.elapsed() < lamps[0]->mAutoOffMs)
        QVERIFY(!lamps[0]->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(lamps[0]->isHidden(), slowMachineLimitMs);
    QVERIFY(lamps[3]->isHidden());
}

void TestMixerPage::unitView()
{
    QPushButton *unitButton = page->findChild<QPushButton *>("QBtn_switch_MS");
    page->UpdateCascadeView();
    QVERIFY(!unitButton->isVisibleTo(page));
    QVERIFY(matrix()->isRouteShown(0));
    QVERIFY(!matrix()->isRouteShown(12));
    cascadePresent = 1;
    deviceView = cascadedUnitView;
    page->UpdateCascadeView();
    QVERIFY(unitButton->isVisibleTo(page));
    QVERIFY(!matrix()->isRouteShown(0));
    QVERIFY(matrix()->isRouteShown(23));
    QCOMPARE(page->findChild<QLabel *>("label_Mixer_1")->text(), QString::fromUtf8("高电平13"));
    QCOMPARE(page->findChild<QLabel *>("label_Mixer_12")->text(), QString::fromUtf8("高电平24"));
    QCOMPARE(unitButton->text(), QString::fromUtf8("从机"));
    deviceView = firstUnitView;
    page->UpdateCascadeView();
    QCOMPARE(page->findChild<QLabel *>("label_Mixer_1")->text(), QString::fromUtf8("高电平1"));
    QCOMPARE(unitButton->text(), QString::fromUtf8("主机"));
}

void TestMixerPage::unitButtonAsksForOtherUnit()
{
    // The window switches the unit; the page only asks, and shows what the
    // window then tells it.
    cascadePresent = 1;
    page->UpdateCascadeView();
    QSignalSpy toggled(page, &MixerForm::deviceViewToggled);
    QTest::mouseClick(page->findChild<QPushButton *>("QBtn_switch_MS"), Qt::LeftButton);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(int(deviceView), 1);
    QVERIFY(matrix()->isRouteShown(0));
    QVERIFY(!matrix()->isRouteShown(12));
}

void TestMixerPage::refreshReportsNavigation()
{
    // Each refresh rebuilds the cells the keyboard walks; the window must
    // hear of it. Moving a level rebuilds nothing.
    QSignalSpy rebuilt(page, &MixerForm::navigationChanged);
    page->InitMixData();
    QCOMPARE(rebuilt.count(), 1);
    matrix()->StepLevel(0, 0, 1);
    QCOMPARE(rebuilt.count(), 1);
}

void TestMixerPage::mouseWorksCells()
{
    // Channel 1, row 3 (Hi-level 4).
    currentImage.outputs[1].mix[mixIndexOfRow(3)] = 50;
    page->InitMixData();
    showMixerPage();
    MixMatrix *m = matrix();
    const MixCellParts parts = m->cellParts(1, 3);
    // A click on a step button steps once, a little after the press.
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, parts.stepUp.center());
    QTRY_COMPARE_WITH_TIMEOUT(level(1, 3), 51, slowMachineLimitMs);
    QTest::qWait(400);
    QCOMPARE(level(1, 3), 51);
    // Quick clicks on two cells, the second before the first one's step:
    // each makes its own step.
    const int neighbour = level(1, 4);
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, parts.stepUp.center());
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->cellParts(1, 4).stepUp.center());
    QTRY_COMPARE_WITH_TIMEOUT(level(1, 4), neighbour + 1, slowMachineLimitMs);
    QCOMPARE(level(1, 3), 52);
    currentImage.outputs[1].mix[mixIndexOfRow(3)] = 51;
    page->InitMixData();
    // Held, it repeats until the release.
    QTest::mousePress(m, Qt::LeftButton, Qt::NoModifier, parts.stepDown.center());
    QTRY_VERIFY_WITH_TIMEOUT(level(1, 3) <= 48, slowMachineLimitMs);
    QTest::mouseRelease(m, Qt::LeftButton, Qt::NoModifier, parts.stepDown.center());
    const int held = level(1, 3);
    QTest::qWait(500);
    QCOMPARE(level(1, 3), held);
    QCOMPARE(m->shownLevel(1, 3), held);
    // The thumb dragged to either end of the groove.
    const SliderGeometry g = cellSlider(parts.slider);
    const QPoint thumb(
        parts.slider.left() + sliderPos(g, sliderDrawnValue(g, held)), parts.slider.center().y());
    QTest::mousePress(m, Qt::LeftButton, Qt::NoModifier, thumb);
    QCOMPARE(level(1, 3), held);
    dragTo(m, QPoint(parts.slider.right() + 20, thumb.y()));
    QCOMPARE(level(1, 3), 100);
    dragTo(m, QPoint(parts.slider.left() - 20, thumb.y()));
    QCOMPARE(level(1, 3), 0);
    QTest::mouseRelease(m, Qt::LeftButton, Qt::NoModifier, QPoint(parts.slider.left(), thumb.y()));
    // A press beside the thumb steps toward it and puts the focus in the field.
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, QPoint(parts.slider.right(), thumb.y()));
    QCOMPARE(level(1, 3), 1);
    QVERIFY(m->cellEditor()->hasFocus());
    QCOMPARE(m->cellEditor()->geometry(), parts.field);
    QCOMPARE(m->cellEditor()->value(), 1);
    // Another cell's field takes the editor; no other byte changed.
    const QRect otherField = m->cellParts(4, 20).field;
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, otherField.center());
    QCOMPARE(m->cellEditor()->geometry(), otherField);
    QCOMPARE(m->cellEditor()->value(), m->shownLevel(4, 20));
    QCOMPARE(level(1, 3), 1);
    // Tool tips name the input of the cell under the pointer.
    QHelpEvent tip(QEvent::ToolTip, parts.frame.center(), m->mapToGlobal(parts.frame.center()));
    QApplication::sendEvent(m, &tip);
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QString::fromUtf8("高电平4"), slowMachineLimitMs);
}

void TestMixerPage::holdRepeatsUntilRelease_data()
{
    QTest::addColumn<bool>("leaves"); // the pointer leaves the grid, or goes onto the field
    QTest::newRow("onto the field") << false;
    QTest::newRow("off the grid") << true;
}

// Held, a step button repeats until the release, wherever the pointer goes
// meanwhile, as the press-and-hold buttons it stands for.
void TestMixerPage::holdRepeatsUntilRelease()
{
    QFETCH(bool, leaves);
    currentImage.outputs[1].mix[mixIndexOfRow(3)] = 20;
    page->InitMixData();
    showMixerPage();
    MixMatrix *m = matrix();
    const MixCellParts parts = m->cellParts(1, 3);
    const QPoint away
        = leaves ? QPoint(parts.stepUp.center().x(), -parts.frame.height()) : parts.field.center();
    QTest::mousePress(m, Qt::LeftButton, Qt::NoModifier, parts.stepUp.center());
    // The first step has come (a loaded machine may add a repeat at once).
    QTRY_VERIFY_WITH_TIMEOUT(level(1, 3) > 20, slowMachineLimitMs);
    dragTo(m, away);
    if (leaves) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m, &leave);
    }
    const int off = level(1, 3);
    QTRY_VERIFY_WITH_TIMEOUT(level(1, 3) >= off + 3, slowMachineLimitMs);
    QTest::mouseRelease(m, Qt::LeftButton, Qt::NoModifier, away);
    const int held = level(1, 3);
    QTest::qWait(500);
    QCOMPARE(level(1, 3), held);
}

void TestMixerPage::veiledRouteTakesNothing()
{
    systemBlock.loadMode = Load2OhmPse;
    currentImage.outputs[11].mix[MixHiLevel1] = 40;
    page->InitMixData();
    showMixerPage();
    MixMatrix *m = matrix();
    const MixCellParts parts = m->cellParts(11, 0);
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, parts.stepUp.center());
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, parts.field.center());
    QTest::qWait(300);
    QCOMPARE(level(11, 0), 40);
    QCOMPARE(m->editedCell(), -1);
    QToolTip::hideText();
    QHelpEvent tip(QEvent::ToolTip, parts.frame.center(), m->mapToGlobal(parts.frame.center()));
    QApplication::sendEvent(m, &tip);
    QVERIFY(!tip.isAccepted());
    systemBlock.loadMode = Load4Ohm;
}

void TestMixerPage::groupIconsAtScale_data()
{
    QTest::addColumn<float>("scale");
    for (float scale : { 1.0f, 1.35f, 1.6f, 1.85f })
        QTest::addRow("%.2f", double(scale)) << scale;
}

void TestMixerPage::groupIconsAtScale()
{
    // Each input group's icon lies inside the page and its lamp beside it;
    // the row labels keep to their rows.
    QFETCH(float, scale);
    delete page;
    uiScale = scale;
    setSkinStyle(0);
    page = new MixerForm;
    showMixerPage();
    page->grab();
    // The lamps follow the painted icons.
    page->UpdateBridgeState(-1);
    const QList<SignalWidget *> lamps = page->findChildren<SignalWidget *>();
    QCOMPARE(lamps.size(), 6);
    for (int i = 0; i < 6; ++i) {
        const QRect icon = page->groupIconRect(i);
        QVERIFY2(!icon.isEmpty() && page->rect().contains(icon), qPrintable(QString::number(i)));
        // They move there once the page has laid them out after the paint.
        QTRY_VERIFY_WITH_TIMEOUT(lamps[i]->geometry().left() > icon.left(), slowMachineLimitMs);
        QVERIFY(!lamps[i]->geometry().intersects(icon));
    }
    // The first and the last row label stand beside their rows of cells.
    for (const auto &row :
        { std::make_pair(0, "label_Mixer_1"), std::make_pair(21, "label_Mixer_22") }) {
        const QRect cell = matrix()->cellRect(0, row.first).translated(matrix()->pos());
        const int labelCentre = page->findChild<QLabel *>(row.second)->geometry().center().y();
        QVERIFY2(labelCentre >= cell.top() && labelCentre <= cell.bottom(), row.second);
    }
}

void TestMixerPage::rowLabelsReadAsTheirRows_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    for (float scale : { 1.0f, 1.35f, 1.6f, 1.85f }) {
        QTest::addRow("Chinese %.2f", double(scale)) << int(LanguageChinese) << scale;
        QTest::addRow("English %.2f", double(scale)) << int(LanguageEnglish) << scale;
        QTest::addRow("Japanese %.2f", double(scale)) << int(LanguageJapanese) << scale;
    }
}

// In the second unit's view no input lamp covers a row label, and each
// Hi-level row's sub-label stands on its own row, after the row's text and
// before the cells.
void TestMixerPage::rowLabelsReadAsTheirRows()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    delete page;
    showInLanguageAtScale(language, scale);
    cascadePresent = 1;
    deviceView = cascadedUnitView;
    page = new MixerForm;
    page->UpdateCascadeView();
    showMixerPage();
    page->grab();
    page->LayoutLamps();
    const int firstCell = matrix()->x();
    QStringList faults;
    QList<QLabel *> rows, subs;
    for (int n = 1; n <= mixRowCount; ++n)
        rows << page->findChild<QLabel *>(QStringLiteral("label_Mixer_%1").arg(n));
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->text().startsWith(QLatin1String("(H")))
            subs << label;
    }
    QCOMPARE(subs.size(), 12);
    for (const SignalWidget *lamp : page->findChildren<SignalWidget *>()) {
        for (const QLabel *row : qAsConst(rows)) {
            if (lamp->geometry().intersects(row->geometry()))
                faults << QStringLiteral("lamp at %1,%2 on %3")
                              .arg(lamp->x())
                              .arg(lamp->y())
                              .arg(row->text());
        }
    }
    for (int i = 0; i < subs.size(); ++i) {
        const QLabel *row = rows[i];
        const QLabel *sub = subs[i];
        QCOMPARE(sub->text(), QStringLiteral("(H%1)").arg(i + 1));
        QVERIFY(sub->isVisible());
        const QRect r = row->geometry();
        const QRect g = sub->geometry();
        const QFontMetrics rowFont(row->font());
        const QFontMetrics subFont(sub->font());
        const int rowTextEnd
            = r.left() + row->contentsRect().left() + rowFont.horizontalAdvance(row->text());
        const int subText = subFont.horizontalAdvance(sub->text());
        const int subTextStart = g.left() + (g.width() - subText) / 2;
        if (g.top() < r.top() || g.bottom() > r.bottom())
            faults << QStringLiteral("%1 outside its row %2").arg(sub->text(), row->text());
        if (subTextStart <= rowTextEnd)
            faults << QStringLiteral("%1 touches %2").arg(sub->text(), row->text());
        if (subTextStart + subText > qMin(r.right() + 1, firstCell))
            faults << QStringLiteral("%1 beyond its row %2").arg(sub->text(), row->text());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestMixerPage::modeSwitch_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
}

void TestMixerPage::modeSwitch()
{
    QFETCH(bool, confirm);
    setInputModeFlag(false);
    systemBlock.currentPreset = 3;
    // A level that no default mix holds (they are 0 or 100).
    for (int ch = 0; ch < 24; ++ch)
        currentImage.outputs[ch].mix[MixHiLevel1] = 55;
    page->InitMixData();
    auto *modeSwitch = page->findChild<SwitchButton *>("widget_model_switch");
    QVERIFY(!modeSwitch->state());
    answerBox(confirm ? "QB_next" : "QB_cancel");
    modeSwitch->rightButton()->click();
    QCOMPARE(inputModeFlag(), confirm);
    QCOMPARE(modeSwitch->state(), confirm);
    QCOMPARE(int(systemBlock.currentPreset), confirm ? 0 : 3);
    for (int ch = 0; ch < 24; ++ch) {
        const int level = currentImage.outputs[ch].mix[MixHiLevel1];
        QVERIFY2(
            confirm ? (level == 0 || level == 100) : level == 55, qPrintable(QString::number(ch)));
    }
    QCOMPARE(slider(0, 0), int(currentImage.outputs[0].mix[MixHiLevel1]));
    // The half already shown asks nothing.
    const bool before = inputModeFlag();
    emit modeSwitch->changeType(before ? 1 : 0);
    QCOMPARE(inputModeFlag(), before);
}

void TestMixerPage::modeSwitchKeepsBridgedPair_data()
{
    // The pairs and load modes of the cell mirror.
    bridgedMirror_data();
}

void TestMixerPage::modeSwitchKeepsBridgedPair()
{
    QFETCH(int, loadMode);
    QFETCH(int, leading);
    QFETCH(bool, mirrored);
    setInputModeFlag(false);
    SystemBlock &block = leading < 12 ? systemBlock : cascadeSystemBlock;
    block.loadMode = quint8(loadMode);
    // A left role on the leading half gives the other half the right one,
    // and the two roles' default mixes differ.
    block.roles[leading % 12] = 1;
    block.roles[(leading + 1) % 12] = 7;
    quint8 leadingDefaults[mixInputCount];
    quint8 trailingDefaults[mixInputCount];
    defaultInputMixForRole(roleCode(leading), true, leadingDefaults);
    defaultInputMixForRole(roleCode(leading + 1), true, trailingDefaults);
    QVERIFY(std::memcmp(leadingDefaults, trailingDefaults, mixInputCount) != 0);
    // While bridged the covered half carries its leader's mix.
    currentImage.outputs[leading + 1] = currentImage.outputs[leading];
    page->InitMixData();

    answerBox("QB_next");
    page->findChild<SwitchButton *>("widget_model_switch")->rightButton()->click();
    QVERIFY(inputModeFlag());
    const quint8 *lead = currentImage.outputs[leading].mix;
    const quint8 *covered = currentImage.outputs[leading + 1].mix;
    QCOMPARE(std::memcmp(lead, leadingDefaults, mixInputCount), 0);
    QCOMPARE(std::memcmp(covered, mirrored ? leadingDefaults : trailingDefaults, mixInputCount), 0);
    for (int row = 0; row < 22; ++row)
        QCOMPARE(slider(leading + 1, row), int(covered[mixIndexOfRow(row)]));
    block.loadMode = Load4Ohm;
}

TONALYX_TEST_MAIN(TestMixerPage)
#include "tst_mixerpage.moc"
