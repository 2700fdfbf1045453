/*
 * An integer spin box whose shown text differs from its stored code: format() gathers the type,
 * range and steps, and the spin rules convert both ways. Steps and typed text end in applyStep,
 * which emits spinValue_Changed; SetValue does not. mEdited marks typed text that CommitText still
 * has to take over when the focus leaves. A change of text or size drops the cached fitting font
 * size and asks the fit row, if there is one, to refit.
 */
#include "widgets/numspin.h"

#include "device/globaldata.h"
#include "widgets/fitrules.h"
#include "widgets/fittextrow.h"
#include "widgets/showmessage.h"
#include "widgets/theme.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QPointer>
#include <QRegExpValidator>
#include <QTimer>
#include <QWheelEvent>

namespace {

// A line edit keeps this many pixels free either side of its text; a field
// whose text is fitted to its row keeps only the pixel the cursor needs.
constexpr int lineEditTextMargin = 2;
constexpr int fittedTextMargin = 1;

} // namespace

NumSpin::NumSpin(QWidget *parent)
    : QSpinBox(parent)
    , mValidator(new QRegExpValidator(QRegExp("-?[0-9]{0,9}.?[0-9]{0,9}"), this))
{
    setAlignment(Qt::AlignCenter);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setFocusPolicy(Qt::ClickFocus);
    // The base class would otherwise read every keystroke as a value.
    setKeyboardTracking(false);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { mEdited = true; });
    // A new value changes the text with the line edit's signals blocked;
    // typing changes it without a new value.
    connect(this, &QSpinBox::textChanged, this, &NumSpin::textShown);
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumSpin::textShown);
}

SpinFormat NumSpin::format() const
{
    SpinFormat f;
    f.type = mType;
    f.minimum = minimum();
    f.maximum = maximum();
    f.scale = mScale;
    f.offset = mOffset;
    f.eqStep = eqGainStep;
    f.channelStep = channelGainStep;
    return f;
}

void NumSpin::SetRange(int min, int max)
{
    setRange(min, max);
}

void NumSpin::SetType(int type, bool refresh)
{
    mType = type;
    if (refresh)
        SetValue(value());
}

void NumSpin::SetStep(double step)
{
    mScale = step;
    // Only mScale keeps the fraction: a step of 2.5 leaves a single step of 2.
    setSingleStep(int(step));
}

void NumSpin::SetOffset(double offset)
{
    mOffset = int(offset);
}

void NumSpin::SetValue(int v)
{
    if (v > maximum() || v < minimum()) {
        // The spin box can be destroyed while the message is open; the guarded pointer is then
        // null and no member may be touched.
        QPointer<NumSpin> self(this);
        reportDataError(v);
        if (!self)
            return;
    }
    mEdited = false;
    // A value outside the range still arrives here after the report, and setValue limits it to the
    // range.
    setValue(spinShownCode(format(), v));
}

void NumSpin::reportDataError(int v)
{
    // One box at a time: pages refreshing behind an open box add none.
    static bool boxOpen = false;
    // An accepted restore sets the flag and keeps later errors quiet; a declined one clears it, so
    // the next bad value is reported again.
    if (dataErrorHandled || boxOpen)
        return;
    boxOpen = true;
    const QString name = tr(spinTypeName(mType));
    const QString field = name.isEmpty() ? tr("Pos数据错误：") : name + ' ' + tr("Pos数据错误：");
    const QString text = tr("检测到数据错误！") + '\n' + field + QString::number(v);
    // Restoring wipes the customer's tuning: it takes a click and a second
    // answer, never a key press alone.
    const bool restore = showMessage(text, MessageWarning, ButtonsIgnoreRestore, 0) == ChoiceCancel
        && showMessage(tr("确定恢复出厂设置？"), MessageWarning, ButtonsOkCancel, 0) == 1;
    // From the first message on, only statics, globals and locals are used, as this spin box may
    // be gone by now.
    boxOpen = false;
    if (restore) {
        dataErrorHandled = 1;
        if (deviceSession)
            factoryResetRequest = 1;
    } else {
        dataErrorHandled = 0;
    }
}

void NumSpin::applyStep(int code)
{
    mEdited = false;
    setValue(code);
    // Sends value(), not code, because setValue limits it: code 120 with a maximum of 100 reports
    // 100. The signal comes even when the value stayed the same.
    emit spinValue_Changed(value(), mRoute);
}

