// The EQ page of the linked main window against the emulated device: edits
// made on the page arrive on the device as the frames of their groups.

#include "app/tqm620.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "emulateddevice.h"
#include "frametext.h"
#include "slowmachine.h"
#include "testmain.h"
#include "tuning/ccfstatic.h"
#include "tuning/ch_outroute.h"
#include "tuning/eqform.h"
#include "tuning/hpfform.h"
#include "tuning/outeqcontrols.h"
#include "widgets/freelinkbutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"
#include "windowfixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidgetAction>
#include <QtTest>

namespace {

// Delivers the event straight to w and returns after its handler has run, so a caller can read the
// result on the next line. pos is in w's own coordinates; buttons is the state after the event, so
// a release passes Qt::NoButton.
void sendMouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    // Qt reports no triggering button for a move; a held button shows in buttons alone.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

// One scenario in which later steps lean on earlier ones: the link made between channels 0 and 6
// is what carries the later band edits to the partner. A step clears the device's frame log, edits
// through a page control, waits for the device's state and then compares the logged write texts.
class TestEqPageEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageEditsArriveOnTheDevice();

private:
    WindowFixture fx;
};

void TestEqPageEndToEnd::initTestCase()
{
    prepareShellTest();
}

void TestEqPageEndToEnd::init()
{
    fx.setUp();
    fx.window->show();
}

void TestEqPageEndToEnd::cleanup()
{
    fx.tearDown();
}

void TestEqPageEndToEnd::pageEditsArriveOnTheDevice()
{
    EmulatedDevice *device = fx.device.get();
    QVERIFY(fx.link());
    fx.window->findChild<QPushButton *>("QBtn_eq_gui")->click();
    EQForm *page = eqFormInstance;
    QVERIFY(page && page->isVisible());
    QVERIFY(roleCode(0) != 0 && roleCode(6) != 0);

    // Channels 1 and 7 into link group 2 through their link buttons' menus.
    device->clearLog();
    for (int ch : { 0, 6 })
        page->selectors[ch]->linkButton()->entry(1)->trigger(); // "联调 2"
    // Channel 6 is triggered second, so the wait is on it and channel 0 is then compared without
    // waiting.
    QTRY_VERIFY_WITH_TIMEOUT(device->unit(1).outputs[6].linkGroup == 2, slowMachineLimitMs);
    QCOMPARE(int(device->unit(1).outputs[0].linkGroup), 2);
    QStringList writes = outputWriteTexts(device->frames());
    QVERIFY2(writes.contains(QStringLiteral("W u1 s0 t4 c0 d31")), qPrintable(writes.join(", ")));
    QVERIFY2(writes.contains(QStringLiteral("W u1 s0 t4 c6 d31")), qPrintable(writes.join(", ")));

    // +3.0 dB typed into the gain of band 6 of channel 1 reaches both
    // channels; the partner at +11.0 dB stops at +12.0 dB.
    currentImage.outputs[0].bands[5].gain = 600;
    // Gains are tenths of a dB around 600, so 710 is +11.0 dB. Both gains are set directly and
    // waited for, which gives the device a known start before the log is cleared.
    currentImage.outputs[6].bands[5].gain = 710;
    page->UpdateData(true);
    QTRY_VERIFY_WITH_TIMEOUT(device->unit(1).outputs[6].bands[5].gain == 710, slowMachineLimitMs);
    device->clearLog();
    NumSpin *gain = page->bandColumns[5]->findChild<NumSpin *>("QSpin_EQDB");
    QLineEdit *edit = gain->findChild<QLineEdit *>();
    gain->setFocus();
    edit->setText(QStringLiteral("3"));
    // setText does not emit textEdited, so the signal a keystroke would give is sent by hand
    // before the commit.
    emit edit->textEdited(edit->text());
    gain->CommitText();
    // 710 + 30 would be 740 and is held at 720, while channel 0 goes from 600 to 630.
    QTRY_VERIFY_WITH_TIMEOUT(device->unit(1).outputs[6].bands[5].gain == 720, slowMachineLimitMs);
    QCOMPARE(int(device->unit(1).outputs[0].bands[5].gain), 630);
    writes = outputWriteTexts(device->frames());
    // value(0) gives an empty string when nothing was written, so the comparison fails instead of
    // asserting. The edited channel's frame must come first; the partner's may sit anywhere in the
    // list.
    QCOMPARE(writes.value(0), QStringLiteral("W u1 s0 t4 c0 d5"));
    QVERIFY2(writes.contains(QStringLiteral("W u1 s0 t4 c6 d5")), qPrintable(writes.join(", ")));

    // A drag of band 10's node in the graph, upwards: its gain rises, on the
    // linked channel too.
    device->clearLog();
    CCFStatic *graph = page->findChild<CCFStatic *>("QOutputEQ_Map");
    const int before = currentImage.outputs[0].bands[9].gain;
    const QPoint node = graph->channelModel().nodeRect(9).center().toPoint();
    sendMouse(graph, QEvent::MouseMove, node, Qt::NoButton);
    sendMouse(graph, QEvent::MouseButtonPress, node, Qt::LeftButton);
    sendMouse(graph, QEvent::MouseMove, node - QPoint(0, 30), Qt::LeftButton);
    sendMouse(graph, QEvent::MouseButtonRelease, node - QPoint(0, 30), Qt::NoButton);
    const int after = currentImage.outputs[0].bands[9].gain;
    QVERIFY2(after > before, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    QTRY_COMPARE_WITH_TIMEOUT(
        int(device->unit(1).outputs[0].bands[9].gain), after, slowMachineLimitMs);
    // The partner is compared with its own value in the image, not with after, since its gain need
    // not equal channel 0's.
    QTRY_COMPARE_WITH_TIMEOUT(int(device->unit(1).outputs[6].bands[9].gain),
        int(currentImage.outputs[6].bands[9].gain), slowMachineLimitMs);
    writes = outputWriteTexts(device->frames());
    QCOMPARE(writes.value(0), QStringLiteral("W u1 s0 t4 c0 d9"));
    QVERIFY2(writes.contains(QStringLiteral("W u1 s0 t4 c6 d9")), qPrintable(writes.join(", ")));

    // A step of the high-pass frequency slider.
    device->clearLog();
    HPFForm *hpf = page->findChild<HPFForm *>("QCH_Hi_Widget");
    PixmapSlider *slider = hpf->findChild<PixmapSlider *>("QSlider_freq");
    const int lpf = currentImage.outputs[0].crossover.lpFrequency;
    slider->SetValue(13, true); // 100 Hz
    // The expected value is 100 Hz, or the low-pass frequency if that is lower: with a low-pass at
    // 80 Hz it would be 80.
    QCOMPARE(int(currentImage.outputs[0].crossover.hpFrequency), qMin(100, lpf));
    QTRY_COMPARE_WITH_TIMEOUT(
        int(device->unit(1).outputs[0].crossover.hpFrequency), qMin(100, lpf), slowMachineLimitMs);
    writes = outputWriteTexts(device->frames());
    QCOMPARE(writes.value(0), QStringLiteral("W u1 s0 t4 c0 d32"));
}

TONALYX_TEST_MAIN(TestEqPageEndToEnd)
#include "tst_eqpage_endtoend.moc"
