#pragma once
// The label of one entry of a link-group menu: dark text on a light row,
// white on grey under the cursor, a thin line above every entry but the
// first.

#include <QSize>
#include <QString>

class QLabel;

QLabel *newLinkMenuLabel(const QString &text, int index, const QSize &size);
