// The main window against the emulated device: link, read-all with the
// loading overlay, live status, unlink on removal and refusal of a device of
// another version family; and the whole application as tonalyx-emulated.

#include "app/loaddisplaydlg.h"
#include "app/setlanguage.h"
#include "app/tqm620.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/hiddevicemonitor.h"
#include "device/hidtransport.h"
#include "device/identity.h"
#include "device/sessionstate.h"
#include "device/settingsnames.h"
#include "device/wireformat.h"
#include "emulateddevice.h"
#include "emulatedhidbackend.h"
#include "emulatedlink.h"
#include "modalanswerer.h"
#include "runtimefolder.h"
#include "slowmachine.h"
#include "statuschange.h"
#include "testmain.h"
#include "widgets/numspin.h"
#include "widgets/qcustomprogressbar.h"
#include "windowfixture.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>

namespace {

// Debug lines written from the shell's own sources outside a logging
// category of the application, as "file:line message".
QStringList strayShellLines;
// The handler that was active before collectStrayLines was installed. collectStrayLines calls it
// without a check, and shellDebugLinesUseCategories puts it back at the end.
QtMessageHandler previousHandler = nullptr;

// Runs for each message while it is installed. The type is not looked at, so a warning from the
// shell's sources counts as stray just as a debug line does.
void collectStrayLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only the last folder of the path counts: "app/tqm620.cpp" matches, "app/sub/x.cpp" does not.
    // The file pointer is null when the sources are built without message context, and such a
    // message is never taken for the shell's.
    const bool shell = context.file
        && QFileInfo(QString::fromUtf8(context.file)).dir().dirName() == QLatin1String("app");
    // A plain qDebug() carries Qt's category "default" and so fails the prefix test, while
    // "tonalyx.link" passes it.
    const bool categorised
        = context.category && QLatin1String(context.category).startsWith(QLatin1String("tonalyx."));
    if (shell && !categorised)
        strayShellLines
            << QStringLiteral("%1:%2 %3").arg(context.file).arg(context.line).arg(message);
    // Stray or not, the message goes on to the earlier handler, so the test log stays complete.
    previousHandler(type, context, message);
}

// What a message box showed: its title and text.
struct SeenBox
{
    QString title;
    QString text;
    // Starts as AutoText so that a check for PlainText cannot pass before a box has been seen.
    Qt::TextFormat textFormat = Qt::AutoText;
};

// Must be called before the step that opens the box, because a modal box can hold up that step
// until it is closed. The texts stay empty until then, which is why tests can poll seen.text. The
// SeenBox has to outlive the answer.
void watchForBox(SeenBox *seen)
{
    answerNextModal(
        [seen](QWidget *box) {
            // Both labels are looked up by object name, so renaming them in the message box breaks
            // every test that calls watchForBox. The texts are copied before the box is closed.
            seen->title = box->findChild<QLabel *>("QWidget_Title_Label")->text();
            const QLabel *content = box->findChild<QLabel *>("QMSG_content");
            seen->text = content->text();
            seen->textFormat = content->textFormat();
            box->close();
        },
        10000);
}

} // namespace

// Each test gets a fixture set up by init() and torn down by cleanup(), also those that only start
// the separate application. Most tests link the window to the emulated device, change something on
// either side and poll the widgets or the global session state until the change has come through.
class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void silentStartWithoutDevice();
    void linkReadsAllBehindTheOverlay();
    void statusShownAndMirrored();
    void removalUnlinksWithMessage();
    void askingAgainForEverLosesTheLink();
    void linkButtonUnlinksAndLinks();
    void unlinkPutsTheClipLampOut();
    void arrivalLinks();
    void otherVersionFamilyRefused_data();
    void otherVersionFamilyRefused();
    void inaccessibleDeviceTold_data();
    void inaccessibleDeviceTold();
    void cascadedUnitRead();
    void factoryResetShowsTheDefaults();
    void shellDebugLinesUseCategories();
    void closingStopsTheLink();
    void wholeApplication();
    void toolkitScalingOff();
    void sessionEndShutsDown_data();
    void sessionEndShutsDown();

