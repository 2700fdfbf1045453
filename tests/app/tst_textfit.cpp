// Every visible text of the main window fits its widget in each language at
// every scale, on each page in turn, with the cascade's unit buttons shown
// and the widest values in the EQ band fields; so do the dialogs, whose
// controls also keep apart and within their design sizes times the scale.

#include "app/aboutdlg.h"
#include "app/optionsmenubtn.h"
#include "app/qmsgbox.h"
#include "app/setlanguage.h"
#include "app/startup.h"
#include "app/tqm620.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "device/upgradeimages.h"
#include "emulatedlink.h"
#include "options/advdlg.h"
#include "options/ampdialog.h"
#include "options/delayoffdlg.h"
#include "options/encrypwd_dlg.h"
#include "options/resetdialog.h"
#include "options/sensitivitydialog.h"
#include "options/upgradedlg.h"
#include "options/upgradeprocessdlg.h"
#include "options/zonedlg.h"
#include "presets/savedlg.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "sources/mixerform.h"
#include "sources/mixmatrix.h"
#include "testmain.h"
#include "teststate.h"
#include "textfit.h"
#include "tuning/model/eqfilter.h"
#include "tuning/model/outputedits.h"
#include "tuning/outeqcontrols.h"
#include "widgets/ch_map_button.h"
#include "widgets/ch_routename.h"
#include "widgets/numspin.h"
#include "widgets/switchbutton.h"

#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

// The band fields of the EQ page and what the test knows of them.
const char *const bandFields[] = { "QSpin_Freq", "QSpin_EQBW", "QSpin_EQDB" };
constexpr int bandColumns = 31;
constexpr int wideQBand = 15; // a column in the middle of the row
constexpr int widestQIndex = 0; // Q 28.852
constexpr int bandTextMargin = 1; // a band field's room either side of its text, for the cursor

// A laptop's 1366 x 768 screen with a top panel of 28 and a bottom panel of
// 40 pixels: the window scales to fit the 700 pixels left.
const QSize laptopArea(1366, 768 - 28 - 40);

float laptopScale()
{
    return computeUiScale(96, laptopArea.width(), laptopArea.height());
}

// One row of band fields, in column order.
QList<NumSpin *> bandRow(const QWidget *window, const char *field)
{
    QList<NumSpin *> row;
    for (int b = 1; b <= bandColumns; ++b) {
        const QString column = QStringLiteral("OutEQControls_%1").arg(b);
        row << window->findChild<QWidget *>(column)->findChild<NumSpin *>(QLatin1String(field));
    }
    return row;
}

// The widest texts the band fields hold, in every band of every output:
// 20000 Hz, Q 28.852, -12.0 dB.
void fillWidestBands()
{
    for (OutputRecord &r : currentImage.outputs) {
        r.eqMode = ParametricMode;
        for (EqBand &band : r.bands)
            band = EqBand { 20000, 480, 0, 0, BandPeaking };
    }
}

// The size of the skin, the largest a band field's text takes.
int bandSkinPixelSize()
{
    OutEQControls alone;
    NumSpin *probe = alone.findChild<NumSpin *>(QLatin1String(bandFields[1]));
    probe->ensurePolished();
    return QFontInfo(probe->font()).pixelSize();
}

// Shows the window refreshed from the data model, at size where one is
// given, on the page its navigation button opens; false when it was not
// exposed.
bool showPage(TQM620 &window, const char *button, const QSize &size = QSize())
{
    window.refreshAllPages(false);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, slowMachineLimitMs))
        return false;
    if (size.isValid())
        window.resize(size);
    window.findChild<QPushButton *>(button)->click();
    QCoreApplication::processEvents();
    return true;
}

// The widths of the band columns when they differ, in column order; empty
// when all have one width.
QString unequalColumns(const QWidget *window)
{
    QStringList widths;
    for (int b = 1; b <= bandColumns; ++b)
        widths << QString::number(
            window->findChild<QWidget *>(QStringLiteral("OutEQControls_%1").arg(b))->width());
    return widths.count(widths.first()) == bandColumns ? QString() : widths.join(QLatin1Char(' '));
}

