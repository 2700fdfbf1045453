#pragma once
// Qt's own file dialog at the UI scale: the dialog's size; its places list,
// which Qt sizes for its first entry and then keeps at the width it last
// had, whatever the scale, and whose icons without a picture as large as the
// list's rows stay at their own small size; and its file list, whose columns
// Qt keeps at the widths they last had.

class QFileDialog;

// Resizes the dialog to fileDialogSize() and widens its places list to the
// widest entry, up to a quarter of the dialog. An entry's icon that has no
// picture as large as the list's icon size is drawn at its largest picture
// times uiScale, within that size. The file list's size, type and date
// columns take the width their headers and the files' texts need, the
// name the rest, while the dialog is open. The desktop's own dialog, which
// has no lists of Qt's, is only resized. Call before the dialog is shown.
void scaleFileDialog(QFileDialog *dialog);
