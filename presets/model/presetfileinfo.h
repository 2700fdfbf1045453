#pragma once
// The preset file record: builds and reads single-scene and all-presets
// files, a compact JSON document of byte arrays stored through the block
// scrambler. A file is parsed and checked completely into a staging copy of
// the data model; the data model (and the record's descriptive objects) are
// written only when every check passed, so a refused file changes nothing.
// The record logs no record bytes: the lock marker and password travel in
// the output records.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The block length of the scrambler, the same for writing and reading.
constexpr int presetBlockLength = 512;
// Bytes of a system block that a file carries: sub-blocks 2 to 52.
constexpr int presetSystemBytes = 56;
// Entries of an all-presets file's "data": the current image and six slots.
constexpr int presetDataEntries = 7;
// Largest preset file read: far above any real one (an all-presets file of
// two units is about 122 KB), so that a file picked by mistake is refused
// before it is read.
constexpr qint64 presetFileCap = 4 << 20;

extern const QString makerWebAddress;

class PresetFileInfo
{
public:
    PresetFileInfo();

    // Writes the file with QSaveFile; false when it cannot be written whole.
    bool save(const QString &path, bool single) const;
    // Reads, checks and applies the file; false and nothing changed on any
    // failure.
    bool load(const QString &path, bool single);

    // The scrambled file content, and its reading; the I/O-free halves of
    // save and load.
    QByteArray encode(bool single) const;
    bool decode(const QByteArray &fileBytes, bool single);
    // Whether load would take a file of these bytes: the same reading and
    // checks, with nothing applied. It reads no global, so any thread may ask.
    static bool isLoadable(const QByteArray &fileBytes, bool single);
    // Whether the text of these bytes starts as a JSON object, as every
    // preset file does: after an optional byte order mark and white space,
    // its first character is '{'. Cheap: only that lead is unscrambled.
    static bool startsAsJsonObject(const QByteArray &fileBytes);

    QJsonObject toVendorCompanyJson() const { return vendorCompany; }
    QJsonObject toClientCompanyJson() const { return clientCompany; }
    QJsonObject toDataInfoJson() const;
    QJsonObject currentDataJson() const;
    QJsonObject presetDataJson(int i) const;
    QJsonObject singleFileJson() const;
    QJsonObject completeFileJson() const;

private:
    QJsonObject vendorCompany;
    QJsonObject clientCompany;
    QJsonObject dataInfo;
};
