// Every visible text of the preset name dialog and the preset panel fits its
// widget in each language at every scale.

#include "device/globaldata.h"
#include "emulatedlink.h"
#include "presets/mcupreset_load_save_dlg.h"
#include "presets/savedlg.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "textfit.h"

#include <QtTest>

// Shows the name dialog and the preset panel once for each language and scale row and collects the
// texts that textsThatDoNotFit() reports. Language and scale are set before the widgets are built,
// and each widget is exposed before it is measured, so its layout is final.
class TestPresetTextFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepareShellTest(); }
    // Runs after a failed row too, so the next one starts from Chinese at scale 1.
    void cleanup() { showInLanguageAtScale(LanguageChinese, 1.0f); }

    void dialogs_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<float>("scale");
        addLanguageScaleRows();
    }
    void dialogs()
    {
        QFETCH(int, language);
        QFETCH(float, scale);
        resetTestState();
        showInLanguageAtScale(language, scale);

        SaveDlg dialog;
        dialog.setSlot(6);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, slowMachineLimitMs));
        QStringList failures = textsThatDoNotFit(&dialog);

        MCUPreset_Load_Save_Dlg panel;
        panel.resize(int(1149 * scale), int(229 * scale));
        panel.retranslateUi();
        panel.UpdateButtonLayout();
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel, slowMachineLimitMs));
        failures << textsThatDoNotFit(&panel);
        // Failures of both widgets are reported together, one per line.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }
};

TONALYX_TEST_MAIN(TestPresetTextFit)
#include "tst_presettextfit.moc"
