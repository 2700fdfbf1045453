#pragma once
// A non-selectable side title ("左" / "右") inside a role submenu.

#include <QWidget>

class MyMenuItem : public QWidget
{
    Q_OBJECT
public:
    explicit MyMenuItem(QWidget *parent = nullptr, const QString &title = QString());
};
