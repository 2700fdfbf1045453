/*
 * Keeps the owner's raw value in mValue and shows it through gainSpinDisplay; typed text returns
 * through gainSpinValue with the same step and offset. Steps and committed text both end in
 * SetValue, which refreshes the spin box and its text and notifies the owner. The ring is painted
 * from mValue, with the line edit lying over it.
 */
#include "widgets/chgainspin.h"

#include "widgets/gaugerules.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegExpValidator>
#include <QWheelEvent>

CHGainSpin::CHGainSpin(QWidget *parent)
    : QSpinBox(parent)
    , mValidator(new QRegExpValidator(QRegExp(QStringLiteral("-?[0-9]?[0-9]")), this))
{
    setFrame(false);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The number sits on the ring without a field of its own.
    QPalette palette = lineEdit()->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    lineEdit()->setPalette(palette);
    lineEdit()->setFrame(false);
    lineEdit()->setAlignment(Qt::AlignCenter);
    setRange(mMinimum, mMaximum);
    connect(this, &QWidget::customContextMenuRequested, this, &CHGainSpin::RightButtonMenuClicked);
}

void CHGainSpin::SetRange(int min, int max)
{
    mMinimum = min;
    mMaximum = max;
    setRange(min, max);
}

// notify governs spinValue_Changed alone; the base class still emits its own valueChanged when its
// value changes.
void CHGainSpin::SetValue(int value, bool notify)
{
    mValue = value;
    setValue(value);
    // The text depends on the step, which may have changed since.
    lineEdit()->setText(textFromValue(value));
    if (notify)
        emit spinValue_Changed();
}

void CHGainSpin::StepUp()
{
    SetValue(qMin(mMaximum, mValue + mStep), true);
}

void CHGainSpin::StepDown()
{
    SetValue(qMax(mMinimum, mValue - mStep), true);
}

void CHGainSpin::CommitText()
{
    bool ok = false;
    const int typed = lineEdit()->text().toInt(&ok);
    // Text that is no number, such as an empty field or a lone minus, leaves the value as it was.
    if (ok)
        SetValue(gainSpinValue(typed, mStep, mOffset), true);
}

QString CHGainSpin::textFromValue(int v) const
{
    return QString::number(gainSpinDisplay(v, mStep, mOffset));
}

int CHGainSpin::valueFromText(const QString &text) const
{
    return gainSpinValue(text.toInt(), mStep, mOffset);
}

QValidator::State CHGainSpin::validate(QString &input, int &pos) const
{
    // Checks the form only: an optional minus and one or two digits. An empty field counts as
    // intermediate, so it can be cleared while typing.
    return mValidator->validate(input, pos);
}

void CHGainSpin::stepBy(int steps)
{
    if (steps > 0)
        StepUp();
    else if (steps < 0)
        StepDown();
}

void CHGainSpin::paintEvent(QPaintEvent *)
{
    // Computed here, so arcAngle() reports the angle of the last paint.
    mArc = gainSpinArc(mValue, mMaximum);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const int s = qMin(width(), height());
    const QRect square(0, 0, s, s);
    p.setBrush(QColor("#26333b"));
    p.drawEllipse(square);
    p.setBrush(isEnabled() ? QColor(49, 154, 244) : QColor("#32414c"));
    // Qt's angles are in sixteenths of a degree, counter-clockwise.
    p.drawPie(square, (270 - mArc) * 16, mArc * 16);
    p.setBrush(QColor(26, 33, 39));
    // Covers the middle of the pie and leaves a ring 3 pixels wide.
    p.drawEllipse(QRect(3, 3, s - 6, s - 6));
}

void CHGainSpin::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QSpinBox::wheelEvent(event);
    else
        event->ignore();
}

void CHGainSpin::focusInEvent(QFocusEvent *event)
{
    emit spinClicked();
    QSpinBox::focusInEvent(event);
}

void CHGainSpin::focusOutEvent(QFocusEvent *event)
{
    // Commits even when the number is unchanged, so leaving the field with a valid number emits
    // spinValue_Changed.
    CommitText();
    QSpinBox::focusOutEvent(event);
}

void CHGainSpin::RightButtonMenuClicked(QPoint mPos)
{
    emit rightButtonClicked(mapToGlobal(mPos));
}
