/*
 * Checks the start-up helpers one by one: the UI scale rule, style sheet scaling, language choice,
 * splash look, skin loading, OpenGL integration choice and the timed splash hold. The pure
 * functions run through data tables, where a _data slot fills rows and its partner fetches them.
 * The rest work on real widgets and on shared globals such as uiScale, themeRoot and the
 * application style sheet. Tests that change uiScale set it back to 1 at their end, since later
 * slots read the same globals.
 */
#include "app/skin.h"
#include "app/splashhold.h"
#include "app/startup.h"
#include "device/globaldata.h"
#include "slowmachine.h"
#include "testmain.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// The rightmost column of rows top to bottom that holds a light pixel.
int lightRightEnd(const QImage &image, int top, int bottom)
{
    // Starting at -1 makes the first row scan from column 0 and gives -1 when no pixel is light.
    // Later rows start right of the best column so far, so end can only grow.
    int end = -1;
    // The row range is half open and clamped to the image, so a caller may pass rows beyond its
    // edges.
    for (int y = qMax(top, 0); y < qMin(bottom, image.height()); ++y) {
        for (int x = end + 1; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 200)
                end = x;
        }
    }
    return end;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order declared here and uses a slot ending in _data only to
    // feed the test of the same name. The order matters for skinFolders, which expects that no
    // skin has been applied yet.
    void scaleRule_data();
    void scaleRule();
    void styleSheetPixels_data();
    void styleSheetPixels();
    void startupLanguage_data();
    void startupLanguage();
    void splashStyle_data();
    void splashStyle();
    void splashCaptionMargin_data();
    void splashCaptionMargin();
    void skinFolders();
    void skinChangeShowsNewPictures();
    void glIntegration_data();
    void glIntegration();
    void splashHoldBuildsOnTheLoop();
    void splashHoldWithoutSplash();
};

void TestStartup::scaleRule_data()
{
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("expected");
    // The ratio is dpi / 96. From 1.25 up, 0.15 is taken off, except that 1.25 itself gives 1.2.
    QTest::newRow("96 dpi") << qreal(96) << 1920 << 1040 << 1.0f;
    QTest::newRow("120 dpi") << qreal(120) << 1920 << 1040 << 1.2f;
    QTest::newRow("144 dpi") << qreal(144) << 1920 << 1040 << 1.35f;
    // The screen caps the scale at the smaller of width / 1280 and height / 730. Here 144 dpi
    // would give 1.35, but 728 / 730 is about 0.997 and wins.
    QTest::newRow("144 dpi on 1366x728") << qreal(144) << 1366 << 728 << float(728.0 / 730.0);
    QTest::newRow("192 dpi on 2560x1400") << qreal(192) << 2560 << 1400 << 1.85f;
    QTest::newRow("192 dpi on 1920x1040") << qreal(192) << 1920 << 1040 << float(1040.0 / 730.0);
    // X11 reports slightly uneven values. 119.954 / 96 is about 1.2495, just under the step, yet
    // must count as 1.25 and give 1.2.
    QTest::newRow("X11 119.954 dpi") << qreal(119.954) << 1920 << 1040 << 1.2f;
    QTest::newRow("X11 143.741 dpi") << qreal(143.741) << 1920 << 1040 << 1.35f;
    // 119 / 96 is about 1.24, too far from 1.25 to be snapped to it, so the scale stays 1.
    QTest::newRow("just below 1.25") << qreal(119) << 1920 << 1040 << 1.0f;
    QTest::newRow("just above 1.25") << qreal(121) << 1920 << 1040 << float(121.0 / 96.0 - 0.15);
    // Small screens shrink the interface even at 96 dpi: 1024 / 1280 is 0.8, less than 600 / 730,
    // which is about 0.82.
    QTest::newRow("96 dpi on 1024x600") << qreal(96) << 1024 << 600 << 0.8f;
    QTest::newRow("96 dpi on 800x480") << qreal(96) << 800 << 480 << 0.625f;
    QTest::newRow("96 dpi on 1280x730 fits") << qreal(96) << 1280 << 730 << 1.0f;
    QTest::newRow("120 dpi only too high") << qreal(120) << 1920 << 800 << float(800.0 / 730.0);
}

void TestStartup::scaleRule()
{
    QFETCH(qreal, dpi);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, expected);
    // The expected values are rounded floats, so they are compared within 1e-4. That is still
    // tight enough to tell a snapped 1.35 from the 1.3473 that 143.741 dpi would give unsnapped.
    QVERIFY2(qAbs(computeUiScale(dpi, width, height) - expected) < 1e-4f,
        qPrintable(QString::number(double(computeUiScale(dpi, width, height)))));
}