private:
    WindowFixture fixture;
    // This and the next two are references into the fixture, so they follow what setUp() puts
    // there for each test. They must be declared after fixture, since members are initialised in
    // the order of declaration.
    std::unique_ptr<EmulatedDevice> &device = fixture.device;
    EmulatedHidBackend &backend = fixture.backend;
    TQM620 *&window = fixture.window;
    // The screenshots of the started application, apart from other runs'.
    QTemporaryDir shotFolder;
};

void TestEndToEnd::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions, so none of them runs without its
    // runtime folder.
    QVERIFY(makeRuntimeFolder());
    prepareShellTest();
}

void TestEndToEnd::init()
{
    fixture.setUp();
    window->show();
}

void TestEndToEnd::cleanup()
{
    fixture.tearDown();
}

void TestEndToEnd::silentStartWithoutDevice()
{
    backend.clear();
    bool boxShown = false;
    // The answerer only notes that a box came and closes it, so an unexpected box fails the check
    // below instead of blocking the test.
    answerNextModal(
        [&](QWidget *w) {
            boxShown = true;
            w->close();
        },
        500);
    window->SLOT_AutoConnectUSB();
    // Waits longer than the 500 given to answerNextModal, so a box that opens somewhat after the
    // link attempt is still noticed, and the locals captured by reference outlive that time.
    QTest::qWait(600);
    QVERIFY(!boxShown);
    QCOMPARE(int(deviceSession), 0);
    QVERIFY(!window->communicationThread());
}

void TestEndToEnd::linkReadsAllBehindTheOverlay()
{
    window->SLOT_AutoConnectUSB();
    DataCommunication *thread = window->communicationThread();
    QVERIFY(thread);
    QCOMPARE(int(deviceSession), 1);
    // A spy records only what is emitted after it is made. Both are therefore set up straight
    // after linking, before anything returns to the event loop; made later, they could miss the
    // first progress steps.
    QSignalSpy progress(thread, &DataCommunication::submitPersent);
    QSignalSpy read(thread, &DataCommunication::reDataOver);
    LoadDisplayDlg *overlay = window->loadingOverlay();
    QTRY_VERIFY_WITH_TIMEOUT(overlay->isVisible(), slowMachineLimitMs);
    QCOMPARE(overlay->geometry(), window->rect());
    QVERIFY(read.wait(slowMachineLimitMs));
    QCOMPARE(read.first().first().value<Unit>(), Unit::First);
    QCOMPARE(overlay->maximum(), 26);
    // The steps run from 1 to 27, one beyond the overlay's maximum of 26. The count is polled
    // because the last step need not have been recorded when reDataOver arrives.
    QTRY_COMPARE_WITH_TIMEOUT(progress.count(), 27, slowMachineLimitMs);
    QList<int> values;
    for (const QList<QVariant> &v : progress)
        values << v.first().toInt();
    QList<int> expected;
    for (int v = 1; v <= 27; ++v)
        expected << v;
    // Comparing the whole list also catches a step that is repeated, left out or sent out of
    // order, which the count alone would not show.
    QCOMPARE(values, expected);
    QTRY_VERIFY_WITH_TIMEOUT(overlay->isHidden(), slowMachineLimitMs);
    // The pages show what was read.
    QCOMPARE(window->findChild<NumSpin *>("QSP_Gain")->value(), 31);
    QCOMPARE(window->findChild<QLabel *>("QLabel_CurEffName")->text(),
        QString::fromUtf8("当前音效：Slot 1-2"));
    QVERIFY(window->findChild<QPushButton *>("QBtn_LinkUSB")->isEnabled());
}

