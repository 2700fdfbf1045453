#pragma once
// The EQ response graph of the EQ page: the edited channel's response filled
// in its colour, the curves of the other channels switched on, the grid and
// labels, the band and crossover nodes, and the mouse drags that edit them.
// While the data is locked it shows only the flat 0 dB line.

#include "tuning/model/eqfilter.h"

#include <QLabel>
#include <QPainterPath>
#include <QPixmap>

class Circlewidget;

// The path through a cardinal spline's points, straight from point to point.
QPainterPath smoothCurvePath(
    const QVector<QPointF> &points, bool closed, double tension, int steps);

class CCFStatic : public QLabel
{
    Q_OBJECT
public:
    static constexpr int gridLineCount = 28;

    explicit CCFStatic(QWidget *parent = nullptr);

    // kind: the data type of the record drawn; the graph draws output records
    // (OutputDataType) only.
    void InitGeometry(const QRect &rect, int kind, int channel);
    void SetSelectedBand(int row);
    void UpdateCurve(int row);
    void SetEqMode(int mode, bool reset);
    void ResetEq();
    void SetBypass(bool enabled);
    void SetBypassFlag(bool on);

    int selectedRow() const { return mSelectedRow; }
    int hoverRow() const { return mHoverRow; }
    QRect plotRect() const { return mPlot; }
    const EQFilter &channelModel() const { return mModel; }
    Circlewidget *ringWidget() const { return mRing; }
    const QPainterPath &currentPath() const { return mCurrentPath; }
    // Where a row's tooltip is drawn: its box sized for the text in the
    // graph's font.
    QRectF toolTipBox(int row) const;

signals:
    void eqChanged(int row, bool updateMap);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class HitPart
    {
        None,
        Node,
        LeftHandle,
        RightHandle
    };
    struct Hit
    {
        int row = -1;
        HitPart part = HitPart::None;
    };
    Hit hitTest(const QPoint &pos) const;
    void drawBackground(QPainter &p);
    void drawCurvesAndNodes(QPainter &p);
    void drawLockedView(QPainter &p);
    void drawNode(QPainter &p, int row);
    QString rowLabel(int row) const;
    QColor channelColour(int ch) const;
    bool isCurveDrawn(int ch) const;

    int mChannel = 0;
    int mWidth = 0;
    int mHeight = 0;
    QRect mPlot;
    float mGridX[gridLineCount] = {};
    int mSelectedRow = -1;
    int mHoverRow = -1;
    QPainterPath mCurrentPath;
    QFont mNodeFont;
    QPixmap mLogo;
    QPixmap mScaledLogo;
    EQFilter mModel;
    EQFilter mOtherModel;
    Circlewidget *mRing;
};
