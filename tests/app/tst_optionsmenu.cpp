/*
 * Drives the options menu of a stand-alone OptionsMenuBtn and checks what its entries do to shared
 * state. A test first sets globals such as systemBlock, deviceSession or uiLanguage, then builds
 * the button, finds an entry by its text and triggers it. Entries that open a modal box block
 * inside trigger(), so the answer to the box has to be armed beforehand with answerBox or
 * answerNextModal. The results are then read back from the same globals, from the SetLanguage
 * singleton or from the stored settings.
 */
#include "app/aboutdlg.h"
#include "app/optionsmenubtn.h"
#include "app/qmsgbox.h"
#include "app/setlanguage.h"
#include "app/skin.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/roles.h"
#include "device/sessionstate.h"
#include "device/settingsnames.h"
#include "modalanswerer.h"
#include "testmain.h"
#include "teststate.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QtTest>

namespace {

// Searches the button's descendants at any depth, so it finds the languages of the submenu as well
// as the top entries. The text is tried as UTF-8 and as Latin-1, which are the same for plain
// ASCII such as "English". Without a match qFatal ends the program, so callers can use the result
// without a null check.
QAction *entry(OptionsMenuBtn &button, const char *text)
{
    for (QAction *a : button.findChildren<QAction *>()) {
        if (a->text() == QString::fromUtf8(text) || a->text() == QLatin1String(text))
            return a;
    }
    qFatal("no entry %s", text);
}

// Answers the next message box with its button of that object name and
// keeps the text it showed.
void answerBox(const QString &buttonName, QString *shown = nullptr)
{
    // The lambda runs after answerBox has returned, so it copies the name and the pointer; the
    // string behind shown must live until the box has been answered. The text is read before the
    // click, since the click ends the box.
    answerNextModal([=](QWidget *box) {
        if (shown)
            *shown = box->findChild<QLabel *>("QMSG_content")->text();
        box->findChild<QPushButton *>(buttonName)->click();
    });
}

} // namespace

class TestOptionsMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void entriesInOrder();
    void tweeterProtection_data();
    void tweeterProtection();
    void factoryReset_data();
    void factoryReset();
    void aboutBox();
    void languageEntries_data();
    void languageEntries();
    void choosingLanguage_data();
    void choosingLanguage();
    void iconsGrowWithTheScale_data();
    void iconsGrowWithTheScale();
};

void TestOptionsMenu::initTestCase()
{
    installApplicationMessageBox();
    // The entries' icons are skin pictures.
    setSkinStyle(0);
}

void TestOptionsMenu::init()
{
    // Runs before each data row as well as each plain test, so the globals one row changes don't
    // reach the next.
    resetTestState();
}

void TestOptionsMenu::entriesInOrder()
{
    OptionsMenuBtn button(nullptr);
    QStringList texts;
    for (QAction *a : button.menu()->actions())
        texts << a->text();
    QCOMPARE(texts,
        QStringList({ "灵敏度设置", "DSP高音保护", "固件更新", "噪声门限", "内置功放", "音区开关",
            "重置设备参数", "恢复出厂设置", "关机延时", "语言", "关于" }));
    // Index 9 counts from zero in the list above and is the language entry, as in
    // choosingLanguage; inserting an entry before it shifts both.
    QMenu *languages = button.menu()->actions().at(9)->menu();
    QVERIFY(languages);
    QStringList names;
    for (QAction *a : languages->actions())
        names << a->text();
    QCOMPARE(names, QStringList({ "中文", "English", "日本語" }));
    for (QAction *a : button.menu()->actions())
        QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
}

void TestOptionsMenu::tweeterProtection_data()
{
    // The flag is stored inverted: 0 means protection is on and 1 that it is off. Confirming from
    // 1 therefore leaves 0, and raises 500 and 800 Hz to 1000.
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("hpf"); // of the tweeter channel, from 500 Hz
    QTest::addColumn<int>("lpf"); // from 800 Hz
    QTest::newRow("off, confirmed: on and raised") << 1 << "QB_next" << 0 << 1000 << 1000;
    QTest::newRow("on, confirmed: off, kept") << 0 << "QB_next" << 1 << 500 << 800;
    QTest::newRow("off, cancelled") << 1 << "QB_cancel" << 1 << 500 << 800;
    // Already on: the frequencies are held at the protected minimum.
    QTest::newRow("on, cancelled") << 0 << "QB_cancel" << 0 << 1000 << 1000;
}

