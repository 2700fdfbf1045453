/*
 * Combines a read-only line edit, which shows the current text, with a picture drawn over the
 * combo box's own face. Clicks on the line edit reach popupTop, which opens the list. Hovering
 * swaps the picture.
 */
#include "widgets/comboxbtn.h"

#include "device/globaldata.h"
#include "widgets/comboboxdelegate.h"
#include "widgets/popuplineedit.h"
#include "widgets/theme.h"

#include <QPainter>

ComBoxBtn::ComBoxBtn(QWidget *parent)
    : QComboBox(parent)
    , mEdit(new PopupLineEdit(this))
{
    setCursor(Qt::PointingHandCursor);
    mEdit->setReadOnly(true);
    mEdit->setAlignment(Qt::AlignCenter);
    setLineEdit(mEdit);
    connect(mEdit, &PopupLineEdit::clicked, this, &ComBoxBtn::popupTop);
    setItemDelegate(new ComboBoxDelegate(this));
    setMaxVisibleItems(20);
}

void ComBoxBtn::SetIcons(const QString &normal, const QString &hover)
{
    mNormal = scaledPixmap(normal);
    mHover = scaledPixmap(hover);
    setFixedSize(mNormal.size());
    // Leaves a strip of 11 scaled pixels at the right uncovered by the line edit, so clicks there
    // go to the combo box itself.
    mEdit->setFixedSize(int(mNormal.width() - 11 * uiScale), mNormal.height());
    setStyleSheet(QStringLiteral("QComboBox{background:transparent;padding:0;text-align:center;}"));
}

void ComBoxBtn::popupTop()
{
    // With fewer than two entries there is nothing to choose.
    if (count() >= 2)
        showPopup();
}

void ComBoxBtn::paintEvent(QPaintEvent *event)
{
    QComboBox::paintEvent(event);
    if (mNormal.isNull())
        return;
    QPainter p(this);
    // Drawn after the base class so that it covers the native face; the line edit is a child and
    // paints on top of it.
    p.drawPixmap(0, 0, mHovered ? mHover : mNormal);
}

void ComBoxBtn::enterEvent(QEvent *event)
{
    if (isEnabled()) {
        mHovered = true;
        update();
    }
    QComboBox::enterEvent(event);
}

void ComBoxBtn::leaveEvent(QEvent *event)
{
    mHovered = false;
    update();
    QComboBox::leaveEvent(event);
}
