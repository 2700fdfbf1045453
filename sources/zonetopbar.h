#pragma once
// The top bar both zone panels share: the strip of channel buttons CH-1 to
// CH-24 (the cascaded unit's behind arrows that scroll it) and the zone
// volume's slider and spin box. The zone-1 strip selects the channels of
// zone 1, the zone-2 strip those of zone 2. The objects belong to the panel's
// form; the bar finds them by their object names.

#include <QList>

class CustomButton;
class LineButton;
class NumSpin;
class PixmapSlider;
class QObject;
class QScrollBar;
class QWidget;

class ZoneTopBar
{
public:
    ZoneTopBar(QWidget *panel, bool zoneTwo);

    // Takes the bar's objects from the panel's form, builds the strip and sets up the slider, the
    // spin box and the arrows; each slot names the panel slot of that object's signal.
    void build(const char *channelSlot, const char *leftSlot, const char *rightSlot,
        const char *sliderSlot, const char *spinSlot);

    // A click on a channel button: toggles it and moves its channel (with a
    // bridge partner) into this bar's zone (selected) or the other one.
    void toggleChannel(QObject *sender);
    // Every button selected exactly when its channel plays in this bar's zone.
    void showZones();
    // Cascaded buttons and arrows shown with a cascaded unit; the strip at
    // the side of the unit in view.
    void updateCascadeView();
    // One arrow step towards CH-1 (negative) or CH-24 (positive).
    void scroll(int direction);

    // The volume edits: each stores a value that differs from volume and
    // sets the other control without its signal.
    void sliderMoved(int value, quint8 &volume);
    void spinEdited(int value, quint8 &volume);
    void showVolume(int volume);

private:
    QWidget *mPanel;
    bool mZoneTwo;
    QList<LineButton *> mChannels;
    CustomButton *mLeftArrow = nullptr;
    CustomButton *mRightArrow = nullptr;
    PixmapSlider *mSlider = nullptr;
    NumSpin *mSpin = nullptr;
    QScrollBar *mScrollBar = nullptr;
};