void TestOptionsMenu::tweeterProtection()
{
    QFETCH(int, before);
    QFETCH(QString, answer);
    systemBlock.tweeterProtectOff = quint8(before);
    setRoleCode(2, 1); // a tweeter
    setRoleCode(3, 3); // not a tweeter
    // Channels 2 and 3 start with the same low frequencies and differ only in role, so a change
    // seen on channel 2 alone comes from the role.
    for (int ch : { 2, 3 }) {
        currentImage.outputs[ch].crossover.hpFrequency = 500;
        currentImage.outputs[ch].crossover.lpFrequency = 800;
    }
    // A tweeter already above the minimum: it must stay at 2000 in every row, which shows that
    // protection raises low values and does not simply write 1000.
    currentImage.outputs[4].crossover.hpFrequency = 2000;
    setRoleCode(4, 1);
    OptionsMenuBtn button(nullptr);
    QString shown;
    // Armed before trigger(), which returns only once the box has been answered.
    answerBox(answer, &shown);
    entry(button, "DSP高音保护")->trigger();
    QCOMPARE(shown, QStringLiteral("DSP高音保护设置\n保护选择"));
    QTEST(int(systemBlock.tweeterProtectOff), "after");
    QTEST(int(currentImage.outputs[2].crossover.hpFrequency), "hpf");
    QTEST(int(currentImage.outputs[2].crossover.lpFrequency), "lpf");
    QCOMPARE(int(currentImage.outputs[3].crossover.hpFrequency), 500);
    QCOMPARE(int(currentImage.outputs[4].crossover.hpFrequency), 2000);
}

void TestOptionsMenu::factoryReset_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("notice");
    QTest::newRow("linked, confirmed") << true << "QB_next" << 1 << QString();
    QTest::newRow("linked, cancelled") << true << "QB_cancel" << 0 << QString();
    QTest::newRow("no device") << false << "QB_next" << 0 << QStringLiteral("未连接设备");
}

void TestOptionsMenu::factoryReset()
{
    QFETCH(bool, linked);
    QFETCH(QString, answer);
    QFETCH(QString, notice);
    deviceSession = linked ? 1 : 0;
    factoryResetRequest = 0;
    OptionsMenuBtn button(nullptr);
    QString question;
    QString shown;
    answerBox(answer, &question);
    // Without a device, confirming the question brings up a second box before trigger() returns.
    // Its answer is armed by a timer, which can fire only in an event loop, here one that runs
    // while trigger() is still blocked. In the other rows no notice is expected and shown stays
    // empty.
    if (!notice.isEmpty())
        QTimer::singleShot(20, [&] { answerBox(QStringLiteral("QB_CloseDlg"), &shown); });
    entry(button, "恢复出厂设置")->trigger();
    QCOMPARE(question, QStringLiteral("确定恢复出厂设置？"));
    QTEST(int(factoryResetRequest), "request");
    QCOMPARE(shown, notice);
}

void TestOptionsMenu::aboutBox()
{
    mcuVersion = QStringLiteral("V3.0");
    OptionsMenuBtn button(nullptr);
    QString version;
    answerNextModal([&](QWidget *w) {
        // A failed QVERIFY here leaves only the lambda, not the test; the comparison of version
        // after trigger() is what checks that the line was read.
        auto *box = qobject_cast<AboutDlg *>(w);
        QVERIFY(box);
        version = box->deviceLine();
        box->findChild<QPushButton *>("QB_CloseDlg")->click();
    });
    entry(button, "关于")->trigger();
    QCOMPARE(version, QStringLiteral("V3.0"));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestOptionsMenu::languageEntries_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("Chinese") << int(LanguageChinese) << false << true << true;
    QTest::newRow("Japanese") << int(LanguageJapanese) << true << true << false;
    QTest::newRow("English") << int(LanguageEnglish) << true << false << true;
    QTest::newRow("no language: as English") << 7 << true << false << true;
}

void TestOptionsMenu::languageEntries()
{
    QFETCH(int, language);
    QFETCH(bool, chinese);
    QFETCH(bool, english);
    QFETCH(bool, japanese);
    // The singleton is held at Chinese while uiLanguage varies, so the rows show that the entries
    // follow uiLanguage. With 7, which matches no entry, English is the one disabled.
    SetLanguage::instance()->ChangeLanguage(LanguageChinese);
    uiLanguage = language;
    OptionsMenuBtn button(nullptr);
    button.UpdateLanguageActions();
    QCOMPARE(entry(button, "中文")->isEnabled(), chinese);
    QCOMPARE(entry(button, "English")->isEnabled(), english);
    QCOMPARE(entry(button, "日本語")->isEnabled(), japanese);
}

