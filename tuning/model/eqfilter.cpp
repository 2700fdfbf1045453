/*
 * Turns one channel's settings into the curve and handles of the EQ graph, and mouse positions
 * back into settings. Loading copies the channel into a snapshot; each filter then fills its own
 * row of powers, and the rows are summed to dB and mapped to pixels. A drag updates the snapshot
 * first, writes it to currentImage and recomputes just the row it changed. Reset and bypass go the
 * other way: they change currentImage and then reload the snapshot. setGeometryAndChannel has to
 * run before any drag, since the pixel conversions rely on the plot size it stores.
 */
#include "tuning/model/eqfilter.h"

#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "tuning/model/eqedits.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double maxDragDb = 12; // the plot spans +12 dB at its top to -12 dB at its bottom
constexpr double plotSpanDb = 2 * maxDragDb;
constexpr int codesPerDb = 10;
constexpr double widestBandOctaves = 3.0;
// Octaves just short of an index still count as it.
constexpr double indexRounding = 0.05;
constexpr int widestBandIndex = bandwidthQTableSize - 1;

// The band drag reads the height as dB without the rounding offset of yToDb.
double unroundedDbAt(int y, int h)
{
    // With h = 240, y = 60 gives 12 - 60 * 24 / 240 = 6 dB. A plot without height reads as 0 dB
    // rather than dividing by zero.
    return h == 0 ? 0 : maxDragDb - y * plotSpanDb / h;
}

} // namespace

EQFilter::EQFilter(QObject *parent)
    : QObject(parent)
    , mCurve(frequencyGridSize)
    , mFill(fillPointCount)
{
}

void EQFilter::loadChannel()
{
    const OutputRecord &record = currentImage.outputs[mChannel];
    for (int b = 0; b < bandCount; ++b) {
        const EqBand &band = record.bands[b];
        mBandFrequency[b] = band.frequency;
        mBandGain[b] = band.gain;
        // The index later selects an entry of the Q table, so a stored value beyond its end is cut
        // to the last entry. Only the snapshot is limited, not the image.
        mBandBandwidth[b] = std::min(int(band.bandwidth), widestBandIndex);
    }
    // The phase control keeps its own frequency in an all-pass band 30; the
    // band's node and curve stay at its normal frequency.
    if (record.bands[phaseBand].type == BandAllPass)
        mBandFrequency[phaseBand] = defaultImage.outputs[mChannel].bands[phaseBand].frequency;
    const Crossover &x = record.crossover;
    mHpfFrequency = x.hpFrequency;
    mHpfSlope = x.hpSlope;
    mHpfFamily = x.hpFamily;
    mLpfFrequency = x.lpFrequency;
    mLpfSlope = x.lpSlope;
    mLpfFamily = x.lpFamily;
}

void EQFilter::computeBand(int b)
{
    computePeakingPower(mBandFrequency[b], mBandGain[b], mBandBandwidth[b], mPower[b]);
}

void EQFilter::computeHighPass()
{
    computeCrossoverPower(
        FilterPass::HighPass, mHpfFrequency, mHpfFamily, mHpfSlope, mPower[highPassRow]);
}

void EQFilter::computeLowPass()
{
    computeCrossoverPower(
        FilterPass::LowPass, mLpfFrequency, mLpfFamily, mLpfSlope, mPower[lowPassRow]);
}

// A single row may be recomputed only after allRows has run once for the channel, because the sum
// takes every other row from the stored powers.
void EQFilter::computeCurve(int row)
{
    if (row == allRows) {
        computeHighPass();
        computeLowPass();
        for (int b = 0; b < bandCount; ++b)
            computeBand(b);
    } else if (row == highPassRow) {
        computeHighPass();
    } else if (row == lowPassRow) {
        computeLowPass();
    } else if (isBandRow(row)) {
        computeBand(row);
    }
    sumPowerRowsToDb(mPower, rowCount, mTotal);
    for (int j = 0; j < frequencyGridSize; ++j) {
        const double y = mPlot.top() + dbToYF(mTotal[j], mPlot.h);
        // A total that has no finite height is drawn on the 0 dB line, so no infinite point gets
        // into the curve.
        mCurve[j] = QPointF(mGridX[j], std::isfinite(y) ? y : mZeroLine);
        // Shifted by one because the first and last fill points are the corners on the zero line.
        mFill[j + 1] = mCurve[j];
    }
}

ResponseRow EQFilter::rowResponse(int row) const
{
    ResponseRow db;
    for (int j = 0; j < frequencyGridSize; ++j)
        db[j] = powerToDb(mPower[row][j]);
    return db;
}

int EQFilter::crossoverFrequency(int row) const
{
    return row == highPassRow ? mHpfFrequency : mLpfFrequency;
}

