// The delay page of the main window against the emulated device: a delay
// typed on a strip reaches the device for the channel, its delay group and a
// bridged pair, a click on the car picture mutes on the device, a strip of
// the cascaded unit writes to that unit, and the EQ page follows the current
// channel and a bridged pair's mute chosen here.

#include "app/tqm620.h"
#include "delay/delayform.h"
#include "delay/singledelayform.h"
#include "delaystrips.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/sessionstate.h"
#include "device/wireformat.h"
#include "emulateddevice.h"
#include "frametext.h"
#include "slowmachine.h"
#include "testmain.h"
#include "tuning/ch_outroute.h"
#include "tuning/eqform.h"
#include "widgets/mutebutton.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"
#include "windowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {

// Types milliseconds into a strip's field and commits them as Enter does.
void typeMs(SingleDelayForm *strip, const QString &ms)
{
    auto *spin = strip->findChild<NumSpin *>("QSpin_DelayMS");
    QLineEdit *edit = spin->findChild<QLineEdit *>();
    spin->setFocus();
    edit->setText(ms);
    emit edit->textEdited(edit->text());
    spin->CommitText();
}

} // namespace

class TestDelayEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void delayEditsArriveOnTheDevice();
    void cascadedUnitStripWritesToItsUnit();
    void eqPageEditsShowOnTheDelayPage();
    void arrowKeysStayOnTheStripsInView();
    void clickedStripBecomesCurrent();
    void bridgedPairInStep();

private:
    bool openPage();
    bool linkAndOpenPage();

    WindowFixture fixture;
    std::unique_ptr<EmulatedDevice> &device = fixture.device;
    TQM620 *&window = fixture.window;
};

void TestDelayEndToEnd::initTestCase()
{
    prepareShellTest();
}

void TestDelayEndToEnd::init()
{
    dataLocked = 0;
    fixture.setUp();
    window->show();
}

void TestDelayEndToEnd::cleanup()
{
    fixture.tearDown();
}

bool TestDelayEndToEnd::openPage()
{
    window->findChild<QPushButton *>("QBtn_delay_gui")->click();
    return delayFormInstance && delayFormInstance->isVisible();
}

bool TestDelayEndToEnd::linkAndOpenPage()
{
    return fixture.link() && openPage();
}

void TestDelayEndToEnd::delayEditsArriveOnTheDevice()
{
    device->editUnit(1, [](EmulatedUnit &u) {
        u.system.loadMode = Load2OhmPse;
        u.outputs[10].delay = u.outputs[11].delay = 500;
        u.outputs[3].delay = 0;
    });
    QVERIFY(linkAndOpenPage());
    QCOMPARE(int(currentImage.outputs[10].delay), 500);
    QWidget *page = delayFormInstance;

    // Channels 4 and 11 share group 1; 11 leads the bridged pair 11 and 12.
    for (int ch : { 3, 10 })
        QTest::mouseClick(
            stripOf(page, ch)->findChild<QPushButton *>("QBtn_Groud1"), Qt::LeftButton);
    device->clearLog();
    typeMs(stripOf(page, 3), QStringLiteral("2.5"));
    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(1).outputs[11].delay), 740, slowMachineLimitMs);
    QCOMPARE(int(device->unit(1).outputs[3].delay), 240);
    QCOMPARE(int(device->unit(1).outputs[10].delay), 740);
    const QStringList writes = outputWriteTexts(device->frames());
    QCOMPARE(writes.value(0), QStringLiteral("W u1 s0 t4 c3 d31"));
    QVERIFY2(writes.contains(QStringLiteral("W u1 s0 t4 c10 d31")), qPrintable(writes.join(", ")));
    QVERIFY2(writes.contains(QStringLiteral("W u1 s0 t4 c11 d31")), qPrintable(writes.join(", ")));

    // A click on a strip, as the window system delivers it, makes its channel current.
    QLabel *role = stripOf(page, 5)->findChild<QLabel *>("label_CHType");
    QTest::mouseClick(
        window->windowHandle(), Qt::LeftButton, {}, role->mapTo(window, role->rect().center()));
    QCOMPARE(currentChannel, 5);

    // A click on the car picture's button of channel 7 mutes it on the device.
    MuteButton *button = nullptr;
    for (MuteButton *b : page->findChildren<MuteButton *>()) {
        if (b->mChannel == 6 && b->isVisible())
            button = b;
    }
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(1).outputs[6].soundOn), 0, slowMachineLimitMs);
    QCOMPARE(int(device->unit(1).outputs[7].soundOn), 1);
}

void TestDelayEndToEnd::cascadedUnitStripWritesToItsUnit()
{
    window->deviceLink()->cascadePollMs = 50;
    QVERIFY(linkAndOpenPage());
    QSignalSpy read(window->communicationThread(), &DataCommunication::reDataOver);
    device->setCascadeLinked(true);
    QVERIFY(read.wait(slowMachineLimitMs));
    window->findChild<QPushButton *>("QBtn_MAC2")->click();
    QCOMPARE(int(deviceView), 0);
    SingleDelayForm *strip = stripOf(delayFormInstance, 14);
    QVERIFY(strip->isVisible());
    QVERIFY(!stripOf(delayFormInstance, 2)->isVisible());

    const int firstUnit = device->unit(1).outputs[2].delay;
    typeMs(strip, QStringLiteral("20"));
    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(2).outputs[2].delay), 1920, slowMachineLimitMs);
    QCOMPARE(int(device->unit(1).outputs[2].delay), firstUnit);
}

