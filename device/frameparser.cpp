/*
 * Rebuilds one reply frame from successive report payloads. It first hunts for the sync run and
 * start marker, then collects bytes until the length declared in the frame is reached and the
 * trailer and checksum can be tested. Complete and Dropped both return it to hunting.
 */
#include "device/frameparser.h"

#include "device/wireformat.h"

#include <algorithm>
#include <cstring>

FrameParser::Result FrameParser::accumulateFrame(const uint8_t *stage, int count)
{
    count = std::clamp(count, 0, stageSize);
    if (!rxInFrame) {
        int start = -1;
        for (int i = 0; i < count && start < 0; ++i) {
            const uint8_t b = stage[i];
            if (b == frameSyncByte) {
                // The count outlives the call, so a sync run split between two reports is still
                // recognised.
                ++rxSyncCount;
            } else if (b == frameStartMarker && rxSyncCount == frameSyncCount) {
                start = i;
            } else {
                rxSyncCount = 0;
            }
        }
        if (start < 0)
            return Incomplete;
        rxSyncCount = 0;
        rxInFrame = true;
        rxFill = count - start;
        std::memcpy(rxFrame, stage + start, size_t(rxFill));
    } else {
        const int n = std::min(count, frameCapacity - rxFill);
        std::memcpy(rxFrame + rxFill, stage, size_t(n));
        rxFill += n;
    }
    if (rxFill <= 12)
        return Incomplete;
    const int declared = rxFrame[9] | (rxFrame[10] << 8);
    if (declared > maxDataLength)
        return dropFrame();
    rxExpected = declared + replyFraming;
    if (rxFill < rxExpected)
        return Incomplete;
    return checkFrame();
}

FrameParser::Result FrameParser::checkFrame()
{
    const uint8_t x = xorChecksum(rxFrame, 1, rxExpected - 3);
    if (rxFrame[rxExpected - 1] != frameTrailer || x != rxFrame[rxExpected - 2])
        return dropFrame();
    // Bytes after the trailer are discarded here, while rxFrame and rxExpected keep the finished
    // frame and its length until a later call overwrites them.
    rxFill = 0;
    rxInFrame = false;
    return Complete;
}

FrameParser::Result FrameParser::dropFrame()
{
    rxFill = 0;
    rxInFrame = false;
    rxExpected = 0;
    return Dropped;
}

void FrameParser::reset()
{
    rxInFrame = false;
    rxSyncCount = 0;
    rxFill = 0;
    rxExpected = 0;
}
