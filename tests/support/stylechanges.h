#pragma once
// Counts the restyles of widgets: each style sheet set on a polished widget
// (or on one of its parents) reaches it as a style-change event. The widgets
// are polished first, as the shown ones of the application are.

#include <QHash>
#include <QList>
#include <QObject>

class QWidget;

class StyleChangeCounter : public QObject
{
public:
    explicit StyleChangeCounter(const QList<QWidget *> &watched);

    int count(QWidget *widget) const;
    int total() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QObject *, int> mCounts;
};
