// The EQ page of the linked main window against the emulated device: edits
// made on the page arrive on the device as the frames of their groups.

#include "app/qmsgbox.h"
#include "app/skin.h"
#include "app/tqm620.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/hidbackend.h"
#include "device/hidtransport.h"
#include "device/roles.h"
#include "device/sessionstate.h"
#include "device/wireformat.h"
#include "emulateddevice.h"
#include "emulatedhidbackend.h"
#include "emulatedlink.h"
#include "frametext.h"
#include "tuning/ch_outroute.h"
#include "tuning/eqform.h"
#include "tuning/hpfform.h"
#include "tuning/outeqcontrols.h"
#include "widgets/freelinkbutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidgetAction>
#include <QtTest>
#include <memory>

namespace {

// The output record writes of the log, spelt as frame texts.
QStringList writesOf(const QList<LoggedFrame> &frames)
{
    QStringList out;
    for (const LoggedFrame &f : frames) {
        const QString text = frameText(f);
        if (text.startsWith(QLatin1String("W ")) && f.type == OutputDataType)
            out << text;
    }
    return out;
}

} // namespace

class TestEqPageEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageEditsArriveOnTheDevice();

private:
    std::unique_ptr<EmulatedDevice> device;
    EmulatedHidBackend backend;
    TQM620 *window = nullptr;
};

void TestEqPageEndToEnd::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    // The device lock lives in the runtime folder, which must exist.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QDir().mkpath(runtime);
    QFile::setPermissions(
        runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    uiLanguage = 2;
    setSkinStyle(0);
    installApplicationMessageBox();
}

void TestEqPageEndToEnd::init()
{
    resetDataModel();
    device = std::make_unique<EmulatedDevice>();
    backend.clear();
    backend.addDevice(EmulatedHidBackend::amplifierInfo(EmulatedLink::devicePath), device.get());
    setActiveHidBackend(&backend);
    currentDevicePath.clear();
    releaseDeviceClaim();
    window = new TQM620;
    window->show();
}

void TestEqPageEndToEnd::cleanup()
{
    delete window;
    window = nullptr;
    setActiveHidBackend(nullptr);
    device.reset();
}

void TestEqPageEndToEnd::pageEditsArriveOnTheDevice()
{
    window->SLOT_AutoConnectUSB();
    QVERIFY(window->communicationThread());
    QSignalSpy read(window->communicationThread(), &DataCommunication::reDataOver);
    QVERIFY(read.wait(10000));
    window->findChild<QPushButton *>("QBtn_eq_gui")->click();
    EQForm *page = eqFormInstance;
    QVERIFY(page && page->isVisible());
    QVERIFY(roleCode(0) != 0 && roleCode(6) != 0);

    // Channels 1 and 7 into link group 2 through their link buttons' menus.
    device->clearLog();
    for (int ch : { 0, 6 })
        page->selectors[ch]->linkButton()->entry(1)->trigger(); // "联调 2"
    QTRY_VERIFY_WITH_TIMEOUT(device->unit(1).outputs[6].linkGroup == 2, 10000);
    QCOMPARE(int(device->unit(1).outputs[0].linkGroup), 2);
    QStringList writes = writesOf(device->frames());
    QVERIFY2(writes.contains(QStringLiteral("W u1 s0 t4 c0 d31")), qPrintable(writes.join(", ")));
    QVERIFY2(writes.contains(QStringLiteral("W u1 s0 t4 c6 d31")), qPrintable(writes.join(", ")));

    // +3.0 dB typed into the gain of band 6 of channel 1 reaches both
    // channels; the partner at +11.0 dB stops at +12.0 dB.
    currentImage.outputs[0].bands[5].gain = 600;
    currentImage.outputs[6].bands[5].gain = 710;
    page->UpdateData(true);
    QTRY_VERIFY_WITH_TIMEOUT(device->unit(1).outputs[6].bands[5].gain == 710, 10000);
    device->clearLog();
    NumSpin *gain = page->bandColumns[5]->findChild<NumSpin *>("QSpin_EQDB");
    QLineEdit *edit = gain->findChild<QLineEdit *>();
    gain->setFocus();
    edit->setText(QStringLiteral("3"));
    emit edit->textEdited(edit->text());
    gain->CommitText();
    QTRY_VERIFY_WITH_TIMEOUT(device->unit(1).outputs[6].bands[5].gain == 720, 10000);
    QCOMPARE(int(device->unit(1).outputs[0].bands[5].gain), 630);
    writes = writesOf(device->frames());
    QCOMPARE(writes.value(0), QStringLiteral("W u1 s0 t4 c0 d5"));
    QVERIFY2(writes.contains(QStringLiteral("W u1 s0 t4 c6 d5")), qPrintable(writes.join(", ")));

    // A step of the high-pass frequency slider.
    device->clearLog();
    HPFForm *hpf = page->findChild<HPFForm *>("QCH_Hi_Widget");
    PixmapSlider *slider = hpf->findChild<PixmapSlider *>("QSlider_freq");
    const int lpf = currentImage.outputs[0].crossover.lpFrequency;
    slider->SetValue(13, true); // 100 Hz
    QCOMPARE(int(currentImage.outputs[0].crossover.hpFrequency), qMin(100, lpf));
    QTRY_COMPARE_WITH_TIMEOUT(
        int(device->unit(1).outputs[0].crossover.hpFrequency), qMin(100, lpf), 10000);
    writes = writesOf(device->frames());
    QCOMPARE(writes.value(0), QStringLiteral("W u1 s0 t4 c0 d32"));
}

QTEST_MAIN(TestEqPageEndToEnd)
#include "tst_eqpage_endtoend.moc"
