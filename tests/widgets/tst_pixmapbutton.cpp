/*
 * Checks how a button picks its picture, text colour, size and signals from its state. Solid
 * pictures, one colour per state, are written once to a temporary folder; a test then puts a
 * button on a black panel, sets its state, grabs the image and looks for the expected colour. The
 * state has to be complete before the grab, since the grab paints it. Text placement is checked
 * without a widget, through the plain function that computes the rectangle, and the signal test
 * needs a shown window because it moves the focus.
 */
#include "device/globaldata.h"
#include "picturefixtures.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/buttonrules.h"
#include "widgets/mypushbutton.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QColor red("#ff0000"), green("#00ff00"), blue("#0000ff"), yellow("#ffff00"),
    magenta("#ff00ff"), cyan("#00ffff");

// The colour a half-transparent picture gives over black: each channel is halved and cut to a
// whole number, so 255 becomes 127.
QColor halfOverBlack(const QColor &c)
{
    return QColor(c.red() / 2, c.green() / 2, c.blue() / 2);
}

void paintBlack(QWidget &panel)
{
    // Without the automatic fill the panel would not be sure to paint its palette colour, and the
    // expected blend relies on black behind the button.
    panel.setAutoFillBackground(true);
    panel.setPalette(QPalette(Qt::black));
    panel.resize(100, 60);
}

// The button on a black panel, grabbed where it sits.
QImage grabOnBlack(QWidget &panel, QWidget &button)
{
    // Grabbing the panel, not the button, brings the ground behind transparent parts into the
    // image. The button must be a direct child, because its geometry is given in its parent's
    // coordinates.
    return panel.grab(button.geometry()).toImage();
}

} // namespace

class TestPixmapButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void pictureByState_data();
    void pictureByState();
    void selectedHoverTextFallsBackToHover();
    void withoutPicturesShowsWindowRectangle();
    void formLabelIsShownWithoutOwnText();
    void sizeFollowsScaledPicture();
    void textRect_data();
    void textRect();
    void signals_();
    void drawBackgroundIsAProperty();

private:
    // The folder and its pictures are removed when the test object is destroyed, so the paths hold
    // for all tests.
    QTemporaryDir mDir;
    // In the order SetIcons takes them: normal, hovered, selected, selected and hovered, disabled,
    // disabled and selected.
    QString mPath[6];
};

// Runs once before the tests. The pictures are only read afterwards, so they need not be written
// again for each row.
void TestPixmapButton::initTestCase()
{
    QVERIFY(mDir.isValid());
    const QColor colours[6] = { red, green, blue, yellow, magenta, cyan };
    const char *stems[6] = { "B_Normal", "B_Focus", "B_Sel", "B_Sel_Focus", "B_Dis", "B_Dis_Sel" };
    for (int i = 0; i < 6; ++i)
        mPath[i] = writeSolidPicture(mDir.path(), stems[i], QSize(40, 24), colours[i]);
}

void TestPixmapButton::init()
{
    resetTestState();
}

void TestPixmapButton::pictureByState_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("withSelHover");
    QTest::addColumn<bool>("withDisabled");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("normal") << true << false << false << true << true << red;
    QTest::newRow("hovered") << true << true << false << true << true << green;
    QTest::newRow("selected") << true << false << true << true << true << blue;
    QTest::newRow("selected hovered") << true << true << true << true << true << yellow;
    // With no picture for selected and hovered together, the selected one is used, not the hovered
    // one. The text colour falls back the other way, as selectedHoverTextFallsBackToHover shows.
    QTest::newRow("selected hovered, no own picture")
        << true << true << true << false << true << blue;
    // A disabled button is drawn at half strength, also when it has a picture of its own for that
    // state. Without one, the next row expects the normal picture, halved in the same way.
    QTest::newRow("disabled") << false << false << false << true << true << halfOverBlack(magenta);
    QTest::newRow("disabled, no own picture")
        << false << false << false << true << false << halfOverBlack(red);
    QTest::newRow("disabled selected") << false << false << true << true << true << blue;
}