void EQFilter::setGeometryAndChannel(const QRect &plot, int channel)
{
    mChannel = channel;
    // The graph reloads its second model for every other channel with the
    // same plot: the positions only change with the plot.
    if (plot.width() != mPlot.w || plot.height() != mPlot.h || uiScale != mPlot.s || !mPlaced) {
        // Forces the first placement even if the plot happens to match the initial geometry.
        mPlaced = true;
        mPlot.w = plot.width();
        mPlot.h = plot.height();
        mPlot.s = uiScale;
        mZeroLine = int(mPlot.top() + dbToY(0, mPlot.h));
        for (int j = 0; j < frequencyGridSize; ++j)
            mGridX[j] = float(mPlot.left() + freqToXF(frequencyGrid[j], mPlot.w));
        // These corners close the filled area along the 0 dB line. They stay put until the plot
        // size or scale changes, so computeCurve leaves them alone.
        mFill.first() = QPointF(mPlot.left(), mZeroLine);
        mFill.last() = QPointF(mPlot.left() + mPlot.w / plotSpanFactor, mZeroLine);
    }
    // Runs even when the geometry is unchanged, since the channel or its data may differ.
    reloadAll();
}

void EQFilter::reloadAll()
{
    loadChannel();
    for (int b = 0; b < bandCount; ++b)
        placeBandHandle(b);
    placeCrossoverHandles();
    computeCurve(allRows);
}

void EQFilter::placeBandHandle(int b)
{
    // The node comes first: both side handles are placed relative to it.
    mNodes[b] = bandNodeRect(mPlot, mBandFrequency[b], mBandGain[b]);
    placeBandWidthHandles(b);
}

void EQFilter::placeBandWidthHandles(int b)
{
    mLeftHandles[b]
        = bandLeftHandle(mPlot, mNodes[b], mBandFrequency[b], mBandBandwidth[b], mBandGain[b]);
    mRightHandles[b]
        = bandRightHandle(mPlot, mNodes[b], mBandFrequency[b], mBandBandwidth[b], mBandGain[b]);
}

void EQFilter::placeCrossoverHandles()
{
    // Crossover nodes sit at a fixed height, so only their frequency moves them.
    mNodes[highPassRow] = crossoverNodeRect(mPlot, mHpfFrequency, highPassNodeDb);
    mNodes[lowPassRow] = crossoverNodeRect(mPlot, mLpfFrequency, lowPassNodeDb);
}

QRectF EQFilter::toolTipBox(int row, const QSizeF &text) const
{
    if (row < bandCount)
        return bandToolTipBox(mPlot, mNodes[row], text);
    return crossoverToolTipBox(mPlot, mNodes[row], row == highPassRow);
}

QString EQFilter::handleToolTip(int row) const
{
    if (row == highPassRow || row == lowPassRow) {
        const int slope = row == highPassRow ? mHpfSlope : mLpfSlope;
        if (slope == slopeCodeOff)
            return tr("关闭");
        return QStringLiteral("%1Hz").arg(crossoverFrequency(row));
    }
    if (!isBandRow(row))
        return QString();
    // The flag overrides the stored gain, so the text reads 0.0 dB during a bypass or when a drag
    // is exactly on the middle line.
    const double gain = mZeroGain ? 0.0 : rawGainToDb(mBandGain[row]);
    return QStringLiteral("%1Hz  %2Q  %3dB")
        .arg(mBandFrequency[row])
        .arg(bandwidthQ(mBandBandwidth[row]), 0, 'f', 3)
        .arg(gain, 0, 'f', 1);
}

void EQFilter::handleCenterOffset(int x, int y, int row)
{
    // Remembers where inside the node it was grabbed, so it doesn't jump to the pointer. Grabbed
    // at x = 103 with its centre at 100, the offset is 3, and a pointer at 153 later puts the
    // centre at 150.
    const NodeCorners c = nodeCorners(mNodes[row]);
    mDragDx = x - (c.left + c.right) / 2;
    mDragDy = y - (c.top + c.bottom) / 2;
}

bool EQFilter::isAllPass(int b) const
{
    return currentImage.outputs[mChannel].bands[b].type == BandAllPass;
}

int EQFilter::dragX(int x) const
{
    // Limits the right side only, at the same edge where the fill ends; dragBand adds the lower
    // limit itself.
    return std::min(int(x - mDragDx - mPlot.left()), int(mPlot.w / plotSpanFactor));
}

