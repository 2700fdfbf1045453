#pragma once
// Question dialog of left/right linked tuning: in which direction a channel's
// EQ and volume are copied between the left and the right channel of a pair.

#include <QDialog>

class DragBand;

namespace Ui {
class Msg_LinkCH_Dlg;
}

enum CopyDirection
{
    CopyLeftToRight = 0,
    CopyRightToLeft = 1
};

class Msg_LinkCH_Dlg : public QDialog
{
    Q_OBJECT
public:
    explicit Msg_LinkCH_Dlg(QWidget *parent = nullptr);
    ~Msg_LinkCH_Dlg() override;

    int direction() const { return mDirection; }
    bool isDragging() const;

public slots:
    void on_QRB_LeftToRight_clicked();
    void on_QRB_RightToLeft_clicked();
    void on_QB_CloseDlg_clicked();
    void on_QB_skip_clicked();
    void on_QB_next_clicked();

private:
    void choose(int direction);

    Ui::Msg_LinkCH_Dlg *ui;
    DragBand *mDragBand = nullptr;
    int mDirection = CopyLeftToRight;
};
