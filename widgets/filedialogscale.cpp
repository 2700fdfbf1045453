#include "widgets/filedialogscale.h"

#include "device/globaldata.h"
#include "widgets/theme.h"

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QIcon>
#include <QListView>
#include <QSplitter>
#include <QStyle>

namespace {

// A long folder name must leave the file list room: the places list takes
// at most this share of the dialog's width.
constexpr int placesWidthDivisor = 3;

// The size a list draws its icons at: its own, or the style's (which follows
// the screen's dpi).
QSize rowIconSize(const QListView *list)
{
    if (list->iconSize().isValid())
        return list->iconSize();
    const int side = list->style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, list);
    return QSize(side, side);
}

// The icon with a picture at its largest size times uiScale, within the
// row's size, where it has none as large as the row's.
QIcon scaledIcon(const QIcon &icon, const QSize &row)
{
    const QSize largest = icon.actualSize(row);
    if (largest.isEmpty() || largest.width() >= row.width())
        return icon;
    const QSize scaled
        = QSize(int(largest.width() * uiScale), int(largest.height() * uiScale)).boundedTo(row);
    if (scaled.width() <= largest.width())
        return icon;
    QIcon grown = icon;
    grown.addPixmap(
        icon.pixmap(largest).scaled(scaled, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return grown;
}

} // namespace

void scaleFileDialog(QFileDialog *dialog)
{
    dialog->resize(fileDialogSize());
    auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
    auto *splitter = dialog->findChild<QSplitter *>(QStringLiteral("splitter"));
    if (!places || !places->model() || !splitter || splitter->count() < 2)
        return;
    // The skin's font, which the entries are measured in.
    dialog->ensurePolished();
    const QSize row = rowIconSize(places);
    QAbstractItemModel *model = places->model();
    int widest = 0;
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex entry = model->index(i, 0);
        model->setData(entry, scaledIcon(entry.data(Qt::DecorationRole).value<QIcon>(), row),
            Qt::DecorationRole);
        widest = qMax(widest, places->sizeHintForIndex(entry).width());
    }
    const int width = qMin(widest + 2 * places->frameWidth(), dialog->width() / placesWidthDivisor);
    splitter->setSizes({ width, dialog->width() - width });
}