void TestStartup::styleSheetPixels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unscaled") << "a{font-size:13px;}" << 1.0f << "a{font-size:13px;}";
    QTest::newRow("25px at 1.2") << "w:25px;" << 1.2f << "w:30px;";
    // 6 * 1.2 is 7.2, which rounds to 7.
    QTest::newRow("6px rounds down") << "w:6px;" << 1.2f << "w:7px;";
    QTest::newRow("0px stays") << "margin:0px;" << 1.2f << "margin:0px;";
    QTest::newRow("both numbers of a value") << "padding:6px 25px;" << 1.2f << "padding:7px 30px;";
    QTest::newRow("half away from zero") << "b:1px solid;" << 1.5f << "b:2px solid;";
    QTest::newRow("11px at 1.5") << "f:11px;" << 1.5f << "f:17px;";
    // A scale just below one must not thin hairlines: 1 * 0.997 rounds back to 1, not down to 0.
    QTest::newRow("below one") << "f:12px;g:13px;b:1px;" << float(728.0 / 730.0)
                               << "f:12px;g:13px;b:1px;";
    QTest::newRow("shrinking") << "h:730px;" << 0.625f << "h:456px;";
    // The results have more digits than the input, so the text after them shifts: 9 * 1.85 = 16.65
    // gives 17, and 99 * 1.85 = 183.15 gives 183.
    QTest::newRow("growing digits") << "a:9px;b:99px;" << 1.85f << "a:17px;b:183px;";
    QTest::newRow("adjacent") << "1px2px" << 2.0f << "2px4px";
    QTest::newRow("at the end") << "x 5px" << 2.0f << "x 10px";
    QTest::newRow("no px unit") << "opacity:60%; w:12pt" << 1.5f << "opacity:60%; w:12pt";
    QTest::newRow("non-ASCII around") << "font-family:\"宋体\";font-size:12px;" << 1.35f
                                      << "font-family:\"宋体\";font-size:16px;";
}

void TestStartup::styleSheetPixels()
{
    QFETCH(QString, text);
    QFETCH(float, scale);
    QFETCH(QString, expected);
    QCOMPARE(scaleStyleSheetPixels(text, scale), expected);
}

void TestStartup::startupLanguage_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("locale");
    QTest::addColumn<int>("expected");
    QTest::newRow("absent, Japanese system")
        << QVariant() << int(QLocale::Japanese) << int(LanguageJapanese);
    QTest::newRow("absent, Chinese system")
        << QVariant() << int(QLocale::Chinese) << int(LanguageChinese);
    QTest::newRow("absent, German system")
        << QVariant() << int(QLocale::German) << int(LanguageEnglish);
    // A stored value counts only if it names one of the known languages. Otherwise the system
    // locale decides, with English for locales other than Japanese and Chinese.
    QTest::newRow("zero means not chosen")
        << QVariant(0) << int(QLocale::Chinese) << int(LanguageChinese);
    QTest::newRow("stored Chinese wins")
        << QVariant(int(LanguageChinese)) << int(QLocale::Japanese) << int(LanguageChinese);
    QTest::newRow("stored English")
        << QVariant(int(LanguageEnglish)) << int(QLocale::Chinese) << int(LanguageEnglish);
    QTest::newRow("stored Japanese")
        << QVariant(int(LanguageJapanese)) << int(QLocale::English) << int(LanguageJapanese);
    QTest::newRow("stored 4 counts as absent")
        << QVariant(4) << int(QLocale::Japanese) << int(LanguageJapanese);
    QTest::newRow("stored -1 counts as absent")
        << QVariant(-1) << int(QLocale::Chinese) << int(LanguageChinese);
    // INI settings come back as strings, so "1" has to be read as a number. The Chinese locale
    // shows that the stored choice was used and not the fallback.
    QTest::newRow("stored text from the INI file")
        << QVariant("1") << int(QLocale::Chinese) << int(LanguageEnglish);
    QTest::newRow("stored garbage")
        << QVariant("zh") << int(QLocale::English) << int(LanguageEnglish);
}

void TestStartup::startupLanguage()
{
    QFETCH(QVariant, stored);
    QFETCH(int, locale);
    QFETCH(int, expected);
    // The leading :: is needed because the slot of the same name hides the global function inside
    // this class.
    QCOMPARE(::startupLanguage(stored, QLocale::Language(locale)), expected);
}

