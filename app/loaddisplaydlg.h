#pragma once
// The loading overlay: a child of the main window that darkens it and shows
// the progress of a bulk transfer in its centre. It hides itself when the
// progress reaches its maximum, or when no progress value has come for a
// while.

#include <QDialog>
#include <QRect>
#include <QTimer>

class QCustomProgressbar;

class LoadDisplayDlg : public QDialog
{
    Q_OBJECT
public:
    explicit LoadDisplayDlg(QWidget *parent);

    void retranslateUi();
    void placeOver(const QRect &rect);

    int maximum() const { return maxRange; }
    QCustomProgressbar *progress() const { return progressWidget; }

    int watchdogMs = 3000;
    int closeDelayMs = 200;

public slots:
    void setMaxRange(int maxPos);
    void setPersent(int mPos);
    void HideWidget();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onWatchdogTimeout();

    QCustomProgressbar *progressWidget;
    QRect overlayRect;
    int maxRange = 0;
    QTimer *watchdogTimer;
};
