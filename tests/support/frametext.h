#pragma once
// Test helpers that spell frames as short texts and build the device's
// replies byte by byte, independently of the code under test.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

struct LoggedFrame;

// "W u1 s0 t4 c4 d3" for a write (R for a read request) of a frame that
// starts with its sync bytes.
QString frameText(const QByteArray &frame);
QString frameText(const LoggedFrame &frame);
QStringList frameTexts(const QList<QByteArray> &frames);
QStringList frameTexts(const QList<LoggedFrame> &frames);
// The output record writes among logged frames, as frame texts.
QStringList outputWriteTexts(const QList<LoggedFrame> &frames);

// A reply of the device with its sync bytes, marker, header, data, checksum
// and trailer.
QByteArray deviceReply(uint8_t kind, uint8_t unit, uint8_t slot, uint8_t type, uint8_t channel,
    uint8_t dataId, const QByteArray &data);
// The same frame as the parser hands it on: from the marker.
QByteArray parsedReply(uint8_t kind, uint8_t unit, uint8_t slot, uint8_t type, uint8_t channel,
    uint8_t dataId, const QByteArray &data);
