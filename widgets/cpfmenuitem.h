#pragma once
// A menu row with a wrapped title and a small delete button; reports a left
// click on the row and a click on the delete button, each with the title.

#include <QWidget>

class QLabel;
class QPushButton;

class CPFMenuItem : public QWidget
{
    Q_OBJECT
public:
    CPFMenuItem(QWidget *parent, const QString &text);

    QLabel *titleLabel() const { return mTitle; }
    QPushButton *deleteButton() const { return mDelete; }
    bool hovered() const { return mHovered; }

signals:
    void clicked(QString title);
    void delItem(QString title);

private slots:
    void On_Del_Item_Func();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString mText;
    QLabel *mTitle;
    QPushButton *mDelete;
    bool mHovered = false;
};
