/*
 * Edits systemBlock.shutdownDelay directly, with no apply step: closing the dialog neither commits
 * nor reverts. The step buttons work through the slider, typing and the public steps through the
 * spin box. Whichever control changes, its handler stores the byte and then moves the other
 * control.
 */
#include "options/delayoffdlg.h"

#include "device/globaldata.h"
#include "options/model/shutdowndelay.h"
#include "ui_delayoffdlg.h"
#include "widgets/dialogkeys.h"
#include "widgets/theme.h"

DelayOFFDlg::DelayOFFDlg(QWidget *parent)
    : OptionDialog(parent)
    , ui(new Ui::DelayOFFDlg)
{
    ui->setupUi(this);
    delayOffDialogInstance = this;
    const int delay = systemBlock.shutdownDelay;
    ui->QSP_DelayOff->setSuffix(tr("秒"));
    // Set before the value: a spin box starts with a maximum of 99 and would cut a delay of 200
    // down to that.
    ui->QSP_DelayOff->setRange(0, shutdownDelayMax);
    ui->QSP_DelayOff->setValue(delay);
    PixmapSlider *slider = ui->QSlider_DelayOFF;
    const QString thumb = themeRoot + QStringLiteral("Delay_Uint/OFF_Thumb");
    slider->SetGroovePixmaps(themeRoot + QStringLiteral("Delay_Uint/DelayOFF_SL_Normal"),
        themeRoot + QStringLiteral("Delay_Uint/DelayOFF_SL_Focus"));
    slider->SetThumbPixmaps(thumb, thumb);
    slider->SetRange(0, shutdownDelayMax);
    slider->SetMargins(0, 0, 2, 0);
    slider->SetValue(delay, false);
    // Connected after the initial values: opening the dialog writes nothing.
    connect(ui->QSP_DelayOff, qOverload<int>(&QSpinBox::valueChanged), this,
        &DelayOFFDlg::On_Spin_Changed);
    connect(ui->QBtn_DelayAdd, &CustomButton::mouseClicked, this, &DelayOFFDlg::SLOT_DelayAdd);
    connect(ui->QBtn_DelayRedu, &CustomButton::mouseClicked, this, &DelayOFFDlg::SLOT_DelayRedu);
    connect(slider, &PixmapSlider::valueChanged, this, &DelayOFFDlg::SLOT_SliderChanged);
    // Opened with the delay selected: typed digits replace it.
    setUpDialogKeys(this,
        { ui->QB_CloseDlg, ui->QSP_DelayOff, ui->QBtn_DelayRedu, ui->QBtn_DelayAdd },
        ui->QSP_DelayOff);
    scaleLayout();
}

DelayOFFDlg::~DelayOFFDlg()
{
    // Cleared before ui is deleted, because spinBox() reads ui.
    delayOffDialogInstance = nullptr;
    delete ui;
}

QSpinBox *DelayOFFDlg::spinBox() const
{
    return ui->QSP_DelayOff;
}

void DelayOFFDlg::On_Spin_Changed(int nPos)
{
    if (nPos == systemBlock.shutdownDelay)
        return;
    // The cast loses nothing, since the spin box's range keeps nPos within a byte.
    systemBlock.shutdownDelay = uint8_t(nPos);
    ui->QSlider_DelayOFF->SetValue(nPos, false);
}

void DelayOFFDlg::SLOT_SliderChanged(int nOffDelay)
{
    if (nOffDelay == systemBlock.shutdownDelay)
        return;
    // Stored before the spin box is moved, which ends the echo: at 40 the byte becomes 40,
    // setValue(40) calls On_Spin_Changed, and that finds 40 stored and returns.
    systemBlock.shutdownDelay = uint8_t(nOffDelay);
    ui->QSP_DelayOff->setValue(nOffDelay);
}

void DelayOFFDlg::SLOT_DelayAdd()
{
    ui->QSlider_DelayOFF->StepUp();
}

void DelayOFFDlg::SLOT_DelayRedu()
{
    ui->QSlider_DelayOFF->StepDown();
}

void DelayOFFDlg::stepUp()
{
    stepBy(1);
}

void DelayOFFDlg::stepDown()
{
    stepBy(-1);
}

void DelayOFFDlg::stepBy(int direction)
{
    // Steps from the stored byte and leaves the storing to On_Spin_Changed. At a value that does
    // not change, the spin box emits nothing.
    ui->QSP_DelayOff->setValue(steppedShutdownDelay(systemBlock.shutdownDelay, direction));
}
