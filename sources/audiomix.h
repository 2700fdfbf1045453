#pragma once
// The mix-source panel of the home page's single-zone layout: the mix source
// row with its off button, greyed where the mix source clashes with the main
// source.

#include "sources/sourcebuttonrow.h"

#include <QDialog>

namespace Ui {
class AudioMix;
}

class AudioMix : public QDialog
{
    Q_OBJECT
public:
    explicit AudioMix(QWidget *parent = nullptr);
    ~AudioMix() override;

    void retranslateUi();
    void UpdateData();
    void UpdateSourceStyle();

public slots:
    void On_Source_Clicked();

signals:
    // Status replies must leave the sources alone for ms.
    void editHoldRequested(int ms);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitControls();

    Ui::AudioMix *ui;
    SourceButtonRow mSourceRow;
};