void TestOptionsMenu::choosingLanguage_data()
{
    QTest::addColumn<QString>("from"); // the entry of the language in use
    QTest::addColumn<int>("fromLanguage");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("language");
    QTest::newRow("English from Chinese")
        << "中文" << int(LanguageChinese) << "English" << int(LanguageEnglish);
    QTest::newRow("Japanese from Chinese")
        << "中文" << int(LanguageChinese) << "日本語" << int(LanguageJapanese);
    QTest::newRow("Japanese from English")
        << "English" << int(LanguageEnglish) << "日本語" << int(LanguageJapanese);
    QTest::newRow("Chinese from Japanese")
        << "日本語" << int(LanguageJapanese) << "中文" << int(LanguageChinese);
}

void TestOptionsMenu::choosingLanguage()
{
    QFETCH(QString, from);
    QFETCH(int, fromLanguage);
    QFETCH(QString, chosen);
    QFETCH(int, language);
    SetLanguage::instance()->ChangeLanguage(fromLanguage);
    uiLanguage = fromLanguage;
    OptionsMenuBtn button(nullptr);
    button.UpdateLanguageActions();
    QVERIFY(!entry(button, qPrintable(from))->isEnabled());
    // Created after the ChangeLanguage call above, so the count of 1 covers only the signal sent
    // by choosing the entry.
    QSignalSpy changed(SetLanguage::instance(), &SetLanguage::LanguageChaned);
    entry(button, qPrintable(chosen))->trigger();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(uiLanguage, language);
    QCOMPARE(SetLanguage::instance()->currentLanguage(), language);
    QCOMPARE(QSettings(settingsOrganisation, settingsAppSetting).value(keyLang).toInt(), language);
    // The two entries have swapped without another call of UpdateLanguageActions here; choosing a
    // language has to refresh them itself.
    QVERIFY(entry(button, qPrintable(from))->isEnabled());
    QVERIFY(!entry(button, qPrintable(chosen))->isEnabled());
    // Once the window retranslates the menu, each language keeps its own
    // name in its own script.
    button.retranslateUi();
    QStringList names;
    for (QAction *a : button.menu()->actions().at(9)->menu()->actions())
        names << a->text();
    QCOMPARE(names, QStringList({ "中文", "English", "日本語" }));
    SetLanguage::instance()->ChangeLanguage(LanguageChinese);
}

void TestOptionsMenu::iconsGrowWithTheScale_data()
{
    QTest::addColumn<float>("scale");
    // The values are float literals because QTest requires the streamed type to match the column's
    // type exactly.
    for (float scale : { 1.0f, 1.35f, 1.6f, 1.85f })
        QTest::addRow("%.2f", double(scale)) << scale;
}

// The entries' 16 px icons grow with the UI as every skin picture, and the
// menu gives them the room to show whole.
void TestOptionsMenu::iconsGrowWithTheScale()
{
    QFETCH(float, scale);
    uiScale = scale;
    setSkinStyle(0);
    OptionsMenuBtn button(nullptr);
    QMenu *menu = button.menu();
    menu->ensurePolished();
    // The fraction is cut off, not rounded: 16 * 1.35 is 21.6 and gives 21, 16 * 1.85 is 29.6 and
    // gives 29. The menu's room may be one pixel larger, but not smaller, or the icon would be
    // scaled down.
    const int side = int(16 * scale);
    const int room = menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu);
    // The scale and skin go back before the first check, because a failing check returns at once
    // and would leave the scale changed.
    uiScale = 1.0f;
    setSkinStyle(0);
    QVERIFY2(room >= side && room <= side + 1, qPrintable(QString::number(room)));
    for (QAction *a : menu->actions()) {
        // One available size means the icon holds a single picture, so the size compared is the
        // one the menu draws from.
        const QList<QSize> sizes = a->icon().availableSizes();
        QVERIFY2(sizes.size() == 1, qPrintable(a->text()));
        QCOMPARE(sizes.first(), QSize(side, side));
    }
}

TONALYX_TEST_MAIN(TestOptionsMenu)
#include "tst_optionsmenu.moc"
