#pragma once
// The pure rules that build the frames of the device protocol and decode the
// header of a reply.

#include "device/wireformat.h"

#include <QByteArray>

class FrameParser;

// Every frame of the protocol is safe to send twice: one whose reply is
// dropped or does not come goes out again this often before the link is given
// up.
constexpr int maxExtraSends = 2;

// Data length of an application frame.
int frameDataLength(int command, int type, int subId, bool whole);

// Byte offset in a SystemBlock of the 8-byte group a sub-id carries, or -1.
int systemGroupOffset(int subId);

// A complete frame from a header (bytes 0 to 13, the length in 12-13) and its data.
QByteArray assembleFrame(const uint8_t *header, const uint8_t *data);

// The decoded header of a reply, taken from a verified frame that starts at
// its marker (the parser's view: marker at 0, data at 11).
struct ReplyHeader
{
    uint8_t kind = 0;
    uint8_t unit = 0;
    uint8_t slot = 0;
    uint8_t type = 0;
    uint8_t channel = 0;
    uint8_t dataId = 0;
    uint16_t length = 0;
};

ReplyHeader decodeReplyHeader(const QByteArray &frame);
// The frame the parser has just completed, from its marker.
QByteArray completedFrame(const FrameParser &parser);

// The data types the device answers with: music, output and system records.
bool isKnownDataType(int type);

// Whether a verified reply answers the frame that was sent: the device echoes
// its unit, slot, data type, channel or sub-id and data id. A late answer to
// an earlier frame names another. The data type of a reply that names no
// known type is not compared, so that it still counts as an answer.
bool replyAnswersFrame(const ReplyHeader &reply, const QByteArray &sent);

// A write of the factory reset (system sub-id 96), as queued.
bool isFactoryResetWrite(const QByteArray &frame);
