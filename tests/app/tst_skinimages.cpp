// Every skin image that the shell and its pages ask for exists, at the size
// its form gives it.

#include "app/skin.h"
#include "testmain.h"
#include "widgets/theme.h"

#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QRegularExpression>
#include <QtTest>

// The names come from two places: a table kept by hand for the images the code asks for, and the
// style sheet itself, which is searched for its references. The animation is checked apart, as its
// frames matter too.
class TestSkinImages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void namedByCode_data();
    void namedByCode();
    void namedByStyleSheet();
    void cascadeAnimation();
};

void TestSkinImages::initTestCase()
{
    // Qt Test runs initTestCase() once, ahead of the other tests, so all of them read the images
    // with style 0 set.
    setSkinStyle(0);
}

// Builds one row per image. An image that the code starts to use needs a row here, as nothing
// collects these names by itself. A path may stand more than once: Public/nav_bar is listed with
// any size and again with 4 x 16, and as each row runs by itself, the stricter one still holds.
void TestSkinImages::namedByCode_data()
{
    QTest::addColumn<QString>("path"); // without suffix, as the code names it
    QTest::addColumn<QSize>("size"); // empty: any size
    // A default QSize is -1 x -1, for which isValid() is false, so namedByCode() leaves out the
    // size check for these rows.
    const QSize any;
    const struct
    {
        // Relative to themeRoot, which is put in front when the row is made.
        const char *path;
        QSize size;
    } rows[] = {
        { "Public/logo", any },
        { "Public/Start_Pic", any },
        { "Public/led_on", QSize(16, 16) },
        { "Public/led_off", QSize(16, 16) },
        { "Public/Main/Main_max_Normal", QSize(20, 20) },
        { "Public/Main/Main_max_Focus", QSize(20, 20) },
        { "Public/Main/Main_max_Sel_Normal", QSize(20, 20) },
        { "Public/Main/Main_max_Sel_Focus", QSize(20, 20) },
        { "Public/USB_Link_Normal", QSize(36, 36) },
        { "Public/USB_Link_Sel", QSize(36, 36) },
        { "MsgBox/Info_ico", any },
        { "MsgBox/Error_ico", any },
        { "MsgBox/Warn_ico", any },
        { "MsgBox/Upgrade_fail", any },
        { "MsgBox/Upgrade_success", any },
        { "MsgBox/CloseUSB", any },
        { "Menu_ico/Lang_ico", any },
        { "Menu_ico/open_ico", QSize(16, 16) },
        { "Menu_ico/savesignal_ico", QSize(16, 16) },
        { "MCUPreset/Normal_nav", QSize(136, 88) },
        { "MCUPreset/Focus_nav", QSize(136, 88) },
        { "MCUPreset/Normal_nav2", QSize(136, 62) },
        { "MCUPreset/Focus_nav2", QSize(136, 62) },
        { "Public/nav_bar", any },
        { "Processbar/progress_back", any },
        { "Processbar/progress_front", any },
        { "Public/EQ/ByPass_Normal", QSize(96, 24) },
        { "Public/EQ/ByPass_Focus", QSize(96, 24) },
        { "Public/EQ/ByPass_Sel", QSize(96, 24) },
        { "Public/EQ/ByPass_Sel_Focus", QSize(96, 24) },
        { "Public/EQ/ResetByPass_Normal", QSize(96, 24) },
        { "Public/EQ/ResetByPass_Focus", QSize(96, 24) },
        { "Public/EQ/EQByPass_Normal", QSize(16, 16) },
        { "Public/EQ/EQByPass_Focus", QSize(16, 16) },
        { "Public/EQ/EQByPass_Sel", QSize(16, 16) },
        { "Public/EQ/HLPFreq_Open", QSize(13, 13) },
        { "Public/EQ/HLPFreq_Close", QSize(13, 13) },
        { "Public/Dbstep_normal", QSize(74, 22) },
        { "Public/Dbstep_focus", QSize(74, 22) },
        { "Output/MUTENormal", QSize(24, 24) },
        { "Output/MUTEFocus", QSize(24, 24) },
        { "Output/MUTESel", QSize(24, 24) },
        { "Output/SLGAINBack2", QSize(112, 22) },
        { "Output/SLGAINBack", QSize(112, 22) },
        { "Output/HLP_Normal", QSize(174, 22) },
        { "Output/HLP_Focus", QSize(174, 22) },
        { "Output/Out_Gain_Thumb", any },
        { "Delay_Uint/Delay_SL_Normal", QSize(236, 18) },
        { "Delay_Uint/Delay_SL_Focus", QSize(236, 18) },
        { "Delay_Uint/A_Normal", QSize(20, 18) },
        { "Delay_Uint/A_Focus", QSize(20, 18) },
        { "Delay_Uint/A_Sel", QSize(20, 18) },
        { "Delay_Uint/mute_normal", QSize(35, 18) },
        { "Delay_Uint/mute_focus", QSize(35, 18) },
        { "Delay_Uint/mute_sel", QSize(35, 18) },
        { "Public/che", QSize(550, 640) },
        { "Menu_ico/about_ico", any },
        { "Menu_ico/DSP_Protect", any },
        { "Menu_ico/reset_ico", any },
        { "Face/About_BG", QSize(368, 240) },
        { "Processbar/progress_back", any },
        { "Processbar/progress_front", any },
        { "Processbar/radius_back", any },
        { "Processbar/radius_front", any },
        { "Sound/DelayAllUint", QSize(85, 86) },
        { "Public/bridge_ico", any },
        { "Public/bridgeO_ico", any },
        { "Public/EQ/HLPFreq_Open", QSize(13, 13) },
        { "Public/EQ/HLPFreq_Close", QSize(13, 13) },
        { "Menu_ico/signalgen_ico", any },
        { "Menu_ico/Advanced_ico", any },
        { "Menu_ico/amp_ico", any },
        { "Menu_ico/zone", any },
        { "Menu_ico/resetmac", any },
        { "Menu_ico/DelayOFF", any },
        { "Delay_Uint/DelayOFF_SL_Normal", QSize(120, 16) },
        { "Delay_Uint/DelayOFF_SL_Focus", QSize(120, 16) },
        { "Delay_Uint/OFF_Thumb", any },
        { "MCUPreset/3D", any },
        { "MCUPreset/qzrt", any },
        { "MCUPreset/midstrong", any },
        { "Output/MainVol_Back", QSize(180, 16) },
        { "Output/MainVol_Back2", QSize(180, 16) },
        { "Output/Out_Gain_Thumb", any },
        { "Output/MUTENormal", QSize(24, 24) },
        { "Output/MUTEFocus", QSize(24, 24) },
        { "Output/MUTESel", QSize(24, 24) },
        { "Public/nav_bar", QSize(4, 16) },
        { "AudioMix/Spdif_Normal", QSize(48, 48) },
        { "AudioMix/Coa_Normal", QSize(48, 48) },
        { "AudioMix/BLE_Normal", QSize(48, 48) },
        { "AudioMix/HiLevel_Normal", QSize(48, 48) },
        { "AudioMix/AUX_Normal", QSize(48, 48) },
        { "AudioMix/USB-DAC_Normal", QSize(48, 48) },
        { "AudioMix/Off_Normal", QSize(48, 48) },
        { "AudioMix/slider_normal", QSize(220, 24) },
        { "AudioMix/slider_focus", QSize(220, 24) },
        { "AudioMix/m_Thumb", any },
        { "SourceIco/Spdif_Normal", QSize(48, 48) },
        { "SourceIco/Spdif_Focus", QSize(48, 48) },
        { "SourceIco/Coa_Normal", QSize(48, 48) },
        { "SourceIco/Coa_Focus", QSize(48, 48) },
        { "SourceIco/BLE_Normal", QSize(48, 48) },
        { "SourceIco/BLE_Focus", QSize(48, 48) },
        { "SourceIco/HiLevel_Normal", QSize(48, 48) },
        { "SourceIco/HiLevel_Focus", QSize(48, 48) },
        { "SourceIco/AUX_Normal", QSize(48, 48) },
        { "SourceIco/AUX_Focus", QSize(48, 48) },
        { "SourceIco/USB-DAC_Normal", QSize(48, 48) },
        { "SourceIco/USB-DAC_Focus", QSize(48, 48) },
        { "SourceIco/Off_Normal", QSize(48, 48) },
        { "SourceIco/Off_Focus", QSize(48, 48) },
        { "SourceIco/slider_normal", QSize(200, 24) },
        { "SourceIco/slider_focus", QSize(200, 24) },
        { "SourceIco/slider_thumb", any },
        { "MixInput/Channel_Normal", QSize(39, 6) },
        { "MixInput/Channel_ACT", QSize(39, 6) },
        { "MixInput/Thumb", any },
        { "MixInput/Btn_Redu", QSize(11, 11) },
        { "MixInput/Btn_Add", QSize(11, 11) },
        { "MixInput/hilevel_ico", QSize(20, 20) },
        { "MixInput/aux_ico", QSize(20, 20) },
        { "MixInput/opt_ico", QSize(20, 20) },
        { "MixInput/coa_ico", QSize(20, 20) },
        { "MixInput/ble_ico", QSize(20, 20) },
        { "MixInput/usb_audio", QSize(20, 20) },
    };
    // The short path names the row in the test's output, while the column holds the full one.
    for (const auto &r : rows)
        QTest::newRow(r.path) << themeRoot + QLatin1String(r.path) << r.size;
    // The car picture's speaker buttons: every picture set in its six states.
    const char *const speakerSets[] = { "Sound/Left/L_Hight", "Sound/Left/L_Gen",
        "Sound/Right/R_Hight", "Sound/Right/R_Gen", "Sound/Center/C_Hight", "Sound/Center/C_Gen",
        "Sound/Pass/L_Pass", "Sound/Pass/R_Pass", "Sound/Pass/Pass", "Sound/Center/RC_Gen",
        "Sound/Center/R_Hight", "Sound/Backup/Backup" };
    for (const char *set : speakerSets) {
        // Twelve sets in six states make 72 rows. Sound/Left/L_Hight with _Sel_Mute, for example,
        // asks for Sound/Left/L_Hight_Sel_Mute. All of them must have the same size, 31 x 23.
        for (const char *state :
            { "_Normal", "_Focus", "_Sel", "_Normal_Mute", "_Focus_Mute", "_Sel_Mute" }) {
            const QString path = QLatin1String(set) + QLatin1String(state);
            QTest::newRow(qPrintable(path)) << themeRoot + path << QSize(31, 23);
        }
    }
}

