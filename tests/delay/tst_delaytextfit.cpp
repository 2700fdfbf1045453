// Every visible text of the delay page fits its widget in each language at
// every scale, with the cascade's six more group buttons
// shown and the widest delay in every unit field.

#include "delay/delayform.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "emulatedlink.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "textfit.h"
#include "widgets/theme.h"

#include <QtTest>

namespace {

// The room the main window leaves its pages at scale 1.
constexpr QSize pageRoom(1268, 654);

// The page with its widgets scaled as the main window scales what it holds,
// in the room the window leaves it.
void scaleAsTheWindowDoes(QWidget *page, float s)
{
    scaleChildGeometry(page);
    page->resize(int(pageRoom.width() * s), int(pageRoom.height() * s));
}

} // namespace

class TestDelayTextFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void delayPage_data();
    void delayPage();
};

void TestDelayTextFit::initTestCase()
{
    prepareShellTest();
}

void TestDelayTextFit::cleanup()
{
    showInLanguageAtScale(LanguageChinese, 1.0f);
}

void TestDelayTextFit::delayPage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    addLanguageScaleRows();
}

void TestDelayTextFit::delayPage()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    resetTestState();
    showInLanguageAtScale(language, scale);
    for (OutputRecord &r : currentImage.outputs) {
        r.delay = maxDelayCode;
        r.phase = 1;
    }
    cascadePresent = 1;
    DelayForm page;
    scaleAsTheWindowDoes(&page, scale);
    page.UpdateCascade();
    page.UpdateData();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    QStringList failures = textsThatDoNotFit(&page);
    failures += fieldsThatDoNotFit(&page);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

TONALYX_TEST_MAIN(TestDelayTextFit)
#include "tst_delaytextfit.moc"