int shownPixelSize(const NumSpin *spin)
{
    return QFontInfo(spin->findChild<QLineEdit *>()->font()).pixelSize();
}

// One of a row of texts that share a size: what it shows, the font it is
// shown in and the width it has.
struct SizedText
{
    QString text;
    QFont font;
    int room = 0;
};

// The texts of a row of band fields, in column order.
QVector<SizedText> fieldTexts(const QList<NumSpin *> &row)
{
    QVector<SizedText> texts;
    for (const NumSpin *spin : row) {
        const QLineEdit *edit = spin->findChild<QLineEdit *>();
        texts.append(
            { edit->text(), edit->font(), edit->contentsRect().width() - 2 * bandTextMargin });
    }
    return texts;
}

// The texts that do not fit at px, as "place text" (counted from 1).
QStringList cutAt(const QVector<SizedText> &row, int px)
{
    QStringList cut;
    for (int i = 0; i < row.size(); ++i) {
        QFont font = row[i].font;
        font.setPixelSize(px);
        if (QFontMetrics(font).horizontalAdvance(row[i].text) > row[i].room)
            cut << QStringLiteral("%1 %2").arg(i + 1).arg(row[i].text);
    }
    return cut;
}

// What is wrong with a row's text size: texts of different sizes, a cut
// text, or a size below what its texts allow (largest, the skin's, or one
// pixel more cuts a text); empty when nothing is. The size goes to px.
QString rowFault(const QVector<SizedText> &row, int largest, int *px)
{
    *px = QFontInfo(row.first().font).pixelSize();
    QStringList sizes;
    for (const SizedText &t : row)
        sizes << QString::number(QFontInfo(t.font).pixelSize());
    if (sizes.removeDuplicates() != row.size() - 1)
        return QStringLiteral("sizes differ: ") + sizes.join(QLatin1Char(' '));
    if (!cutAt(row, *px).isEmpty())
        return QStringLiteral("cut at %1 px: %2").arg(*px).arg(cutAt(row, *px).join(", "));
    if (*px < largest && cutAt(row, *px + 1).isEmpty())
        return QStringLiteral("%1 px where %2 px fits").arg(*px).arg(*px + 1);
    return QString();
}

// Room either side of a role name under a mixer route, at scale 1.
constexpr int roleNameMargin = 3;
// Speaker roles with a long and a short name in every language.
constexpr int longRole = 22; // left subwoofer
constexpr int shortRole = 32; // front left top
// The mixer page's design size.
const QSize mixerPageSize(1250, 592);

// What is wrong with the role names under the mixer's shown routes (as
// rowFault, with the margins kept in each route and the titles' size, the
// skin's, as the largest); empty when nothing is.
QString roleNamesFault(const MixMatrix *matrix)
{
    const int margin = qRound(roleNameMargin * uiScale);
    QVector<SizedText> names;
    int skinPx = 0;
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        if (!matrix->isRouteShown(ch))
            continue;
        const QLabel *role = matrix->roleLabel(ch);
        names.append({ role->text(), role->font(), role->width() - 2 * margin });
        skinPx = QFontInfo(matrix->routeTitle(ch)->font()).pixelSize();
    }
    if (names.isEmpty())
        return QStringLiteral("no route shown");
    int px = 0;
    return rowFault(names, skinPx, &px);
}

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void mainWindow_data();
    void mainWindow();
    void bandRows_data();
    void bandRows();
    void widestBandRows_data();
    void widestBandRows();
    void optionDialogs_data();
    void optionDialogs();
    void dialogLayouts_data();
    void dialogLayouts();
    void roleNames_data();
    void roleNames();
    void channelPlates_data();
    void channelPlates();
    void mixerTextsApart_data();
    void mixerTextsApart();
    void roleNamesFollowEachChange_data();
    void roleNamesFollowEachChange();
    void roleNamesFittedWhenShownAgain();
};

void TestTextFit::initTestCase()
{
    prepareShellTest();
}

void TestTextFit::cleanup()
{
    showInLanguageAtScale(LanguageChinese, 1.0f);
}

