// The upgrade progress dialog: the busy bar until the third report, the
// percentage of every report, the status texts between reports, that it
// stays open at the last report, and its drag band.

#include "device/globaldata.h"
#include "device/upgradeimages.h"
#include "dragprobe.h"
#include "options/upgradeprocessdlg.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"

#include <QLabel>
#include <QProgressBar>
#include <QtTest>

namespace {

// The lookup goes by object name, so renaming the child in the dialog still compiles and only
// shows when the test runs.
QProgressBar *bar(const UpgradeProcessDlg &d)
{
    return d.findChild<QProgressBar *>(QStringLiteral("QUpgrade_Bar"));
}

QString status(const UpgradeProcessDlg &d)
{
    return d.findChild<QLabel *>(QStringLiteral("Qlabel_Upgrade_Text"))->text();
}

// The argument is read as UTF-8 and carries its own percent sign, which lets the same prefix serve
// plain words such as the erase notice.
QString progressText(const char *percent)
{
    return QStringLiteral("固件升级中，当前进度：") + QString::fromUtf8(percent);
}

} // namespace

class TestUpgradeProgress : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before every data row, not just once per function; the tests themselves
    // set the globals upgradePacketCount and uiScale.
    void init() { resetTestState(); }
    void busyUntilTheThirdReport();
    void percentages_data();
    void percentages();
    void statusTextUntilTheNextReport();
    void dragBand_data();
    void dragBand();
};

void TestUpgradeProgress::busyUntilTheThirdReport()
{
    // With 8 packets each report is worth 12.5 percent: report 1 reads 12.50%, report 3 reads
    // 37.50%.
    upgradePacketCount = 8;
    UpgradeProcessDlg d;
    QCOMPARE(status(d), QStringLiteral("固件升级中，请勿关闭！"));
    // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of a
    // fraction.
    QCOMPARE(bar(d)->maximum(), 0);
    d.SetHexPercent(1);
    QCOMPARE(bar(d)->maximum(), 0);
    QCOMPARE(status(d), progressText("12.50%"));
    d.SetHexPercent(2);
    QCOMPARE(bar(d)->maximum(), 0);
    d.SetHexPercent(3);
    // From here the bar counts packets, not percent: the maximum is the packet count and the value
    // the report number.
    QCOMPARE(bar(d)->maximum(), 8);
    QCOMPARE(bar(d)->value(), 3);
    QCOMPARE(status(d), progressText("37.50%"));
}

void TestUpgradeProgress::percentages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("text");
    // 1 / 1371 is 0.0729 percent, shown with two decimals as 0.07%.
    QTest::newRow("first of 1371") << 1371 << 1 << progressText("0.07%");
    QTest::newRow("last of 1371") << 1371 << 1371 << progressText("100.00%");
    QTest::newRow("half of 6") << 6 << 3 << progressText("50.00%");
}

void TestUpgradeProgress::percentages()
{
    QFETCH(int, count);
    QFETCH(int, report);
    upgradePacketCount = count;
    UpgradeProcessDlg d;
    d.show();
    // Leads through the busy reports first: reports 3 and 1371 are preceded by 1 and 2, report 1
    // by nothing.
    for (int r = 1; r < 3 && r < report; ++r)
        d.SetHexPercent(r);
    d.SetHexPercent(report);
    QTEST(status(d), "text");
    // The window closes it when the upgrade ends, not the last report.
    QVERIFY(d.isVisible());
}

void TestUpgradeProgress::statusTextUntilTheNextReport()
{
    upgradePacketCount = 8;
    UpgradeProcessDlg d;
    d.SetHexPercent(1);
    d.SetProgressText(QStringLiteral("擦除中..."));
    QCOMPARE(status(d), progressText("擦除中..."));
    d.SetHexPercent(2);
    QCOMPARE(status(d), progressText("25.00%"));
}

void TestUpgradeProgress::dragBand_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("pressY");
    QTest::addColumn<bool>("moves");
    QTest::newRow("in the band") << 1.0f << 149 << true;
    QTest::newRow("below the band") << 1.0f << 150 << false;
    // The band does not grow with the scale: the top third of 456 pixels.
    QTest::newRow("scale 2, in the band") << 2.0f << 149 << true;
    QTest::newRow("scale 2, below the band") << 2.0f << 150 << false;
}

void TestUpgradeProgress::dragBand()
{
    QFETCH(float, scale);
    QFETCH(int, pressY);
    QFETCH(bool, moves);
    // Set before the dialog is built, because its height is checked straight after construction:
    // 228 at scale 1, 456 at scale 2.
    uiScale = scale;
    upgradePacketCount = 8;
    UpgradeProcessDlg d;
    QCOMPARE(d.height(), int(228 * scale));
    d.move(100, 100);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d, slowMachineLimitMs));
    // Only the y of the press varies between rows.
    QCOMPARE(dragWindow(&d, QPoint(120, pressY)), moves ? DragResult::Moved : DragResult::Stayed);
}

TONALYX_TEST_MAIN(TestUpgradeProgress)
#include "tst_upgradeprogress.moc"