void TestStartup::splashStyle_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<QString>("fontSize");
    QTest::addColumn<int>("offset");
    QTest::newRow("1.25") << 1.25f << "font-size:22px;" << 215;
    QTest::newRow("1.5") << 1.5f << "font-size:26px;" << 215;
    // 1.35 gets the same look as 1.0: the larger fonts belong to the scales 1.25 and 1.5 and not
    // to everything above 1.
    QTest::newRow("1.35") << 1.35f << "font-size:17px;" << 214;
    QTest::newRow("1.0") << 1.0f << "font-size:17px;" << 214;
}

void TestStartup::splashStyle()
{
    QFETCH(float, scale);
    QFETCH(QString, fontSize);
    QFETCH(int, offset);
    const SplashLabelStyle look = splashLabelStyle(scale);
    QVERIFY(QString::fromLatin1(look.style).endsWith(fontSize));
    QCOMPARE(look.bottomOffset, offset);
    QCOMPARE(splashCaption(), QStringLiteral("Tonalyx V1.05"));
}

void TestStartup::splashCaptionMargin_data()
{
    QTest::addColumn<float>("scale");
    QTest::newRow("1.0") << 1.0f;
    QTest::newRow("1.35") << 1.35f;
}

void TestStartup::splashCaptionMargin()
{
    // The caption ends where the picture's wordmark ends, off the right edge.
    QFETCH(float, scale);
    ::uiScale = scale;
    // The picture folder is swapped only around the call that makes the splash, and restored
    // before the first check, because a failing QVERIFY leaves the function at once.
    const QString publicDir = themePublicDir;
    themePublicDir = QStringLiteral(":/Theme/Default/Public/");
    std::unique_ptr<QSplashScreen> splash(showSplashScreen());
    themePublicDir = publicDir;
    const QLabel *caption = splash->findChild<QLabel *>();
    QVERIFY(caption);
    // Grabbing the splash renders its child label too, so caption and wordmark can be measured in
    // one image, in the coordinates that caption->geometry() uses.
    const QImage shown = splash->grab().toImage();
    const QRect at = caption->geometry();
    const int captionEnd = lightRightEnd(shown, at.top(), at.bottom());
    // The wordmark's rows of the 630 x 400 picture.
    const int wordmarkEnd = lightRightEnd(shown, int(100 * scale), int(150 * scale));
    // Without this check, two searches that both found nothing would return -1 and compare as
    // equal.
    QVERIFY(wordmarkEnd > 0);
    // The tolerance grows with the picture: 4 pixels at scale 1.0 and int(5.4) = 5 at 1.35.
    QVERIFY2(qAbs(captionEnd - wordmarkEnd) <= int(4 * scale),
        qPrintable(QStringLiteral("caption ends at %1, wordmark at %2, picture %3 wide")
                       .arg(captionEnd)
                       .arg(wordmarkEnd)
                       .arg(shown.width())));
    ::uiScale = 1.0f;
}

void TestStartup::skinFolders()
{
    themeRoot = QStringLiteral(":/Theme/");
    // An unknown style number must leave both the folders and the style sheet as they were.
    setSkinStyle(7);
    QCOMPARE(themeRoot, QStringLiteral(":/Theme/"));
    QVERIFY(qApp->styleSheet().isEmpty());

    ::uiScale = 1.5f;
    // The scale has to be set before this call, because the pixel sizes are scaled when the sheet
    // is applied.
    setSkinStyle(0);
    QCOMPARE(themeRoot, QStringLiteral(":/Theme/Default/"));
    QCOMPARE(themePublicDir, QStringLiteral(":/Theme/Default/Public/"));
    QCOMPARE(themeOutputDir, QStringLiteral(":/Theme/Default/Output/"));
    // The main window's border rule, scaled and read as UTF-8.
    const QString sheet = qApp->styleSheet();
    // At 1.5 a 2px border can only come from 1px, as 1.5 rounds up to 2.
    QVERIFY(sheet.contains(QStringLiteral("border: 2px solid #4b5864;")));
    // The font name would not match if the sheet's bytes were read in a one-byte encoding.
    QVERIFY(sheet.contains(QString::fromUtf8("\"宋体\"")));
    ::uiScale = 1.0f;
}

void TestStartup::skinChangeShowsNewPictures()
{
    QTemporaryDir dir;
    QImage picture(30, 10, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("Skin.png"));
    QVERIFY(picture.save(path));
    // Loading the red picture first gives any pixmap cache an entry for this path. The file is
    // then overwritten under the same name, so a stale entry would still show red after the skin
    // change.
    QCOMPARE(scaledPixmap(path).toImage().pixelColor(0, 0), QColor(Qt::red));
    picture.fill(Qt::blue);
    QVERIFY(picture.save(path));
    setSkinStyle(0);
    QCOMPARE(scaledPixmap(path).toImage().pixelColor(0, 0), QColor(Qt::blue));
}

