#include "options/presetform.h"

#include "device/globaldata.h"
#include "options/model/optionswitches.h"
#include "options/optionswitchbutton.h"
#include "ui_presetform.h"
#include "widgets/mypushbutton.h"
#include "widgets/theme.h"

#include <QPainter>

namespace {
// Contents margins (left, top, right, bottom) in the two zone layouts.
const QMargins multiZoneMargins(20, 5, 20, 4);
const QMargins singleZoneMargins(30, 5, 30, 4);
const QColor barColour("#171d24");
constexpr qreal barRadius = 10;
} // namespace

PresetForm::PresetForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PresetForm)
{
    ui->setupUi(this);
    ui->label_Nav_ico->setPixmap(scaledPixmap(themePublicDir + QStringLiteral("nav_bar")));
    ui->pic_3D->setPixmap(scaledPixmap(themeRoot + QStringLiteral("MCUPreset/3D")));
    ui->pic_qzrt->setPixmap(scaledPixmap(themeRoot + QStringLiteral("MCUPreset/qzrt")));
    ui->pic_midstrong->setPixmap(scaledPixmap(themeRoot + QStringLiteral("MCUPreset/midstrong")));
    // The bar shows no byte until its first refresh.
    for (myPushButton *b : { ui->QBtn_3daround, ui->QBtn_qzrt, ui->QBtn_midfocus })
        setOptionSwitchPictures(b, false);
}

PresetForm::~PresetForm()
{
    delete ui;
}

void PresetForm::retranslateUi()
{
    ui->retranslateUi(this);
}

void PresetForm::UpdateData()
{
    showOptionSwitch(ui->QBtn_3daround, OptionSwitch::Surround3d);
    showOptionSwitch(ui->QBtn_midfocus, OptionSwitch::SmartMidrange);
    showOptionSwitch(ui->QBtn_qzrt, OptionSwitch::Qzrt);
}

void PresetForm::UpdateLayout()
{
    setContentsMargins(systemBlock.multiZoneOn != 0 ? multiZoneMargins : singleZoneMargins);
}

void PresetForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(barColour);
    p.drawRoundedRect(rect(), barRadius, barRadius);
}

void PresetForm::on_QBtn_3daround_clicked()
{
    toggleOptionSwitch(ui->QBtn_3daround, OptionSwitch::Surround3d);
}

void PresetForm::on_QBtn_qzrt_clicked()
{
    toggleOptionSwitch(ui->QBtn_qzrt, OptionSwitch::Qzrt);
}

void PresetForm::on_QBtn_midfocus_clicked()
{
    toggleOptionSwitch(ui->QBtn_midfocus, OptionSwitch::SmartMidrange);
}
