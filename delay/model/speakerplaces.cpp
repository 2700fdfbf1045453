/*
 * Walks the output channels once in rising order, giving each role of the picture its channels and
 * marking the places a bridged pair covers. The first channel of a role claims the highest one as
 * partner, and the walk skips that partner on reaching it. A separate function derives cover looks
 * from a plain list of channels and leaves the binding alone.
 */
#include "delay/model/speakerplaces.h"

#include "delay/model/delaygroups.h"
#include "device/globaldata.h"
#include "device/records.h"
#include "device/roles.h"

namespace {

bool hasCarPlace(int role)
{
    return role >= 1 && role <= carRoleCount;
}

// The highest channel with the role other than the lowest one, -1 for none.
int partnerOf(int role)
{
    int partner = -1;
    bool first = true;
    for (int i = 0; i < outputChannelCount; ++i) {
        if (roleCode(i) != role)
            continue;
        if (!first)
            partner = i;
        first = false;
    }
    return partner;
}

// The channel after a leading channel takes the cover at the same place.
void coverFollower(QVector<RolePlaces> &places, int leader, bool placeB)
{
    const int role = roleCode(leader + 1);
    if (!hasCarPlace(role))
        return;
    RolePlaces &r = places[role - 1];
    (placeB ? r.b : r.a).covered = isBridgedChannel(leader, true);
}

} // namespace

QVector<RolePlaces> bindSpeakerPlaces()
{
    QVector<RolePlaces> places(carRoleCount);
    QVector<int> paired;
    const bool both = cascadePresent != 0;
    for (int pos = 0; pos < outputChannelCount; ++pos) {
        if (paired.contains(pos))
            continue;
        const int role = roleCode(pos);
        if (!hasCarPlace(role))
            continue;
        RolePlaces &r = places[role - 1];
        // The covered flag is carried over because a leading channel earlier in the walk may have
        // set it already. A later unpaired channel of the role takes over place A: with channels
        // 2, 5 and 9, A ends as 5 and B as 9.
        r.a = SpeakerPlace { pos, both || pos < unitChannelCount, r.a.covered };
        const int partner = partnerOf(role);
        if (partner >= 0) {
            r.b = SpeakerPlace { partner,
                both || (partner < unitChannelCount && pos < unitChannelCount), r.b.covered };
            if (isLeadingPosition(partner))
                coverFollower(places, partner, true);
            paired << partner;
        }
        if (isLeadingPosition(pos))
            coverFollower(places, pos, false);
    }
    return places;
}

QVector<CoverLook> coverLooks(const QVector<int> &buttonChannels)
{
    QVector<CoverLook> looks(buttonChannels.size(), CoverKept);
    for (int i = 0; i < buttonChannels.size(); ++i) {
        const int c = buttonChannels[i];
        // An unbound -1 would otherwise search for channel 0.
        if (c < 0)
            continue;
        // In {4, 7, 5, 5} channel 4 decides index 2; index 3 stays CoverKept.
        const int j = buttonChannels.indexOf(c + 1, i);
        if (j >= 0)
            looks[j] = isBridgedChannel(c, true) ? CoverCovered : CoverOpen;
    }
    return looks;
}
