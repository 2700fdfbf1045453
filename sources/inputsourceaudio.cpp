/*
 * Runs the zone-1 panel, which holds two source rows, a volume and channel strip and an
 * attenuation pair. UpdateData pushes the stored values into them, while the slots pass user edits
 * on with the systemBlock field they concern. The mix row's look depends on the stored selection,
 * so the paths that change either source end by restyling it. Signals tell the owner about holds,
 * a chosen main source and moved channels.
 */
#include "sources/inputsourceaudio.h"

#include "device/globaldata.h"
#include "sources/embeddedpanel.h"
#include "ui_inputsourceaudio.h"
#include "widgets/theme.h"

#include <QPainter>

namespace {

constexpr int fieldHeight = 22;
// The divider between the main row and the attenuation, in unscaled pixels.
constexpr int dividerRight = 10;
constexpr int dividerTop = 35;
constexpr int dividerBottomGap = 15;
const QColor dividerColour(0x2d, 0x37, 0x3d);

} // namespace

InputSourceAudio::InputSourceAudio(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::InputSourceAudio)
    , mTopBar(this, false)
{
    // Comes before InitControls, which uses the label, slider and field that setupUi creates.
    ui->setupUi(this);
    setWindowFlags(embeddedPanelFlags);
    InitControls();
}

InputSourceAudio::~InputSourceAudio()
{
    delete ui;
}

void InputSourceAudio::InitControls()
{
    mMainRow.build(this, QString(), false, SLOT(On_Source_Clicked()));
    mMixRow.build(this, QStringLiteral("_2"), true, SLOT(On_MixerSource_Clicked()));
    mMainRow.setPictures(themeRoot + "SourceIco/", true);
    mMixRow.setPictures(themeRoot + "SourceIco/", true);
    ui->label_Nav_ico->setPixmap(scaledPixmap(themePublicDir + "nav_bar"));
    mTopBar.build(SLOT(SLOT_Btn_Clicked()), SLOT(Slot_LeftArr_Clicked()),
        SLOT(Slot_RightArr_Clicked()), SLOT(Slot_SliderZone1Gain(int)),
        SLOT(Slot_SpinZone1Gain(int)));

    mAttenuation.build(ui->QSlider_attenuation, ui->QSp_attenuation, themeRoot + "SourceIco/",
        QStringLiteral("slider_thumb"), fieldHeight);
    mAttenuation.setSliderMargins(4, 6, 4, 0);
}

void InputSourceAudio::retranslateUi()
{
    ui->retranslateUi(this);
}

void InputSourceAudio::UpdateData()
{
    mAttenuation.show();
    mTopBar.showVolume(systemBlock.zone1Volume);
    SelectMainSource(systemBlock.mainSource);
    mTopBar.showZones();
    mMixRow.select(systemBlock.mixSource);
}

void InputSourceAudio::SelectMainSource(int code)
{
    mMainRow.select(code);
    UpdateSourceStyle();
}

void InputSourceAudio::SelectMixSource(int code)
{
    mMixRow.select(code);
    UpdateSourceStyle();
}

void InputSourceAudio::UpdateSourceStyle()
{
    mMixRow.restyle(SourceRow::ZoneOneMix, storedSourceSelection());
}

void InputSourceAudio::UpdateCascadeView()
{
    mTopBar.updateCascadeView();
}

void InputSourceAudio::On_Source_Clicked()
{
    if (mMainRow.click(sender(), systemBlock.mainSource))
        emit editHoldRequested(sourceEditHoldMs);
    // A new main source can change which mix sources clash, so the mix row is restyled although
    // the click was on the main row.
    UpdateSourceStyle();
    emit mainSourceChanged();
}

void InputSourceAudio::On_MixerSource_Clicked()
{
    if (mMixRow.click(sender(), systemBlock.mixSource))
        emit editHoldRequested(sourceEditHoldMs);
    UpdateSourceStyle();
}

void InputSourceAudio::SLOT_Btn_Clicked()
{
    // The strip finds the button through sender(), which is set only while a signal is being
    // delivered; a direct call of this slot would pass null.
    mTopBar.toggleChannel(sender());
    emit zoneChannelsChanged();
}

void InputSourceAudio::Slot_LeftArr_Clicked()
{
    mTopBar.scroll(-1);
}

void InputSourceAudio::Slot_RightArr_Clicked()
{
    mTopBar.scroll(1);
}

void InputSourceAudio::Slot_SpinZone1Gain(int mgain)
{
    // The field and the slider edit the same stored volume, each through its own entry of the
    // strip.
    mTopBar.spinEdited(mgain, systemBlock.zone1Volume);
}

void InputSourceAudio::Slot_SliderZone1Gain(int mgain)
{
    mTopBar.sliderMoved(mgain, systemBlock.zone1Volume);
}

void InputSourceAudio::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    paintPanelBackground(painter, this);
    // Set after the background, which switches the pen off.
    painter.setPen(dividerColour);
    const int x = ui->QSlider_attenuation->x() + dividerRight;
    // Starts 35 pixels below the top of QB_USBDAC and ends 15 above the panel's middle: at a
    // height of 400 the lower end is y 185.
    painter.drawLine(x, ui->QB_USBDAC->y() + dividerTop, x, height() / 2 - dividerBottomGap);
}
