// The delay page of the linked main window against the emulated device: a
// delay typed on a strip reaches the device for the channel, its delay group
// and a bridged pair, a click on the car picture mutes on the device, and a
// strip of the cascaded unit writes to that unit.

#include "app/tqm620.h"
#include "delay/delayform.h"
#include "delay/singledelayform.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/sessionstate.h"
#include "device/wireformat.h"
#include "emulateddevice.h"
#include "frametext.h"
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

SingleDelayForm *stripOf(QWidget *page, int ch)
{
    const QString label = QStringLiteral("CH-%1").arg(ch + 1);
    for (SingleDelayForm *strip : page->findChildren<SingleDelayForm *>()) {
        if (strip->findChild<QLabel *>("label_CH_Number")->text() == label)
            return strip;
    }
    return nullptr;
}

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

private:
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

bool TestDelayEndToEnd::linkAndOpenPage()
{
    if (!fixture.link())
        return false;
    window->findChild<QPushButton *>("QBtn_delay_gui")->click();
    return delayFormInstance && delayFormInstance->isVisible();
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
    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(1).outputs[11].delay), 740, 10000);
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
    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(1).outputs[6].soundOn), 0, 10000);
    QCOMPARE(int(device->unit(1).outputs[7].soundOn), 1);
}

void TestDelayEndToEnd::cascadedUnitStripWritesToItsUnit()
{
    window->deviceLink()->cascadePollMs = 50;
    QVERIFY(linkAndOpenPage());
    QSignalSpy read(window->communicationThread(), &DataCommunication::reDataOver);
    device->setCascadeLinked(true);
    QVERIFY(read.wait(15000));
    window->findChild<QPushButton *>("QBtn_MAC2")->click();
    QCOMPARE(int(deviceView), 0);
    SingleDelayForm *strip = stripOf(delayFormInstance, 14);
    QVERIFY(strip->isVisible());
    QVERIFY(!stripOf(delayFormInstance, 2)->isVisible());

    const int firstUnit = device->unit(1).outputs[2].delay;
    typeMs(strip, QStringLiteral("20"));
    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(2).outputs[2].delay), 1920, 10000);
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
    QTRY_COMPARE(int(currentImage.outputs[2].soundOn), 0);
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
    QVERIFY(read.wait(15000));
    QCOMPARE(int(deviceView), 1);
    QVERIFY(QTest::qWaitForWindowActive(window));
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

QTEST_MAIN(TestDelayEndToEnd)
#include "tst_delay_endtoend.moc"
