/*
 * Tests a button that shows one of six pictures and a button that draws a box or text in a colour
 * for its state. Pictures of one plain colour are written once to a temporary folder, so a single
 * pixel of a grabbed button tells which picture was drawn. Hovering is produced by sending the
 * enter event, with no real mouse. The click tests shorten the delay after which a single click is
 * reported, and check what a double or right click does to it.
 */
#include "device/globaldata.h"
#include "picturefixtures.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/buttonrules.h"
#include "widgets/linebutton.h"
#include "widgets/mutebutton.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One colour for each picture, in the order of mPath: normal, hovered and selected, then the same
// three for a muted button.
const QColor colours[6] = { QColor("#ff0000"), QColor("#00ff00"), QColor("#0000ff"),
    QColor("#ffff00"), QColor("#ff00ff"), QColor("#00ffff") };

} // namespace

class TestMuteButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void pictureByState_data();
    void pictureByState();
    void disabledIsNeverHovered();
    void missingPictureShowsWindowRectangle();
    void sizeFollowsScaledPicture();
    void setMutedNotifies();
    void delayedClick();
    void doubleClickReportsNoClick();
    void rightClick();
    void lineColours_data();
    void lineColours();
    void lineBoxGeometry();
    void lineButtonDrawsFormText();

private:
    // The folder is deleted together with the test object, so the pictures outlast every single
    // test.
    QTemporaryDir mDir;
    QString mPath[6];
};

void TestMuteButton::initTestCase()
{
    // initTestCase runs once before the first test, and its failure stops the rest, so the paths
    // can be relied on below.
    QVERIFY(mDir.isValid());
    const char *stems[6]
        = { "L_Normal", "L_Focus", "L_Sel", "L_Normal_Mute", "L_Focus_Mute", "L_Sel_Mute" };
    for (int i = 0; i < 6; ++i)
        mPath[i] = writeSolidPicture(mDir.path(), stems[i], QSize(40, 30), colours[i]);
}

void TestMuteButton::init()
{
    resetTestState();
}

void TestMuteButton::pictureByState_data()
{
    QTest::addColumn<bool>("muted");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<int>("picture");
    QTest::newRow("normal") << false << false << false << 0;
    QTest::newRow("hovered") << false << false << true << 1;
    QTest::newRow("selected") << false << true << false << 2;
    // Selected wins over hovered, and muted adds 3 to the index: muted and selected under the
    // mouse is 3 + 2 = 5.
    QTest::newRow("selected hovered") << false << true << true << 2;
    QTest::newRow("muted") << true << false << false << 3;
    QTest::newRow("muted hovered") << true << false << true << 4;
    QTest::newRow("muted selected") << true << true << false << 5;
    QTest::newRow("muted selected hovered") << true << true << true << 5;
}

void TestMuteButton::pictureByState()
{
    QFETCH(bool, muted);
    QFETCH(bool, selected);
    QFETCH(bool, hovered);
    QFETCH(int, picture);
    MuteButton b;
    b.SetIcons(mPath[0], mPath[1], mPath[2], mPath[3], mPath[4], mPath[5]);
    b.SetMuted(muted, false);
    b.SetSelected(selected);
    if (hovered)
        sendEnter(&b);
    // The pictures are 40 by 30, so (20, 15) is the middle, away from the edges.
    const QImage image = b.grab().toImage();
    QVERIFY2(nearColour(image.pixelColor(20, 15), colours[picture]),
        qPrintable(image.pixelColor(20, 15).name()));
}

void TestMuteButton::disabledIsNeverHovered()
{
    QWidget panel;
    // A black ground makes the dimming measurable: red at half opacity over black is 127, 0, 0.
    panel.setAutoFillBackground(true);
    panel.setPalette(QPalette(Qt::black));
    panel.resize(80, 60);
    auto *b = new MuteButton(&panel);
    b->SetIcons(mPath[0], mPath[1], mPath[2], mPath[3], mPath[4], mPath[5]);
    b->setEnabled(false);
    sendEnter(b);
    // The panel is grabbed, not the button, so that the button is blended with the black behind
    // it. Red shows that the normal picture was used; the hovered one would be green.
    const QColor shown = panel.grab(b->geometry()).toImage().pixelColor(20, 15);
    QVERIFY2(nearColour(shown, QColor(127, 0, 0)), qPrintable(shown.name()));
}

void TestMuteButton::missingPictureShowsWindowRectangle()
{
    MuteButton b;
    b.resize(30, 20);
    // Without the transparent sheet the window colour shows.
    b.setStyleSheet(QString());
    // Polishing applies the style first, so the palette read next is the one the button paints
    // with.
    b.ensurePolished();
    const QColor window = b.palette().window().color();
    QCOMPARE(b.grab().toImage().pixelColor(15, 10), window);
}

void TestMuteButton::sizeFollowsScaledPicture()
{
    // The scale has to be set before SetIcons, which sizes the button: 40 by 30 at 1.5 is 60 by
    // 45.
    uiScale = 1.5f;
    MuteButton b;
    b.SetIcons(mPath[0], mPath[1], mPath[2], mPath[3], mPath[4], mPath[5]);
    QCOMPARE(b.size(), QSize(60, 45));
    QCOMPARE(b.maximumSize(), QSize(60, 45));
    // (59, 44) is the last pixel, so the scaled picture must fill the whole button.
    QCOMPARE(b.grab().toImage().pixelColor(59, 44), colours[0]);
}