void TestSkinImages::namedByCode()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    // Given a name without a suffix, QImageReader tries the suffixes of the image formats it
    // supports, so the table need not say which format a picture has.
    QImageReader reader(path);
    QVERIFY2(reader.canRead(), qPrintable(path));
    // canRead() has already passed here, so a difference means a picture of the wrong size and not
    // a missing one.
    if (size.isValid())
        QCOMPARE(reader.size(), size);
}

// Takes the file names out of the sheet's own text, so a reference added there is covered without
// a change to this test.
void TestSkinImages::namedByStyleSheet()
{
    QFile sheet(themeRoot + "MainStyle.qss");
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(sheet.readAll());
    // Captures what stands between the parentheses, up to the first closing one. The name must
    // stand there without quotes: they would become part of the captured text, and no such file
    // would be found.
    static const QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
    // Gathered over the whole sheet, so that one failing run lists all the absent files and not
    // just the first.
    QStringList missing;
    int named = 0;
    // The count rises in the loop header, so it takes in each reference, found or missing.
    for (auto it = url.globalMatch(text); it.hasNext(); ++named) {
        // Used just as written: a relative name would be looked up from the working directory and
        // not from the sheet's folder.
        const QString file = it.next().captured(1);
        if (!QFile::exists(file))
            missing << file;
    }
    // Without this a sheet that is empty, or in which the pattern matches nothing, would pass with
    // an empty list of missing files.
    QVERIFY(named > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
}

// Opens the animation twice: QMovie tells whether it is valid and how many frames it has,
// QImageReader gives the pixels of a single frame.
void TestSkinImages::cascadeAnimation()
{
    QMovie movie(themeRoot + "Face/bridging.gif");
    QVERIFY(movie.isValid());
    QCOMPARE(movie.frameCount(), 12);
    QImageReader reader(themeRoot + "Face/bridging.gif");
    QImage frame;
    // Each read() decodes the next frame, so the fourth one, index 3, is left in frame after the
    // loop.
    for (int i = 0; i < 4; ++i)
        frame = reader.read();
    // Comes before the pixel checks because a failed read leaves a null image; the test then ends
    // here and pixelColor() is not asked for points outside the picture.
    QCOMPARE(frame.size(), QSize(20, 20));
    // Drawn in the accent colour on a transparent ground.
    QCOMPARE(frame.pixelColor(0, 0).alpha(), 0);
    bool accent = false;
    // Looks through all 400 pixels for one that has exactly this opaque colour. A blended edge
    // pixel does not count, so at least one must be drawn at full strength.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            accent = accent || frame.pixelColor(x, y) == QColor(51, 153, 255);
    QVERIFY(accent);
}

TONALYX_TEST_MAIN(TestSkinImages)
#include "tst_skinimages.moc"
