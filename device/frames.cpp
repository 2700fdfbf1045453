/*
 * Builds the frames sent to the device and matches its replies to them. assembleFrame joins a
 * header and its data into a finished frame. On the way back completedFrame copies the parser's
 * buffer, decodeReplyHeader reads the fields and replyAnswersFrame compares them with the frame
 * sent. A sent frame is indexed from its sync bytes and a reply from its marker, so the same field
 * has a different offset in each. No state is kept here.
 */
#include "device/frames.h"

#include "device/frameparser.h"
#include "device/records.h"

#include <algorithm>

int frameDataLength(int command, int type, int subId, bool whole)
{
    // The flag whole counts only for writes of output and music records; a command other than a
    // write carries one 8-byte group whatever its type.
    if (command != commandWrite)
        return systemGroupSize;
    switch (type) {
    case OutputDataType:
        return whole ? int(sizeof(OutputRecord)) : systemGroupSize;
    case MusicDataType:
        return whole ? int(sizeof(MusicRecord)) : systemGroupSize;
    case SystemDataType:
        return subId == SubEffectName ? effectNameFrameBytes : systemGroupSize;
    default:
        return systemGroupSize;
    }
}

int systemGroupOffset(int subId)
{
    static constexpr struct
    {
        int subId;
        size_t offset;
    } groups[] = {
        { SubSources, offsetof(SystemBlock, mainSource) },
        { SubMaster, offsetof(SystemBlock, masterVolume) },
        { SubRolesLow, offsetof(SystemBlock, roles) },
        { SubRolesHigh, offsetof(SystemBlock, roles) + systemGroupSize },
        { SubModes, offsetof(SystemBlock, modeBits) },
        { SubEffects, offsetof(SystemBlock, surround3d) },
        { SubCurrentPreset, offsetof(SystemBlock, currentPreset) },
    };
    for (const auto &g : groups)
        if (g.subId == subId)
            return int(g.offset);
    return -1;
}

QByteArray assembleFrame(const uint8_t *header, const uint8_t *data)
{
    // The length is little-endian: low byte 0x28 and high byte 0x01 give 40 + 256 = 296.
    const int n = header[HeaderLengthLow] | (header[HeaderLengthHigh] << 8);
    QByteArray frame(n + frameOverhead, '\0');
    auto *bytes = reinterpret_cast<uint8_t *>(frame.data());
    std::copy(header, header + frameHeaderSize, bytes);
    std::copy(data, data + n, bytes + frameHeaderSize);
    // The checksum reads the assembled bytes, so both copies must be done before it.
    bytes[frameHeaderSize + n] = xorChecksum(bytes, HeaderCommand, frameHeaderSize + n - 1);
    bytes[frameHeaderSize + n + 1] = frameTrailer;
    return frame;
}

ReplyHeader decodeReplyHeader(const QByteArray &frame)
{
    ReplyHeader h;
    // A frame too short to hold the header fields yields a ReplyHeader of zeros.
    if (frame.size() < replyDataOffset)
        return h;
    const auto *b = reinterpret_cast<const uint8_t *>(frame.constData());
    h.kind = b[1];
    h.unit = b[2];
    h.slot = b[3];
    h.type = b[4];
    h.channel = b[5];
    h.dataId = b[6];
    h.length = uint16_t(b[9] | (b[10] << 8));
    return h;
}

QByteArray completedFrame(const FrameParser &parser)
{
    // This constructor copies the bytes, so the result outlives the parser's next call, which may
    // overwrite its buffer.
    return QByteArray(reinterpret_cast<const char *>(parser.frame()), parser.frameLength());
}

bool isKnownDataType(int type)
{
    return type == OutputDataType || type == SystemDataType || type == MusicDataType;
}

bool replyAnswersFrame(const ReplyHeader &reply, const QByteArray &sent)
{
    if (sent.size() < frameHeaderSize)
        return false;
    const auto *h = reinterpret_cast<const uint8_t *>(sent.constData());
    return reply.unit == h[HeaderUnit] && reply.slot == h[HeaderSlot]
        && (!isKnownDataType(reply.type) || reply.type == h[HeaderType])
        && reply.channel == h[HeaderChannel] && reply.dataId == h[HeaderDataId];
}

bool isFactoryResetWrite(const QByteArray &frame)
{
    if (frame.size() < frameHeaderSize)
        return false;
    const auto *h = reinterpret_cast<const uint8_t *>(frame.constData());
    // In a system frame the channel byte carries the sub-id.
    return h[HeaderCommand] == commandWrite && h[HeaderType] == SystemDataType
        && h[HeaderChannel] == SubFactoryReset;
}
