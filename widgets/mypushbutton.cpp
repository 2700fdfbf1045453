/*
 * Paints a button in layers: the style's own push button, then the state picture and text from
 * paintFace, then a focus frame. buttonFace chooses picture and colour from the enabled, hovered
 * and selected states, which the setters and the enter and leave events keep current. SetIcons
 * also fixes the widget's size from the normal picture. The mouse handlers leave the normal button
 * behaviour to QPushButton and add signals and a focus transfer.
 */
#include "widgets/mypushbutton.h"

#include "device/globaldata.h"
#include "widgets/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStylePainter>

myPushButton::myPushButton(QWidget *parent)
    : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void myPushButton::SetIcons(const QString &normal, const QString &hover, const QString &selected,
    const QString &selectedHover, const QString &disabled, const QString &disabledSelected)
{
    QPixmap &base = mPictures[PictureNormal];
    base = scaledPixmap(normal);
    const QSize size = base.size();
    mPictures[PictureHover] = loadScaledTo(hover, size);
    mPictures[PictureSelected] = loadScaledTo(selected, size);
    mDisabled = loadScaledTo(disabled, size);
    // A null disabled picture is replaced by the normal one, and so is a null disabled-selected
    // picture below, not by the selected one.
    if (mDisabled.isNull())
        mDisabled = base;
    mDisabledSelected = loadScaledTo(disabledSelected, size);
    if (mDisabledSelected.isNull())
        mDisabledSelected = base;
    // An empty path reuses the selected picture, which therefore has to be loaded before this
    // point.
    mPictures[PictureSelectedHover]
        = selectedHover.isEmpty() ? mPictures[PictureSelected] : loadScaledTo(selectedHover, size);
    // The picture's size is scaled already.
    fixScaledSize(this, size);
}

void myPushButton::SetTexts(const QString &text, const QString &selectedText)
{
    mText = text;
    // An empty selected text repeats the normal one, so selecting the button leaves its wording
    // unchanged.
    mSelectedText = selectedText.isEmpty() ? text : selectedText;
    update();
}

void myPushButton::SetTextColors(
    const QColor &normal, const QColor &hover, const QColor &selected, const QColor &selectedHover)
{
    mColours[ColourNormal] = normal;
    mColours[ColourHover] = hover;
    mColours[ColourSelected] = selected;
    // An invalid colour falls back to the hover colour, not to the selected one.
    mColours[ColourSelectedHover] = selectedHover.isValid() ? selectedHover : hover;
}

void myPushButton::SetDisabledTextColor(const QColor &colour)
{
    mColours[ColourDisabled] = colour;
}

void myPushButton::SetDrawBackground(bool draw)
{
    if (draw == mDrawBackground)
        return;
    mDrawBackground = draw;
    // A polished button takes the style sheet's rule for its new property
    // value only when polished again; before that, polishing reads it anyway.
    if (testAttribute(Qt::WA_WState_Polished)) {
        style()->unpolish(this);
        style()->polish(this);
        update();
    }
}

void myPushButton::SetBlank(bool blank)
{
    mBlank = blank;
    setCursor(blank ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // A blank button is disabled as well, so it takes no clicks while paintEvent stops after the
    // base drawing.
    setEnabled(!blank);
    if (blank)
        setStyleSheet(QStringLiteral("background:transparent;border:none;"));
    update();
}

void myPushButton::SetSelected(bool selected, bool notify)
{
    if (selected != mSelected) {
        mSelected = selected;
        update();
    }
    // Set even when the selected flag was already right, since a click can toggle a checkable
    // button on its own.
    if (isCheckable())
        setChecked(selected);
    if (notify)
        emit mouseEntered();
}

void myPushButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // The push button's own drawing, without its focus frame: the pictures
    // would cover it, or leave a second one round them. It goes on top,
    // once, where the skin's style sheet shows one.
    {
        // The enclosing block ends this painter before the next one opens; a widget can have only
        // one active painter at a time.
        QStylePainter base(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.state &= ~QStyle::State_HasFocus;
        base.drawControl(QStyle::CE_PushButton, option);
    }
    if (mBlank)
        return;
    QPainter p(this);
    paintFace(p);
    if (hasFocus()) {
        // paintFace can leave a reduced opacity behind, which would fade the focus frame.
        p.setOpacity(1.0);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void myPushButton::paintFace(QPainter &p)
{
    const QRect textRect = buttonTextRect(size(), mMargins, uiScale);
    // Without a normal picture there are no others either: they are all
    // scaled to its size.
    const QPixmap &base = mPictures[PictureNormal];
    if (base.isNull()) {
        p.setPen(Qt::NoPen);
        p.setBrush(palette().window());
        p.drawRect(textRect);
        return;
    }
    if (mDrawBackground) {
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameDefaultButton, &option, &p, this);
    }
    const QPoint origin = centredOrigin(size(), base.size());
    if (!isEnabled()) {
        // With mOpacity 0.8 the disabled picture is drawn at 0.4, while the text further down is
        // drawn at 0.8 again.
        p.setOpacity(0.5 * mOpacity);
        p.drawPixmap(origin, mSelected ? mDisabledSelected : mDisabled);
    }
    QFont font;
    font.setPixelSize(qMax(1, nearest(mFontPixelSize * uiScale)));
    p.setFont(font);
    // Without a text of its own the button shows its form's label.
    const bool ownText = !mText.isEmpty();
    p.setOpacity(mOpacity);
    const ButtonFace face = buttonFace(isEnabled(), mHovered, mSelected);
    if (face.picture != PictureNone)
        p.drawPixmap(origin, mPictures[face.picture]);
    // mSelectedText counts only when mText is set too: with an empty mText the form's label shows
    // even while selected.
    const QString shown = !ownText ? text() : face.selectedText ? mSelectedText : mText;
    if (shown.isEmpty())
        return;
    const QColor &colour = mColours[face.colour];
    p.setPen(colour.isValid() ? colour : QColor(Qt::black));
    p.drawText(textRect, (mAlignLeft ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, shown);
}

void myPushButton::enterEvent(QEvent *event)
{
    // An enabled button always reports the entry. A disabled one does so unless
    // SetEnterSignalWhenEnabled(true) was called, and it never sets the hover flag.
    if (isEnabled()) {
        mHovered = true;
        update();
        emit mouseEntered();
    } else if (!mEnterOnlyWhenEnabled) {
        emit mouseEntered();
    }
    QPushButton::enterEvent(event);
}

void myPushButton::leaveEvent(QEvent *event)
{
    mHovered = false;
    update();
    emit mouseLeaved();
    QPushButton::leaveEvent(event);
}

void myPushButton::mousePressEvent(QMouseEvent *event)
{
    // The focus moves before QPushButton handles the press, so the previously focused widget has
    // lost it by the time the pressed signal is emitted. mFocusWidget is a plain pointer and must
    // stay valid while it is set.
    if (event->button() == Qt::LeftButton && mFocusWidget)
        mFocusWidget->setFocus(Qt::OtherFocusReason);
    QPushButton::mousePressEvent(event);
}

void myPushButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    // The position is sent in screen coordinates, the form QMenu::exec expects.
    if (event->button() == Qt::RightButton)
        emit rightButtonClicked(mapToGlobal(event->localPos().toPoint()));
}

void myPushButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class treats the second press as an ordinary one, so the usual clicked signals
    // still come besides doubleClicked.
    QPushButton::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
