/*
 * Checks a two-way switch and a channel name plate, together with the free functions that compute
 * their shapes, widths, fonts and text rectangles. Those functions are tested with plain numbers,
 * so their rows do not depend on installed fonts. The widgets are tested by clicking them, by
 * reading back their texts and by looking for known colours in grabbed images. Global state such
 * as the UI scale and skin directory is reset before each test, because the plate's icon depends
 * on both at construction.
 */
#include "device/globaldata.h"
#include "picturefixtures.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/buttonrules.h"
#include "widgets/ch_routename.h"
#include "widgets/channelrules.h"
#include "widgets/switchbutton.h"
#include "widgets/theme.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestSwitch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void clicksEmit_data();
    void clicksEmit();
    void setStateEmitsNothing();
    void texts_data();
    void texts();
    void halfPaths();
    void switchWidths_data();
    void switchWidths();
    void checkedHalfDrawn_data();
    void checkedHalfDrawn();
    void plate_data();
    void plate();
    void plateFonts_data();
    void plateFonts();
    void plateColours();
    void plateIconFromSkinAtConstruction();
};

void TestSwitch::init()
{
    resetTestState();
}

// The type sent is the side clicked, 0 for left and 1 for right. Two rows click the side that is
// already checked, which must still emit, so a receiver cannot take the signal as proof of a
// change.
void TestSwitch::clicksEmit_data()
{
    QTest::addColumn<bool>("startRight");
    QTest::addColumn<bool>("clickRight");
    QTest::addColumn<int>("type");
    QTest::newRow("left, already checked") << false << false << 0;
    QTest::newRow("right from left") << false << true << 1;
    QTest::newRow("right, already checked") << true << true << 1;
    QTest::newRow("left from right") << true << false << 0;
}

void TestSwitch::clicksEmit()
{
    QFETCH(bool, startRight);
    QFETCH(bool, clickRight);
    QWidget page;
    auto *s = new SwitchButton(&page);
    s->resize(167, 22);
    s->SetState(startRight);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    QSignalSpy changed(s, &SwitchButton::changeType);
    QTest::mouseClick(clickRight ? s->rightButton() : s->leftButton(), Qt::LeftButton);
    // One click gives one signal, although moving to the other side changes the checked state of
    // both buttons.
    QCOMPARE(changed.count(), 1);
    QTEST(changed.first().at(0).toInt(), "type");
    QCOMPARE(s->state(), clickRight);
    QCOMPARE(s->rightButton()->isChecked(), clickRight);
    QCOMPARE(s->leftButton()->isChecked(), !clickRight);
}

void TestSwitch::setStateEmitsNothing()
{
    SwitchButton s;
    // A new switch starts on the left, so the SetState(true) below is a real change and its
    // silence means something.
    QVERIFY(s.leftButton()->isChecked());
    QSignalSpy changed(&s, &SwitchButton::changeType);
    s.SetState(true);
    QVERIFY(s.rightButton()->isChecked());
    QVERIFY(!s.leftButton()->isChecked());
    QVERIFY(changed.isEmpty());
}

void TestSwitch::texts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::newRow("input mode") << 0 << "被动输入"
                                << "主动输入";
    QTest::newRow("call / save") << 1 << "调用"
                                 << "保存";
    // Mode 5 gives the same texts as mode 1, so an unfamiliar mode shows call and save rather than
    // blank buttons.
    QTest::newRow("other") << 5 << "调用"
                           << "保存";
}

void TestSwitch::texts()
{
    QFETCH(int, mode);
    SwitchButton s;
    s.SetMode(mode);
    QTEST(s.leftButton()->text(), "left");
    QTEST(s.rightButton()->text(), "right");
}

