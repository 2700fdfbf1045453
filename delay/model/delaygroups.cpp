/*
 * Applies delay and mute edits to currentImage and returns the channels written, so that a caller
 * can refresh just those. A delay edit spreads as a difference through the channel's group, and
 * each bridged leader it reaches copies its result to the next channel.
 */
#include "delay/model/delaygroups.h"

#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/roles.h"

#include <QtGlobal>

#include <algorithm>

bool isLeadingPosition(int ch)
{
    return bridgedChannels.contains(ch) && bridgedChannels.contains(ch + 1);
}

bool isCoveredPosition(int ch)
{
    return bridgedChannels.contains(ch) && !bridgedChannels.contains(ch + 1);
}

int clampDelay(int code)
{
    return qBound(0, code, maxDelayCode);
}

bool shareDelayGroup(int a, int b)
{
    return a != b && delayLinkGroups[a] != noDelayGroup && delayLinkGroups[a] == delayLinkGroups[b];
}

int delayGroupButtonOf(int ch)
{
    const int group = delayLinkGroups[ch];
    // Group 12 gives button 11, while groups 0 and 13 give -1.
    return group > noDelayGroup && group <= stripDelayGroupCount ? group - 1 : -1;
}

namespace {

// Copies the leader's delay onto the covered half; true when ch leads a pair.
bool copyDelayToCovered(int ch)
{
    if (!isBridgedChannel(ch, true))
        return false;
    currentImage.outputs[ch + 1].delay = currentImage.outputs[ch].delay;
    return true;
}

} // namespace

QVector<int> setChannelDelay(int ch, int code)
{
    QVector<int> written;
    OutputRecord &edited = currentImage.outputs[ch];
    if (clampDelay(code) == edited.delay)
        return written;
    // Taken before the old delay is overwritten. Members are clamped one by one, so their spacing
    // can change: going from 30 to 10 takes a member at 15 to 0, and going back to 30 puts it at
    // 20.
    const int delta = clampDelay(code) - edited.delay;
    edited.delay = quint16(clampDelay(code));
    for (int i = 0; i < outputChannelCount; ++i) {
        if (!shareDelayGroup(ch, i) || isBridgedChannel(i, false))
            continue;
        OutputRecord &member = currentImage.outputs[i];
        member.delay = quint16(clampDelay(member.delay + delta));
        written << i;
        if (copyDelayToCovered(i))
            written << i + 1;
    }
    if (copyDelayToCovered(ch))
        written << ch + 1;
    // ch gets into the list when it is the covered half of a leader in its own group.
    written.removeAll(ch);
    std::sort(written.begin(), written.end());
    written.erase(std::unique(written.begin(), written.end()), written.end());
    return written;
}

QVector<int> setChannelSoundOn(int ch, bool soundOn)
{
    QVector<int> written { ch };
    currentImage.outputs[ch].soundOn = soundOn ? 1 : 0;
    if (isBridgedChannel(ch, true)) {
        currentImage.outputs[ch + 1].soundOn = currentImage.outputs[ch].soundOn;
        written << ch + 1;
    }
    return written;
}