void TestPixmapButton::pictureByState()
{
    QFETCH(bool, enabled);
    QFETCH(bool, hovered);
    QFETCH(bool, selected);
    QFETCH(bool, withSelHover);
    QFETCH(bool, withDisabled);
    QWidget panel;
    paintBlack(panel);
    auto *b = new myPushButton(&panel);
    // An empty path stands for a picture the button does not have, which is what the fallback rows
    // test.
    b->SetIcons(mPath[0], mPath[1], mPath[2], withSelHover ? mPath[3] : QString(),
        withDisabled ? mPath[4] : QString(), withDisabled ? mPath[5] : QString());
    b->move(10, 10);
    if (hovered) {
        sendEnter(b);
    }
    b->SetSelected(selected, false);
    b->setEnabled(enabled);
    const QImage image = grabOnBlack(panel, *b);
    // The button was never resized, so its size must have come from the picture. The pixel checked
    // below is the centre of that area.
    QCOMPARE(image.size(), QSize(40, 24));
    QFETCH(QColor, colour);
    QVERIFY2(nearColour(image.pixelColor(20, 12), colour),
        qPrintable(image.pixelColor(20, 12).name() + " instead of " + colour.name()));
}

void TestPixmapButton::selectedHoverTextFallsBackToHover()
{
    QWidget panel;
    paintBlack(panel);
    auto *b = new myPushButton(&panel);
    // The ground is magenta in all states, which is none of the text colours, so a match for green
    // or blue can come from the text alone.
    b->SetIcons(mPath[4], mPath[4], mPath[4], QString(), QString(), QString());
    b->SetTexts(QStringLiteral("WW"), QStringLiteral("WW"));
    b->SetFontPixelSize(22);
    // The fourth colour, for selected and hovered, is left invalid. The hover colour must then be
    // used and not the selected one, hence green and no blue.
    b->SetTextColors(red, green, blue, QColor());
    b->SetSelected(true, false);
    sendEnter(b);
    const QImage image = grabOnBlack(panel, *b);
    QVERIFY(hasPixel(image, green));
    QVERIFY(!hasPixel(image, blue));
}

void TestPixmapButton::withoutPicturesShowsWindowRectangle()
{
    myPushButton b;
    b.resize(40, 24);
    const QImage image = b.grab().toImage();
    // With no picture set, the button still fills itself with its palette's window colour.
    QCOMPARE(image.pixelColor(20, 12), b.palette().window().color());
}

void TestPixmapButton::formLabelIsShownWithoutOwnText()
{
    QWidget panel;
    paintBlack(panel);
    auto *b = new myPushButton(&panel);
    b->SetIcons(mPath[4], QString(), mPath[4], QString(), QString(), QString());
    b->SetFontPixelSize(22);
    b->SetTextColors(red, green, cyan, QColor());
    // setText is the label a form gives the button. It must show although SetTexts was never
    // called, and it takes the normal and selected colours like any other text.
    b->setText(QStringLiteral("WW"));
    QVERIFY(hasPixel(grabOnBlack(panel, *b), red));
    b->SetSelected(true, false);
    QVERIFY(hasPixel(grabOnBlack(panel, *b), cyan));
}

void TestPixmapButton::sizeFollowsScaledPicture()
{
    // Set before SetIcons because the size is expected right after that call: 40 x 24 times 1.5 is
    // 60 x 36. Minimum and maximum are equal, so a layout cannot stretch the button.
    uiScale = 1.5f;
    myPushButton b;
    b.SetIcons(mPath[0], mPath[1], QString(), QString(), QString(), QString());
    QCOMPARE(b.size(), QSize(60, 36));
    QCOMPARE(b.minimumSize(), QSize(60, 36));
    QCOMPARE(b.maximumSize(), QSize(60, 36));
}

