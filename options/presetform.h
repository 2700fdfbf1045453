#pragma once
// The sound-effect bar of the home page: three independent switches of the
// device's built-in effects, written into both units' system blocks.

#include <QWidget>

namespace Ui {
class PresetForm;
}

class PresetForm : public QWidget
{
    Q_OBJECT
public:
    explicit PresetForm(QWidget *parent = nullptr);
    ~PresetForm() override;

    void retranslateUi();
    // The switches show the first unit's bytes.
    void UpdateData();
    // Narrower side margins in the multi-zone layout.
    void UpdateLayout();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_QBtn_3daround_clicked();
    void on_QBtn_qzrt_clicked();
    void on_QBtn_midfocus_clicked();

private:
    Ui::PresetForm *ui;
};