void TestEndToEnd::statusShownAndMirrored()
{
    QVERIFY(fixture.link());
    QLabel *voltage = window->findChild<QLabel *>("voltage_text");
    QTRY_COMPARE_WITH_TIMEOUT(voltage->text(), QStringLiteral("12.34V"), slowMachineLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(
        window->findChild<NumSpin *>("spinBox_temp")->value(), 40, slowMachineLimitMs);

    // A source, volume and mute change made on the device itself.
    device->editUnit(1, changeStatusOnDevice);
    QTRY_COMPARE_WITH_TIMEOUT(int(systemBlock.mainSource), 4, slowMachineLimitMs);
    // Compared without waiting: the shadow has to be set along with the block. A difference
    // between the two would look like an edit made by the user.
    QCOMPARE(int(systemShadow.mainSource), 4);
    QTRY_COMPARE_WITH_TIMEOUT(int(systemBlock.masterVolume), 27, slowMachineLimitMs);
    // These two are not polled, so they must have arrived by the time masterVolume shows 27.
    QCOMPARE(int(systemBlock.mixSource), 2);
    QCOMPARE(int(systemBlock.masterSoundOn), 0);
    QCOMPARE(window->findChild<NumSpin *>("QSP_Gain")->value(), 27);
    // Nothing of it is sent back: the shadow holds the same values.
    QCOMPARE(int(systemShadow.masterVolume), 27);

    // An edit hold keeps a value the user has just set.
    window->lockRealtimeUpdates(5000);
    // Block and shadow are set alike, so this stands for a value already settled with the device.
    // The device then reports 6, and since the hold of 5000 ms outlasts the wait of 500 ms,
    // mainSource must still be 1.
    systemBlock.mainSource = systemShadow.mainSource = 1;
    device->editUnit(1, [](EmulatedUnit &u) { u.status[0] = 6; });
    QTest::qWait(500);
    QCOMPARE(int(systemBlock.mainSource), 1);
}

void TestEndToEnd::removalUnlinksWithMessage()
{
    QVERIFY(fixture.link());
    QTRY_COMPARE_WITH_TIMEOUT(
        window->findChild<NumSpin *>("spinBox_temp")->value(), 40, slowMachineLimitMs);
    SeenBox seen;
    watchForBox(&seen);
    device->remove();
    // The removal of some other hidraw node must leave the session alone; only the path of the
    // linked device ends it.
    emit window->deviceMonitor()->deviceRemoved(QStringLiteral("/dev/hidraw-other"));
    QCOMPARE(int(deviceSession), 1);
    emit window->deviceMonitor()->deviceRemoved(EmulatedLink::devicePath);
    QCOMPARE(int(deviceSession), 0);
    // The session is 0 as soon as the signal has been handled, but the box may open later, so its
    // text is polled.
    QTRY_COMPARE_WITH_TIMEOUT(seen.text, QString::fromUtf8("USB连接已断开"), slowMachineLimitMs);
    QCOMPARE(seen.title, QString::fromUtf8("USB连接已断开"));
    QVERIFY(currentDevicePath.isEmpty());
    QCOMPARE(window->findChild<QLabel *>("QLabel_CurEffName")->text(), QString());
    QCOMPARE(window->findChild<QLabel *>("voltage_text")->text(), QStringLiteral("0.00V"));
    // The handle may be closed a little after the session ends, so this is polled. The next check
    // makes sure that no transfer was still using the handle when it was closed.
    QTRY_COMPARE_WITH_TIMEOUT(device->openHandles(), 0, slowMachineLimitMs);
    QVERIFY(!device->closedDuringTransfer());
    // A second after the unlink the temperature shows 0, hold or not.
    QTRY_COMPARE_WITH_TIMEOUT(
        window->findChild<NumSpin *>("spinBox_temp")->value(), 0, slowMachineLimitMs);
}

// A device that answers every frame with "send again" is a lost link, told
// as one; linked again once it answers, it is read as after any loss.
void TestEndToEnd::askingAgainForEverLosesTheLink()
{
    QVERIFY(fixture.link());
    // Shortens the time the link puts up with repeated requests to send again, so that the loss is
    // declared soon.
    window->communicationThread()->resendLimitMs = 300;
    SeenBox seen;
    watchForBox(&seen);
    ReplyFault askAgain;
    askAgain.resends = ReplyFault::resendForEver;
    device->addFault(askAgain);
    QTRY_COMPARE_WITH_TIMEOUT(seen.text, QString::fromUtf8("USB连接已断开"), slowMachineLimitMs);
    QCOMPARE(seen.title, QString::fromUtf8("USB连接已断开"));
    QCOMPARE(int(deviceSession), 0);
    QVERIFY(currentDevicePath.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(device->openHandles(), 0, slowMachineLimitMs);

    // The fault has to go before the button is clicked, or the new session would be lost in the
    // same way.
    device->clearFaults();
    window->findChild<QPushButton *>("QBtn_LinkUSB")->click();
    QCOMPARE(int(deviceSession), 1);
    // The thread is asked for again after relinking, because the one fetched before the loss may
    // no longer be the current one.
    QSignalSpy read(window->communicationThread(), &DataCommunication::reDataOver);
    QVERIFY(read.wait(slowMachineLimitMs));
    QCOMPARE(read.first().first().value<Unit>(), Unit::First);
}

void TestEndToEnd::linkButtonUnlinksAndLinks()
{
    QVERIFY(fixture.link());
    QPushButton *button = window->findChild<QPushButton *>("QBtn_LinkUSB");
    SeenBox seen;
    watchForBox(&seen);
    button->click();
    QCOMPARE(int(deviceSession), 0);
    // Compared without polling: the box opens and is answered by the watcher while click() is
    // still running.
    QCOMPARE(seen.text, QString::fromUtf8("USB连接已断开"));
    // The old session's handle must be closed before the same button is used to link again.
    QTRY_COMPARE_WITH_TIMEOUT(device->openHandles(), 0, slowMachineLimitMs);
    button->click();
    QCOMPARE(int(deviceSession), 1);
    QSignalSpy read(window->communicationThread(), &DataCommunication::reDataOver);
    QVERIFY(read.wait(slowMachineLimitMs));
}

void TestEndToEnd::unlinkPutsTheClipLampOut()
{
    // The lamp and the skin images are converted to one pixel format, because QImage treats images
    // of different formats as unequal even when they look the same.
    const auto lamp = [this] {
        return window->findChild<QLabel *>("label_Led")
            ->pixmap(Qt::ReturnByValue)
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    };
    const auto skin = [](const char *path) {
        return QImage(QLatin1String(path)).convertToFormat(QImage::Format_ARGB32);
    };
    const QImage on = skin(":/Theme/Default/Public/led_on.png");
    const QImage off = skin(":/Theme/Default/Public/led_off.png");
    // Set before linking, so the device is already clipping when the first status is read.
    device->editUnit(1, [](EmulatedUnit &u) { u.status[StatusClip] = 1; });
    QVERIFY(fixture.link());
    QTRY_COMPARE_WITH_TIMEOUT(lamp(), on, slowMachineLimitMs);
    // No box watcher is armed in this test, so this call must not open a modal box.
    window->SLOT_USB_UnLink(false);
    // No device, no clipping shown.
    QCOMPARE(lamp(), off);
    // The next session lights it again while the device still clips.
    QVERIFY(fixture.link());
    QTRY_COMPARE_WITH_TIMEOUT(lamp(), on, slowMachineLimitMs);
}

void TestEndToEnd::arrivalLinks()
{
    // Nothing matching arrives: the user is told, once per arrival.
    backend.clear();
    SeenBox seen;
    watchForBox(&seen);
    // Emitting the monitor's signal by hand stands in for a real plug event. The handler runs
    // inside the emit, so the box has been shown and closed when the next line reads its text.
    emit window->deviceMonitor()->deviceArrived(QStringLiteral("/dev/hidraw7"));
    QCOMPARE(seen.text, QString::fromUtf8("未连接设备"));
    QCOMPARE(int(deviceSession), 0);

    // The amplifier arrives, its node not yet accessible for a moment.
    backend.addDevice(EmulatedHidBackend::amplifierInfo(EmulatedLink::devicePath), device.get());
    // The first two attempts to open the node fail, so the session can only come up if the window
    // tries again by itself. The wait of 10 seconds leaves room for those attempts.
    backend.denyOpens(2);
    emit window->deviceMonitor()->deviceArrived(EmulatedLink::devicePath);
    QTRY_COMPARE_WITH_TIMEOUT(int(deviceSession), 1, 10000);
    QSignalSpy read(window->communicationThread(), &DataCommunication::reDataOver);
    QVERIFY(read.wait(slowMachineLimitMs));
    // Another arrival while linked changes nothing.
    DataCommunication *thread = window->communicationThread();
    emit window->deviceMonitor()->deviceArrived(QStringLiteral("/dev/hidraw8"));
    // The same pointer shows that the running session was kept and not replaced by a new one.
    QCOMPARE(window->communicationThread(), thread);
}

void TestEndToEnd::otherVersionFamilyRefused_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("Chinese") << int(LanguageChinese) << "VOVA-RJ1.00"
                             << QString::fromUtf8("连接失败")
                             << QString::fromUtf8(
                                    "该设备的固件（VOVA-RJ1.00）不是本软件可以调试的固件");
    QTest::newRow("English") << int(LanguageEnglish) << "VOVA-RJ1.00"
                             << "Connection failure"
                             << "The device's firmware (VOVA-RJ1.00) is not one this application "
                                "can tune";
    // The version contains markup on purpose: shown as rich text, the tags would vanish and "RJ"
    // would turn bold. The expected text keeps them, and the test also asks for PlainText.
    QTest::newRow("Japanese") << int(LanguageJapanese) << "<b>RJ</b>1."
                              << QString::fromUtf8("接続に失敗しました")
                              << QString::fromUtf8(
                                     "このデバイスのファームウェア（<b>RJ</"
                                     "b>1.）は、このアプリケーションでは調整できません");
    QTest::newRow("empty version") << int(LanguageChinese) << "" << QString::fromUtf8("连接失败")
                                   << QString::fromUtf8("该设备的固件（）不是本软件可以调试的固件");
}

void TestEndToEnd::otherVersionFamilyRefused()
{
    QFETCH(int, language);
    QFETCH(QString, version);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Both are needed here: the global holds the chosen language, and ChangeLanguage() makes the
    // running application use it.
    uiLanguage = language;
    SetLanguage::instance()->ChangeLanguage(language);
    device->setVersion(version);
    SeenBox seen;
    watchForBox(&seen);
    window->SLOT_AutoConnectUSB();
    QTRY_COMPARE_WITH_TIMEOUT(int(deviceSession), 0, slowMachineLimitMs);
    // The firmware is named, as text: not a USB fault.
    QTRY_COMPARE_WITH_TIMEOUT(seen.title, title, slowMachineLimitMs);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.textFormat, Qt::PlainText);
    // Back to Chinese, because the other tests compare the Chinese texts.
    uiLanguage = LanguageChinese;
    SetLanguage::instance()->ChangeLanguage(LanguageChinese);
    // Nothing but the version was read.
    QCOMPARE(device->frames().size(), 1);
    QVERIFY(window->loadingOverlay()->isHidden());
}