void TestStartup::glIntegration_data()
{
    // Whether the user set a value is kept apart from the value itself, since unset gives "none"
    // while set but empty must stay empty.
    QTest::addColumn<bool>("userSet");
    QTest::addColumn<QByteArray>("userValue");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("not set") << false << QByteArray() << QByteArray("none");
    QTest::newRow("GLX asked for") << true << QByteArray("xcb_glx") << QByteArray("xcb_glx");
    QTest::newRow("EGL asked for") << true << QByteArray("xcb_egl") << QByteArray("xcb_egl");
    // Set but empty: Qt's own choice, as the user asked.
    QTest::newRow("set empty") << true << QByteArray("") << QByteArray("");
}

void TestStartup::glIntegration()
{
    QFETCH(bool, userSet);
    QFETCH(QByteArray, userValue);
    QFETCH(QByteArray, expected);
    QCOMPARE(startupGlIntegration(userSet, userValue), expected);
}

// The splash screen stays for its time while the event loop runs: the window
// is built and laid out meanwhile, hidden, and shown with the splash gone once
// the time is over.
void TestStartup::splashHoldBuildsOnTheLoop()
{
    constexpr int holdMs = 600;
    QPixmap picture(60, 40);
    picture.fill(Qt::darkBlue);
    // The QPointer turns null when the splash is deleted, which lets the end of the test see that
    // it is gone without touching a dead object.
    QPointer<QSplashScreen> splash = new QSplashScreen(picture);
    splash->show();
    // Declared before the hold, so it is destroyed after it. The builder hands out a plain pointer
    // while ownership stays here.
    std::unique_ptr<QWidget> window;
    int ticksWhileHeld = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] {
        // Counts timer ticks while the window is missing or hidden, as proof that the event loop
        // was not blocked during the hold.
        if (!window || !window->isVisible())
            ++ticksWhileHeld;
    });
    ticker.start(50);
    // Started before the hold is made, so the measured time cannot come out shorter than the
    // hold's own.
    QElapsedTimer clock;
    clock.start();
    QLabel *content = nullptr;
    // What a child of a window not laid out yet holds.
    const QRect hiddenChildGeometry(0, 0, 100, 30);
    SplashHold hold(splash, holdMs, [&window, &content] {
        window.reset(new QWidget);
        content = new QLabel(QStringLiteral("content"), window.get());
        (new QVBoxLayout(window.get()))->addWidget(content);
        return window.get();
    });
    // The spy is connected before the event loop runs, so it cannot miss the signal.
    QSignalSpy shown(&hold, &SplashHold::windowShown);
    QVERIFY(!window); // not built before the loop runs

    QTRY_VERIFY_WITH_TIMEOUT(window != nullptr, slowMachineLimitMs);
    // The hidden state is checked only if at least 100 ms of the hold remain. On a slow machine
    // building may take so long that the window is about to be shown or already is.
    if (clock.elapsed() < holdMs - 100) {
        QVERIFY(!window->isVisible());
        QVERIFY(splash && splash->isVisible());
        QCOMPARE(shown.count(), 0);
        // It is laid out already: showing it leaves little but painting.
        QVERIFY(content->geometry() != hiddenChildGeometry);
    }
    QVERIFY(shown.wait(slowMachineLimitMs));
    QVERIFY(clock.elapsed() >= holdMs);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).value<QWidget *>(), window.get());
    QVERIFY(window->isVisible());
    // A free loop would give about 600 / 50 = 12 ticks; asking for only 2 leaves room for a slow
    // machine.
    QVERIFY(ticksWhileHeld >= 2);
    // The splash may be deleted a little after the window is shown, so this polls instead of
    // checking once.
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), slowMachineLimitMs);
}

void TestStartup::splashHoldWithoutSplash()
{
    std::unique_ptr<QWidget> window;
    // With no splash and no hold time the window is still built and shown from the event loop,
    // which is why a spy made after the constructor catches the signal.
    SplashHold hold(nullptr, 0, [&window] {
        window.reset(new QWidget);
        return window.get();
    });
    QSignalSpy shown(&hold, &SplashHold::windowShown);
    QVERIFY(shown.wait(slowMachineLimitMs));
    QVERIFY(window && window->isVisible());
    // Lets the loop run on for a moment, so that a second windowShown would be counted.
    QTest::qWait(50);
    QCOMPARE(shown.count(), 1);
}

TONALYX_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
