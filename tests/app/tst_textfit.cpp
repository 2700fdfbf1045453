// Every visible text of the main window fits its widget in each language at
// every scale, on each page in turn, with the cascade's unit buttons shown
// and the widest values in the EQ band fields; so do the option dialogs.

#include "app/qmsgbox.h"
#include "app/setlanguage.h"
#include "app/skin.h"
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
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "textfit.h"
#include "tuning/model/eqfilter.h"

#include <QPushButton>
#include <QtTest>

class TestTextFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void mainWindow_data();
    void mainWindow();
    void optionDialogs_data();
    void optionDialogs();
    void roleNames_data();
    void roleNames();
};

void TestTextFit::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    installApplicationMessageBox();
}

void TestTextFit::cleanup()
{
    uiLanguage = 2;
    SetLanguage::instance()->ChangeLanguage(2);
    uiScale = 1.0f;
    setSkinStyle(0);
}

void TestTextFit::mainWindow_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    QTest::addColumn<bool>("chosenLater"); // built in Chinese, then switched
    for (float scale : textFitScales()) {
        const QByteArray s = QByteArray::number(scale);
        QTest::newRow("Chinese " + s) << 2 << scale << false;
        QTest::newRow("English " + s) << 1 << scale << false;
        QTest::newRow("Japanese " + s) << 3 << scale << false;
    }
    QTest::newRow("English 1.85 chosen later") << 1 << 1.85f << true;
    QTest::newRow("Japanese 1.85 chosen later") << 3 << 1.85f << true;
}

void TestTextFit::mainWindow()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    QFETCH(bool, chosenLater);
    resetTestState();
    dataLocked = 0;
    uiScale = scale;
    setSkinStyle(0);
    uiLanguage = chosenLater ? 2 : language;
    SetLanguage::instance()->ChangeLanguage(uiLanguage);
    // The widest texts the band fields hold: 20000 Hz, Q 28.852, -12.0 dB.
    for (OutputRecord &r : currentImage.outputs) {
        r.eqMode = ParametricMode;
        for (EqBand &band : r.bands)
            band = EqBand { 20000, 480, 0, 0, BandPeaking };
    }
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

void TestTextFit::optionDialogs_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    QTest::addColumn<bool>("locked"); // the password dialog's second mode
    for (float scale : textFitScales()) {
        const QByteArray s = QByteArray::number(scale);
        for (int language : { 2, 1, 3 }) {
            const QByteArray l = QByteArray::number(language);
            QTest::newRow("language " + l + " scale " + s) << language << scale << false;
            QTest::newRow("language " + l + " scale " + s + " locked") << language << scale << true;
        }
    }
}

void TestTextFit::optionDialogs()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    QFETCH(bool, locked);
    resetTestState();
    uiScale = scale;
    setSkinStyle(0);
    uiLanguage = language;
    SetLanguage::instance()->ChangeLanguage(language);
    cascadePresent = 1;
    dataLocked = locked ? 1 : 0;
    AMPDialog amp;
    ZoneDlg zone;
    AdvDlg noise;
    DelayOFFDlg delay;
    ResetDialog reset;
    SensitivityDialog sensitivity;
    EncryPwd_Dlg password;
    UpgradeDlg upgrade;
    // The progress as it opens, and with its longest percentage.
    upgradePacketCount = 1371;
    UpgradeProcessDlg progress;
    UpgradeProcessDlg progressDone;
    progressDone.SetHexPercent(upgradePacketCount);
    // The update's confirmation with the longest file name it shows whole.
    const QString question = QCoreApplication::translate(
        "UpgradeDlg", "固件文件：%1\n大小：%2 字节，固件：%3\n断开设备连接并开始更新？")
                                 .arg(QStringLiteral("amplifier_dsp_mcu_pan_v3.20a.bin"),
                                     QStringLiteral("1048576"), QStringLiteral("DSP, MCU, PAN"));
    QMsgBox confirmation(nullptr, question, MessageWarning, ButtonsYesNo, 0);
    QStringList failures;
    for (QDialog *d : std::initializer_list<QDialog *> { &amp, &zone, &noise, &delay, &reset,
             &sensitivity, &password, &upgrade, &progress, &progressDone, &confirmation }) {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d, slowMachineLimitMs));
        failures += textsThatDoNotFit(d);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestTextFit::roleNames_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("firstRole"); // of the unit's first channel, the next ones follow
    for (float scale : { 1.0f, 1.35f }) {
        const QByteArray s = QByteArray::number(scale);
        for (int language : { 2, 1, 3 }) {
            const QByteArray l = QByteArray::number(language);
            for (int first = 1; first < speakerRoleCount; first += unitChannelCount)
                QTest::newRow(
                    "language " + l + " scale " + s + " roles from " + QByteArray::number(first))
                    << language << scale << first;
        }
    }
}

// Every role name fits the channel button of the EQ page and the channel
// heads of the delay and mixer pages.
void TestTextFit::roleNames()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    QFETCH(int, firstRole);
    resetTestState();
    uiScale = scale;
    setSkinStyle(0);
    uiLanguage = language;
    SetLanguage::instance()->ChangeLanguage(language);
    for (int ch = 0; ch < unitChannelCount; ++ch)
        setRoleCode(ch, qMin(firstRole + ch, speakerRoleCount - 1));
    TQM620 window;
    window.refreshAllPages(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, slowMachineLimitMs));
    const QStringList roleWidgets = { QStringLiteral("QB_CH_TypeName"),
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

TONALYX_TEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
