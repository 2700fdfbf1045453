#pragma once
// The firmware update dialog: the user picks a bundle file, the bundle is
// checked and cut into its device images, the user confirms what will be
// written, and only then is the device link ended and the device to update
// chosen (from a menu of the connected ones when there are several). The
// dialog sends nothing: it hands the images over to the upgrade globals and
// emits openProcess().

#include "options/model/firmwarebundle.h"
#include "options/optiondialog.h"

#include <optional>

class QAction;
class QMenu;

namespace Ui {
class UpgradeDlg;
}

class UpgradeDlg : public OptionDialog
{
    Q_OBJECT
public:
    explicit UpgradeDlg(QWidget *parent = nullptr);
    ~UpgradeDlg() override;

    // The menu of the connected devices while the user is to pick one.
    QMenu *deviceMenu() const { return mDeviceMenu; }

    // Whether the device's two upgrade constants are set; when they are not,
    // tells the user which settings the update needs and where they live, or
    // which one holds a value it cannot read.
    static bool upgradeConstantsKnown();

signals:
    void openProcess();
    // Ends the link silently, so that the update can open the device.
    void unlinkRequested();

private slots:
    void on_m_bBrowse_clicked();
    void on_QButton_Upgrade_clicked();
    void on_QB_CloseDlg_clicked() { close(); }
    void on_QButton_Cancle_clicked() { close(); }
    void On_Select_USB(QAction *mAct);

private:
    void init();
    // Reads and cuts the bundle named in the path field; tells the user and
    // returns false when it is refused.
    bool checkFirmwareFile();
    // Whether the user agrees to end the link and write the checked bundle.
    bool confirmUpgrade() const;
    // Hands the checked bundle over for the device at index and starts.
    void startWithDevice(int index);
    // Another path voids the check and the device menu made after it.
    void forgetCheck();
    void dropDeviceMenu();

    Ui::UpgradeDlg *ui;
    std::optional<FirmwareBundle> mChecked;
    QMenu *mDeviceMenu = nullptr;
};
