#pragma once
// The main-source panel of the home page's single-zone layout: the main
// source row and the main-source attenuation.

#include "sources/attenuationcontrol.h"
#include "sources/sourcebuttonrow.h"

#include <QDialog>

namespace Ui {
class AudioSetDlg;
}

class AudioSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit AudioSetDlg(QWidget *parent = nullptr);
    ~AudioSetDlg() override;

    void retranslateUi();
    void UpdateData();
    // Shows the source of code as chosen; writes nothing.
    void SelectSource(int code);

public slots:
    void On_Source_Clicked();

signals:
    // Status replies must leave the sources alone for ms.
    void editHoldRequested(int ms);
    // The user chose the main source.
    void mainSourceChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitControls();

    Ui::AudioSetDlg *ui;
    SourceButtonRow mSourceRow;
    AttenuationControl mAttenuation;
};
