// The preset name dialog: the 13-byte limit while typing, the accepted name
// in savePresetName, the two refusals, the prefilled slot name and the keys.

#include "app/qmsgbox.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "emulatedlink.h"
#include "presets/model/presetslots.h"
#include "presets/savedlg.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cstring>

namespace {

// Works on the real name dialog through its named child widgets and checks the two places where an
// accepted name ends up: mName as text and the global savePresetName as GBK bytes. setSlot() takes
// slot numbers from 1, prefills the edit from userPresets at the number less one, and has to run
// before the test types. Length is counted in GBK bytes, two for a Chinese character and one for
// an ASCII one, so 13 bytes hold six Chinese characters and one letter.
QLineEdit *editOf(SaveDlg &d)
{
    return d.findChild<QLineEdit *>(QStringLiteral("QEdit_Name"));
}

} // namespace

class TestSaveDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepareShellTest(); }
    void init()
    {
        resetTestState();
        // The fill shows whether the dialog wrote the name: a refused or cancelled one must leave
        // 0x55 in the first byte. The last two bytes are zero, so the field is terminated even
        // then.
        std::memset(savePresetName, 0x55, sizeof savePresetName);
        savePresetName[14] = savePresetName[15] = 0;
    }

    void typingStopsAt13Bytes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("14th ASCII character") << "ABCDEFGHIJKLMN"
                                              << "ABCDEFGHIJKLM";
        // Six characters take 12 bytes and the seventh would need bytes 13 and 14, so it is
        // dropped whole and not split.
        QTest::newRow("7th Chinese character")
            << QString::fromUtf8("舞台演唱会标准") << QString::fromUtf8("舞台演唱会标");
        // After 12 bytes one is left: "A" fills it and "B" is refused.
        QTest::newRow("6 Chinese and one ASCII")
            << QString::fromUtf8("舞台演唱会标AB") << QString::fromUtf8("舞台演唱会标A");
    }
    void typingStopsAt13Bytes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        SaveDlg d;
        d.setSlot(1);
        d.show();
        // One character at a time, as typed (Chinese has no key code).
        for (const QChar c : typed)
            editOf(d)->insert(QString(c));
        // A character over the limit is ignored while those before it stay.
        QCOMPARE(editOf(d)->text(), kept);
    }

    // A character that GBK cannot hold would be stored as "?": it is not
    // taken, like a character past the 13th byte.
    void typingKeepsOnlyStorableCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The refused character is taken out of the middle and the "e" after it is kept, so the
        // text is filtered and not cut at the first bad character.
        QTest::newRow("sharp s") << QString::fromUtf8("Straße") << "Strae";
        QTest::newRow("emoji") << QString::fromUtf8("Bass🎵") << "Bass";
        QTest::newRow("half-width katakana") << QString::fromUtf8("ｱA") << "A";
        // A typed question mark looks the same as the replacement for an unknown character, so the
        // filter has to tell the two apart.
        QTest::newRow("question mark kept") << "Rock?"
                                            << "Rock?";
        QTest::newRow("pinyin and euro kept")
            << QString::fromUtf8("Café€") << QString::fromUtf8("Café€");
    }
    void typingKeepsOnlyStorableCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        SaveDlg d;
        d.setSlot(1);
        d.show();
        // Sets the whole text in one change, unlike typing, so the filter must also handle several
        // characters at once.
        editOf(d)->setText(typed);
        QCOMPARE(editOf(d)->text(), kept);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("QB_next")), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.mName, kept);
        // What the slot stores reads back as the accepted name.
        QCOMPARE(bytesToString(savePresetName, effectNameBytes), kept);
    }

    void acceptedName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("gbk");
        QTest::newRow("13 ASCII") << "ABCDEFGHIJKLM"
                                  << "ABCDEFGHIJKLM" << QByteArray("ABCDEFGHIJKLM");
        QTest::newRow("6 Chinese and one ASCII")
            << QString::fromUtf8("舞台演唱会标A") << QString::fromUtf8("舞台演唱会标A")
            << toGbk(QString::fromUtf8("舞台演唱会标A"));
        // Trimming happens on acceptance: mName and the stored bytes both lack the outer spaces,
        // and "Big Bass" leaves 8 bytes.
        QTest::newRow("outer spaces removed, inner kept") << "  Big Bass "
                                                          << "Big Bass" << QByteArray("Big Bass");
    }
    void acceptedName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QByteArray, gbk);
        SaveDlg d;
        d.setSlot(2);
        d.show();
        editOf(d)->setText(typed);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("QB_next")), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.mName, name);
        // The name's bytes, then zeros up to the sixteenth byte.
        QCOMPARE(QByteArray(savePresetName, gbk.size()), gbk);
        // For a 13-byte name this covers bytes 13 to 15. Byte 13 held the 0x55 fill, so it is zero
        // only if the dialog cleared the rest of the field.
        for (int i = gbk.size(); i < 16; ++i)
            QCOMPARE(int(savePresetName[i]), 0);
    }

    void refusedNamesKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("only spaces") << ""
                                     << "   "
                                     << "名称不能为空";
        // Seven Chinese characters are 14 bytes: they fit the 16-byte slot field but are over the
        // dialog's limit of 13. The null text tells the test to leave the prefilled name as it is.
        QTest::newRow("long stored name left unedited")
            << QString::fromUtf8("舞台演唱会标准") << QString() << "字符长度错误";
    }
    void refusedNamesKeepTheDialogOpen()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Slot 4 is index 3, the entry that setSlot(4) prefills from.
        writeGbkField(userPresets[3].header.effectName, 16, stored);
        SaveDlg d;
        d.setSlot(4);
        d.show();
        // A null string and an empty one differ here: null means that nothing is typed. The
        // prefill is not shortened, as its cut counts characters and 7 is below 13, so the byte
        // limit is first met on confirming.
        if (!typed.isNull())
            editOf(d)->setText(typed);
        else
            QCOMPARE(editOf(d)->text(), stored); // prefilled whole: 7 characters
        // Has to exist before the slot is called, since the message comes up inside that call.
        MessageCatcher catcher;
        d.on_QB_next_clicked();
        QCOMPARE(catcher.texts, QStringList { message });
        QVERIFY(d.isVisible());
        QCOMPARE(int(savePresetName[0]), 0x55); // not written
    }

    void prefillAndTitle()
    {
        uiLanguage = LanguageEnglish;
        // The slot stores the Chinese built-in name, while the edit must offer the English one for
        // the same index.
        writeGbkField(userPresets[4].header.effectName, 16, effectNamesCn[4]);
        SaveDlg d;
        d.setSlot(5);
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("QLabel_Name"))->text(),
            QString::fromUtf8("序号5："));
        // A built-in name in the UI language, cut to 13 characters.
        QCOMPARE(editOf(d)->text(), effectNamesEn[4].left(13));
        uiLanguage = LanguageChinese;

        // A stored name of blanks counts as no name, so the edit starts empty and the user has no
        // spaces to delete.
        std::memset(userPresets[0].header.effectName, ' ', 15);
        SaveDlg unnamed;
        unnamed.setSlot(1);
        QCOMPARE(editOf(unnamed)->text(), QString());
    }

    void returnAndEnterConfirm_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // The keypad key has its own key code and modifier, so handling Return alone would not
        // cover it.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void returnAndEnterConfirm()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        SaveDlg d;
        d.setSlot(1);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d, slowMachineLimitMs));
        editOf(d)->setText("Night");
        // The key goes to the dialog and not to the edit; it must confirm as the button does.
        QTest::keyClick(&d, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.mName, QStringLiteral("Night"));
    }

    void scaledOnce()
    {
        // The scale applies only while the dialog is constructed and is put back at once, so the
        // sizes below come from the constructor. Scaling a second time would make the height about
        // 401 instead of 297.
        uiScale = 1.35f;
        SaveDlg d;
        uiScale = 1.0f;
        QCOMPARE(d.size(), QSize(442, 297));
        QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("QB_next"))->geometry(),
            QRect(310, 230, 108, 37));
    }

    // Frameless as every other dialog: no hint that asks a window manager
    // for a title bar above its own.
    void framelessWithoutTitleHints()
    {
        SaveDlg d;
        const Qt::WindowFlags flags = d.windowFlags();
        QVERIFY(flags & Qt::FramelessWindowHint);
        // Both hints are masked out of the flags together, so either one being set fails the
        // comparison.
        QCOMPARE(flags & (Qt::WindowTitleHint | Qt::WindowCloseButtonHint), Qt::WindowFlags());
    }

    void cancelLeavesTheNameAlone()
    {
        SaveDlg d;
        d.setSlot(1);
        d.show();
        editOf(d)->setText("Gone");
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("QB_skip")), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(int(savePresetName[0]), 0x55);
    }
};

TONALYX_TEST_MAIN(TestSaveDlg)
#include "tst_savedlg.moc"
