#pragma once
// Flat text button of a channel list: a text in one of four state colours,
// after a small coloured dot or framed in a box.

#include <QColor>
#include <QPushButton>

class LineButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LineButton(QWidget *parent = nullptr);

    void SetTextColors(const QColor &normal, const QColor &hover, const QColor &selected);
    void SetText(const QString &text) { mText = text; }
    void SetTextIndent(int value);
    void SetFontPixelSize(int size) { mFontPixelSize = size; }
    void SetSelected(bool selected);
    bool IsSelected() const { return mSelected; }

    bool mBoxStyle = false;
    int mChannel = -1;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString mText;
    // normal, hover, selected, selected-hover (lineColour order)
    QColor mColours[4] = { QColor("#9aa3b3"), QColor("#3798f2"), QColor("#FFF"), QColor("#FFF") };
    const QColor mBoxFill = QColor("#171d24");
    bool mHovered = false;
    bool mSelected = false;
    int mIndent = 0;
    int mFontPixelSize = 12;
};