bool EQFilter::dragBand(int x, int y, int b)
{
    if (dataLocked || !isBandRow(b))
        return false;
    const int px = std::max(dragX(x), 0);
    const int py = std::clamp(int(y - mDragDy - mPlot.top()), 0, mPlot.h);
    const int frequency = mEditMode == GraphicMode ? mBandFrequency[b] : xToFreq(px, mPlot.w);
    const double raw = unroundedDbAt(py, mPlot.h);
    const double d = std::clamp(raw, -maxDragDb, maxDragDb);
    mZeroGain = raw == 0;
    // Without a new frequency, a height that equals the whole-dB part of the stored gain counts as
    // no change, and false tells the caller that nothing was written. The top edge is excepted and
    // always goes through.
    if (frequency == mBandFrequency[b] && d == std::trunc(rawGainToDb(mBandGain[b])) && py > 0) {
        placeBandHandle(b);
        computeCurve(b);
        return false;
    }
    int gain = mBandGain[b];
    // An all-pass band keeps its gain in this step. For band 30 the write below returns it to
    // peaking, so the next step of the same drag does move the gain. Otherwise int() drops the
    // fraction of a code and the integer division rounds down to a multiple of eqGainStep.
    if (!isAllPass(b))
        gain = int(d * codesPerDb + flatGainCode) / eqGainStep * eqGainStep;
    mBandFrequency[b] = frequency;
    mBandGain[b] = gain;
    writeBandFrequencyAndGain(mChannel, b, frequency, gain);
    placeBandHandle(b);
    computeCurve(b);
    return true;
}

bool EQFilter::dragBandwidth(int x, int y, int b)
{
    Q_UNUSED(y)
    if (dataLocked || !isBandRow(b))
        return false;
    const double fx = xToFreq(int(x - mPlot.left()), mPlot.w);
    const double f = mBandFrequency[b];
    double ratio = 0;
    // The ratio covers one side of the band, hence the doubling below: a centre of 1000 with the
    // right handle at 2000 gives 2 * log2(2) = 2 octaves. A handle pulled across the centre gives
    // a negative width, which setBandwidth turns into index 0.
    if (mLeftGrabbed)
        ratio = f / fx;
    else if (mRightGrabbed)
        ratio = fx / f;
    else
        return true;
    setBandwidth(b, 2 * std::log2(ratio));
    return true;
}

void EQFilter::setBandwidth(int b, double octaves)
{
    if (!isBandRow(b))
        return;
    // Widths below octavesAtIndexZero keep this 0, and those above three octaves take the last
    // index, so the result stays within the table.
    int index = 0;
    if (octaves > widestBandOctaves)
        index = widestBandIndex;
    else if (octaves >= octavesAtIndexZero)
        index = int((octaves - octavesAtIndexZero) / octavesPerIndex + indexRounding);
    // In graphic mode the band keeps its width, but the write below still happens: it gives linked
    // channels this band's index and ends an all-pass band 30.
    if (mEditMode != GraphicMode)
        mBandBandwidth[b] = index;
    writeBandwidthIndex(mChannel, b, mBandBandwidth[b]);
    placeBandWidthHandles(b);
    computeCurve(b);
}

bool EQFilter::dragCrossover(int x, int y, int otherFrequency, int row)
{
    Q_UNUSED(y)
    if (dataLocked || (row != highPassRow && row != lowPassRow))
        return false;
    const int f = xToFreq(dragX(x), mPlot.w);
    if (f == crossoverFrequency(row))
        return false;
    if (row == highPassRow) {
        // The high-pass never passes the low-pass.
        if (otherFrequency < f)
            mHpfFrequency = otherFrequency;
        else if (needsHighProtect(mChannel))
            mHpfFrequency = std::max(f, protectedHighPassFrequency);
        else
            mHpfFrequency = f;
    } else {
        // The low-pass stops at the high-pass: dragged to 1500 with the other filter at 2000, it
        // becomes 2000.
        mLpfFrequency = f < otherFrequency ? otherFrequency : f;
    }
    placeCrossoverHandles();
    computeCurve(row);
    // Has to follow the snapshot update, because it reads the new frequency from there. The image
    // still holds the old one, from which the change for linked channels is worked out.
    storeCrossoverFreq(row);
    return true;
}

void EQFilter::storeCrossoverFreq(int row)
{
    const bool high = row == highPassRow;
    writeCrossoverFrequency(
        mChannel, high ? FilterPass::HighPass : FilterPass::LowPass, crossoverFrequency(row));
}

void EQFilter::resetToDefaults()
{
    resetChannelEq(mChannel);
    reloadAll();
}

void EQFilter::setBypass(bool enabled)
{
    // enabled means the EQ is on, the opposite of the bypass argument.
    bypassChannelEq(mChannel, !enabled);
    mZeroGain = !enabled;
    reloadAll();
}

void EQFilter::setEditMode(int mode, bool reset)
{
    mEditMode = mode;
    // Changing the mode alone leaves all data as it is; with reset, linked channels return to
    // their defaults too.
    if (reset)
        resetToDefaults();
}