void TestMuteButton::setMutedNotifies()
{
    MuteButton b;
    QSignalSpy entered(&b, &MuteButton::mouseEntered);
    b.SetMuted(true, true);
    b.SetMuted(true, true);
    b.SetMuted(false, false);
    // Three calls leave two signals.
    QCOMPARE(entered.count(), 2);
    QVERIFY(!b.IsMuted());
}

void TestMuteButton::delayedClick()
{
    MuteButton b;
    b.mClickDelayMs = 40;
    b.resize(40, 30);
    QSignalSpy clicked(&b, &MuteButton::mouseClicked);
    QSignalSpy pushed(&b, &QPushButton::clicked);
    QElapsedTimer since;
    since.start();
    QTest::mouseClick(&b, Qt::LeftButton);
    QVERIFY(clicked.isEmpty());
    QVERIFY(clicked.wait(slowMachineLimitMs));
    // The limit is a little under the 40 ms delay, to allow for a timer that fires slightly early.
    QVERIFY(since.elapsed() >= 35);
    // Three more delays pass, so a second report of the same click would be counted.
    QTest::qWait(120);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(pushed.isEmpty());
}

void TestMuteButton::doubleClickReportsNoClick()
{
    MuteButton b;
    b.mClickDelayMs = 100;
    b.resize(40, 30);
    QSignalSpy clicked(&b, &MuteButton::mouseClicked);
    QSignalSpy doubled(&b, &MuteButton::doubleClicked);
    // The first click starts the delay, and the double click has to stop it before the 100 ms are
    // over.
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::mouseDClick(&b, Qt::LeftButton);
    QCOMPARE(doubled.count(), 1);
    QTest::qWait(300);
    QVERIFY(clicked.isEmpty());
}

void TestMuteButton::rightClick()
{
    MuteButton b;
    b.mClickDelayMs = 20;
    b.resize(40, 30);
    QSignalSpy clicked(&b, &MuteButton::mouseClicked);
    QSignalSpy right(&b, &MuteButton::rightButtonClicked);
    QTest::mouseClick(&b, Qt::RightButton, {}, QPoint(7, 8));
    QCOMPARE(right.count(), 1);
    QCOMPARE(right.first().at(0).toPoint(), b.mapToGlobal(QPoint(7, 8)));
    // Five delays pass, enough to show that a right click starts no delayed left click.
    QTest::qWait(100);
    QVERIFY(clicked.isEmpty());
}

void TestMuteButton::lineColours_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<int>("colour");
    QTest::newRow("normal") << false << false << 0;
    QTest::newRow("hovered") << false << true << 1;
    QTest::newRow("selected") << true << false << 2;
    // Selected and hovered has an index of its own, 3, although the button draws it in the
    // selected colour.
    QTest::newRow("selected hovered") << true << true << 3;
}

// A selected button under the mouse draws in the selected colour.
void TestMuteButton::lineColours()
{
    QFETCH(bool, selected);
    QFETCH(bool, hovered);
    QFETCH(int, colour);
    QCOMPARE(lineColour(selected, hovered), colour);
    LineButton b;
    b.resize(60, 20);
    b.mBoxStyle = true;
    b.SetTextColors(colours[0], colours[1], colours[2]);
    b.SetSelected(selected);
    if (hovered)
        sendEnter(&b);
    const QColor expected = colour == 3 ? colours[2] : colours[colour];
    // x = 0 at half the height is on the left line of the box.
    QCOMPARE(b.grab().toImage().pixelColor(0, 10), expected);
}

void TestMuteButton::lineBoxGeometry()
{
    // A QRect made from two corners includes both, so this one is 34 by 14 pixels.
    QCOMPARE(lineBoxRect(QSize(35, 16), 0), QRect(QPoint(0, 0), QPoint(33, 13)));
    // The dot is centred in the height: (20 - 12) / 2 = 4.
    QCOMPARE(lineDotRect(20, 1.5), QRectF(0, 4, 12, 12));
    LineButton b;
    b.resize(35, 16);
    b.mBoxStyle = true;
    b.SetTextColors(colours[0], colours[1], colours[2]);
    const QImage image = b.grab().toImage();
    // A stroked rectangle covers its size plus the pen's pixel.
    QCOMPARE(image.pixelColor(34, 14), colours[0]);
    // (33, 13) and (20, 1) lie just inside the line, which shows that it is one pixel wide and the
    // box is not filled.
    QCOMPARE(image.pixelColor(33, 13), QColor("#171d24"));
    QCOMPARE(image.pixelColor(20, 1), QColor("#171d24"));
}

void TestMuteButton::lineButtonDrawsFormText()
{
    LineButton plain, labelled;
    // Both buttons are set up alike and differ just in their text, so green found in one alone
    // must come from the text.
    for (LineButton *b : { &plain, &labelled }) {
        b->resize(80, 24);
        b->SetFontPixelSize(20);
        b->SetTextColors(colours[1], colours[1], colours[1]);
        b->SetTextIndent(14);
    }
    labelled.setText(QStringLiteral("WW"));
    // Looks for the exact text colour from the text indent of 14 to the right edge; blended pixels
    // at the rim of a letter do not count.
    auto greenRight = [](const QImage &image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 14; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == colours[1])
                    return true;
            }
        }
        return false;
    };
    QVERIFY(!greenRight(plain.grab().toImage()));
    QVERIFY(greenRight(labelled.grab().toImage()));
}

TONALYX_TEST_MAIN(TestMuteButton)
#include "tst_mutebutton.moc"