void TestTextFit::mainWindow_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    QTest::addColumn<bool>("chosenLater"); // built in Chinese, then switched
    addLanguageScaleRows([](QTestData &row) { row << false; });
    QTest::newRow("English 1.85 chosen later") << int(LanguageEnglish) << 1.85f << true;
    QTest::newRow("Japanese 1.85 chosen later") << int(LanguageJapanese) << 1.85f << true;
}

void TestTextFit::mainWindow()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    QFETCH(bool, chosenLater);
    resetTestState();
    showInLanguageAtScale(chosenLater ? LanguageChinese : language, scale);
    fillWidestBands();
    TQM620 window;
    uiLanguage = language;
    SetLanguage::instance()->ChangeLanguage(language);
    cascadePresent = 1;
    window.updateCascadeUi();
    window.refreshAllPages(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, slowMachineLimitMs));
    QCOMPARE(window.width(), int(1280 * scale));
    QStringList failures;
    for (const char *page : { "QBtn_home_gui", "QBtn_eq_gui" }) {
        window.findChild<QPushButton *>(page)->click();
        QCoreApplication::processEvents();
        for (const QString &failure : textsThatDoNotFit(&window) + fieldsThatDoNotFit(&window))
            failures << QLatin1String(page) + QStringLiteral(": ") + failure;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestTextFit::bandRows_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    for (float scale : textFitScales())
        QTest::newRow("English " + QByteArray::number(scale)) << int(LanguageEnglish) << scale;
    QTest::newRow("Chinese 1") << int(LanguageChinese) << 1.0f;
    QTest::newRow("Japanese 1.85") << int(LanguageJapanese) << 1.85f;
    QTest::newRow("English laptop") << int(LanguageEnglish) << laptopScale();
}

// Each row of band fields shows its texts at one size, the largest at which
// the texts it holds fit every field: ordinary values read at the skin's
// size, and a wide value shrinks only its own row, for as long as it is shown.
void TestTextFit::bandRows()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    resetTestState();
    showInLanguageAtScale(language, scale);
    for (OutputRecord &r : currentImage.outputs)
        r.eqMode = ParametricMode;
    TQM620 window;
    QVERIFY(showPage(window, "QBtn_eq_gui"));
    const QString unequal = unequalColumns(&window);
    QVERIFY2(unequal.isEmpty(), qPrintable(unequal));
    const int skinPx = bandSkinPixelSize();

    int ordinary[3] = {};
    for (int f = 0; f < 3; ++f) {
        const QString fault
            = rowFault(fieldTexts(bandRow(&window, bandFields[f])), skinPx, &ordinary[f]);
        QVERIFY2(fault.isEmpty(), qPrintable(QLatin1String(bandFields[f]) + ": " + fault));
    }
    // Ordinary Q values read like the other rows.
    QVERIFY2(ordinary[1] >= qMin(ordinary[0], ordinary[2]),
        qPrintable(QStringLiteral("%1 %2 %3").arg(ordinary[0]).arg(ordinary[1]).arg(ordinary[2])));

    currentImage.outputs[currentChannel].bands[wideQBand].bandwidth = widestQIndex;
    window.refreshAllPages(false);
    QCOMPARE(bandRow(&window, bandFields[1])[wideQBand]->text(), QStringLiteral("28.852"));
    for (int f = 0; f < 3; ++f) {
        int px = 0;
        const QString fault = rowFault(fieldTexts(bandRow(&window, bandFields[f])), skinPx, &px);
        QVERIFY2(fault.isEmpty(), qPrintable(QLatin1String(bandFields[f]) + ": " + fault));
        if (f == 1)
            QVERIFY2(px < ordinary[f], qPrintable(QString::number(px)));
        else
            QCOMPARE(px, ordinary[f]);
    }

    currentImage.outputs[currentChannel].bands[wideQBand]
        = defaultImage.outputs[currentChannel].bands[wideQBand];
    window.refreshAllPages(false);
    for (int f = 0; f < 3; ++f)
        QCOMPARE(shownPixelSize(bandRow(&window, bandFields[f])[wideQBand]), ordinary[f]);
}

