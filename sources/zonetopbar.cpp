/*
 * Runs the channel strip and volume controls for either zone panel, with mZoneTwo deciding what a
 * selected button means. Build must run before the other methods, because it fills the pointers
 * and the button list they use. Channel clicks change the zone assignment and then redraw all
 * buttons from it, so the assignment and not the button state is what counts. The caller owns the
 * volume byte; the slider and the spin box each write it and then bring the other into line.
 */
#include "sources/zonetopbar.h"

#include "device/globaldata.h"
#include "device/records.h"
#include "device/roles.h"
#include "sources/model/zonerules.h"
#include "widgets/custombutton.h"
#include "widgets/linebutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr int channelWidth = 35;
constexpr int channelHeight = 16;
constexpr int channelSpacing = 8;
constexpr int channelFontPixels = 9;
constexpr int stripMinimumWidth = 630;
constexpr int arrowWidth = 10;
constexpr int arrowHeight = 16;
constexpr int scrollStep = 20;
constexpr int highestZoneVolume = 35;
const QColor channelNormal("#5b626f");
const QColor channelHover("#3893e9");
const QColor channelSelected("#3893e9");

// The search covers nested children too, so the form may group the objects freely. A wrong name or
// type stops a build with asserts right here.
template <class T> T *childOf(QWidget *panel, const char *name)
{
    T *child = panel->findChild<T *>(QLatin1String(name));
    Q_ASSERT_X(child, "ZoneTopBar", "an object of the zone bar is missing from the form");
    return child;
}

// Drops the fraction: at a scale of 1.35 a width of 35 gives 47.25 and so 47, a height of 16 gives
// 21.6 and so 21.
int scaled(int size)
{
    return int(size * uiScale);
}

} // namespace

ZoneTopBar::ZoneTopBar(QWidget *panel, bool zoneTwo)
    : mPanel(panel)
    , mZoneTwo(zoneTwo)
{
}

void ZoneTopBar::build(const char *channelSlot, const char *leftSlot, const char *rightSlot,
    const char *sliderSlot, const char *spinSlot)
{
    mLeftArrow = childOf<CustomButton>(mPanel, "QBtn_LeftArr");
    mRightArrow = childOf<CustomButton>(mPanel, "QBtn_RightArr");
    mSlider = childOf<PixmapSlider>(mPanel, "QSlider_zonegain1");
    mSpin = childOf<NumSpin>(mPanel, "spinBox_zonegain1");
    auto *strip = childOf<QWidget>(mPanel, "widget_channel");
    auto *layout = new QHBoxLayout;
    layout->setSpacing(channelSpacing);
    layout->setContentsMargins(0, 0, 0, 0);
    // Buttons are appended in channel order, so mChannels[ch] is the button of channel ch;
    // updateCascadeView relies on that. Channels count from 0 and labels from 1: channel 0 reads
    // CH-1.
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        auto *button = new LineButton(strip);
        button->setFixedSize(scaled(channelWidth), scaled(channelHeight));
        button->mChannel = ch;
        button->SetTextColors(channelNormal, channelHover, channelSelected);
        button->SetText(QStringLiteral("CH-%1").arg(ch + 1));
        button->SetFontPixelSize(channelFontPixels);
        button->mBoxStyle = true;
        QObject::connect(button, SIGNAL(clicked()), mPanel, channelSlot);
        button->setVisible(ch < unitChannelCount || cascadePresent);
        layout->addWidget(button);
        mChannels.append(button);
    }
    strip->setLayout(layout);
    auto *area = childOf<QScrollArea>(mPanel, "scrollAreaZone");
    area->setMinimumWidth(stripMinimumWidth);
    mScrollBar = area->horizontalScrollBar();
    mScrollBar->setCursor(Qt::PointingHandCursor);

    const QString folder = themeRoot + "SourceIco/";
    mSlider->SetGroovePixmaps(folder + "slider_normal", folder + "slider_focus");
    mSlider->SetThumbPixmaps(folder + "slider_thumb", folder + "slider_thumb");
    mSlider->SetMargins(4, 6, 4, 0);
    mSlider->SetRange(0, highestZoneVolume);
    mSpin->SetRange(0, highestZoneVolume);
    mSpin->SetType(SpinVolume, false);
    mSpin->SetStep(1.0);
    // Connected after the ranges and the step are set, so nothing emitted during that set-up
    // reaches the panel's slots.
    QObject::connect(mSlider, SIGNAL(valueChanged(int)), mPanel, sliderSlot);
    QObject::connect(mSpin, SIGNAL(valueChanged(int)), mPanel, spinSlot);

    for (CustomButton *arrow : { mLeftArrow, mRightArrow })
        arrow->setFixedSize(scaled(arrowWidth), scaled(arrowHeight));
    QObject::connect(mLeftArrow, SIGNAL(mouseClicked()), mPanel, leftSlot);
    QObject::connect(mRightArrow, SIGNAL(mouseClicked()), mPanel, rightSlot);
}

// The comparison yields the target zone, true for zone 2. A selected button gives true == true in
// the zone-2 bar, and true == false, so zone 1, in the zone-1 bar.
void ZoneTopBar::toggleChannel(QObject *sender)
{
    auto *button = qobject_cast<LineButton *>(sender);
    if (!button)
        return;
    // A selected button is this bar's zone; the buttons then show the
    // zones, the clicked one's and a bridge partner's that moved along.
    setChannelZone(button->mChannel, button->IsSelected() == mZoneTwo);
    showZones();
}

void ZoneTopBar::showZones()
{
    for (LineButton *button : qAsConst(mChannels))
        button->SetSelected(isZone2Channel(button->mChannel) == mZoneTwo);
}

void ZoneTopBar::updateCascadeView()
{
    // The unit's own channels, below unitChannelCount, are left as they are.
    for (int ch = unitChannelCount; ch < outputChannelCount; ++ch)
        mChannels[ch]->setVisible(cascadePresent != 0);
    mScrollBar->setValue(
        deviceView == firstUnitView ? mScrollBar->minimum() : mScrollBar->maximum());
    mLeftArrow->setVisible(cascadePresent != 0);
    mRightArrow->setVisible(cascadePresent != 0);
}

void ZoneTopBar::scroll(int direction)
{
    // Just the sign of direction counts. Qt keeps the position in range, so a step of 20 to the
    // left from 10 ends at the minimum 0.
    const int value = mScrollBar->value();
    if ((direction < 0 && value > mScrollBar->minimum())
        || (direction > 0 && value < mScrollBar->maximum()))
        mScrollBar->setSliderPosition(value + (direction < 0 ? -1 : 1) * scaled(scrollStep));
}

void ZoneTopBar::sliderMoved(int value, quint8 &volume)
{
    if (value == volume)
        return;
    // Stored before the spin box is set: should the same value come back through spinEdited, it
    // equals volume and the exchange ends there. The range up to 35 fits the byte.
    volume = quint8(value);
    mSpin->SetValue(value);
}

void ZoneTopBar::spinEdited(int value, quint8 &volume)
{
    if (value == volume)
        return;
    volume = quint8(value);
    mSlider->SetValue(value, false);
}

void ZoneTopBar::showVolume(int volume)
{
    mSlider->SetValue(volume, false);
    mSpin->SetValue(volume);
}
