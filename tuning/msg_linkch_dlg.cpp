#include "tuning/msg_linkch_dlg.h"

#include "device/globaldata.h"
#include "ui_msg_linkch_dlg.h"

#include <QMouseEvent>

namespace {

// Height of the band at the top by which the dialog is dragged.
constexpr int dragBandHeight = 30;

} // namespace

Msg_LinkCH_Dlg::Msg_LinkCH_Dlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Msg_LinkCH_Dlg)
{
    ui->setupUi(this);
    ui->label_LinkName1->setEnabled(false);
    setWindowFlags(
        Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *w : children) {
        w->setFixedSize(int(w->width() * uiScale), int(w->height() * uiScale));
        w->move(int(w->x() * uiScale), int(w->y() * uiScale));
    }
    resize(int(width() * uiScale), int(height() * uiScale));
}

Msg_LinkCH_Dlg::~Msg_LinkCH_Dlg()
{
    delete ui;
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

void Msg_LinkCH_Dlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() < dragBandHeight * uiScale) {
        mDragging = true;
        mDragOffset = event->globalPos() - pos();
        event->accept();
    }
}

void Msg_LinkCH_Dlg::mouseMoveEvent(QMouseEvent *event)
{
    if (mDragging && event->buttons() != Qt::NoButton) {
        move(event->globalPos() - mDragOffset);
        event->accept();
    }
}

void Msg_LinkCH_Dlg::mouseReleaseEvent(QMouseEvent *)
{
    mDragging = false;
}
