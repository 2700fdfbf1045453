/*
 * A label that switches between two fixed colours or takes a given one, and reports a left double
 * click.
 */
#pragma once
// Caption label whose colour marks the active control.

#include <QLabel>

class NumLabel : public QLabel
{
    Q_OBJECT
public:
    explicit NumLabel(QWidget *parent = nullptr);

    void SetTextColor(const QString &colour);
    void ShowFocusColor();
    void ShowNormalColor();
    QString textColor() const { return mTextColour; }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Until SetTextColor first runs, this is only the reported colour: no style sheet is set yet.
    QString mTextColour = QStringLiteral("#666");
    const QString mFocusColour = QStringLiteral("#F00");
    const QString mNormalColour = QStringLiteral("#666");
};
