#pragma once
// The selected node of the EQ graph: the node disc with its label and a ring
// that grows from the node to the widget's edge and fades out, every 60 ms.

#include <QColor>
#include <QTimer>
#include <QWidget>

class Circlewidget : public QWidget
{
    Q_OBJECT
public:
    explicit Circlewidget(QWidget *parent = nullptr);

    void SetAnimating(bool on);
    void SetLabel(const QString &text);
    void SetEditMode(int mode) { mEditMode = mode; }
    void SetRingColour(const QColor &colour) { mRingColour = colour; }
    void SetChannel(int channel) { mChannel = channel; }
    // Zero size at the origin: how the graph hides the ring.
    void Hide() { setGeometry(0, 0, 0, 0); }

    bool isAnimating() const { return mTimer.isActive(); }
    int radius() const { return mRadius; }
    int opacityStep() const { return mOpacityStep; }

public slots:
    void nextAnimationFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool isAllPassBand() const;

    int mRadius;
    int mOpacityStep;
    QString mLabel;
    int mBandNumber = 0; // 1..31, 0 for the crossover nodes
    int mChannel = 0;
    int mEditMode;
    QColor mRingColour;
    QTimer mTimer;
};
