#pragma once
// The mix-source panel of the home page's single-zone layout. The panel is
// blank until its source buttons are built; its refreshes have nothing to
// show yet.

#include <QDialog>

class AudioMix : public QDialog
{
    Q_OBJECT
public:
    explicit AudioMix(QWidget *parent = nullptr);

    void retranslateUi() { }
    void UpdateData() { }
    void UpdateSourceStyle() { }
};
