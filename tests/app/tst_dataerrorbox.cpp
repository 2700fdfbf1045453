// The number field's data-error question, asked through showMessage and
// answered in the application's message box: its text, the answers by
// button and by key, and one box at a time.

#include "app/qmsgbox.h"
#include "device/globaldata.h"
#include "modalanswerer.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/numspin.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

namespace {

QPushButton *buttonWithText(QWidget *box, const QString &text)
{
    for (QPushButton *b : box->findChildren<QPushButton *>()) {
        if (b->isVisible() && b->text() == text)
            return b;
    }
    return nullptr;
}

// Answers the boxes that open while it lives, one answer each and in order:
// a button text to click, or "Return", "Enter", "Escape" or "close". Every
// box's text goes to texts; a box beyond the answers is cancelled.
class BoxAnswers : public QObject
{
public:
    BoxAnswers(const QStringList &answers)
        : mAnswers(answers)
    {
        connect(&mPoll, &QTimer::timeout, this, &BoxAnswers::poll);
        mPoll.start(5);
    }
    QStringList texts;

private:
    void poll()
    {
        QWidget *box = QApplication::activeModalWidget();
        if (mBusy || !box || box == mLast)
            return;
        mBusy = true;
        mLast = box;
        texts << box->findChild<QLabel *>(QStringLiteral("QMSG_content"))->text();
        const QString how = mAnswers.isEmpty() ? QStringLiteral("Escape") : mAnswers.takeFirst();
        if (how == "Return" || how == "Enter") {
            // The box's key shortcuts need it to be the active window.
            QVERIFY(QTest::qWaitForWindowActive(box, slowMachineLimitMs));
            QTest::keyClick(box, how == "Return" ? Qt::Key_Return : Qt::Key_Enter,
                how == "Return" ? Qt::NoModifier : Qt::KeypadModifier);
        } else if (how == "Escape") {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (how == "close") {
            box->findChild<QPushButton *>(QStringLiteral("QB_CloseDlg"))->click();
        } else if (QPushButton *b = buttonWithText(box, how)) {
            b->click();
        } else {
            QFAIL(qPrintable("no button " + how));
        }
        mBusy = false;
    }

    QStringList mAnswers;
    QTimer mPoll;
    QPointer<QWidget> mLast;
    bool mBusy = false;
};

} // namespace

class TestDataErrorBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void dataErrorBox();
    void dataErrorAnswers_data();
    void dataErrorAnswers();
    void oneDataErrorBoxAtATime();
};

void TestDataErrorBox::initTestCase()
{
    installApplicationMessageBox();
}

void TestDataErrorBox::init()
{
    resetTestState();
}

void TestDataErrorBox::dataErrorBox()
{
    deviceSession = 1;
    NumSpin spin;
    spin.SetRange(0, 1920);
    spin.SetType(SpinDelayMs, false);

    {
        BoxAnswers answers({ QStringLiteral("忽略") });
        spin.SetValue(2500);
        QCOMPARE(answers.texts,
            QStringList { QStringLiteral("检测到数据错误！\n延时 Pos数据错误：2500") });
    }
    QCOMPARE(spin.value(), 1920);
    QCOMPARE(dataErrorHandled, quint8(0));
    QCOMPARE(factoryResetRequest, quint8(0));

    {
        BoxAnswers answers({ QStringLiteral("恢复出厂"), QStringLiteral("确定") });
        spin.SetValue(-4);
    }
    QCOMPARE(dataErrorHandled, quint8(1));
    QCOMPARE(factoryResetRequest, quint8(1));
    QCOMPARE(spin.value(), 0);

    // Later out-of-range values are clamped without a box.
    spin.SetValue(3000);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(spin.value(), 1920);
}

// No key and no single click restores the factory settings: only a click on
// restore and a confirmed question do.
void TestDataErrorBox::dataErrorAnswers_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("reset");
    const QString restore = QStringLiteral("恢复出厂");
    QTest::newRow("Return") << QStringList { "Return" } << false << false;
    QTest::newRow("Enter") << QStringList { "Enter" } << false << false;
    QTest::newRow("Escape") << QStringList { "Escape" } << false << false;
    QTest::newRow("close button") << QStringList { "close" } << false << false;
    QTest::newRow("ignore") << QStringList { QStringLiteral("忽略") } << false << false;
    QTest::newRow("restore, confirmed")
        << QStringList { restore, QStringLiteral("确定") } << true << true;
    QTest::newRow("restore, confirmed by Return")
        << QStringList { restore, "Return" } << true << true;
    QTest::newRow("restore, cancelled")
        << QStringList { restore, QStringLiteral("取消") } << true << false;
    QTest::newRow("restore, Escape") << QStringList { restore, "Escape" } << true << false;
}

void TestDataErrorBox::dataErrorAnswers()
{
    QFETCH(QStringList, answers);
    QFETCH(bool, asked);
    QFETCH(bool, reset);
    deviceSession = 1;
    factoryResetRequest = 0;
    NumSpin spin;
    spin.SetRange(0, 100);
    spin.SetType(SpinVolume, false);
    {
        BoxAnswers boxes(answers);
        spin.SetValue(101);
        QStringList expected { QStringLiteral("检测到数据错误！\n主音量 Pos数据错误：101") };
        if (asked)
            expected << QStringLiteral("确定恢复出厂设置？");
        QCOMPARE(boxes.texts, expected);
    }
    QCOMPARE(factoryResetRequest, quint8(reset));
    QCOMPARE(dataErrorHandled, quint8(reset));
    QCOMPARE(spin.value(), 100);
}

void TestDataErrorBox::oneDataErrorBoxAtATime()
{
    NumSpin first, second;
    first.SetRange(0, 100);
    second.SetRange(0, 100);
    int boxes = 0;
    int nestedBoxes = -1;
    answerNextModal([&](QWidget *box) {
        ++boxes;
        // A refresh behind the open box meets a second bad value.
        second.SetValue(500);
        const QWidgetList tops = QApplication::topLevelWidgets();
        nestedBoxes = int(std::count_if(tops.begin(), tops.end(),
            [](QWidget *w) { return qobject_cast<QMsgBox *>(w) && w->isVisible(); }));
        buttonWithText(box, QStringLiteral("忽略"))->click();
    });
    first.SetValue(200);
    QCOMPARE(boxes, 1);
    QCOMPARE(nestedBoxes, 1);
    QCOMPARE(second.value(), 100);
}

TONALYX_TEST_MAIN(TestDataErrorBox)
#include "tst_dataerrorbox.moc"