void TestEndToEnd::inaccessibleDeviceTold_data()
{
    // The command goes into %2 and the device path into %1. Both are passed to one arg() call,
    // which replaces them in a single pass, so a percent sign inside one is not taken for a
    // placeholder.
    const QString command = QStringLiteral(
        "sudo cp packaging/linux/69-tonalyx.rules /etc/udev/rules.d/ && sudo udevadm control "
        "--reload-rules && sudo udevadm trigger");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("Chinese") << int(LanguageChinese) << QString::fromUtf8("连接失败")
                             << QString::fromUtf8(
                                    "无法打开设备：没有访问权限（%1）。安装包会安装允许访问的"
                                    "udev规则；从源码安装时，请在源码文件夹中运行：\n%2")
                                    .arg(EmulatedLink::devicePath, command);
    QTest::newRow("English") << int(LanguageEnglish) << "Connection failure"
                             << QStringLiteral(
                                    "The device cannot be opened: no permission to access "
                                    "it (%1). The package installs the udev rule that "
                                    "allows it; after an install from source, run this "
                                    "in the source folder:\n%2")
                                    .arg(EmulatedLink::devicePath, command);
    QTest::newRow("Japanese") << int(LanguageJapanese) << QString::fromUtf8("接続に失敗しました")
                              << QString::fromUtf8(
                                     "デバイスを開けません：アクセス権限がありません（%1）。"
                                     "パッケージはアクセスを許可するudevルールをインストール"
                                     "します。ソースからインストールした場合は、ソースフォ"
                                     "ルダーで次を実行してください：\n%2")
                                     .arg(EmulatedLink::devicePath, command);
}

