#include "app/setlanguage.h"

#include <QCoreApplication>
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
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<QString>("tips"); // the QMsgBox title "提示" afterwards
    QTest::newRow("English") << QList<int> { 1 } << 1 << "Tips";
    QTest::newRow("English twice") << QList<int> { 1, 1 } << 1 << "Tips";
    QTest::newRow("English then Chinese") << QList<int> { 1, 2 } << 2 << QString::fromUtf8("提示");
    QTest::newRow("Japanese") << QList<int> { 3 } << 1 << QString::fromUtf8("お知らせ");
    QTest::newRow("Chinese at start") << QList<int> { 2 } << 1 << QString::fromUtf8("提示");
    QTest::newRow("unknown code shows sources")
        << QList<int> { 1, 9 } << 2 << QString::fromUtf8("提示");
}

void TestSetLanguage::switches()
{
    QFETCH(QList<int>, steps);
    QFETCH(int, emitted);
    QFETCH(QString, tips);
    SetLanguage *lang = SetLanguage::instance();
    lang->ChangeLanguage(0); // back to nothing applied, as after construction
    QSignalSpy spy(lang, &SetLanguage::LanguageChaned);
    for (int step : steps)
        lang->ChangeLanguage(step);
    QCOMPARE(spy.count(), emitted);
    QCOMPARE(lang->currentLanguage(), steps.last());
    QCOMPARE(QCoreApplication::translate("QMsgBox", "提示"), tips);
}

void TestSetLanguage::missingCatalogue()
{
    SetLanguage *lang = SetLanguage::instance();
    lang->ChangeLanguage(1);
    const QString folder = lang->catalogueFolder;
    lang->catalogueFolder = QStringLiteral(":/NoSuchFolder/");
    QSignalSpy spy(lang, &SetLanguage::LanguageChaned);
    lang->ChangeLanguage(3);
    lang->catalogueFolder = folder;
    QCOMPARE(spy.count(), 0);
    QCOMPARE(lang->currentLanguage(), 1);
    // The translator was removed first: the source texts show.
    QCOMPARE(QCoreApplication::translate("QMsgBox", "提示"), QString::fromUtf8("提示"));
}

QTEST_MAIN(TestSetLanguage)
#include "tst_setlanguage.moc"
