/*
 * Paints a pie whose angle follows either a value or, in busy mode, a repeating timer. Both modes
 * share mSweep: nextAnimationFrame advances it while busy, and otherwise paintEvent recomputes it
 * from the value, so angle() reports what was last drawn. The setters store their state and
 * request a repaint.
 */
#include "widgets/qcustomprogressbar.h"

#include "device/globaldata.h"
#include "widgets/buttonrules.h"
#include "widgets/theme.h"

#include <QFontMetrics>
#include <QPainter>

QCustomProgressbar::QCustomProgressbar(QWidget *parent)
    : QWidget(parent)
    , mAnimationTimer(new QTimer(this))
    , mBack(scaledPixmap(themeRoot + QStringLiteral("Processbar/progress_back")))
    , mFront(scaledPixmap(themeRoot + QStringLiteral("Processbar/progress_front")))
{
    connect(mAnimationTimer, &QTimer::timeout, this, &QCustomProgressbar::nextAnimationFrame);
}

void QCustomProgressbar::SetPercent(int value)
{
    mValue = value;
    // Only the exact maximum starts the pause before emptying. Passing this as the receiver
    // cancels the call if the widget is gone by then.
    if (value == mMaximum)
        QTimer::singleShot(mResetMs, this, &QCustomProgressbar::ResetPersent);
    update();
}

void QCustomProgressbar::ResetPersent()
{
    mValue = 0;
    update();
}

void QCustomProgressbar::StartAnimation()
{
    mBusy = true;
    // The interval is read here, so a changed mFrameMs takes effect at the next StartAnimation.
    mAnimationTimer->start(mFrameMs);
    update();
}

void QCustomProgressbar::StopAnimation()
{
    mBusy = false;
    mAnimationTimer->stop();
    update();
}

void QCustomProgressbar::SetText(const QString &text)
{
    mCaption = text;
    update();
}

void QCustomProgressbar::nextAnimationFrame()
{
    mSweep = nextSweep(mSweep);
    update();
}

void QCustomProgressbar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height());
    const QRect square(0, 0, side, side);
    const int inset = int(20 * uiScale);
    const QRect textRect(inset, inset, side - 2 * inset, side - 2 * inset);
    p.setPen(Qt::NoPen);
    p.drawPixmap(square, mBack);
    // The front picture is laid over the square as the pie's brush; it is
    // scaled again only when the square changes, not for every busy frame.
    if (mFrontBrush.size() != square.size())
        mFrontBrush = mFront.scaled(square.size());
    p.setBrush(QBrush(mFrontBrush));
    if (mBusy) {
        // Qt counts pie angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Start and span are equal here, so a sweep of 60 covers 60 to 120 degrees.
        p.drawPie(square, mSweep.angle * 16, mSweep.angle * 16);
    } else {
        mSweep.angle = progressAngle(mValue, mMaximum);
        // Start plus span is always 90 degrees, which pins one edge at twelve o'clock: an angle of
        // 90 covers 0 to 90.
        p.drawPie(square, (90 - mSweep.angle) * 16, mSweep.angle * 16);
    }
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setFamilies({ QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("sans-serif") });
    // Text from SetText shows only in busy mode.
    const QString caption = mBusy ? mCaption : tr("数据处理中");
    const int limit = nearest(110 * uiScale);
    font.setPointSize(
        captionFontSize(uiLanguage == LanguageEnglish ? 10 : 11, limit, [&](int size) {
            // Measures a copy, so the real font stays untouched while sizes are tried; Qt accepts
            // only point sizes above zero.
            QFont f(font);
            f.setPointSize(qMax(1, size));
            return QFontMetrics(f).horizontalAdvance(caption);
        }));
    p.setFont(font);
    p.setPen(QColor("#DDDDDD"));
    p.drawText(textRect, Qt::AlignCenter, caption);
}
