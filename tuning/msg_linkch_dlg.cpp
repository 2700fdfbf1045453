/*
 * Asks in which direction a linked pair is to be copied and keeps the answer in mDirection. Both
 * radio buttons go through choose, which updates the direction, buttons and labels together. Next
 * accepts the dialog, while close and skip both reject it, so the result code does not tell those
 * two apart.
 */
#include "tuning/msg_linkch_dlg.h"

#include "device/globaldata.h"
#include "ui_msg_linkch_dlg.h"
#include "widgets/dialogkeys.h"
#include "widgets/dialogwindow.h"
#include "widgets/dragband.h"

namespace {
// This dialog's title band is higher than the other dialogs'.
constexpr int linkDialogDragBandHeight = 30;
} // namespace

Msg_LinkCH_Dlg::Msg_LinkCH_Dlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Msg_LinkCH_Dlg)
{
    ui->setupUi(this);
    mDragBand = new DragBand(this, linkDialogDragBandHeight);
    ui->label_LinkName1->setEnabled(false);
    setWindowFlags(dialogWindowFlags);
    // No Return of its own: it opens with no control focused.
    setUpDialogKeys(this,
        { ui->QB_CloseDlg, ui->QRB_LeftToRight, ui->QRB_RightToLeft, ui->QB_skip, ui->QB_next },
        nullptr);
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *w : children) {
        // Child positions are relative to their parents, so nested widgets scale correctly one by
        // one. The sizes are scaled in place; a second pass would multiply them again.
        w->setFixedSize(int(w->width() * uiScale), int(w->height() * uiScale));
        w->move(int(w->x() * uiScale), int(w->y() * uiScale));
    }
    // The dialog is not among its own children and is scaled separately.
    resize(int(width() * uiScale), int(height() * uiScale));
}

Msg_LinkCH_Dlg::~Msg_LinkCH_Dlg()
{
    delete ui;
}

bool Msg_LinkCH_Dlg::isDragging() const
{
    return mDragBand->isDragging();
}

void Msg_LinkCH_Dlg::choose(int direction)
{
    mDirection = direction;
    const bool leftToRight = direction == CopyLeftToRight;
    ui->QRB_LeftToRight->setChecked(leftToRight);
    ui->QRB_RightToLeft->setChecked(!leftToRight);
    // The chosen line is shown by disabling its label.
    ui->label_LinkName1->setEnabled(!leftToRight);
    ui->label_LinkName2->setEnabled(leftToRight);
}

void Msg_LinkCH_Dlg::on_QRB_LeftToRight_clicked()
{
    choose(CopyLeftToRight);
}

void Msg_LinkCH_Dlg::on_QRB_RightToLeft_clicked()
{
    choose(CopyRightToLeft);
}

void Msg_LinkCH_Dlg::on_QB_CloseDlg_clicked()
{
    reject();
}

void Msg_LinkCH_Dlg::on_QB_skip_clicked()
{
    reject();
}

void Msg_LinkCH_Dlg::on_QB_next_clicked()
{
    accept();
}
