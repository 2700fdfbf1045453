#pragma once
// The response model of one output channel for the EQ graph: a snapshot of
// its bands and crossover, the response rows and their total, the plotted
// curve, where every node, side handle and tooltip lies, and the drag edits
// that write the channel (and its links) in currentImage.

#include "tuning/model/eqgeometry.h"
#include "tuning/model/eqresponse.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <QVector>

// Edit modes: graphic drags change only gains, parametric drags also
// frequencies and bandwidths.
enum EqEditMode
{
    ParametricMode = 0,
    GraphicMode = 1
};

class EQFilter : public QObject
{
    Q_OBJECT
public:
    static constexpr int bandCount = 31;
    static constexpr int highPassRow = 31;
    static constexpr int lowPassRow = 32;
    static constexpr int rowCount = 33;
    static constexpr int allRows = -1;
    static constexpr int fillPointCount = frequencyGridSize + 2;

    explicit EQFilter(QObject *parent = nullptr);

    // Response model.
    void loadChannel();
    void computeBand(int b);
    void computeHighPass();
    void computeLowPass();
    void computeCurve(int row);
    ResponseRow rowResponse(int row) const; // in dB
    const ResponseRow &total() const { return mTotal; }

    // Geometry and edits.
    void setGeometryAndChannel(const QRect &plot, int channel);
    void reloadAll();
    void placeBandHandle(int b);
    void placeBandWidthHandles(int b);
    void placeCrossoverHandles();
    QString handleToolTip(int row) const;
    void handleCenterOffset(int x, int y, int row);
    bool dragBand(int x, int y, int b);
    bool dragBandwidth(int x, int y, int b);
    bool dragCrossover(int x, int y, int otherFrequency, int row);
    void setBandwidth(int b, double octaves);
    void storeCrossoverFreq(int row);
    void resetToDefaults();
    void setBypass(bool enabled);
    void setEditMode(int mode, bool reset);

    int editMode() const { return mEditMode; }
    int zeroLine() const { return mZeroLine; }
    const QVector<QPointF> &curvePoints() const { return mCurve; }
    const QVector<QPointF> &fillPolygon() const { return mFill; }
    QRectF nodeRect(int row) const { return mNodes[row]; }
    QRect leftHandle(int b) const { return mLeftHandles[b]; }
    QRect rightHandle(int b) const { return mRightHandles[b]; }
    // Where a row's tooltip text is centred; a band's box grows round the
    // node to hold a text of the given size.
    QRectF toolTipBox(int row, const QSizeF &text = QSizeF()) const;
    int bandFrequency(int b) const { return mBandFrequency[b]; }
    int bandGain(int b) const { return mBandGain[b]; }
    int bandBandwidth(int b) const { return mBandBandwidth[b]; }
    int crossoverFrequency(int row) const;

    int dragRow() const { return mDragRow; }
    void setDragRow(int row) { mDragRow = row; }
    bool leftHandleGrabbed() const { return mLeftGrabbed; }
    bool rightHandleGrabbed() const { return mRightGrabbed; }
    void setLeftHandleGrabbed(bool on) { mLeftGrabbed = on; }
    void setRightHandleGrabbed(bool on) { mRightGrabbed = on; }
    bool zeroGainFlag() const { return mZeroGain; }
    void setZeroGainFlag(bool on) { mZeroGain = on; }

private:
    static bool isBandRow(int row) { return row >= 0 && row < bandCount; }
    bool isAllPass(int b) const;
    int dragX(int x) const;

    // Snapshot.
    int mChannel = 0;
    int mBandFrequency[bandCount] = {};
    int mBandBandwidth[bandCount] = {};
    int mBandGain[bandCount] = {};
    int mHpfFrequency = highPassOffFrequency;
    int mHpfSlope = slopeCodeOff;
    int mHpfFamily = 0;
    int mLpfFrequency = lowPassOffFrequency;
    int mLpfSlope = slopeCodeOff;
    int mLpfFamily = 0;

    ResponseRow mPower[rowCount] = {};
    ResponseRow mTotal = {};

    PlotGeometry mPlot;
    bool mPlaced = false;
    int mZeroLine = 0;
    float mGridX[frequencyGridSize] = {};
    QVector<QPointF> mCurve;
    QVector<QPointF> mFill;
    QRectF mNodes[rowCount];
    QRect mLeftHandles[bandCount];
    QRect mRightHandles[bandCount];

    int mDragRow = -1;
    bool mLeftGrabbed = false;
    bool mRightGrabbed = false;
    int mDragDx = 0;
    int mDragDy = 0;
    int mEditMode = GraphicMode;
    bool mZeroGain = false;
};
