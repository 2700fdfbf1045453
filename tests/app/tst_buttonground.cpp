// The skin's style sheet gives every picture button that does not draw its
// background the transparent ground the button once set on itself: the same
// palette, font and painted result in every state, in each skin, without a
// style sheet of the button's own.

#include "app/skin.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/mypushbutton.h"
#include "widgets/theme.h"

#include <QtTest>

namespace {

// The style sheet each button used to set on itself shortly after it was made.
const QString ownTransparentSheet = QStringLiteral("QPushButton{background:transparent;}");

struct ButtonState
{
    bool checkable;
    bool checked;
    bool down;
    bool enabled;
};

void setUp(myPushButton *b, const QString &name, const ButtonState &state)
{
    b->setObjectName(name);
    b->setText(QStringLiteral("Text"));
    b->resize(60, 24);
    b->setCheckable(state.checkable);
    b->setChecked(state.checked);
    b->setDown(state.down);
    b->setEnabled(state.enabled);
}

} // namespace

class TestButtonGround : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void sameLookAsTheOwnSheet_data();
    void sameLookAsTheOwnSheet();
    void drawnBackgroundKeepsItsPanel();
};

void TestButtonGround::init()
{
    resetTestState();
}

void TestButtonGround::cleanupTestCase()
{
    qApp->setStyleSheet(QString());
}

void TestButtonGround::sameLookAsTheOwnSheet_data()
{
    QTest::addColumn<int>("skin");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("enabled");
    // A name of no rule, and picture buttons of the pages by their names.
    const char *const names[] = { "plain", "btnMenu_Max", "QBtn_Groud1", "QButton_GainMute" };
    const struct
    {
        const char *name;
        ButtonState state;
    } states[] = {
        { "normal", { false, false, false, true } },
        { "checked", { true, true, false, true } },
        { "pressed", { false, false, true, true } },
        { "disabled", { true, true, false, false } },
    };
    for (const QStringList &skin : qAsConst(skinList)) {
        for (const char *name : names) {
            for (const auto &s : states) {
                QTest::addRow("skin %s, %s, %s", qPrintable(skin.at(0)), name, s.name)
                    << skin.at(0).toInt() << QString::fromLatin1(name) << s.state.checkable
                    << s.state.checked << s.state.down << s.state.enabled;
            }
        }
    }
}

void TestButtonGround::sameLookAsTheOwnSheet()
{
    QFETCH(int, skin);
    QFETCH(QString, name);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QFETCH(bool, down);
    QFETCH(bool, enabled);
    setSkinStyle(0);
    setSkinStyle(skin);
    const ButtonState state { checkable, checked, down, enabled };
    QWidget panel;
    panel.resize(200, 60);
    auto *keyed = new myPushButton(&panel);
    auto *own = new myPushButton(&panel);
    setUp(keyed, name, state);
    setUp(own, name, state);
    own->setStyleSheet(ownTransparentSheet);
    own->move(100, 0);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(keyed->styleSheet().isEmpty());
    QCOMPARE(keyed->palette(), own->palette());
    QCOMPARE(keyed->font(), own->font());
    QCOMPARE(keyed->palette().color(QPalette::Window).alpha(), 0);
    QCOMPARE(keyed->grab().toImage(), own->grab().toImage());
}

void TestButtonGround::drawnBackgroundKeepsItsPanel()
{
    setSkinStyle(0);
    QWidget panel;
    auto *drawn = new myPushButton(&panel);
    auto *cleared = new myPushButton(&panel);
    auto *plain = new QPushButton(&panel);
    drawn->SetDrawBackground(true);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(drawn->palette(), plain->palette());
    QVERIFY(drawn->palette().color(QPalette::Window).alpha() != 0);
    // Switched once shown, the button is styled again by the rule it now
    // matches, either way.
    cleared->SetDrawBackground(true);
    QCOMPARE(cleared->palette(), plain->palette());
    drawn->SetDrawBackground(false);
    QCOMPARE(drawn->palette().color(QPalette::Window).alpha(), 0);
    QVERIFY(drawn->styleSheet().isEmpty());
}

TONALYX_TEST_MAIN(TestButtonGround)
#include "tst_buttonground.moc"
