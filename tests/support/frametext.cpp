/*
 * Spells frames as short texts for comparison and builds device replies byte by byte. Raw and
 * logged frames both go through describe, so equal header fields give equal texts, and parsedReply
 * is cut from deviceReply, so the two forms always match.
 */
#include "frametext.h"

#include "device/wireformat.h"
#include "emulateddevice.h"

namespace {

QString describe(uint8_t command, int unit, int slot, int type, int channel, int dataId)
{
    return QStringLiteral("%1 u%2 s%3 t%4 c%5 d%6")
        .arg(command == 0xA1      ? QLatin1Char('W')
                : command == 0xA2 ? QLatin1Char('R')
                                  : QLatin1Char('?'))
        .arg(unit)
        .arg(slot)
        .arg(type)
        .arg(channel)
        .arg(dataId);
}

} // namespace

QString frameText(const QByteArray &frame)
{
    // Four bytes of sync and marker and the ten-byte header make 14; the fields read below are
    // bytes 4 to 9.
    if (frame.size() < 14)
        return QStringLiteral("short");
    const auto *b = reinterpret_cast<const uint8_t *>(frame.constData());
    return describe(b[4], b[5], b[6], b[7], b[8], b[9]);
}

QString frameText(const LoggedFrame &f)
{
    return describe(f.command, f.unit, f.slot, f.type, f.channel, f.dataId);
}

QStringList frameTexts(const QList<QByteArray> &frames)
{
    QStringList texts;
    for (const QByteArray &f : frames)
        texts << frameText(f);
    return texts;
}

QStringList frameTexts(const QList<LoggedFrame> &frames)
{
    QStringList texts;
    for (const LoggedFrame &f : frames)
        texts << frameText(f);
    return texts;
}

QStringList outputWriteTexts(const QList<LoggedFrame> &frames)
{
    QStringList out;
    for (const LoggedFrame &f : frames) {
        const QString text = frameText(f);
        if (text.startsWith(QLatin1String("W ")) && f.type == OutputDataType)
            out << text;
    }
    return out;
}

QByteArray deviceReply(uint8_t kind, uint8_t unit, uint8_t slot, uint8_t type, uint8_t channel,
    uint8_t dataId, const QByteArray &data)
{
    QByteArray f = QByteArray::fromHex("7c7c7cee");
    const int n = data.size();
    // The data length goes low byte first: 300 bytes give 0x2C, 0x01.
    const char header[10] = { char(kind), char(unit), char(slot), char(type), char(channel),
        char(dataId), 0, 0, char(n & 0xFF), char(n >> 8) };
    f.append(header, 10);
    f.append(data);
    uint8_t x = 0;
    // The checksum is the XOR of header and data; sync bytes and marker are left out by starting
    // at index 4.
    for (int i = 4; i < f.size(); ++i)
        x ^= uint8_t(f[i]);
    f.append(char(x));
    f.append(char(0xAA));
    return f;
}

QByteArray parsedReply(uint8_t kind, uint8_t unit, uint8_t slot, uint8_t type, uint8_t channel,
    uint8_t dataId, const QByteArray &data)
{
    // Dropping the three 0x7C sync bytes leaves the marker 0xEE in front.
    return deviceReply(kind, unit, slot, type, channel, dataId, data).mid(3);
}
