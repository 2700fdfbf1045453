/*
 * Builds a label without a parent, so the caller has to take ownership of it.
 */
#include "widgets/linkmenulabel.h"

#include <QLabel>

QLabel *newLinkMenuLabel(const QString &text, int index, const QSize &size)
{
    auto *label = new QLabel(text);
    // Index 0 is named LinkActLabel1; both style rules below use the name as their selector.
    const QString name = QStringLiteral("LinkActLabel") + QString::number(index + 1);
    label->setObjectName(name);
    label->setFixedSize(size);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("QLabel#%1{color:#010001;background:#c7cdd1;%2}"
                       "QLabel#%1:hover{background:#58646e;color:#fff;}")
            .arg(name, index > 0 ? QStringLiteral("border-top:1px solid #8b969d;") : QString()));
    return label;
}
