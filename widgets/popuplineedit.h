#pragma once
// Read-only face of the pixmap combo box; a click on it opens the list.

#include <QLineEdit>

class PopupLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit PopupLineEdit(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