// Without the udev rule the amplifier's node is root's: the user is told that
// it cannot be opened, which node it is and how to get access, not that
// nothing is attached.
void TestEndToEnd::inaccessibleDeviceTold()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, text);
    uiLanguage = language;
    SetLanguage::instance()->ChangeLanguage(language);
    // Far more refusals than in arrivalLinks, where two are overcome by trying again: here the
    // attempts must run out and the user must be told.
    backend.denyOpens(1000);
    SeenBox seen;
    watchForBox(&seen);
    window->SLOT_AutoConnectUSB();
    QTRY_COMPARE_WITH_TIMEOUT(seen.title, title, slowMachineLimitMs);
    QCOMPARE(seen.text, text);
    backend.denyOpens(0);
    uiLanguage = LanguageChinese;
    SetLanguage::instance()->ChangeLanguage(LanguageChinese);
    QCOMPARE(int(deviceSession), 0);
    // No frame reached the device, since it was never opened.
    QCOMPARE(device->frames().size(), 0);
}

void TestEndToEnd::cascadedUnitRead()
{
    // Shortens the interval at which the link looks for a cascaded unit; set before linking so
    // that it holds from the start of the session.
    window->deviceLink()->cascadePollMs = 50;
    QVERIFY(fixture.link());
    QVERIFY(window->findChild<QPushButton *>("QBtn_MAC2")->isHidden());
    // Made only after the first unit has been read, so the first signal recorded is the one for
    // the cascaded unit.
    QSignalSpy read(window->communicationThread(), &DataCommunication::reDataOver);
    device->setCascadeLinked(true);
    QVERIFY(read.wait(slowMachineLimitMs));
    QCOMPARE(read.first().first().value<Unit>(), Unit::Cascaded);
    QCOMPARE(int(cascadePresent), 1);
    QVERIFY(!window->findChild<QPushButton *>("QBtn_MAC2")->isHidden());
    QVERIFY(!window->findChild<QLabel *>("label_ZoneSwitch")->isHidden());

    // Channel 14 lies beyond the 12 outputs of one unit. When the cascade goes, the selection must
    // fall back to channel 0 and the view to unit 1, or the pages would keep editing a unit that
    // is gone.
    currentChannel = 14;
    device->setCascadeLinked(false);
    QTRY_COMPARE_WITH_TIMEOUT(int(cascadePresent), 0, slowMachineLimitMs);
    QVERIFY(window->findChild<QPushButton *>("QBtn_MAC2")->isHidden());
    QCOMPARE(int(deviceView), 1);
    QCOMPARE(currentChannel, 0);
}

