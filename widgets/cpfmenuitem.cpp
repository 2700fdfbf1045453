/*
 * Builds a row from a title label and a delete button, and keeps the text so that both signals can
 * carry it. Entering and leaving the row only toggle mHovered, from which paintEvent decides
 * whether to fill the background.
 */
#include "widgets/cpfmenuitem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int minimumRowHeight = 30;
constexpr int deleteButtonSize = 20;
// Centres the button in a row of minimum height: (30 - 20) / 2 = 5.
const QPoint deleteButtonPos(0, 5);
} // namespace

CPFMenuItem::CPFMenuItem(QWidget *parent, const QString &text)
    : QWidget(parent)
    , mText(text)
    , mTitle(new QLabel(text, this))
    , mDelete(new QPushButton(this))
{
    setMinimumHeight(minimumRowHeight);
    mTitle->setObjectName(QStringLiteral("CFP_MenuTitle"));
    mTitle->setWordWrap(true);
    mDelete->setObjectName(QStringLiteral("CFP_MenuDelBtn"));
    mDelete->setFixedSize(deleteButtonSize, deleteButtonSize);
    mDelete->setCursor(Qt::PointingHandCursor);
    // The button stays out of the layout and overlaps the title's left edge; being created after
    // the label, it lies above it.
    mDelete->move(deleteButtonPos);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mTitle);
    connect(mDelete, &QPushButton::clicked, this, &CPFMenuItem::On_Del_Item_Func);
}

void CPFMenuItem::On_Del_Item_Func()
{
    emit delItem(mText);
}

void CPFMenuItem::mouseReleaseEvent(QMouseEvent *event)
{
    // The button consumes its own left clicks, so deleting does not also report a click on the
    // row.
    if (event->button() == Qt::LeftButton)
        emit clicked(mText);
}

void CPFMenuItem::enterEvent(QEvent *)
{
    mHovered = true;
    update();
}

void CPFMenuItem::leaveEvent(QEvent *)
{
    mHovered = false;
    update();
}

void CPFMenuItem::paintEvent(QPaintEvent *)
{
    if (!mHovered)
        return;
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.fillRect(rect(), QColor("#4fa5ff"));
}
