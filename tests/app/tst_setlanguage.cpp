/*
 * Drives the shared SetLanguage object through sequences of language codes and checks its signals,
 * its current language and the texts that translate() then gives. Because the object outlives each
 * row, a row first sets it back with ChangeLanguage(0). A start-up row stores its first code in
 * the settings and lets applyStartupLanguage() apply it. The last test points the object at a
 * folder without catalogues and expects the former language to stay current.
 */
#include "app/setlanguage.h"
#include "app/startup.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/settingsnames.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QSettings>
#include <QtTest>

class TestSetLanguage : public QObject
{
    Q_OBJECT
private slots:
    void switches_data();
    void switches();
    void missingCatalogue();
};

void TestSetLanguage::switches_data()
{
    // The first step is the language stored for the start-up, which then
    // applies it; the others are switches.
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<QList<int>>("steps");
    // LanguageChaned signals counted after the reset: asking for English twice gives 1, English
    // then Chinese gives 2.
    QTest::addColumn<int>("emitted");
    QTest::addColumn<QString>("tips"); // the QMsgBox title "提示" afterwards
    // Qt's own file dialog label "Look in:" afterwards.
    QTest::addColumn<QString>("lookIn");
    const QString english = QStringLiteral("Look in:");
    const QString chinese = QString::fromUtf8("查找范围：");
    QTest::newRow("English") << false << QList<int> { LanguageEnglish } << 1 << "Tips" << english;
    QTest::newRow("English twice")
        << false << QList<int> { LanguageEnglish, LanguageEnglish } << 1 << "Tips" << english;
    QTest::newRow("English then Chinese")
        << false << QList<int> { LanguageEnglish, LanguageChinese } << 2
        << QString::fromUtf8("提示") << chinese;
    QTest::newRow("Japanese") << false << QList<int> { LanguageJapanese } << 1
                              << QString::fromUtf8("お知らせ") << QString::fromUtf8("アドレス:");
    QTest::newRow("Chinese at start")
        << true << QList<int> { LanguageChinese } << 1 << QString::fromUtf8("提示") << chinese;
    QTest::newRow("Japanese at start")
        << true << QList<int> { LanguageJapanese } << 1 << QString::fromUtf8("お知らせ")
        << QString::fromUtf8("アドレス:");
    QTest::newRow("Japanese then English")
        << false << QList<int> { LanguageJapanese, LanguageEnglish } << 2 << "Tips" << english;
    // Code 9 still counts as a switch, but nothing is translated: the message box title falls back
    // to its Chinese source and Qt's label to its English one.
    QTest::newRow("unknown code shows sources")
        << false << QList<int> { LanguageEnglish, 9 } << 2 << QString::fromUtf8("提示") << english;
}

void TestSetLanguage::switches()
{
    QFETCH(bool, atStart);
    QFETCH(QList<int>, steps);
    QFETCH(int, emitted);
    QFETCH(QString, tips);
    QFETCH(QString, lookIn);
    SetLanguage *lang = SetLanguage::instance();
    // Done before the spy exists, so that a signal from the reset is not counted.
    lang->ChangeLanguage(0); // back to nothing applied, as after construction
    QSignalSpy spy(lang, &SetLanguage::LanguageChaned);
    for (int i = 0; i < steps.size(); ++i) {
        if (atStart && i == 0) {
            // The temporary QSettings ends with this statement, so the code is stored before the
            // start-up step runs.
            QSettings(settingsOrganisation, settingsAppSetting).setValue(keyLang, steps[i]);
            applyStartupLanguage();
        } else {
            lang->ChangeLanguage(steps[i]);
        }
    }
    QCOMPARE(spy.count(), emitted);
    QCOMPARE(lang->currentLanguage(), steps.last());
    QCOMPARE(QCoreApplication::translate("QMsgBox", "提示"), tips);
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), lookIn);
}

void TestSetLanguage::missingCatalogue()
{
    SetLanguage *lang = SetLanguage::instance();
    lang->ChangeLanguage(LanguageEnglish);
    const QString folder = lang->catalogueFolder;
    lang->catalogueFolder = QStringLiteral(":/NoSuchFolder/");
    QSignalSpy spy(lang, &SetLanguage::LanguageChaned);
    lang->ChangeLanguage(LanguageJapanese);
    // Put back before the checks, since a failing QCOMPARE leaves the function at once and later
    // users of the shared object would keep the wrong folder.
    lang->catalogueFolder = folder;
    QCOMPARE(spy.count(), 0);
    QCOMPARE(lang->currentLanguage(), int(LanguageEnglish));
    // The translator was removed first: the source texts show.
    QCOMPARE(QCoreApplication::translate("QMsgBox", "提示"), QString::fromUtf8("提示"));
}

TONALYX_TEST_MAIN(TestSetLanguage)
#include "tst_setlanguage.moc"
