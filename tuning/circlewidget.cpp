/*
 * Animates a ring around a node disc: each timer tick moves radius and opacity one step, and
 * paintEvent draws from them. The widget's width sets how far the ring grows. SetLabel picks the
 * cursor from the edit mode, channel and band type of that moment, so set mode and channel before
 * it.
 */
#include "tuning/circlewidget.h"

#include "device/globaldata.h"
#include "tuning/model/eqfilter.h"

#include <QPainter>

namespace {

constexpr int frameIntervalMs = 60;
constexpr int restartRadius = 5;
constexpr int fullOpacityStep = 7; // opacity is step x 0.1
// After a restart the ring fades at once unless the widget is this wide.
constexpr int restartFadeLimit = 11;
constexpr double opacityPerStep = 0.1;
constexpr int nodeDiscDesignSize = 16;
const QColor initialRingColour(QStringLiteral("#22e5d2"));
const QColor labelColour(QStringLiteral("#031a17"));
const QColor allPassColour(QStringLiteral("#37f123"));

} // namespace

Circlewidget::Circlewidget(QWidget *parent)
    : QWidget(parent)
    , mRadius(int(restartRadius * uiScale))
    , mOpacityStep(fullOpacityStep)
    , mEditMode(GraphicMode)
    , mRingColour(initialRingColour)
{
    mTimer.setInterval(frameIntervalMs);
    connect(&mTimer, &QTimer::timeout, this, &Circlewidget::nextAnimationFrame);
    Hide();
}

void Circlewidget::SetAnimating(bool on)
{
    // start() on a running timer would begin its interval again, so frequent calls could hold back
    // the next frame.
    if (!on)
        mTimer.stop();
    else if (!mTimer.isActive())
        mTimer.start();
}

void Circlewidget::SetLabel(const QString &text)
{
    mLabel = text;
    // toInt gives 0 for text that is no number, which marks a crossover node.
    mBandNumber = text.toInt();
    if (mBandNumber == 0 || isAllPassBand())
        setCursor(Qt::SizeHorCursor);
    else
        setCursor(mEditMode == GraphicMode ? Qt::SizeVerCursor : Qt::SizeAllCursor);
}

bool Circlewidget::isAllPassBand() const
{
    return mBandNumber > 0 && mBandNumber <= EQFilter::bandCount
        && currentImage.outputs[mChannel].bands[mBandNumber - 1].type == BandAllPass;
}

void Circlewidget::nextAnimationFrame()
{
    const int half = width() / 2;
    if (mRadius < half) {
        // The fade fills the last seven steps. At width 40 (half 20) the opacity step stays 7 up
        // to radius 12, then drops by one per frame and reaches 0 as the radius reaches 20.
        mOpacityStep = mRadius + fullOpacityStep < half ? fullOpacityStep : mOpacityStep - 1;
        ++mRadius;
    } else {
        mRadius = restartRadius;
        mOpacityStep = restartFadeLimit < half ? fullOpacityStep : mOpacityStep - 1;
    }
    update();
    // Hide() leaves the timer running; the next frame stops it here.
    if (geometry() == QRect(0, 0, 0, 0))
        mTimer.stop();
}

void Circlewidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.translate(width() / 2, height() / 2);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = isAllPassBand() ? allPassColour : mRingColour;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.setOpacity(mOpacityStep * opacityPerStep);
    p.drawEllipse(QPoint(0, 0), mRadius, mRadius);
    p.setOpacity(1);
    p.setPen(colour);
    const int disc = int(nodeDiscDesignSize * uiScale);
    const int half = int(nodeDiscDesignSize / 2 * uiScale);
    const QRect node(-half, -half, disc, disc);
    p.drawEllipse(node);
    if (!mLabel.isEmpty()) {
        p.setPen(labelColour);
        p.drawText(node, Qt::AlignCenter, mLabel);
    }
}
