#pragma once
// Which output channel the car picture shows at each speaker role's two
// places, read from the role bytes: rules that know no widget, so that the
// picture only applies them.

#include <QVector>

// Roles 1 .. 37 have two places each on the car picture (A and B).
constexpr int carRoleCount = 37;

struct SpeakerPlace
{
    int channel = -1; // -1: nothing bound here
    bool shown = false;
    bool covered = false; // the covered half of a bridged pair: greyed, not clickable
};

struct RolePlaces
{
    SpeakerPlace a;
    SpeakerPlace b;
};

// The places of roles 1 .. 37 at index role - 1. Each channel with a role of
// the picture is bound at place A of its role; the highest other channel of
// that role goes to place B. Without a cascaded unit only channels 0 .. 11
// are shown. A role code outside 1 .. 37 binds nothing.
QVector<RolePlaces> bindSpeakerPlaces();

// Cover look of a list of bound buttons (channel per button, -1 unbound),
// in list order: after the button of a channel, the first later button of
// the next channel is covered while the first leads a bridged pair.
enum CoverLook
{
    CoverKept,
    CoverOpen,
    CoverCovered
};
QVector<CoverLook> coverLooks(const QVector<int> &buttonChannels);