// After the device's factory reset the window reads it again behind the
// overlay and shows its defaults, not the tuning it held before.
void TestEndToEnd::factoryResetShowsTheDefaults()
{
    QVERIFY(fixture.link());
    auto *label = window->findChild<QLabel *>("QLabel_CurEffName");
    QCOMPARE(label->text(), QString::fromUtf8("当前音效：Slot 1-2"));
    // Made after the first read, so the wait below can only be ended by the read that follows the
    // reset.
    QSignalSpy read(window->communicationThread(), &DataCommunication::reDataOver);
    LoadDisplayDlg *overlay = window->loadingOverlay();
    factoryResetRequest = 1; // what "恢复出厂设置" asks for once confirmed
    QTRY_VERIFY_WITH_TIMEOUT(overlay->isVisible(), slowMachineLimitMs);
    QCOMPARE(overlay->maximum(), 26);
    QVERIFY(read.wait(slowMachineLimitMs));
    QTRY_VERIFY_WITH_TIMEOUT(overlay->isHidden(), slowMachineLimitMs);
    QCOMPARE(device->factoryResets(), 1);
    QCOMPARE(label->text(), QString::fromUtf8("当前音效：Factory 1"));
    const EmulatedUnit unit = device->unit(1);
    // The expected gains come from the emulated device after its reset, not from constants, so the
    // test follows whatever defaults the device has.
    for (int ch = 0; ch < 12; ++ch)
        QCOMPARE(currentImage.outputs[ch].gain, unit.outputs[ch].gain);
}

