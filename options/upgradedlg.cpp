/*
 * Leads a firmware update up to the point where the process window takes over. A click on the
 * upgrade button tests the path, the constants and the bundle and asks for consent before the link
 * is ended and the devices are listed. A single device starts at once, while several fill a menu
 * on the button whose choice starts the update. mChecked carries the approved bundle between these
 * steps, and a changed path discards it together with the menu.
 */
#include "options/upgradedlg.h"

#include "device/globaldata.h"
#include "device/hidtransport.h"
#include "device/identity.h"
#include "device/sessionstate.h"
#include "device/settingsnames.h"
#include "device/upgradesettings.h"
#include "ui_upgradedlg.h"
#include "widgets/dialogkeys.h"
#include "widgets/filedialogscale.h"
#include "widgets/showmessage.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

// Longer file names are shortened in the middle in the confirmation.
constexpr int confirmNameChars = 32;
constexpr QChar ellipsis(0x2026);
const QString rootFolder = QStringLiteral("/");
const char *const bundleFilter = "files(*.bin);;All files (*.*)";
const char *const devicePrefix = "USB";

QString shortName(const QString &name)
{
    if (name.size() <= confirmNameChars)
        return name;
    // Integer division gives (32 - 1) / 2 = 15, so a name of 40 characters becomes 15 + 1 + 15 =
    // 31.
    const int half = (confirmNameChars - 1) / 2;
    return name.left(half) + ellipsis + name.right(half);
}

} // namespace

UpgradeDlg::UpgradeDlg(QWidget *parent)
    : OptionDialog(parent, dialogDragBandHeight, false)
    , ui(new Ui::UpgradeDlg)
{
    ui->setupUi(this);
    // textChanged also fires for setText, so a file picked by browsing voids the check just as
    // typing does.
    connect(ui->m_EHexFile, &QLineEdit::textChanged, this, &UpgradeDlg::forgetCheck);
    init();
}

UpgradeDlg::~UpgradeDlg()
{
    delete ui;
}

void UpgradeDlg::init()
{
    ui->m_EHexFile->setText(firmwareFilePath);
    // No Return of its own: it opens in its path field.
    setUpDialogKeys(this,
        { ui->QB_CloseDlg, ui->m_EHexFile, ui->m_bBrowse, ui->QButton_Cancle, ui->QButton_Upgrade },
        ui->m_EHexFile);
    scaleLayout();
}

