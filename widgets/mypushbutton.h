#pragma once
// The push button of almost every page: drawn from up to six state pictures
// with an optional text on top, and carrying a "selected" state of its own.

#include "widgets/buttonrules.h"

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QVariant>

class QPainter;

// Unless it draws its background, the skin's style sheet gives the button a
// transparent ground, keyed on the drawBackground property.
class myPushButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool drawBackground READ DrawsBackground)
public:
    explicit myPushButton(QWidget *parent = nullptr);

    void SetIcons(const QString &normal, const QString &hover, const QString &selected,
        const QString &selectedHover, const QString &disabled, const QString &disabledSelected);
    void SetTexts(const QString &text, const QString &selectedText);
    void SetTextColors(const QColor &normal, const QColor &hover, const QColor &selected,
        const QColor &selectedHover);
    void SetDisabledTextColor(const QColor &colour);
    void SetDrawBackground(bool draw);
    bool DrawsBackground() const { return mDrawBackground; }
    void SetBlank(bool blank);
    bool IsBlank() const { return mBlank; }
    void SetSelected(bool selected, bool notify);
    bool IsSelected() const { return mSelected; }
    void SetTextTopMargin(int value) { mMargins.top = value; }
    void SetTextLeftMargin(int value) { mMargins.left = value; }
    void SetTextRightMargin(int value) { mMargins.right = value; }
    void SetTextBottom(int value) { mMargins.bottom = value; }
    void SetFontPixelSize(int size) { mFontPixelSize = size; }
    void SetTextAlignLeft() { mAlignLeft = true; }
    void SetEnterSignalWhenEnabled(bool on) { mEnterOnlyWhenEnabled = on; }

    // Receives the keyboard focus when the button is pressed.
    QWidget *mFocusWidget = nullptr;
    // A value the owning form attaches to the button.
    QVariant mValue;
    // Opacity of the state picture and text.
    float mOpacity = 1.0f;

signals:
    void mouseEntered();
    void mouseLeaved();
    void rightButtonClicked(QPoint pos);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The state picture and text.
    void paintFace(QPainter &p);

    // normal, hover, selected, selected-hover (ButtonPicture order)
    QPixmap mPictures[4];
    QPixmap mDisabled;
    QPixmap mDisabledSelected;
    QString mText;
    QString mSelectedText;
    // ButtonColour order; an invalid colour draws black.
    QColor mColours[5]
        = { QColor("#000"), QColor("#F00"), QColor("#FFF"), QColor(), QColor("#000") };
    bool mHovered = false;
    bool mSelected = false;
    bool mDrawBackground = false;
    bool mBlank = false;
    bool mAlignLeft = false;
    bool mEnterOnlyWhenEnabled = false;
    TextMargins mMargins;
    int mFontPixelSize = 12;
};
