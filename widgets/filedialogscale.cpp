#include "widgets/filedialogscale.h"

#include "device/globaldata.h"
#include "widgets/theme.h"

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QHeaderView>
#include <QIcon>
#include <QListView>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <QVector>

namespace {

// A long folder name must leave the file list room for an ordinary file's
// name, size, type and date: the places list takes at most this share of
// the dialog's width.
constexpr int placesWidthDivisor = 4;

// The file list's column of the files' names; the others hold their size,
// type and date.
constexpr int nameColumn = 0;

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

// The file list's columns as wide as their headers and the files' size,
// type and date need at the scale in use, the name taking the rest, in place
// of the widths Qt restored from the last dialog, which may have been shown
// at another scale. Qt keeps the header's state for the file dialogs of
// every program of the user, so its own modes are put back when the dialog
// closes, before Qt saves them.
void fitFileColumns(QFileDialog *dialog)
{
    auto *files = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!files)
        return;
    QHeaderView *header = files->header();
    QVector<QHeaderView::ResizeMode> modes;
    for (int i = 0; i < header->count(); ++i)
        modes << header->sectionResizeMode(i);
    const bool stretchLast = header->stretchLastSection();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
    QObject::connect(dialog, &QDialog::finished, header, [header, modes, stretchLast] {
        for (int i = 0; i < modes.size(); ++i)
            header->setSectionResizeMode(i, modes.at(i));
        header->setStretchLastSection(stretchLast);
    });
}

} // namespace

void scaleFileDialog(QFileDialog *dialog)
{
    dialog->resize(fileDialogSize());
    fitFileColumns(dialog);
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
