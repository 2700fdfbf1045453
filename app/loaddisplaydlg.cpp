/*
 * Shows transfer progress in a translucent child dialog. Each setPersent call shows the dialog if
 * needed, hands the value to the progress widget and restarts the single-shot watchdog. The value
 * equal to maxRange clears realtimeUpdateLock and schedules HideWidget; a watchdog timeout hides
 * the dialog too. setMaxRange belongs before the first value, and placeOver supplies the rectangle
 * that paintEvent darkens.
 */
#include "app/loaddisplaydlg.h"

#include "device/globaldata.h"
#include "widgets/qcustomprogressbar.h"

#include <QPainter>

LoadDisplayDlg::LoadDisplayDlg(QWidget *parent)
    : QDialog(parent)
    , progressWidget(new QCustomProgressbar(this))
    , watchdogTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("LoadDisplayDlg"));
    resize(1280, 720);
    progressWidget->setObjectName(QStringLiteral("QLoading_widget"));
    progressWidget->setGeometry(510, 180, 260, 260);
    retranslateUi();
    // Lets the pages below show through the black that paintEvent draws at 0.6 opacity.
    setAttribute(Qt::WA_TranslucentBackground);
    // Without a window type the overlay is a child widget drawn over the
    // main window's pages, not a window of its own.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinMaxButtonsHint);
    watchdogTimer->setSingleShot(true);
    connect(watchdogTimer, &QTimer::timeout, this, &LoadDisplayDlg::onWatchdogTimeout);
}

void LoadDisplayDlg::retranslateUi()
{
    setWindowTitle(tr("数据加载中"));
}

void LoadDisplayDlg::setMaxRange(int maxPos)
{
    maxRange = maxPos;
    progressWidget->SetMaximum(maxPos);
}

void LoadDisplayDlg::placeOver(const QRect &rect)
{
    overlayRect = rect;
    setGeometry(rect);
    const int side = int(200 * uiScale);
    progressWidget->resize(side, side);
    progressWidget->move((width() + 1) / 2 - (side + 1) / 2, (height() + 1) / 2 - (side + 1) / 2);
}

void LoadDisplayDlg::setPersent(int mPos)
{
    if (isHidden())
        show();
    progressWidget->SetPercent(mPos);
    watchdogTimer->start(watchdogMs);
    // maxRange starts at 0, so a first value of 0 sent before setMaxRange would already count as
    // the end.
    if (mPos == maxRange) {
        realtimeUpdateLock = 0;
        QTimer::singleShot(closeDelayMs, this, &LoadDisplayDlg::HideWidget);
        // The final value has just restarted the watchdog too, so it is stopped here.
        watchdogTimer->stop();
    }
}

void LoadDisplayDlg::HideWidget()
{
    progressWidget->StopAnimation();
    hide();
}

void LoadDisplayDlg::onWatchdogTimeout()
{
    hide();
}

void LoadDisplayDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::transparent);
    painter.setBrush(QColor("#000000"));
    painter.setOpacity(0.6);
    painter.drawRect(0, 0, overlayRect.width(), overlayRect.height());
}
