// The channel role button as the skin's style sheet draws it.

#include "app/skin.h"
#include "device/globaldata.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/ch_map_button.h"

#include <QApplication>
#include <QtTest>

class TestRoleSkin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void skinned_data();
    void skinned();
};

void TestRoleSkin::init()
{
    resetTestState();
    // The button then sets its own font-size rule, the Chinese one.
    uiLanguage = LanguageChinese;
}

void TestRoleSkin::skinned_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("border");
    QTest::newRow("free") << false << QColor("#25303c") << QColor("#496376");
    QTest::newRow("locked") << true << QColor("#1d252d") << QColor("#35485a");
}

// The skin draws the button as the selector's form names it, dark and framed,
// also beside the button's own font-size rule.
void TestRoleSkin::skinned()
{
    QFETCH(bool, locked);
    setSkinStyle(0);
    CH_Map_Button b;
    b.setObjectName(QStringLiteral("QB_CH_TypeName"));
    b.resize(80, 22);
    b.mChannel = 0;
    b.UpdateText();
    b.SetLocked(locked);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b, slowMachineLimitMs));
    const QImage image = b.grab().toImage();
    qApp->setStyleSheet(QString());
    QTEST(image.pixelColor(3, 11), "background");
    QTEST(image.pixelColor(0, 11), "border");
}

TONALYX_TEST_MAIN(TestRoleSkin)
#include "tst_roleskin.moc"
