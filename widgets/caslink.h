#pragma once
// The bridge icon: a fixed centre with an outer ring that turns while
// animated.

#include <QPixmap>
#include <QWidget>

class QTimer;

class CasLink : public QWidget
{
    Q_OBJECT
public:
    explicit CasLink(QWidget *parent = nullptr);

    void SetAnimating(bool on);
    int angle() const { return mAngle; }

    // Interval between two steps of the ring, in ms.
    int mFrameMs = 50;

public slots:
    void nextAnimationFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *mTimer;
    QPixmap mCentre;
    QPixmap mRing;
    int mAngle = 360;
};