// The EQ page's channel choice, mute and link reset show on the delay page
// at once, not only at its next refresh.
void TestDelayEndToEnd::eqPageEditsShowOnTheDelayPage()
{
    QVERIFY(linkAndOpenPage());
    QWidget *page = delayFormInstance;
    eqFormInstance->SetCurrentChannel(0);
    eqFormInstance->SetCurrentChannel(4);
    QVERIFY(stripOf(page, 4)->IsSelected());
    QVERIFY(!stripOf(page, 0)->IsSelected());

    eqFormInstance->selectors[2]->findChild<QPushButton *>("QCH_B_Mute")->click();
    QTRY_COMPARE_WITH_TIMEOUT(int(currentImage.outputs[2].soundOn), 0, slowMachineLimitMs);
    QVERIFY(stripOf(page, 2)->findChild<myPushButton *>("QBtn_Mute")->IsSelected());

    delayLinkGroups[4] = delayLinkGroups[6] = 1;
    delayFormInstance->UpdateGroupHighlight(4);
    QVERIFY(stripOf(page, 6)->IsSelected());
    eqFormInstance->ResetChannelLinks();
    QVERIFY(!stripOf(page, 6)->IsSelected());
}

// The arrow keys walk the fields of the strips that show, and never step
// the delay of a channel whose strip is hidden or covered.
void TestDelayEndToEnd::arrowKeysStayOnTheStripsInView()
{
    window->deviceLink()->cascadePollMs = 50;
    device->editUnit(1, [](EmulatedUnit &u) { u.system.loadMode = Load2OhmPse; });
    QVERIFY(linkAndOpenPage());
    QSignalSpy read(window->communicationThread(), &DataCommunication::reDataOver);
    device->setCascadeLinked(true);
    QVERIFY(read.wait(slowMachineLimitMs));
    QCOMPARE(int(deviceView), 1);
    QVERIFY(QTest::qWaitForWindowActive(window, slowMachineLimitMs));
    QVERIFY(!stripOf(delayFormInstance, 12)->isVisible());
    quint16 before[outputChannelCount];
    for (int ch = 0; ch < outputChannelCount; ++ch)
        before[ch] = currentImage.outputs[ch].delay;

    // The last field of CH-11 (left column), whose next strip is CH-13 of
    // the unit not in view, then the last of CH-10 (right column), whose
    // next strip is the covered CH-12.
    for (int ch : { 10, 9 }) {
        auto *last = stripOf(delayFormInstance, ch)->findChild<NumSpin *>("QSpin_DelayINCH");
        last->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused && focused->isVisible() && focused->isEnabled());
        QVERIFY(!last->isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_Up);
        for (int other : { 11, 12 })
            QCOMPARE(currentImage.outputs[other].delay, before[other]);
    }
}

// A strip clicked on the delay page makes its channel current on the EQ page,
// which the delay page then shows.
void TestDelayEndToEnd::clickedStripBecomesCurrent()
{
    QVERIFY(openPage());
    DelayForm *page = delayFormInstance;
    QTest::mouseClick(stripOf(page, 5)->findChild<QLabel *>("label_CHType"), Qt::LeftButton);
    QCOMPARE(currentChannel, 5);
    QVERIFY(looksSelected(stripOf(page, 5)));

    // The current strip again: nothing but its own look.
    const QByteArray before(reinterpret_cast<const char *>(&currentImage), sizeof currentImage);
    QTest::mouseClick(stripOf(page, 5)->findChild<QLabel *>("label_CHType"), Qt::LeftButton);
    QCOMPARE(currentChannel, 5);
    QCOMPARE(
        QByteArray(reinterpret_cast<const char *>(&currentImage), sizeof currentImage), before);
}

// A bridged pair stays in step across the strips, the car picture and the
// EQ page's selectors.
void TestDelayEndToEnd::bridgedPairInStep()
{
    QVERIFY(openPage());
    DelayForm *page = delayFormInstance;
    cascadePresent = 1;
    systemBlock.loadMode = cascadeSystemBlock.loadMode = Load2OhmPse;
    page->UpdateCascade();
    page->UpdateBridge(-1);
    for (int ch : { 11, 23 }) {
        auto *cover = stripOf(page, ch)->findChild<QLabel *>("MixerCtrlBK");
        QVERIFY(cover->isVisibleTo(stripOf(page, ch)));
        QCOMPARE(cover->geometry(), stripOf(page, ch)->rect());
    }

    // A delay typed on strip 10 shows on strip 11 as well.
    auto *ms = stripOf(page, 10)->findChild<NumSpin *>("QSpin_DelayMS");
    ms->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(ms->findChild<QLineEdit *>(), "3");
    ms->CommitText();
    QCOMPARE(int(currentImage.outputs[11].delay), 288);
    QCOMPARE(
        stripOf(page, 11)->findChild<NumSpin *>("QSpin_DelayMS")->text(), QStringLiteral("3.000"));

    // A click on the picture mutes the pair; strips and selectors follow.
    emit carButtonOf(page, 10)->mouseClicked();
    QCOMPARE(int(currentImage.outputs[11].soundOn), 0);
    QVERIFY(isMutedOnStrip(page, 10));
    QVERIFY(isMutedOnStrip(page, 11));
    CH_OutRoute *const *selectors = eqFormInstance->selectors;
    for (int ch : { 10, 11 })
        QVERIFY(selectors[ch]->findChild<myPushButton *>("QCH_B_Mute")->IsSelected());

    // The strip's mute unmutes both again, on strips, selectors and picture.
    QTest::mouseClick(stripOf(page, 10)->findChild<myPushButton *>("QBtn_Mute"), Qt::LeftButton);
    QVERIFY(!isMutedOnStrip(page, 11));
    QVERIFY(!selectors[11]->findChild<myPushButton *>("QCH_B_Mute")->IsSelected());
    QVERIFY(!carButtonOf(page, 11)->IsMuted());
}

TONALYX_TEST_MAIN(TestDelayEndToEnd)
#include "tst_delay_endtoend.moc"