void UpgradeDlg::on_m_bBrowse_clicked()
{
    // The remembered folder may have gone since, for instance with a removed drive.
    if (!QFileInfo(firmwareFolder).isDir())
        firmwareFolder = rootFolder;
    QFileDialog dialog(this, tr("请选择固件文件"), firmwareFolder, QLatin1String(bundleFilter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    scaleFileDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().constFirst();
    firmwareFilePath = chosen;
    firmwareFolder = QFileInfo(chosen).absolutePath();
    ui->m_EHexFile->setText(chosen);
    QSettings settings(settingsOrganisation, settingsAppPcFile);
    settings.setValue(keyHexName, firmwareFilePath);
    settings.setValue(keyHexPath, firmwareFolder);
}

void UpgradeDlg::on_QButton_Upgrade_clicked()
{
    // The field is read rather than firmwareFilePath, because a typed path reaches only the field.
    const QString path = ui->m_EHexFile->text();
    if (path.isEmpty()) {
        showMessage(tr("未选择固件文件"), MessageTips, ButtonsNone, noticeCloseMs);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        showMessage(tr("没有固件文件打开"), MessageTips, ButtonsNone, noticeCloseMs);
        return;
    }
    // Nothing is ended before the device's constants are known, the bundle
    // is known to be good and the user has agreed to write it.
    if (!upgradeConstantsKnown() || !checkFirmwareFile() || !confirmUpgrade())
        return;
    upgradeDevicePaths.clear();
    // The device must be free before the list of devices is read.
    emit unlinkRequested();
    // Counts on the unlink being finished when the emit returns, which holds for a direct
    // connection but not for a queued one.
    enumerateHidDevices();
    // A copy of its own keeps the menu's indices and upgradeDeviceIndex valid if hidDevicePaths is
    // filled again later.
    upgradeDevicePaths = hidDevicePaths;
    if (upgradeDevicePaths.isEmpty()) {
        showMessage(tr("未连接设备"), MessageTips, ButtonsNone, noticeCloseMs);
        return;
    }
    if (upgradeDevicePaths.size() == 1) {
        startWithDevice(0);
        return;
    }
    dropDeviceMenu();
    mDeviceMenu = new QMenu(this);
    // Labels count from 1 and the action data from 0: the entry USB2 carries index 1.
    for (int i = 0; i < upgradeDevicePaths.size(); ++i)
        mDeviceMenu->addAction(QLatin1String(devicePrefix) + QString::number(i + 1))->setData(i);
    connect(mDeviceMenu, &QMenu::triggered, this, &UpgradeDlg::On_Select_USB);
    // From here on a press on the button opens the menu, until dropDeviceMenu takes it off again.
    ui->QButton_Upgrade->setMenu(mDeviceMenu);
}

void UpgradeDlg::On_Select_USB(QAction *mAct)
{
    startWithDevice(mAct->data().toInt());
}

bool UpgradeDlg::upgradeConstantsKnown()
{
    if (upgradeConstantsSet())
        return true;
    // A value that is written but unreadable gets a message naming its key and the expected form;
    // without one the general request to set both constants is shown.
    const std::optional<UnreadableSetting> unreadable = unreadableUpgradeSetting();
    const QString file = upgradeSettingsFile();
    const QString text = unreadable
        ? tr("固件更新无法读取 %1 中 %2 的值“%3”：%4")
              .arg(file, unreadable->key, unreadable->written,
                  QCoreApplication::translate("UpgradeDlg", unreadable->form))
        : tr("固件更新需要设备的两个升级常数：请先在 %1 中设置 UpgradeBurstPattern"
             "（四位十六进制数）和 UpgradeChecksumStart（0 至 255）。")
              .arg(file);
    showMessage(text, MessageTips, ButtonsOk, 0);
    return false;
}

bool UpgradeDlg::checkFirmwareFile()
{
    const std::optional<uint8_t> checksumStart = upgradeChecksumStart();
    if (!checksumStart)
        return upgradeConstantsKnown();
    const BundleCheck check = readFirmwareBundle(ui->m_EHexFile->text(), *checksumStart);
    if (check.error != BundleError::None) {
        // A file that cannot be read whole is not remembered; one without
        // images may be a bundle of another device, and stays.
        if (check.error != BundleError::NoImage)
            firmwareFilePath.clear();
        showMessage(tr("固件文件错误"), MessageError, ButtonsNone, noticeCloseMs);
        return false;
    }
    // Set only once the bundle has passed. confirmUpgrade dereferences it untested and so has to
    // run after this.
    mChecked = check.bundle;
    return true;
}

bool UpgradeDlg::confirmUpgrade() const
{
    const QString text
        = tr("固件文件：%1\n大小：%2 字节，固件：%3\n断开设备连接并开始更新？")
              .arg(shortName(mChecked->fileName), QString::number(mChecked->fileSize),
                  bundleImageNames(*mChecked).join(QLatin1String(", ")));
    // Only a result of 1 counts as agreement; with any other the caller stops while the link is
    // still up.
    return showMessage(text, MessageWarning, ButtonsYesNo, 0) == 1;
}

void UpgradeDlg::startWithDevice(int index)
{
    // Without a checked bundle there is nothing to hand over, so a late choice does nothing.
    if (!mChecked)
        return;
    upgradeDeviceIndex = index;
    upgradeActive = 0;
    // Device index and bundle are in place before the signal, so its receiver can rely on both.
    handOverFirmwareBundle(*mChecked);
    emit openProcess();
}

void UpgradeDlg::forgetCheck()
{
    mChecked.reset();
    dropDeviceMenu();
}

void UpgradeDlg::dropDeviceMenu()
{
    if (!mDeviceMenu)
        return;
    ui->QButton_Upgrade->setMenu(nullptr);
    // Deletion waits for the event loop, so a menu that is still handling an event is not
    // destroyed in the middle of it.
    mDeviceMenu->deleteLater();
    mDeviceMenu = nullptr;
}
