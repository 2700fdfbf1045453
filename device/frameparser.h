#pragma once
// Finds and verifies the device's frames in a stream of 64-byte report
// payloads. Pure code without I/O: the sync count carries over from one report
// to the next, a frame may span several reports, and the bytes of a report
// that follow the end of a frame are discarded with it.

#include <cstdint>

class FrameParser
{
public:
    enum Result
    {
        Incomplete,
        Dropped,
        Complete
    };

    static constexpr int stageSize = 64;
    static constexpr int frameCapacity = 400;
    // Longest data field of any reply (a whole output record); a longer
    // declared length cannot be a reply of this device.
    static constexpr int maxDataLength = 296;

    // Feeds up to stageSize payload bytes. Complete: a verified frame is in
    // frame() until the next call.
    Result accumulateFrame(const uint8_t *stage, int count);

    // The frame from its start marker: marker, ten header bytes, the data,
    // checksum and trailer.
    const uint8_t *frame() const { return rxFrame; }
    int frameLength() const { return rxExpected; }

    void reset();

private:
    Result checkFrame();
    Result dropFrame();

    uint8_t rxFrame[frameCapacity] = {};
    bool rxInFrame = false;
    int rxSyncCount = 0;
    int rxFill = 0;
    int rxExpected = 0;
};
