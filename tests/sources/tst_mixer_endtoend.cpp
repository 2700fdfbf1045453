// The mixer page in the main window: its navigation button shows it, the
// routes carry the role names the window translates, the window's keyboard
// walk and wheel work its cells through the shared field and pass the veiled
// ones by, and its unit button switches the window's unit view.

#include "app/tqm620.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "device/wireformat.h"
#include "slowmachine.h"
#include "sources/mixerform.h"
#include "sources/mixmatrix.h"
#include "sources/model/mixrows.h"
#include "testmain.h"
#include "widgets/numspin.h"
#include "windowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>
#include <cstring>

namespace {

void wheel(QWidget *target, const QPoint &at, int delta)
{
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestMixerEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void roleNamesFromWindow();
    void sharedFieldFollowsKeysAndWheel();
    void walkPassesVeiledRoute();
    void unitButtonSwitchesWindowView();

private:
    MixMatrix *matrix() const { return page->matrix(); }
    void showMixerPage()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window, slowMachineLimitMs));
        window->findChild<QPushButton *>("QBtn_mixer_gui")->click();
        QVERIFY(matrix()->isVisible());
    }
    int level(int ch, int row) const { return currentImage.outputs[ch].mix[mixIndexOfRow(row)]; }

    WindowFixture fixture;
    TQM620 *&window = fixture.window;
    MixerForm *page = nullptr;
};

void TestMixerEndToEnd::initTestCase()
{
    prepareShellTest();
}

void TestMixerEndToEnd::init()
{
    fixture.setUp();
    page = window->findChild<MixerForm *>();
    QVERIFY(page);
}

void TestMixerEndToEnd::cleanup()
{
    fixture.tearDown();
    page = nullptr;
    cascadePresent = 0;
    deviceView = firstUnitView;
}

void TestMixerEndToEnd::roleNamesFromWindow()
{
    setRoleCode(4, 1);
    page->UpdateRouteType(-1);
    QCOMPARE(matrix()->roleLabel(4)->text(), speakerRoleNames[1]);
    QVERIFY(!speakerRoleNames[1].isEmpty());
}

void TestMixerEndToEnd::sharedFieldFollowsKeysAndWheel()
{
    for (int row = 0; row < 22; ++row)
        currentImage.outputs[5].mix[mixIndexOfRow(row)] = quint8(10 + row);
    page->InitMixData();
    showMixerPage();
    MixMatrix *m = matrix();
    NumSpin *edit = m->editCellAt(5, 7);
    QVERIFY(edit->hasFocus());
    // Typed, committed by Return, which moves on to the next cell.
    edit->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(edit, "33");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(level(5, 7), 33);
    QCOMPARE(m->editedCell(), 5 * 22 + 8);
    QCOMPARE(edit->geometry(), m->cellParts(5, 8).field);
    QCOMPARE(edit->value(), 18);
    // The arrows step the cell in the field and walk the cells.
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(level(5, 8), 19);
    QTest::keyClick(edit, Qt::Key_Left);
    QCOMPARE(m->editedCell(), 5 * 22 + 7);
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(level(5, 7), 32);
    QCOMPARE(level(5, 8), 19);
    // The wheel steps the cell in the field only while it turns over it.
    const quint8 elsewhere = currentImage.outputs[0].mix[MixHiLevel1];
    wheel(m, m->cellParts(0, 0).frame.center(), 120);
    QCOMPARE(level(5, 7), 32);
    QCOMPARE(level(0, 0), int(elsewhere));
    wheel(m, m->cellParts(5, 7).field.center(), 120);
    QCOMPARE(level(5, 7), 33);
    // Once the field has lost the focus the wheel steps nothing.
    const OutputRecord before = currentImage.outputs[5];
    edit->clearFocus();
    QCOMPARE(m->editedCell(), -1);
    QVERIFY(!edit->isVisible());
    wheel(m, m->cellParts(5, 7).frame.center(), 120);
    QCOMPARE(std::memcmp(&before, &currentImage.outputs[5], sizeof before), 0);
}

void TestMixerEndToEnd::walkPassesVeiledRoute()
{
    systemBlock.loadMode = Load2OhmPse;
    page->InitMixData();
    showMixerPage();
    MixMatrix *m = matrix();
    // The walk passes the veiled cells by.
    NumSpin *edit = m->editCellAt(10, 21);
    QTest::keyClick(edit, Qt::Key_Right);
    QVERIFY(m->editedCell() / 22 != 11);
    systemBlock.loadMode = Load4Ohm;
}

void TestMixerEndToEnd::unitButtonSwitchesWindowView()
{
    cascadePresent = 1;
    window->updateCascadeUi();
    showMixerPage();
    auto *unitButton = page->findChild<QPushButton *>("QBtn_switch_MS");
    QVERIFY(unitButton->isVisible());
    QTest::mouseClick(unitButton, Qt::LeftButton);
    QCOMPARE(int(deviceView), 0);
    QVERIFY(window->findChild<QPushButton *>("QBtn_MAC2")->isChecked());
    QVERIFY(!matrix()->isRouteShown(0));
    QVERIFY(matrix()->isRouteShown(23));
    QCOMPARE(unitButton->text(), QString::fromUtf8("从机"));
    QTest::mouseClick(unitButton, Qt::LeftButton);
    QCOMPARE(int(deviceView), 1);
    QVERIFY(matrix()->isRouteShown(0));
    QCOMPARE(unitButton->text(), QString::fromUtf8("主机"));
}

TONALYX_TEST_MAIN(TestMixerEndToEnd)
#include "tst_mixer_endtoend.moc"