// Each half runs to the middle; its outer corners are rounded by r.
void TestSwitch::halfPaths()
{
    const QPainterPath right = switchHalfPath(160, 20, 2, true);
    const QPainterPath left = switchHalfPath(160, 20, 2, false);
    QCOMPARE(right.boundingRect(), QRectF(80, 0, 80, 20));
    QCOMPARE(left.boundingRect(), QRectF(0, 0, 80, 20));
    // The corner's arc is centred at (158, 2) with radius 2. This point is about 2.55 away and so
    // falls outside, while (159, 2) is 1 away and inside.
    QVERIFY(!right.contains(QPointF(159.8, 0.2)));
    QVERIFY(right.contains(QPointF(159, 2)));
    // The inner edge must stay square so that the halves meet without a notch. With a rounded
    // corner there, centred at (82, 2), this point would be about 2.06 away and drop out.
    QVERIFY(right.contains(QPointF(81, 0.2)));
    // The lower left corner mirrors the check above: its arc is centred at (2, 18), about 2.55
    // from this point.
    QVERIFY(!left.contains(QPointF(0.2, 19.8)));
    QVERIFY(left.contains(QPointF(1, 18)));
}

void TestSwitch::checkedHalfDrawn_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("right");
    QTest::newRow("input mode, left") << 0 << false;
    QTest::newRow("input mode, right") << 0 << true;
    QTest::newRow("call / save, left") << 1 << false;
    QTest::newRow("call / save, right") << 1 << true;
}

// Grabbed as shown, with its two buttons on top: the checked half is blue,
// the other is not; in mode 0 it lies on the dark panel.
void TestSwitch::checkedHalfDrawn()
{
    QFETCH(int, mode);
    QFETCH(bool, right);
    SwitchButton s;
    s.SetMode(mode);
    s.SetCornerRadius(2);
    s.resize(160, 20);
    s.SetState(right);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s, slowMachineLimitMs));
    // The grab includes the child buttons, so a button that painted its own background would cover
    // the coloured half and fail the test.
    const QImage image = s.grab().toImage();
    // Beside the texts, clear of the rounded corners.
    const QPoint leftPoint(6, 10), rightPoint(153, 10);
    const QColor blue("#2c9afe");
    QCOMPARE(image.pixelColor(right ? rightPoint : leftPoint), blue);
    // Mode 1 fixes no colour for the unchecked half, just that it is not the blue; mode 0 also
    // demands the exact panel colour.
    QVERIFY(image.pixelColor(right ? leftPoint : rightPoint) != blue);
    if (mode == 0)
        QCOMPARE(image.pixelColor(right ? leftPoint : rightPoint), QColor("#25303c"));
}

// The width is the larger of the design width and twice the widest text with a margin on both
// sides. 71 + 12 is 83, doubled 166, which fits in 167; 72 + 12 is 84, doubled 168, which widens
// the switch by one pixel.
void TestSwitch::switchWidths_data()
{
    QTest::addColumn<int>("design");
    QTest::addColumn<int>("widestText");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("width");
    QTest::newRow("short texts keep the design") << 167 << 48 << 6 << 167;
    QTest::newRow("just fitting") << 167 << 71 << 6 << 167;
    QTest::newRow("one pixel more") << 167 << 72 << 6 << 168;
    QTest::newRow("wide text") << 167 << 83 << 6 << 190;
    QTest::newRow("scaled") << 308 << 152 << 11 << 348;
}

// Each half holds the wider text with its margins either side.
void TestSwitch::switchWidths()
{
    QFETCH(int, design);
    QFETCH(int, widestText);
    QFETCH(int, margin);
    QTEST(switchWidth(design, widestText, margin), "width");
}

// Names count from 1, so channel 0 is CH-1. From channel 12 on, the power text also gives the
// number within the cascaded unit, and the wattage repeats that of the channel 12 lower: 18 is
// output 7 with the 25W of channel 6.
void TestSwitch::plate_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("power");
    QTest::newRow("0") << 0 << "CH-1"
                       << "(50W)";
    QTest::newRow("5") << 5 << "CH-6"
                       << "(50W)";
    QTest::newRow("6") << 6 << "CH-7"
                       << "(25W)";
    QTest::newRow("9") << 9 << "CH-10"
                       << "(25W)";
    QTest::newRow("11") << 11 << "CH-12"
                        << "(100W)";
    QTest::newRow("12") << 12 << "CH-13"
                        << "(1-50W)";
    QTest::newRow("18") << 18 << "CH-19"
                        << "(7-25W)";
    QTest::newRow("23") << 23 << "CH-24"
                        << "(12-100W)";
}

