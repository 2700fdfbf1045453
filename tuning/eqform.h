#pragma once
// The output tuning page, page 1 of the main window. The page is blank until
// its channel selectors, band controls and graph are built; of its
// operations only the choice of the current channel does anything yet, the
// others are the refreshes the main window calls and have nothing to show.

#include <QWidget>

class EQForm : public QWidget
{
    Q_OBJECT
public:
    explicit EQForm(QWidget *parent = nullptr);
    ~EQForm() override;

    void SetCurrentChannel(int ch);
    void UpdateData(bool keepLock) { Q_UNUSED(keepLock) }
    void UpdateCascade() { }
    void UpdateGeometry() { }
    void RedrawCurve() { }
    void ResetChannelLinks() { }
    void retranslateUi() { }
};