void TestEndToEnd::shellDebugLinesUseCategories()
{
    // A whole session with a cascade coming and going, then its removal.
    strayShellLines.clear();
    previousHandler = qInstallMessageHandler(collectStrayLines);
    window->deviceLink()->cascadePollMs = 50;
    // Kept in a variable and checked after the handler is back in place: a failing QVERIFY returns
    // at once and would leave collectStrayLines installed for the later tests.
    const bool linked = fixture.link();
    SeenBox seen;
    if (linked) {
        device->setCascadeLinked(true);
        QTRY_COMPARE_WITH_TIMEOUT(int(cascadePresent), 1, slowMachineLimitMs);
        device->setCascadeLinked(false);
        QTRY_COMPARE_WITH_TIMEOUT(int(cascadePresent), 0, slowMachineLimitMs);
        watchForBox(&seen);
        device->remove();
        emit window->deviceMonitor()->deviceRemoved(EmulatedLink::devicePath);
        QTRY_VERIFY_WITH_TIMEOUT(!seen.text.isEmpty(), slowMachineLimitMs);
    }
    qInstallMessageHandler(previousHandler);
    QVERIFY(linked);
    QVERIFY2(strayShellLines.isEmpty(), qPrintable(strayShellLines.join(QLatin1Char('\n'))));
}

void TestEndToEnd::closingStopsTheLink()
{
    QVERIFY(fixture.link());
    // A QPointer turns null when the object is deleted, so the next check holds whether closing
    // deletes the thread or only finishes it.
    QPointer<DataCommunication> thread = window->communicationThread();
    window->close();
    QVERIFY(!thread || thread->isFinished());
    // Not polled, unlike after a removal: close() must not return before the thread has stopped
    // and the device is closed.
    QCOMPARE(device->openHandles(), 0);
    QCOMPARE(int(usbLinked), 0);
    QVERIFY(isDevicePathFree(EmulatedLink::devicePath));
    QVERIFY(QSettings(settingsOrganisation, settingsAppUsb).value(keyUsbPath).toString().isEmpty());
}

namespace {

// Starts tonalyx-emulated without splash, its screenshot after afterMs and a
// report; no language is stored, and the Chinese locale picks the source texts.
void startEmulated(QProcess *app, const QString &shot, int afterMs, const QStringList &extraArgs,
    const QStringList &extraEnv)
{
    // Removes an earlier picture, so that a screenshot found afterwards must come from this run.
    QFile::remove(shot);
    // Error output goes to the test's own, which leaves standard output to the report that the
    // tests read.
    app->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "zh_CN.UTF-8");
    env.insert("LANG", "zh_CN.UTF-8");
    // Splits at the first equals sign only: "QT_SCALE_FACTOR=2" gives the name QT_SCALE_FACTOR and
    // the value 2, and a value may itself contain an equals sign. These entries come last and so
    // override the inherited ones.
    for (const QString &entry : extraEnv)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    app->setProcessEnvironment(env);
    app->start(QCoreApplication::applicationDirPath() + "/tonalyx-emulated",
        QStringList {
            "--no-splash", "--screenshot", shot, "--after", QString::number(afterMs), "--report" }
            + extraArgs);
}

} // namespace

