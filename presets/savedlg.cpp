#include "presets/savedlg.h"

#include "device/encodings.h"
#include "device/globaldata.h"
#include "presets/model/presetslots.h"
#include "ui_savedlg.h"
#include "widgets/dialogkeys.h"
#include "widgets/dialogwindow.h"
#include "widgets/dragband.h"
#include "widgets/showmessage.h"
#include "widgets/theme.h"

namespace {

// Design size of the two buttons.
constexpr QSize buttonSize(80, 28);

} // namespace

SaveDlg::SaveDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SaveDlg)
{
    ui->setupUi(this);
    new DragBand(this);
    // No title hints: a window manager would add its own title bar.
    setWindowFlags(dialogWindowFlags);
    setUpDialogKeys(this, { ui->QB_CloseDlg, ui->QEdit_Name, ui->QB_skip, ui->QB_next },
        ui->QEdit_Name, [this] { on_QB_next_clicked(); });
    ui->QB_next->setFixedSize(buttonSize);
    ui->QB_skip->setFixedSize(buttonSize);
    // The form's design size is also the dialog's minimum.
    scaleDialogLayout(this);
}

SaveDlg::~SaveDlg()
{
    delete ui;
}

void SaveDlg::setSlot(int slot)
{
    const QString title = tr("序号") + QString::number(slot) + QStringLiteral("：");
    ui->QLabel_Name->setText(title);
    setWindowTitle(title);
    mEditText = presetSlotName(slot);
    // Characters, not bytes: a built-in name shows in the UI language.
    ui->QEdit_Name->setText(translatePresetName(mEditText).left(effectNameTextBytes));
    // Typed at once, the new name replaces the old one.
    ui->QEdit_Name->selectAll();
    connect(ui->QEdit_Name, &QLineEdit::textChanged, this, &SaveDlg::SLOT_CheckEditLimit);
}

void SaveDlg::SLOT_CheckEditLimit(const QString &str)
{
    mEditText = truncateGbk(gbkStorable(str), effectNameTextBytes);
    if (mEditText != str)
        ui->QEdit_Name->setText(mEditText);
}

void SaveDlg::on_QB_next_clicked()
{
    mName = ui->QEdit_Name->text().trimmed();
    if (mName.isEmpty()) {
        showMessage(tr("名称不能为空"), MessageTips, ButtonsNone, noticeCloseMs);
        return;
    }
    if (!writeGbkField(savePresetName, effectNameFieldBytes, mName)) {
        showMessage(tr("字符长度错误"), MessageError, ButtonsNone, noticeCloseMs);
        return;
    }
    accept();
}

void SaveDlg::on_QB_skip_clicked()
{
    reject();
}

void SaveDlg::on_QB_CloseDlg_clicked()
{
    reject();
}
