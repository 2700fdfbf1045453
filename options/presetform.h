#pragma once
// The sound-effect bar of the home page. The bar is blank until its three
// effect switches are built; it already keeps the margins of the zone
// layouts.

#include <QWidget>

class PresetForm : public QWidget
{
    Q_OBJECT
public:
    explicit PresetForm(QWidget *parent = nullptr);

    void retranslateUi() { }
    void UpdateData() { }
    // Narrower side margins in the multi-zone layout.
    void UpdateLayout();
};
