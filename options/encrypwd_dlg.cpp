/*
 * Locks, unlocks or clears the tuning data, depending on dataLocked. The constructor reads it for
 * the title and the skip button's text, and the button handlers read it again to choose their
 * action. A refused entry shows a notice and leaves the dialog open for another try. The dialog is
 * accepted once the data was locked, unlocked or cleared, and rejected when the user leaves
 * without that.
 */
#include "options/encrypwd_dlg.h"

#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/outputindex.h"
#include "options/model/passwordlock.h"
#include "ui_encrypwd_dlg.h"
#include "widgets/dialogkeys.h"
#include "widgets/showmessage.h"

#include <QRegularExpressionValidator>

namespace {

constexpr int entryHeight = 26;
constexpr int skipWidth = 80;
constexpr int skipWidthJapanese = 85;

} // namespace

EncryPwd_Dlg::EncryPwd_Dlg(QWidget *parent)
    : OptionDialog(parent)
    , ui(new Ui::EncryPwd_Dlg)
{
    ui->setupUi(this);
    QLineEdit *entry = ui->QEdit_Encry;
    // Admits ASCII letters and digits only, so each typed character is one byte in the local
    // encoding and the byte count equals the characters typed.
    entry->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9]+$")), entry));
    entry->setMaxLength(passwordLength);
    entry->setEchoMode(QLineEdit::Password);
    entry->setFixedHeight(entryHeight);
    const QString title = dataLocked ? tr("解密") : tr("加密");
    if (dataLocked)
        ui->QB_skip->setText(tr("清空数据"));
    ui->QB_skip->setFixedWidth(uiLanguage == LanguageJapanese ? skipWidthJapanese : skipWidth);
    // Typed at once, with no click first.
    setUpDialogKeys(this, { ui->QB_CloseDlg, entry, ui->QB_skip, ui->QB_next }, entry,
        [this] { on_QB_next_clicked(); });
    ui->QWidget_Title_Label->setText(title);
    setWindowTitle(title);
    scaleLayout();
}

EncryPwd_Dlg::~EncryPwd_Dlg()
{
    delete ui;
}

void EncryPwd_Dlg::on_QB_next_clicked()
{
    const QByteArray password = ui->QEdit_Encry->text().toLocal8Bit();
    // The form of the entry is checked first, so lockData and unlockData are reached only with a
    // Valid one.
    switch (checkPasswordEntry(password)) {
    case PasswordEntry::Empty:
        showMessage(tr("密码不能为空"), MessageTips, ButtonsNone, noticeCloseMs);
        return;
    case PasswordEntry::WrongLength:
        showMessage(tr("请输入六位密码"), MessageTips, ButtonsNone, noticeCloseMs);
        return;
    case PasswordEntry::Valid:
        break;
    }
    if (dataLocked) {
        if (!unlockData(password)) {
            showMessage(tr("密码错误"), MessageError, ButtonsNone, noticeCloseMs);
            return;
        }
    } else {
        lockData(password);
    }
    accept();
}

void EncryPwd_Dlg::on_QB_skip_clicked()
{
    // With nothing locked there is nothing to clear, and skipping just leaves the data unlocked.
    if (!dataLocked) {
        reject();
        return;
    }
    // Clearing destroys every output's tuning: the user says so first, told
    // which outputs the linked amplifiers have.
    const QString question = cascadePresent
        ? tr("清空数据将把主机和从机全部%1个输出通道恢复为默认值，且无法撤销。确定清空？")
        : tr("清空数据将把本机全部%1个输出通道恢复为默认值，且无法撤销。确定清空？");
    // Only the result 1 goes on to clearing; with any other the data stays locked and this dialog
    // stays open.
    if (showMessage(question.arg(channelsInUse(cascadePresent)), MessageWarning, ButtonsOkCancel, 0)
        != 1)
        return;
    // The EQ page takes down the highlights of the links it still knows.
    clearLockedData([this] { emit linksCleared(); });
    accept();
}
