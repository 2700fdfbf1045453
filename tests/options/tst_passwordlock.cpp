// The password dialog against the emulated amplifier: locking, unlocking
// with the right and a wrong password and clearing, each checked in the
// device's own records.

#include "app/qmsgbox.h"
#include "device/globaldata.h"
#include "emulatedlink.h"
#include "modalanswerer.h"
#include "options/encrypwd_dlg.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cstring>
#include <functional>

namespace {

constexpr uint8_t locked = 0x21;
constexpr uint8_t unlocked = 0x20;

QByteArray passwordOf(const OutputRecord &r)
{
    return QByteArray(reinterpret_cast<const char *>(r.password), 6);
}

// Answers the next message box with the button showing buttonText (none:
// closes it) and keeps the text it showed.
void answerBox(const QString &buttonText, QString *shown)
{
    answerNextModal([=](QWidget *box) {
        *shown = box->findChild<QLabel *>("QMSG_content")->text();
        for (QPushButton *b : box->findChildren<QPushButton *>()) {
            if (b->isVisible() && b->text() == buttonText) {
                b->click();
                return;
            }
        }
        box->close();
    });
}

// Runs the password dialog once: types entry, presses the confirm or the
// second button, answers the box that follows when shown is given and
// returns the dialog's result (-1 while it stays open). linksCleared runs
// on each report that the link groups were dissolved.
int runDialog(const QString &entry, bool confirm, const QString &answer = QString(),
    QString *shown = nullptr, const std::function<void()> &linksCleared = {})
{
    EncryPwd_Dlg dialog;
    if (linksCleared)
        QObject::connect(&dialog, &EncryPwd_Dlg::linksCleared, linksCleared);
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit *>("QEdit_Encry"), entry);
    QString text;
    if (shown)
        answerBox(answer, &text);
    int result = -1;
    QObject::connect(&dialog, &QDialog::finished, [&](int r) { result = r; });
    dialog.findChild<QPushButton *>(confirm ? "QB_next" : "QB_skip")->click();
    QTest::qWait(100);
    if (shown)
        *shown = text;
    return result;
}

bool unitMarkers(const EmulatedUnit &u, uint8_t marker)
{
    for (const OutputRecord &r : u.outputs) {
        if (r.lockMarker != marker)
            return false;
    }
    return true;
}

} // namespace

class TestPasswordLock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lockThenUnlockOnTheDevice();
    void wrongPasswordKeepsTheLock();
    void entryRules_data();
    void entryRules();
    void clearAsksThenResetsEveryOutput_data();
    void clearAsksThenResetsEveryOutput();
    void clearNamesTheLinkedOutputs_data();
    void clearNamesTheLinkedOutputs();

private:
    std::unique_ptr<EmulatedLink> fx;
};

void TestPasswordLock::initTestCase()
{
    installApplicationMessageBox();
}

void TestPasswordLock::init()
{
    fx = std::make_unique<EmulatedLink>();
    // Tuning on the device that a clear must destroy.
    fx->device.editUnit(1, [](EmulatedUnit &u) {
        u.outputs[4].bands[7].gain = 680;
        u.outputs[9].delay = 500;
    });
    QVERIFY(fx->start(1500, 1000, 5));
    QVERIFY(fx->waitForRead(Unit::First));
    deviceSession = 1;
    dataLocked = 0;
}

void TestPasswordLock::cleanup()
{
    fx->stop();
    fx.reset();
}

void TestPasswordLock::lockThenUnlockOnTheDevice()
{
    QCOMPARE(runDialog("Ab12cd", true), int(QDialog::Accepted));
    QCOMPARE(int(dataLocked), 1);
    QTRY_VERIFY_WITH_TIMEOUT(unitMarkers(fx->device.unit(1), locked), slowMachineLimitMs);
    QCOMPARE(passwordOf(fx->device.unit(1).outputs[0]), QByteArray("Ab12cd"));

    QCOMPARE(runDialog("Ab12cd", true), int(QDialog::Accepted));
    QCOMPARE(int(dataLocked), 0);
    QTRY_VERIFY_WITH_TIMEOUT(unitMarkers(fx->device.unit(1), unlocked), slowMachineLimitMs);
    // The password stays until the next lock replaces it.
    QCOMPARE(passwordOf(fx->device.unit(1).outputs[0]), QByteArray("Ab12cd"));
}

void TestPasswordLock::wrongPasswordKeepsTheLock()
{
    QCOMPARE(runDialog("Ab12cd", true), int(QDialog::Accepted));
    QTRY_VERIFY_WITH_TIMEOUT(unitMarkers(fx->device.unit(1), locked), slowMachineLimitMs);
    QString shown;
    QCOMPARE(runDialog("Ab12cD", true, QString(), &shown), -1);
    QCOMPARE(shown, QStringLiteral("密码错误"));
    QCOMPARE(int(dataLocked), 1);
    QTest::qWait(300);
    QVERIFY(unitMarkers(fx->device.unit(1), locked));
}

void TestPasswordLock::entryRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << QStringLiteral("密码不能为空");
    QTest::newRow("five") << QStringLiteral("abc12") << QStringLiteral("请输入六位密码");
    // Spaces, punctuation and other letters are refused as they are typed.
    QTest::newRow("refused characters")
        << QStringLiteral("ab c!d-") << QStringLiteral("请输入六位密码");
}