void TestPixmapButton::textRect_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("no margins") << QSize(40, 24) << 0 << 0 << 0 << 0 << 1.0 << QRect(0, 0, 40, 24);
    // The top margin is doubled and scaled: 5 * 2 * 1.5 = 15, which leaves 36 - 15 = 21 for the
    // height.
    QTest::newRow("top counts double")
        << QSize(60, 36) << 5 << 0 << 0 << 0 << 1.5 << QRect(0, 15, 60, 21);
    // Left is 3 * 1.5 = 4.5, rounded to 5, and moves the rectangle without narrowing it. The width
    // loses the right margin alone: 60 - 4 * 1.5 = 54. The bottom value gives the height itself,
    // 20 * 1.5 = 30; taken off as a gap it would leave 6.
    QTest::newRow("left, right, bottom")
        << QSize(60, 36) << 0 << 3 << 4 << 20 << 1.5 << QRect(5, 0, 54, 30);
}

void TestPixmapButton::textRect()
{
    QFETCH(QSize, size);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(double, scale);
    TextMargins m;
    m.top = top;
    m.left = left;
    m.right = right;
    m.bottom = bottom;
    QTEST(buttonTextRect(size, m, scale), "rect");
}

// The name ends in an underscore because Qt defines signals as a macro.
void TestPixmapButton::signals_()
{
    QWidget page;
    auto *b = new myPushButton(&page);
    auto *focusTarget = new QWidget(&page);
    focusTarget->setFocusPolicy(Qt::StrongFocus);
    b->SetIcons(mPath[0], QString(), QString(), QString(), QString(), QString());
    b->mFocusWidget = focusTarget;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    QSignalSpy entered(b, &myPushButton::mouseEntered);
    QSignalSpy right(b, &myPushButton::rightButtonClicked);
    QSignalSpy clicked(b, &QPushButton::clicked);

    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 6));
    QCOMPARE(clicked.count(), 1);
    // A left click hands the focus to the widget in mFocusWidget. That widget needs a focus policy
    // and a shown page.
    QVERIFY(focusTarget->hasFocus());

    QTest::mouseClick(b, Qt::RightButton, {}, QPoint(5, 6));
    QCOMPARE(right.count(), 1);
    // The position is reported in screen coordinates, ready for placing a menu, not in those of
    // the button.
    QCOMPARE(right.first().at(0).toPoint(), b->mapToGlobal(QPoint(5, 6)));

    // With true as its second argument SetSelected reports mouseEntered too, though no pointer
    // came in.
    b->SetSelected(true, true);
    QCOMPARE(entered.count(), 1);
    b->setEnabled(false);
    // With this set, a disabled button reports no entry, so the count stays at 1. Once it is
    // cleared, the same event counts although the button is still disabled.
    b->SetEnterSignalWhenEnabled(true);
    sendEnter(b);
    QCOMPARE(entered.count(), 1);
    b->SetEnterSignalWhenEnabled(false);
    sendEnter(b);
    QCOMPARE(entered.count(), 2);
}

// The skin's style sheet keys the button's ground on this property
// (tests/app/tst_buttonground.cpp); the button sets no sheet of its own.
void TestPixmapButton::drawBackgroundIsAProperty()
{
    myPushButton kept;
    myPushButton cleared;
    kept.SetDrawBackground(true);
    QCOMPARE(kept.property("drawBackground"), QVariant(true));
    // An untouched button must already answer false. An unset property would give an invalid
    // QVariant, which a style sheet selector could not match as false.
    QCOMPARE(cleared.property("drawBackground"), QVariant(false));
    kept.SetDrawBackground(false);
    QCOMPARE(kept.property("drawBackground"), QVariant(false));
    QVERIFY(kept.styleSheet().isEmpty());
    QVERIFY(cleared.styleSheet().isEmpty());
}

TONALYX_TEST_MAIN(TestPixmapButton)
#include "tst_pixmapbutton.moc"
