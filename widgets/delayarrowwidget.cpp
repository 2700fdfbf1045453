/*
 * Turns one channel's delay into texts and paints them beneath its role name. SetChannel converts
 * the delay code into all three units at once and keeps the texts, while rowValue, rowUnit and
 * paintEvent choose two of them from delayDisplayUnit at the moment of drawing. A changed display
 * unit therefore needs just a repaint, but a changed delay needs SetChannel again.
 */
#include "widgets/delayarrowwidget.h"

#include "device/globaldata.h"
#include "device/roles.h"
#include "widgets/delayrules.h"
#include "widgets/theme.h"

#include <QPainter>

namespace {
// Design sizes and positions of the badge, scaled by uiScale.
constexpr int badgeWidth = 85;
constexpr int badgeHeight = 86;
constexpr int roleBandHeight = 30;
// Text baselines, not tops: drawText with a point places the letters above that y.
constexpr int rowBaselines[2] = { 50, 75 };
constexpr int valueX = 8;
constexpr int unitX = 48;
} // namespace

DelayArrowWidget::DelayArrowWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(int(badgeWidth * uiScale), int(badgeHeight * uiScale));
    retranslateUi();
    // Fills mValues, so a badge shown before its owner picks a channel has texts to draw.
    SetChannel(0);
}

void DelayArrowWidget::retranslateUi()
{
    mUnitNames[DelayMs] = tr("毫秒");
    mUnitNames[DelayCm] = tr("厘米");
    mUnitNames[DelayInch] = tr("英寸");
    update();
}

void DelayArrowWidget::SetChannel(int ch)
{
    mChannel = ch;
    // A channel out of range gives code 0 here, so its rows show the texts of a zero delay.
    const int code = channelDelayCode(ch);
    for (DelayUnit unit : { DelayMs, DelayCm, DelayInch })
        mValues[unit] = delayBadgeValue(code, unit);
    update();
}

QString DelayArrowWidget::rowValue(int row) const
{
    // With centimetres in force, row 0 is milliseconds and any other row is inches.
    const DelayBadgeRows rows = delayBadgeRows(delayDisplayUnit);
    return mValues[row == 0 ? rows.first : rows.second];
}

QString DelayArrowWidget::rowUnit(int row) const
{
    const DelayBadgeRows rows = delayBadgeRows(delayDisplayUnit);
    return mUnitNames[row == 0 ? rows.first : rows.second];
}

void DelayArrowWidget::paintEvent(QPaintEvent *)
{
    const double s = uiScale;
    QPainter p(this);
    p.drawPixmap(rect(), QPixmap(themeRoot + QStringLiteral("Sound/DelayAllUint")));
    p.setPen(QColor("#fff"));
    p.drawText(QRect(0, 0, width(), int(roleBandHeight * s)), Qt::AlignCenter,
        roleName(roleCode(mChannel)));
    for (int row = 0; row < 2; ++row) {
        const int y = int(rowBaselines[row] * s);
        p.drawText(int(valueX * s), y, rowValue(row));
        p.drawText(int(unitX * s), y, rowUnit(row));
    }
}