void TestPasswordLock::entryRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QString shown;
    QCOMPARE(runDialog(typed, true, QString(), &shown), -1);
    QCOMPARE(shown, message);
    QCOMPARE(int(dataLocked), 0);
    QVERIFY(unitMarkers(fx->device.unit(1), unlocked));
}

void TestPasswordLock::clearAsksThenResetsEveryOutput_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("confirmed") << QStringLiteral("确定") << true;
    QTest::newRow("cancelled") << QStringLiteral("取消") << false;
}

void TestPasswordLock::clearAsksThenResetsEveryOutput()
{
    QFETCH(QString, answer);
    QFETCH(bool, cleared);
    QCOMPARE(runDialog("Zz9Zz9", true), int(QDialog::Accepted));
    QTRY_VERIFY_WITH_TIMEOUT(unitMarkers(fx->device.unit(1), locked), slowMachineLimitMs);

    // The EQ page takes the highlights of the links down while they are
    // still known: the report comes before the groups are dissolved.
    outputLinkGroups[3] = outputLinkGroups[8] = 2;
    QList<int> groupsAtReport;
    QString shown;
    const int result = runDialog(QString(), false, answer, &shown,
        [&] { groupsAtReport << outputLinkGroups[3] << outputLinkGroups[8]; });
    QCOMPARE(shown,
        QString::fromUtf8("清空数据将把本机全部12个输出通道恢复为默认值，且无法撤销。确定清空？"));
    QCOMPARE(result, cleared ? int(QDialog::Accepted) : -1);
    QCOMPARE(int(dataLocked), cleared ? 0 : 1);
    QCOMPARE(groupsAtReport, cleared ? (QList<int> { 2, 2 }) : QList<int>());
    QCOMPARE(outputLinkGroups[3], cleared ? 0 : 2);
    if (!cleared) {
        QTest::qWait(300);
        QVERIFY(unitMarkers(fx->device.unit(1), locked));
        QCOMPARE(fx->device.unit(1).outputs[4].bands[7].gain, uint16_t(680));
        return;
    }
    // Every output goes back to the template and its role's defaults.
    QTRY_VERIFY_WITH_TIMEOUT(unitMarkers(fx->device.unit(1), unlocked), slowMachineLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(fx->device.unit(1).outputs[9].delay, uint16_t(0), slowMachineLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(
        fx->device.unit(1).outputs[4].bands[7].gain, uint16_t(600), slowMachineLimitMs);
    QCOMPARE(passwordOf(fx->device.unit(1).outputs[0]), QByteArray("     \0", 6));
    // The device holds the rewritten records whole.
    const EmulatedUnit u = fx->device.unit(1);
    for (int ch = 0; ch < unitChannelCount; ++ch)
        QVERIFY(std::memcmp(&u.outputs[ch], &currentImage.outputs[ch], sizeof(OutputRecord)) == 0);
}

void TestPasswordLock::clearNamesTheLinkedOutputs_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("cascaded");
    QTest::addColumn<QString>("question");
    QTest::newRow("Chinese, one unit")
        << int(LanguageChinese) << false
        << QString::fromUtf8(
               "清空数据将把本机全部12个输出通道恢复为默认值，且无法撤销。确定清空？");
    QTest::newRow("Chinese, cascaded")
        << int(LanguageChinese) << true
        << QString::fromUtf8(
               "清空数据将把主机和从机全部24个输出通道恢复为默认值，且无法撤销。确定清空？");
    QTest::newRow("English, one unit")
        << int(LanguageEnglish) << false
        << QStringLiteral("Clearing returns all 12 output channels of this amplifier to their "
                          "defaults and cannot be undone. Clear the data?");
    QTest::newRow("English, cascaded")
        << int(LanguageEnglish) << true
        << QStringLiteral("Clearing returns all 24 output channels of the master and the slave "
                          "to their defaults and cannot be undone. Clear the data?");
    QTest::newRow("Japanese, one unit")
        << int(LanguageJapanese) << false
        << QString::fromUtf8("データを消去するとこの機器の12の出力チャンネルすべてが初期値に戻り、"
                             "元に戻せません。消去しますか？");
    QTest::newRow("Japanese, cascaded")
        << int(LanguageJapanese) << true
        << QString::fromUtf8(
               "データを消去するとマスターとスレーブの24の出力チャンネルすべてが初期値"
               "に戻り、元に戻せません。消去しますか？");
}

// The question before a clear counts the outputs of the amplifiers linked:
// one unit has 12, a cascade 24.
void TestPasswordLock::clearNamesTheLinkedOutputs()
{
    QFETCH(int, language);
    QFETCH(bool, cascaded);
    showInLanguageAtScale(language, 1.0f);
    cascadePresent = cascaded ? 1 : 0;
    dataLocked = 1;
    QString shown;
    // Closing the box keeps the data.
    QCOMPARE(runDialog(QString(), false, QString(), &shown), -1);
    showInLanguageAtScale(LanguageChinese, 1.0f);
    cascadePresent = 0;
    QTEST(shown, "question");
    QCOMPARE(int(dataLocked), 1);
}

TONALYX_TEST_MAIN(TestPasswordLock)
#include "tst_passwordlock.moc"
