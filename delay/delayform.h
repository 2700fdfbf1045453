#pragma once
// The time-alignment page, page 2 of the main window. The page is blank until
// its strips and car picture are built; its refresh operations are the ones
// the main window calls and have nothing to show yet.

#include <QWidget>

class DelayForm : public QWidget
{
    Q_OBJECT
public:
    explicit DelayForm(QWidget *parent = nullptr);
    ~DelayForm() override;

    void UpdateData() { }
    void UpdateCascade() { }
    void UpdateBridge(int ch) { Q_UNUSED(ch) }
    void retranslateUi() { }
};
