// The load-mode menu's choice: the 2-ohm PSE mode is asked through
// showMessage first and answered in the application's message box.

#include "app/qmsgbox.h"
#include "device/globaldata.h"
#include "modalanswerer.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/aomumenu.h"
#include "widgets/channelrules.h"

#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Answers the message box with the button of that object name.
void answerBox(const char *button, bool *asked)
{
    answerNextModal([button, asked](QWidget *box) {
        *asked = true;
        box->findChild<QPushButton *>(button)->click();
    });
}

// The text must match exactly. No match gives null, which choose() would call trigger() on, so a
// row's choice has to be spelled as the menu shows it.
QAction *entry(AomuMenu &b, const QString &text)
{
    for (QAction *a : b.menu()->actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

} // namespace

class TestLoadModeQuestion : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void choose_data();
    void choose();
};

// The state is reset for every row. The application's own box is installed because the answers
// pick its buttons by object name.
void TestLoadModeQuestion::init()
{
    resetTestState();
    installApplicationMessageBox();
}

void TestLoadModeQuestion::choose_data()
{
    QTest::addColumn<Unit>("device");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("emitted");
    // An empty answer means that no box is expected. The question comes only on a change to the
    // PSE mode from another one. Choosing the mode already set still emits the signal once; a
    // cancelled or closed box emits nothing and keeps the old mode.
    QTest::newRow("4 ohm, no question") << Unit::First << int(Load2OhmPse) << "4Ω"
                                        << "" << false << int(Load4Ohm) << 1;
    QTest::newRow("4 ohm again") << Unit::First << int(Load4Ohm) << "4Ω"
                                 << "" << false << int(Load4Ohm) << 1;
    QTest::newRow("PSE confirmed") << Unit::First << int(Load4Ohm) << "2Ω PSE"
                                   << "QB_next" << true << int(Load2OhmPse) << 1;
    QTest::newRow("PSE cancelled") << Unit::First << int(Load4Ohm) << "2Ω PSE"
                                   << "QB_cancel" << true << int(Load4Ohm) << 0;
    QTest::newRow("PSE box closed") << Unit::First << int(Load2Ohm) << "2Ω PSE"
                                    << "QB_CloseDlg" << true << int(Load2Ohm) << 0;
    QTest::newRow("PSE already") << Unit::First << int(Load2OhmPse) << "2Ω PSE"
                                 << "" << false << int(Load2OhmPse) << 1;
    QTest::newRow("cascaded PSE") << Unit::Cascaded << int(Load4Ohm) << "2Ω PSE"
                                  << "QB_next" << true << int(Load2OhmPse) << 1;
}

void TestLoadModeQuestion::choose()
{
    QFETCH(Unit, device);
    QFETCH(int, before);
    QFETCH(QString, choice);
    QFETCH(QString, answer);
    QFETCH(int, after);
    // The cascaded device keeps its mode in a block of its own. The references let one test body
    // check the block that must change and the one that must not.
    quint8 &mine = device == Unit::Cascaded ? cascadeSystemBlock.loadMode : systemBlock.loadMode;
    quint8 &other = device == Unit::Cascaded ? systemBlock.loadMode : cascadeSystemBlock.loadMode;
    mine = quint8(before);
    // No row chooses this mode, so a write to the wrong block shows up in the check of other
    // below.
    other = Load2Ohm;
    AomuMenu b;
    b.mDevice = device;
    b.UpdateText();
    QSignalSpy changed(&b, &AomuMenu::valueChanged);
    bool asked = false;
    const QByteArray button = answer.toLatin1();
    // The answer is set up before the trigger, which returns only once the box has been dealt
    // with.
    if (!answer.isEmpty())
        answerBox(button.constData(), &asked);
    entry(b, choice)->trigger();
    QTEST(asked, "asked");
    QCOMPARE(int(mine), after);
    QCOMPARE(int(other), 1);
    QTEST(int(changed.count()), "emitted");
    if (!changed.isEmpty())
        QCOMPARE(changed.first().at(0).value<Unit>(), device);
    // The button must show the mode in force, so after a refusal its text is still that of the old
    // mode.
    QCOMPARE(b.text(), loadModeText(after));
}

TONALYX_TEST_MAIN(TestLoadModeQuestion)
#include "tst_loadmodequestion.moc"
