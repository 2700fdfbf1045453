#pragma once
// One row of the delay-group menu: a fixed 80 x 28 pixel widget that hosts
// one label.

#include <QWidget>

class LinkMenuItem : public QWidget
{
    Q_OBJECT
public:
    explicit LinkMenuItem(QWidget *parent = nullptr);
};