void TestTextFit::widestBandRows_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<QSize>("windowSize");
    // The widest gain, -12.0 dB, has room at the skin's size.
    QTest::addColumn<int>("gainPx");
    QTest::newRow("1.0") << 1.0f << QSize() << 9;
    QTest::newRow("laptop") << laptopScale() << QSize() << 9;
    QTest::newRow("laptop, maximised") << laptopScale() << laptopArea << 9;
}

// The widest texts the band fields hold (20000 Hz, Q 28.852, -12.0 dB) in
// every column: the columns keep one width, and each row takes the largest
// size at which its texts fit the room a band field leaves them.
void TestTextFit::widestBandRows()
{
    QFETCH(float, scale);
    QFETCH(QSize, windowSize);
    resetTestState();
    showInLanguageAtScale(LanguageEnglish, scale);
    fillWidestBands();
    TQM620 window;
    QVERIFY(showPage(window, "QBtn_eq_gui", windowSize));
    const QString unequal = unequalColumns(&window);
    QVERIFY2(unequal.isEmpty(), qPrintable(unequal));
    const int skinPx = bandSkinPixelSize();
    int px[3] = {};
    for (int f = 0; f < 3; ++f) {
        const QString fault = rowFault(fieldTexts(bandRow(&window, bandFields[f])), skinPx, &px[f]);
        QVERIFY2(fault.isEmpty(), qPrintable(QLatin1String(bandFields[f]) + ": " + fault));
    }
    QTEST(px[2], "gainPx");
}

void TestTextFit::optionDialogs_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    QTest::addColumn<bool>("locked"); // the password dialog's second mode
    for (float scale : textFitScales()) {
        const QByteArray s = QByteArray::number(scale);
        for (int language : { LanguageChinese, LanguageEnglish, LanguageJapanese }) {
            const QByteArray l = QByteArray::number(language);
            QTest::newRow("language " + l + " scale " + s) << language << scale << false;
            QTest::newRow("language " + l + " scale " + s + " locked") << language << scale << true;
        }
    }
}

namespace {

struct NamedDialog
{
    QByteArray name;
    std::unique_ptr<QDialog> dialog;
};

template <typename Dialog, typename... Args>
void addDialog(std::vector<NamedDialog> &list, const char *name, Args &&...args)
{
    list.push_back({ name, std::make_unique<Dialog>(std::forward<Args>(args)...) });
}

// Every dialog of the options menu, the password dialog in the lock state
// of the moment, the preset name dialog, the firmware dialogs and the
// message box with each kind and each button set, built in the current
// language at the current scale.
std::vector<NamedDialog> everyDialog()
{
    std::vector<NamedDialog> list;
    addDialog<AMPDialog>(list, "amplifier");
    addDialog<ZoneDlg>(list, "zone");
    addDialog<AdvDlg>(list, "noise gate");
    addDialog<DelayOFFDlg>(list, "shutdown delay");
    addDialog<ResetDialog>(list, "reset");
    addDialog<SensitivityDialog>(list, "sensitivity");
    addDialog<AboutDlg>(list, "about");
    addDialog<EncryPwd_Dlg>(list, "password");
    auto name = std::make_unique<SaveDlg>();
    name->setSlot(1);
    list.push_back({ "preset name", std::move(name) });
    addDialog<UpgradeDlg>(list, "firmware");
    // The progress as it opens, and with its longest percentage.
    upgradePacketCount = 1371;
    addDialog<UpgradeProcessDlg>(list, "firmware progress");
    auto done = std::make_unique<UpgradeProcessDlg>();
    done->SetHexPercent(upgradePacketCount);
    list.push_back({ "firmware progress done", std::move(done) });
    // The update's confirmation with the longest file name it shows whole.
    const QString question = QCoreApplication::translate(
        "UpgradeDlg", "固件文件：%1\n大小：%2 字节，固件：%3\n断开设备连接并开始更新？")
                                 .arg(QStringLiteral("amplifier_dsp_mcu_pan_v3.20a.bin"),
                                     QStringLiteral("1048576"), QStringLiteral("DSP, MCU, PAN"));
    addDialog<QMsgBox>(
        list, "firmware confirmation", nullptr, question, MessageWarning, ButtonsYesNo, 0);
    const QString text = QCoreApplication::translate("QMsgBox", "提示");
    for (int kind = MessageWarning; kind <= MessageConnectFailed; ++kind)
        addDialog<QMsgBox>(list, "message kind", nullptr, text, MessageKind(kind), ButtonsOk, 0);
    for (MessageButtons set : { ButtonsOk, ButtonsOkCancel, ButtonsIgnoreCancelOk, ButtonsYesNo,
             ButtonsClearConfirm, ButtonsQuit, ButtonsNone, ButtonsTweeterProtect,
             ButtonsSaveRecall, ButtonsMuteUnmute, ButtonsIgnoreRestore, ButtonsOkCancelPlain })
        addDialog<QMsgBox>(list, "message buttons", nullptr, text, MessageTips, set, 0);
    for (NamedDialog &d : list)
        d.name += ' ' + QByteArray::number(int(&d - list.data()));
    return list;
}

// The dialogs shown, in the language, scale and lock state of a row.
std::vector<NamedDialog> shownDialogs(int language, float scale, bool locked)
{
    resetTestState();
    showInLanguageAtScale(language, scale);
    cascadePresent = 1;
    dataLocked = locked ? 1 : 0;
    std::vector<NamedDialog> list = everyDialog();
    for (NamedDialog &d : list) {
        d.dialog->show();
        if (!QTest::qWaitForWindowExposed(d.dialog.get()))
            qWarning("%s not exposed", d.name.constData());
    }
    return list;
}

} // namespace

