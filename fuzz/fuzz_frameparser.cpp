// Feeds arbitrary input to the receive parser, 64 bytes a report, and checks
// that every frame it completes is well formed.

#include "device/frameparser.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

// Splits the input into reports for one parser that lives through the whole run, so its state
// carries over from one report to the next, and aborts on the first completed frame that breaks
// the framing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FrameParser parser;
    for (size_t at = 0; at < size; at += FrameParser::stageSize) {
        // Zeroed each round: a last report of 10 bytes is followed by 54 zeros.
        uint8_t stage[FrameParser::stageSize] = {};
        const size_t n = std::min<size_t>(FrameParser::stageSize, size - at);
        std::memcpy(stage, data + at, n);
        if (parser.accumulateFrame(stage, FrameParser::stageSize) != FrameParser::Complete)
            continue;
        const int length = parser.frameLength();
        // 13 bytes are the marker, ten header bytes, checksum and trailer around no data.
        if (length < 13 || length > FrameParser::maxDataLength + 13)
            std::abort();
        const uint8_t *frame = parser.frame();
        if (frame[0] != 0xEE || frame[length - 1] != 0xAA)
            std::abort();
        uint8_t x = 0;
        for (int i = 1; i <= length - 3; ++i)
            x ^= frame[i];
        if (x != frame[length - 2])
            std::abort();
    }
    return 0;
}
