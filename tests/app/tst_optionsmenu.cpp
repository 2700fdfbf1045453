#include "app/optionsmenubtn.h"
#include "app/setlanguage.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/settingsnames.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QtTest>

namespace {

QAction *entry(OptionsMenuBtn &button, const char *text)
{
    for (QAction *a : button.findChildren<QAction *>()) {
        if (a->text() == QString::fromUtf8(text) || a->text() == QLatin1String(text))
            return a;
    }
    qFatal("no entry %s", text);
}

} // namespace

class TestOptionsMenu : public QObject
{
    Q_OBJECT
private slots:
    void languageEntries_data();
    void languageEntries();
    void choosingEnglish();
};

void TestOptionsMenu::languageEntries_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << 2 << false << true;
    QTest::newRow("Japanese") << 3 << true << true;
    QTest::newRow("English") << 1 << true << false;
}

void TestOptionsMenu::languageEntries()
{
    QFETCH(int, language);
    QFETCH(bool, chinese);
    QFETCH(bool, english);
    SetLanguage::instance()->ChangeLanguage(2);
    uiLanguage = language;
    OptionsMenuBtn button(nullptr);
    button.UpdateLanguageActions();
    QCOMPARE(entry(button, "中文")->isEnabled(), chinese);
    QCOMPARE(entry(button, "英文")->isEnabled(), english);
}

void TestOptionsMenu::choosingEnglish()
{
    SetLanguage::instance()->ChangeLanguage(2);
    uiLanguage = 2;
    OptionsMenuBtn button(nullptr);
    button.UpdateLanguageActions();
    QSignalSpy changed(SetLanguage::instance(), &SetLanguage::LanguageChaned);
    entry(button, "英文")->trigger();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(uiLanguage, 1);
    QCOMPARE(QSettings(settingsOrganisation, settingsAppSetting).value(keyLang).toInt(), 1);
    QVERIFY(entry(button, "中文")->isEnabled());
    QVERIFY(!entry(button, "英文")->isEnabled());
    // The entries read in the new language once the window retranslates them.
    button.retranslateUi();
    QCOMPARE(entry(button, "Chinese")->text(), QStringLiteral("Chinese"));
    SetLanguage::instance()->ChangeLanguage(2);
}

QTEST_MAIN(TestOptionsMenu)
#include "tst_optionsmenu.moc"