void TestTextFit::optionDialogs()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    QFETCH(bool, locked);
    QStringList failures;
    for (const NamedDialog &d : shownDialogs(language, scale, locked)) {
        for (const QString &failure : textsThatDoNotFit(d.dialog.get()))
            failures << QLatin1String(d.name) + QStringLiteral(": ") + failure;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestTextFit::dialogLayouts_data()
{
    optionDialogs_data();
}

// Scaled, every dialog keeps each control within its design size (as the
// dialog shows at scale 1) times the scale, and controls apart that are
// apart in the design.
void TestTextFit::dialogLayouts()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    QFETCH(bool, locked);
    QVector<ControlLayout> design;
    for (const NamedDialog &d : shownDialogs(language, 1.0f, locked))
        design << controlLayout(d.dialog.get());
    QStringList failures;
    const std::vector<NamedDialog> scaled = shownDialogs(language, scale, locked);
    for (std::size_t i = 0; i < scaled.size(); ++i) {
        for (const QString &failure :
            controlsBeyondDesign(scaled[i].dialog.get(), design.at(int(i)), scale))
            failures << QLatin1String(scaled[i].name) + QStringLiteral(": ") + failure;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestTextFit::roleNames_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("firstRole"); // of the unit's first channel, the next ones follow
    for (float scale : { 1.0f, 1.35f, 1.85f }) {
        const QByteArray s = QByteArray::number(scale);
        for (int language : { LanguageChinese, LanguageEnglish, LanguageJapanese }) {
            const QByteArray l = QByteArray::number(language);
            for (int first = 1; first < speakerRoleCount; first += unitChannelCount)
                QTest::newRow(
                    "language " + l + " scale " + s + " roles from " + QByteArray::number(first))
                    << language << scale << first;
        }
    }
}

// Every role name fits the channel button of the EQ page and the channel
// heads of the delay and mixer pages, and either zone's name the zone
// button beside the role's.
void TestTextFit::roleNames()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    QFETCH(int, firstRole);
    resetTestState();
    showInLanguageAtScale(language, scale);
    systemBlock.multiZoneOn = 1;
    for (int ch = 0; ch < unitChannelCount; ++ch) {
        setRoleCode(ch, qMin(firstRole + ch, speakerRoleCount - 1));
        setZone2(ch, ch % 2 != 0);
    }
    TQM620 window;
    window.refreshAllPages(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, slowMachineLimitMs));
    const QStringList roleWidgets
        = { QStringLiteral("QB_CH_TypeName"), QStringLiteral("QBtn_zoneSwitch"),
              QStringLiteral("label_CHType"), QStringLiteral("label_RouteType") };
    QStringList failures;
    for (const char *page : { "QBtn_eq_gui", "QBtn_delay_gui", "QBtn_mixer_gui" }) {
        window.findChild<QPushButton *>(page)->click();
        QApplication::processEvents();
        for (const QString &failure : textsThatDoNotFit(&window)) {
            if (roleWidgets.contains(failure.section(QLatin1Char(' '), 0, 0)))
                failures << failure;
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestTextFit::channelPlates_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QSize>("windowSize");
    const float laptop = laptopScale();
    QTest::newRow("laptop, maximised") << int(LanguageEnglish) << laptop << laptopArea;
    QTest::newRow("laptop, maximised, Japanese") << int(LanguageJapanese) << laptop << laptopArea;
    QTest::newRow("laptop") << int(LanguageEnglish) << laptop << QSize();
    for (float scale : textFitScales())
        QTest::newRow("English " + QByteArray::number(scale))
            << int(LanguageEnglish) << scale << QSize();
}

// On the EQ page of one unit each channel's name plate shows its power line
// whole: the line's box lies within the plate, and the plate within the
// channel list's visible area.
void TestTextFit::channelPlates()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    QFETCH(QSize, windowSize);
    resetTestState();
    showInLanguageAtScale(language, scale);
    TQM620 window;
    QVERIFY(showPage(window, "QBtn_eq_gui", windowSize));
    const QWidget *list = window.findChild<QScrollArea *>("scrollArea_Route")->viewport();
    QStringList failures;
    for (int ch = 1; ch <= unitChannelCount; ++ch) {
        const auto *plate = window.findChild<QWidget *>(QStringLiteral("CH_OutRoute_%1").arg(ch))
                                ->findChild<CH_RouteName *>("QLabel_CH_Btn");
        const QRect line
            = QFontMetrics(plate->powerFont())
                  .boundingRect(plate->powerRect(), Qt::AlignCenter, plate->powerText());
        const QRect shown(plate->mapTo(list, line.topLeft()), line.size());
        if (!plate->rect().contains(line) || !list->rect().contains(shown))
            failures << QStringLiteral(
                "CH-%1: line %2,%3 %4x%5 in a plate of %6x%7, %8 of %9 in the list")
                            .arg(ch)
                            .arg(line.x())
                            .arg(line.y())
                            .arg(line.width())
                            .arg(line.height())
                            .arg(plate->width())
                            .arg(plate->height())
                            .arg(shown.bottom())
                            .arg(list->height());
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestTextFit::mixerTextsApart_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    addLanguageScaleRows();
}

namespace {

// Where a widget centres its one line of text, in the window's coordinates.
QRect centredText(const QWidget *widget, const QWidget *window)
{
    const int width
        = QFontMetrics(widget->font()).horizontalAdvance(widget->property("text").toString());
    return QRect(widget->mapTo(window, QPoint((widget->width() - width) / 2, 0)),
        QSize(width, widget->height()));
}

QString spanText(const QRect &r)
{
    return QStringLiteral("%1..%2").arg(r.left()).arg(r.right());
}

} // namespace

// The mixer page with the default roles: the input-mode switch's two texts
// stand apart and off its ends, and so do the role names under the routes,
// each within its label and the window.
void TestTextFit::mixerTextsApart()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    resetTestState();
    showInLanguageAtScale(language, scale);
    TQM620 window;
    QVERIFY(showPage(window, "QBtn_mixer_gui"));
    QStringList failures;

    const auto *modeSwitch = window.findChild<SwitchButton *>("widget_model_switch");
    const QRect left = centredText(modeSwitch->leftButton(), &window);
    const QRect right = centredText(modeSwitch->rightButton(), &window);
    const QRect ends(modeSwitch->mapTo(&window, QPoint()), modeSwitch->size());
    const int switchEnd = int(4 * scale), switchGap = int(10 * scale);
    if (left.left() - ends.left() < switchEnd || ends.right() - right.right() < switchEnd
        || right.left() - left.right() - 1 < switchGap)
        failures << QStringLiteral("switch %1: texts %2 and %3")
                        .arg(spanText(ends), spanText(left), spanText(right));

    const MixMatrix *matrix = window.findChild<MixMatrix *>();
    const int nameGap = int(6 * scale);
    QRect previous;
    for (int ch = 0; ch < unitChannelCount; ++ch) {
        const QLabel *label = matrix->roleLabel(ch);
        const QRect name = centredText(label, &window);
        const QRect room(label->mapTo(&window, QPoint()), label->size());
        if (!room.contains(name) || !window.rect().contains(name))
            failures << QStringLiteral("%1 at %2 in %3")
                            .arg(label->text(), spanText(name), spanText(room));
        if (ch > 0 && name.left() - previous.right() - 1 < nameGap)
            failures << QStringLiteral("%1 %2 next to %3")
                            .arg(label->text(), spanText(name), spanText(previous));
        previous = name;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestTextFit::roleNamesFollowEachChange_data()
{
    QTest::addColumn<float>("scale");
    for (float scale : { 1.0f, 1.85f })
        QTest::addRow("%.2f", double(scale)) << scale;
}

// The role names under the mixer's routes take their size again after
// every change of a name or of the room the routes give them, made as the
// user makes it, with the page in view or out of it: a role chosen on the
// EQ page, a device read with other roles, another language, another
// window size, the other unit in view.
void TestTextFit::roleNamesFollowEachChange()
{
    QFETCH(float, scale);
    resetTestState();
    showInLanguageAtScale(LanguageJapanese, scale);
    cascadePresent = 1;
    TQM620 window;
    QVERIFY(showPage(window, "QBtn_mixer_gui"));
    window.updateCascadeUi();
    const MixMatrix *matrix = window.findChild<MixMatrix *>();
    auto *options = window.findChild<OptionsMenuBtn *>("QB_Option_Menu");
    QStringList failures;
    const auto check = [&](const char *step) {
        QCoreApplication::processEvents();
        const QString fault = roleNamesFault(matrix);
        if (!fault.isEmpty())
            failures << QLatin1String(step) + QStringLiteral(": ") + fault;
    };
    const auto readRoles = [&](int role) {
        for (int ch = 0; ch < unitChannelCount; ++ch)
            setRoleCode(ch, role);
        window.refreshAllPages(false);
    };
    check("shown");
    readRoles(shortRole);
    check("short names read from the device");
    window.findChild<QPushButton *>("QBtn_eq_gui")->click();
    window.findChild<QWidget *>("CH_OutRoute_1")
        ->findChild<CH_Map_Button *>("QB_CH_TypeName")
        ->roleAction(longRole)
        ->trigger();
    window.findChild<QPushButton *>("QBtn_mixer_gui")->click();
    check("a long name chosen on the EQ page");
    options->On_Open_Language_EN_Dlg();
    check("English");
    options->On_Open_Language_JP_Dlg();
    check("Japanese");
    const QSize design = window.size();
    window.resize(design * 3 / 2);
    check("a larger window");
    window.resize(design);
    check("the design size again");
    auto *unitView = window.findChild<QPushButton *>("QBtn_switch_MS");
    unitView->click();
    check("the second unit in view");
    unitView->click();
    check("the first unit in view");
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// A mixer page out of sight leaves its role names for when it is shown
// again: the page on its own (no window to tell it), shown with short names
// and refreshed with long ones while hidden, shows them fitted.
void TestTextFit::roleNamesFittedWhenShownAgain()
{
    resetTestState();
    showInLanguageAtScale(LanguageJapanese, 1.0f);
    for (int ch = 0; ch < unitChannelCount; ++ch)
        setRoleCode(ch, shortRole);
    for (int code = 0; code < speakerRoleCount; ++code)
        speakerRoleNames[code]
            = QCoreApplication::translate("TQM620", speakerRoleSourceNames[code]);
    MixerForm page;
    page.setFixedSize(mixerPageSize);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    page.hide();
    for (int ch = 0; ch < unitChannelCount; ++ch)
        setRoleCode(ch, longRole);
    page.InitMixData();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    const QString fault = roleNamesFault(page.matrix());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

TONALYX_TEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
