/*
 * Shows one of six pictures, picked from the muted, selected and hovered flags, which the setters
 * and the enter and leave events change. A picture set has to be loaded through SetIcons, which
 * also fixes the widget's size; until then only a plain rectangle is painted.
 */
#include "widgets/mutebutton.h"

#include "widgets/buttonrules.h"
#include "widgets/theme.h"

#include <QPainter>

MuteButton::MuteButton(QWidget *parent)
    : DelayedClickButton(200, parent)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QPushButton{background:transparent;}"));
}

void MuteButton::SetIcons(const QString &normal, const QString &focus, const QString &sel,
    const QString &normalMute, const QString &focusMute, const QString &selMute)
{
    // The normal picture is loaded first because its size is the target for the other five and for
    // the widget.
    mPictures[0] = scaledPixmap(normal);
    const QSize size = mPictures[0].size();
    const QString others[] = { focus, sel, normalMute, focusMute, selMute };
    for (int i = 0; i < 5; ++i)
        mPictures[i + 1] = loadScaledTo(others[i], size);
    resize(size);
    setMinimumSize(size);
    setMaximumSize(size);
}

void MuteButton::SetSelected(bool selected)
{
    mSelected = selected;
    update();
}

void MuteButton::SetMuted(bool muted, bool notify)
{
    if (muted != mMuted) {
        mMuted = muted;
        update();
    }
    // Emitted on request even when the muted state did not change, so a listener runs on each such
    // call.
    if (notify)
        emit mouseEntered();
}

void MuteButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(0.5);
    if (mPictures[0].isNull()) {
        p.setPen(Qt::NoPen);
        p.setBrush(palette().window());
        p.drawRect(rect());
        return;
    }
    p.drawPixmap(centredOrigin(size(), mPictures[0].size()),
        mPictures[mutePicture(mMuted, mSelected, mHovered)]);
}

void MuteButton::enterEvent(QEvent *event)
{
    if (isEnabled()) {
        mHovered = true;
        update();
    }
    QPushButton::enterEvent(event);
}

void MuteButton::leaveEvent(QEvent *event)
{
    // Cleared without asking whether the button is enabled, so one disabled under the cursor does
    // not keep its hover picture.
    mHovered = false;
    update();
    emit mouseLeaved();
    QPushButton::leaveEvent(event);
}
