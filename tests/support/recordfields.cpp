/*
 * Turns a byte offset into a readable field name for the messages of failed comparisons.
 * firstDifference() finds the offset and asks the given naming function about it; for a data image
 * that function picks the part, then the record's table, then the nested band or crossover table.
 * The tables hold offsets relative to their own record, so each step subtracts the start of the
 * enclosing part first.
 */
#include "recordfields.h"

// One band takes 8 bytes, the stride by which recordFieldAt() divides a bands field.
const QVector<RecordField> &eqBandFields()
{
    // clang-format off
    static const QVector<RecordField> f = {
        {"frequency", 0, 2}, {"gain", 2, 2}, {"bandwidth", 4, 2}, {"reserved", 6, 1}, {"type", 7, 1},
    };
    // clang-format on
    return f;
}

const QVector<RecordField> &crossoverFields()
{
    // clang-format off
    static const QVector<RecordField> f = {
        {"hpFrequency", 0, 2}, {"hpFamily", 2, 1}, {"hpSlope", 3, 1},
        {"lpFrequency", 4, 2}, {"lpFamily", 6, 1}, {"lpSlope", 7, 1},
    };
    // clang-format on
    return f;
}

// The record takes 112 bytes (104 + 8), and its 80 bytes of bands are 10 bands of 8.
const QVector<RecordField> &musicRecordFields()
{
    // clang-format off
    static const QVector<RecordField> f = {
        {"bands", 0, 80},     {"soundOn", 80, 1},   {"phase", 81, 1},    {"gain", 82, 2},
        {"delay", 84, 2},     {"eqMode", 86, 1},    {"linkGroup", 87, 1}, {"crossover", 88, 8},
        {"reserved", 96, 8},  {"text", 104, 8},
    };
    // clang-format on
    return f;
}

// The record takes 296 bytes (290 + 6), the stride of the outputs in dataImageFieldAt(). Its 248
// bytes of bands are 31 bands of 8.
const QVector<RecordField> &outputRecordFields()
{
    // clang-format off
    static const QVector<RecordField> f = {
        {"bands", 0, 248},     {"soundOn", 248, 1},    {"phase", 249, 1},  {"gain", 250, 2},
        {"delay", 252, 2},     {"eqMode", 254, 1},     {"linkGroup", 255, 1},
        {"crossover", 256, 8}, {"mix", 264, 22},       {"reserved", 286, 2},
        {"lockMarker", 288, 1}, {"reserved2", 289, 1}, {"password", 290, 6},
    };
    // clang-format on
    return f;
}

// The entries follow each other without gaps up to byte 104 (64 + 40), reserved bytes included, so
// every offset in the block gets a name.
const QVector<RecordField> &systemBlockFields()
{
    // clang-format off
    static const QVector<RecordField> f = {
        {"mainSource", 0, 1},      {"mixSource", 1, 1},         {"zone2Source", 2, 1},
        {"zone1Volume", 3, 1},     {"zone2Volume", 4, 1},       {"reserved5", 5, 2},
        {"multiZoneOn", 7, 1},     {"masterVolume", 8, 2},      {"ampSwitch", 10, 1},
        {"noiseGate", 11, 1},      {"tweeterProtectOff", 12, 1}, {"mainSourceLevel", 13, 1},
        {"masterSoundOn", 14, 1},  {"shutdownDelay", 15, 1},    {"roles", 16, 12},
        {"reserved28", 28, 4},     {"modeBits", 32, 1},         {"powerOnSource", 33, 1},
        {"reserved34", 34, 1},     {"loadMode", 35, 1},         {"reserved36", 36, 2},
        {"onlinePresetId", 38, 2}, {"surround3d", 40, 1},       {"qzrt", 41, 1},
        {"smartMidrange", 42, 1},  {"midFocusChannels", 43, 2}, {"zoneSwitchSlot", 45, 1},
        {"sensitivity", 46, 2},    {"currentPreset", 48, 1},    {"reserved49", 49, 7},
        {"deviceInfo", 56, 8},     {"serial", 64, 40},
    };
    // clang-format on
    return f;
}

namespace {

// Gives the field and the byte within it: offset 3 of a band lies in gain (2 to 3) and gives
// "gain+1". An offset outside all the fields gives "?".
QString fieldIn(const QVector<RecordField> &fields, int offset)
{
    for (const RecordField &f : fields) {
        if (offset >= f.offset && offset < f.offset + f.size)
            return QString::fromLatin1(f.name) + QStringLiteral("+%1").arg(offset - f.offset);
    }
    return QStringLiteral("?");
}

QString recordFieldAt(const QVector<RecordField> &fields, int offset)
{
    // Bands must be the first entry, at offset 0, because its size alone serves as the limit here.
    // Offset 21 gives band 21 / 8 = 2 and byte 21 % 8 = 5, so "bands[2].bandwidth+1".
    if (offset < fields.first().size && fields.first().name == QLatin1String("bands")) {
        return QStringLiteral("bands[%1].%2")
            .arg(offset / 8)
            .arg(fieldIn(eqBandFields(), offset % 8));
    }
    const QString name = fieldIn(fields, offset);
    for (const RecordField &f : fields) {
        // A crossover is named by its inner field instead: offset 91 of a music record is byte 3
        // of the crossover at 88, so "crossover.hpSlope+0".
        if (f.name == QLatin1String("crossover") && offset >= f.offset && offset < f.offset + 8)
            return QStringLiteral("crossover.") + fieldIn(crossoverFields(), offset - f.offset);
    }
    return name;
}

} // namespace

// The image is a header of 296 bytes, one music record of 112 (296 to 407), then output records of
// 296 each. Offset 961 is 553 past the start of the outputs, so channel 1, byte 257:
// "outputs[1].crossover.hpFrequency+1".
QString dataImageFieldAt(int offset)
{
    if (offset < 296)
        return QStringLiteral("header+%1").arg(offset);
    if (offset < 408)
        return QStringLiteral("music.") + recordFieldAt(musicRecordFields(), offset - 296);
    const int ch = (offset - 408) / 296;
    return QStringLiteral("outputs[%1].").arg(ch)
        + recordFieldAt(outputRecordFields(), (offset - 408) % 296);
}

QString systemBlockFieldAt(int offset)
{
    return fieldIn(systemBlockFields(), offset);
}

// Both buffers must hold at least size bytes. fieldAt is called only for the first differing byte,
// so it must suit the layout being compared.
QString firstDifference(const void *actual, const void *expected, int size, QString (*fieldAt)(int))
{
    const auto *a = static_cast<const unsigned char *>(actual);
    const auto *e = static_cast<const unsigned char *>(expected);
    for (int i = 0; i < size; ++i) {
        if (a[i] != e[i]) {
            return QStringLiteral("first difference at offset %1 (%2): got %3, expected %4")
                .arg(i)
                .arg(fieldAt(i))
                .arg(a[i])
                .arg(e[i]);
        }
    }
    return QString();
}
