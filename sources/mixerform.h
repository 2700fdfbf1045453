#pragma once
// The mixer page, page 3 of the main window. The page is blank until its mix
// matrix and input lamps are built; its refresh operations are the ones the
// main window calls and have nothing to show yet.

#include <QWidget>

class MixerForm : public QWidget
{
    Q_OBJECT
public:
    explicit MixerForm(QWidget *parent = nullptr);
    ~MixerForm() override;

    void UpdateCascadeView() { }
    void UpdateBridgeState(int route) { Q_UNUSED(route) }
    void UpdateSignalLamps() { }
    void retranslateUi() { }

public slots:
    void InitMixData() { }
};