void NumSpin::StepUp()
{
    applyStep(spinStepUp(format(), value()));
}

void NumSpin::StepDown()
{
    applyStep(spinStepDown(format(), value(), mSnapNextStepDown));
}

void NumSpin::CommitText()
{
    // Without this check, merely leaving the field would send spinValue_Changed.
    if (!mEdited)
        return;
    applyStep(spinCode(format(), lineEdit()->text()));
}

void NumSpin::SetTextColor(const QString &colour)
{
    mTextColour = colour;
    applyStyle();
}

// Builds one sheet from both settings, so that setting the colour keeps the size and the other way
// round.
void NumSpin::applyStyle()
{
    QString sheet;
    if (!mTextColour.isEmpty())
        sheet += QStringLiteral("color:%1;").arg(mTextColour);
    if (mTextPx > 0)
        sheet += QStringLiteral("font-size:%1px;").arg(mTextPx);
    applyStyleSheet(this, sheet);
}

void NumSpin::SetFitRow(FitTextRow *row)
{
    mFitRow = row;
    // 1 - 2 gives -1: the negative margin takes back one of the two pixels reserved on each side.
    const int narrower = fittedTextMargin - lineEditTextMargin;
    lineEdit()->setTextMargins(narrower, 0, narrower, 0);
    if (mSkinTextPx <= 0) {
        // Polishing applies the skin's font before it is measured. The size is kept, so a later
        // call does not take a fitted size for the skin's.
        ensurePolished();
        mSkinTextPx = QFontInfo(font()).pixelSize();
    }
    mFitPx = 0;
}

int NumSpin::fittingPixelSize() const
{
    if (mFitPx <= 0) {
        const QMargins text = lineEdit()->textMargins();
        // With margins of -1, a contents width of 60 leaves 60 - 4 + 1 + 1 = 58 pixels.
        const int room = lineEdit()->contentsRect().width() - 2 * lineEditTextMargin - text.left()
            - text.right();
        mFitPx = fittedPixelSize(font(), lineEdit()->text(), room, mSkinTextPx);
    }
    return mFitPx;
}

void NumSpin::SetTextPixelSize(int px)
{
    if (px == mTextPx)
        return;
    mTextPx = px;
    applyStyle();
}

void NumSpin::resizeEvent(QResizeEvent *event)
{
    QSpinBox::resizeEvent(event);
    textShown();
}

void NumSpin::textShown()
{
    // Zero marks the cached size as stale; fittingPixelSize measures again when next called.
    mFitPx = 0;
    if (mFitRow)
        mFitRow->refit();
}

QString NumSpin::textFromValue(int v) const
{
    return spinText(format(), v);
}

int NumSpin::valueFromText(const QString &text) const
{
    return spinCode(format(), text);
}

QValidator::State NumSpin::validate(QString &input, int &pos) const
{
    return mValidator->validate(input, pos);
}

void NumSpin::stepBy(int steps)
{
    // Each step goes through applyStep, so three steps emit spinValue_Changed three times.
    for (; steps > 0; --steps)
        StepUp();
    for (; steps < 0; ++steps)
        StepDown();
}

void NumSpin::focusInEvent(QFocusEvent *event)
{
    if (hasFocus()) {
        mEdited = false;
        // The mouse press that brought the focus is still to be handled and would clear a
        // selection made now. Focus is checked again because it may have moved on during the
        // delay.
        QTimer::singleShot(selectAllDelayMs, this, [this] {
            if (hasFocus())
                selectAll();
        });
        emit spinClicked(mRoute);
    }
    QSpinBox::focusInEvent(event);
}

void NumSpin::focusOutEvent(QFocusEvent *event)
{
    if (!hasFocus()) {
        // The text is read before the base class handles the event, since that may interpret and
        // rewrite it.
        CommitText();
        emit spinFocusOut();
        clearFocus();
    }
    QSpinBox::focusOutEvent(event);
}

void NumSpin::wheelEvent(QWheelEvent *event)
{
    // Without focus the event goes on to the parent, so scrolling a page across the field does not
    // change its value.
    if (hasFocus())
        QSpinBox::wheelEvent(event);
    else
        event->ignore();
}
