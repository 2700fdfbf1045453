// Every visible text of the main window fits its widget in each language at
// the smallest and a large scale, with the cascade's unit buttons shown.

#include "app/qmsgbox.h"
#include "app/setlanguage.h"
#include "app/skin.h"
#include "app/tqm620.h"
#include "device/globaldata.h"
#include "emulatedlink.h"
#include "textfit.h"

#include <QtTest>

class TestTextFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void mainWindow_data();
    void mainWindow();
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
    for (float scale : { 1.0f, 1.35f }) {
        const QByteArray s = QByteArray::number(scale);
        QTest::newRow("Chinese " + s) << 2 << scale << false;
        QTest::newRow("English " + s) << 1 << scale << false;
        QTest::newRow("Japanese " + s) << 3 << scale << false;
    }
    QTest::newRow("English 1.35 chosen later") << 1 << 1.35f << true;
    QTest::newRow("Japanese 1.35 chosen later") << 3 << 1.35f << true;
}

void TestTextFit::mainWindow()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    QFETCH(bool, chosenLater);
    resetDataModel();
    uiScale = scale;
    setSkinStyle(0);
    uiLanguage = chosenLater ? 2 : language;
    SetLanguage::instance()->ChangeLanguage(uiLanguage);
    TQM620 window;
    uiLanguage = language;
    SetLanguage::instance()->ChangeLanguage(language);
    cascadePresent = 1;
    window.updateCascadeUi();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.width(), int(1280 * scale));
    const QStringList failures = textsThatDoNotFit(&window);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
