#pragma once
// Drop-down list whose face is a skin picture with the current text centred
// on it.

#include <QComboBox>
#include <QPixmap>

class PopupLineEdit;

class ComBoxBtn : public QComboBox
{
    Q_OBJECT
public:
    explicit ComBoxBtn(QWidget *parent = nullptr);

    void SetIcons(const QString &normal, const QString &hover);
    PopupLineEdit *face() const { return mEdit; }

public slots:
    void popupTop();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPixmap mNormal;
    QPixmap mHover;
    bool mHovered = false;
    PopupLineEdit *mEdit;
};
