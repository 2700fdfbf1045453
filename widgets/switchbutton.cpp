/*
 * Lays two transparent checkable buttons side by side and paints the visible halves beneath them.
 * A click runs that side's slot, which passes through SetState and then emits changeType, 0 for
 * left and 1 for right. SetState called directly changes the display without that signal.
 */
#include "widgets/switchbutton.h"

#include "widgets/buttonrules.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

SwitchButton::SwitchButton(QWidget *parent)
    : QWidget(parent)
    , mLeft(new QPushButton(this))
    , mRight(new QPushButton(this))
{
    for (QPushButton *half : { mLeft, mRight }) {
        half->setCheckable(true);
        half->setCursor(Qt::PointingHandCursor);
    }
    // Matches the initial mState of false, so the checked button and the painted half agree from
    // the start.
    mLeft->setChecked(true);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mLeft);
    layout->addWidget(mRight);
    UpdateTexts();
    connect(mLeft, &QPushButton::clicked, this, &SwitchButton::Slot_PGCall_func);
    connect(mRight, &QPushButton::clicked, this, &SwitchButton::Slot_PGSave_func);
    // Without a border of its own a styled button falls back to the native
    // bevel, which hides the halves painted below; every state stays clear.
    setStyleSheet(QStringLiteral(
        "QPushButton{background:transparent;border:none;color:#cbd3db;padding:0px;margin:0px;}"
        "QPushButton:checked,QPushButton:pressed,QPushButton:hover{background:transparent;"
        "border:none;}QPushButton:checked{color:#ffffff;}"));
}

void SwitchButton::UpdateTexts()
{
    // Every mode but 0 gets the second pair of texts, while the outline in paintEvent is drawn for
    // mode 1 alone.
    if (mMode == 0) {
        mLeft->setText(tr("被动输入"));
        mRight->setText(tr("主动输入"));
    } else {
        mLeft->setText(tr("调用"));
        mRight->setText(tr("保存"));
    }
}

void SwitchButton::SetMode(int mode)
{
    mMode = quint8(mode);
    UpdateTexts();
}

void SwitchButton::SetCornerRadius(int radius)
{
    mRadius = radius;
    update();
}

void SwitchButton::SetState(bool right)
{
    mState = right;
    // A checkable button toggles itself before clicked arrives, so a click on the active half has
    // just unchecked it; setting both sides checks it again. setChecked does not emit clicked, so
    // the slots are not re-entered.
    mLeft->setChecked(!right);
    mRight->setChecked(right);
    update();
}

void SwitchButton::Slot_PGCall_func()
{
    SetState(false);
    emit changeType(0);
}

void SwitchButton::Slot_PGSave_func()
{
    SetState(true);
    emit changeType(1);
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor("#435a6a"));
    const double w = width(), h = height(), r = mRadius;
    if (mMode == 0) {
        p.setBrush(QColor("#25303c"));
        // In mode 0 one dark plate lies under both halves and shows through on the inactive side;
        // a radius of 6 gives it corners of 12.
        p.drawRoundedRect(QRectF(0, 0, w, h), 2 * r, 2 * r);
    }
    const QColor blue("#2c9afe");
    for (bool right : { true, false }) {
        const QPainterPath half = switchHalfPath(w, h, r, right);
        if (mState == right)
            p.fillPath(half, blue);
        else if (mMode == 1)
            p.strokePath(half, p.pen());
    }
}