void TestSwitch::plate()
{
    QFETCH(int, channel);
    CH_RouteName plate;
    plate.SetChannel(channel);
    QTEST(plate.name(), "name");
    QTEST(plate.powerText(), "power");
}

void TestSwitch::plateFonts_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<QRect>("rect");
    // Below the half of the plate, down to its last row; a taller line of
    // the font rises until its foot is that row.
    QTest::newRow("first unit") << 3 << 1.0 << 10 << 11 << QRect(18, 13, 52, 11);
    QTest::newRow("first unit, tall line") << 3 << 1.0 << 10 << 13 << QRect(18, 11, 52, 13);
    QTest::newRow("cascaded") << 14 << 1.0 << 9 << 11 << QRect(8, 13, 72, 11);
    QTest::newRow("cascaded, tall line") << 14 << 1.0 << 9 << 12 << QRect(8, 12, 72, 12);
    // A 10 px line would fit from row 14, but the rectangle still starts at 13 and keeps its 11 px
    // height.
    QTest::newRow("last pair") << 22 << 1.0 << 8 << 10 << QRect(8, 13, 72, 11);
    // The font size is rounded after scaling: 9 * 1.25 is 11.25 and gives 11.
    QTest::newRow("cascaded scaled") << 14 << 1.25 << 11 << 11 << QRect(5, 13, 77, 11);
}

void TestSwitch::plateFonts()
{
    QFETCH(int, channel);
    QFETCH(double, scale);
    QFETCH(int, lineHeight);
    QTEST(channelPowerFontSize(channel, scale), "size");
    QTEST(channelPowerRect(channel, QSize(70, 24), 18, scale, lineHeight), "rect");
}

void TestSwitch::plateColours()
{
    CH_RouteName plate;
    plate.resize(70, 24);
    plate.SetChannel(0);
    // The name is looked for in rows 0 to 11 and the power text in rows 13 to 23. Whole halves are
    // searched, because where the glyphs fall depends on the font.
    const QRect top(0, 0, 70, 12), bottom(0, 13, 70, 11);
    QImage image = plate.grab().toImage();
    QVERIFY(hasPixel(image, QColor("#bac6da"), top));
    QVERIFY(!hasPixel(image, QColor("#3ca5ff"), top));
    QVERIFY(hasPixel(image, QColor("#7a8693"), bottom));
    // Selection recolours the name but not the power text, so the same lower colour is expected
    // before and after.
    plate.SetSelected(true);
    image = plate.grab().toImage();
    QVERIFY(hasPixel(image, QColor("#3ca5ff"), top));
    QVERIFY(hasPixel(image, QColor("#7a8693"), bottom));
}

void TestSwitch::plateIconFromSkinAtConstruction()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeSolidPicture(dir.path(), "CH_ico", QSize(16, 16), Qt::red);
    themeOutputDir = dir.path() + "/";
    // The scale has to be set before the plate is built: the 16 px picture becomes 16 * 1.5 = 24
    // px in the constructor.
    uiScale = 1.5f;
    CH_RouteName plate;
    // Pointing the skin elsewhere leaves the first plate's icon in place, while a plate built
    // afterwards finds no picture and has a null icon. A plate must therefore be built anew to
    // show another skin's icon.
    themeOutputDir = QStringLiteral("/nowhere/");
    CH_RouteName later;
    QCOMPARE(plate.icon().size(), QSize(24, 24));
    QVERIFY(later.icon().isNull());
}

TONALYX_TEST_MAIN(TestSwitch)
#include "tst_switch.moc"