void TestEndToEnd::wholeApplication()
{
    const QString shot = shotFolder.filePath("tonalyx-emulated-shot.png");
    QProcess app;
    startEmulated(&app, shot, 3000, {}, {});
    // Also fails when the application does not end by itself within the limit.
    QVERIFY2(app.waitForFinished(slowMachineLimitMs), qPrintable(app.errorString()));
    QCOMPARE(app.exitCode(), 0);
    const QString report = QString::fromUtf8(app.readAllStandardOutput());
    QVERIFY2(report.contains("linked 1"), qPrintable(report));
    QVERIFY2(report.contains("voltage 12.34V"), qPrintable(report));
    QVERIFY2(
        report.contains("effect " + QString::fromUtf8("当前音效：Slot 1-2")), qPrintable(report));
    // Closed by its close button: the link was stopped and the device closed.
    QVERIFY2(report.contains("open handles 0"), qPrintable(report));
    // A missing or unreadable file gives a null image, so this covers both the writing and the
    // format of the screenshot.
    QImage image(shot);
    QVERIFY(!image.isNull());
}

void TestEndToEnd::toolkitScalingOff()
{
    // The offscreen screen is 800 x 600: the design is scaled to 0.625 by
    // the program alone, whatever the desktop asks Qt to do.
    QProcess app;
    startEmulated(&app, shotFolder.filePath("tonalyx-emulated-scaled.png"), 500, {},
        { "QT_SCALE_FACTOR=2", "QT_SCREEN_SCALE_FACTORS=2", "QT_AUTO_SCREEN_SCALE_FACTOR=1" });
    QVERIFY2(app.waitForFinished(slowMachineLimitMs), qPrintable(app.errorString()));
    const QString report = QString::fromUtf8(app.readAllStandardOutput());
    // The line break is part of the match, so that a longer number cannot pass: "pixel ratio 1.5"
    // does not contain "pixel ratio 1" followed by a line break. The width fits a design 1280
    // wide, as 1280 x 0.625 = 800.
    QVERIFY2(report.contains("window 800x456\n"), qPrintable(report));
    QVERIFY2(report.contains("pixel ratio 1\n"), qPrintable(report));
}

void TestEndToEnd::sessionEndShutsDown_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestEndToEnd::sessionEndShutsDown()
{
    QFETCH(int, signalNumber);
    QProcess app;
    // With --stay the application has to be ended from outside, here by the signal.
    startEmulated(&app, shotFolder.filePath("tonalyx-emulated-ended.png"), 2500, { "--stay" }, {});
    QString report;
    // Each read empties the buffer, so the pieces are added up in report; "linked 1" is then found
    // even when it arrives in two parts. Waiting for it makes sure the signal meets a linked
    // session.
    QTRY_VERIFY_WITH_TIMEOUT(
        (report += QString::fromUtf8(app.readAllStandardOutput())).contains("linked 1"),
        slowMachineLimitMs);
    QCOMPARE(::kill(pid_t(app.processId()), signalNumber), 0);
    QVERIFY2(app.waitForFinished(slowMachineLimitMs), qPrintable(app.errorString()));
    // A signal left to its default action would kill the process and give CrashExit. NormalExit
    // with code 0 means that the application caught it and shut down in order.
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    // Adds what was written after the signal, which is where the count of open handles is
    // expected.
    report += QString::fromUtf8(app.readAllStandardOutput());
    QVERIFY2(report.contains("open handles 0"), qPrintable(report));
}

TONALYX_TEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
