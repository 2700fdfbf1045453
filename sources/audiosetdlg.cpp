/*
 * Joins the main-source button row with the attenuation pair in one self-painted panel. UpdateData
 * shows both from stored values; a click goes to the row together with systemBlock.mainSource and
 * is then announced by signal.
 */
#include "sources/audiosetdlg.h"

#include "device/globaldata.h"
#include "sources/embeddedpanel.h"
#include "ui_audiosetdlg.h"
#include "widgets/theme.h"

#include <QPainter>

namespace {

constexpr int fieldHeight = 24;
// The divider left of the attenuation group, in unscaled pixels.
constexpr int dividerGap = 17;
constexpr int dividerInset = 20;
const QColor dividerColour(0x2d, 0x37, 0x3d);

} // namespace

AudioSetDlg::AudioSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AudioSetDlg)
{
    ui->setupUi(this);
    setWindowFlags(embeddedPanelFlags);
    InitControls();
}

AudioSetDlg::~AudioSetDlg()
{
    delete ui;
}

void AudioSetDlg::InitControls()
{
    mSourceRow.build(this, QString(), false, SLOT(On_Source_Clicked()));
    mSourceRow.setPictures(themeRoot + "AudioMix/", false);
    ui->label_Nav_ico->setPixmap(scaledPixmap(themePublicDir + "nav_bar"));

    mAttenuation.build(ui->QSlider_attenuation, ui->QSp_attenuation, themeRoot + "AudioMix/",
        QStringLiteral("m_Thumb"), fieldHeight);
}

void AudioSetDlg::retranslateUi()
{
    ui->retranslateUi(this);
}

void AudioSetDlg::UpdateData()
{
    mAttenuation.show();
    SelectSource(systemBlock.mainSource);
}

void AudioSetDlg::SelectSource(int code)
{
    mSourceRow.select(code);
}

void AudioSetDlg::On_Source_Clicked()
{
    if (mSourceRow.click(sender(), systemBlock.mainSource))
        emit editHoldRequested(sourceEditHoldMs);
    // Emitted after each click, even one for which the row asked for no hold.
    emit mainSourceChanged();
}

void AudioSetDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    paintPanelBackground(painter, this);
    // Must follow the background, which leaves the painter without a pen.
    painter.setPen(dividerColour);
    // With the slider at x 200 in a panel 120 high, the line stands at x 183 and runs from y 20 to
    // y 100.
    const int x = ui->QSlider_attenuation->x() - dividerGap;
    painter.drawLine(x, dividerInset, x, height() - dividerInset);
}
