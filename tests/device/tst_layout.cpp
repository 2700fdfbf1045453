// The records are the device's parameter format: check every field's offset
// and size against the format tables.

#include "recordfields.h"

#include "device/records.h"
#include "testmain.h"

#include <QtTest>

namespace {

// Compares compiled struct layouts with the expected field tables. For each table entry, a lookup
// function finds the struct member of that name and returns its real offset and size, and addRows
// puts these beside the table's numbers as one test row. The fields() test then compares the two
// pairs row by row. The check runs from table to struct, so a member missing from the table gets
// no row of its own.
template <class T, class F>
void addRows(const char *record, const QVector<RecordField> &fields, F fieldOffsetAndSize)
{
    for (const RecordField &f : fields) {
        const auto actual = fieldOffsetAndSize(f.name);
        QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(record, f.name)))
            << actual.first << actual.second << f.offset << f.size;
    }
    // The extra row checks the total size: both offsets are 0, and sizeof(T) must equal the end of
    // the last table entry. The table must therefore not be empty and must end with the record's
    // final field; padding after that field fails here.
    QTest::newRow(qPrintable(QStringLiteral("%1 size").arg(record)))
        << 0 << int(sizeof(T)) << 0 << fields.last().offset + fields.last().size;
}

// clang-format off
#define FIELD(T, name) \
    if (qstrcmp(n, #name) == 0) \
        return qMakePair(int(offsetof(T, name)), int(sizeof(T::name)));

// FIELD expands to an if that returns, so entries chain without separators and rely on the
// parameter being called n. A name that matches none falls through to -1, -1, which no valid table
// entry equals, so its row fails.
QPair<int, int> eqBandField(const char *n)
{
    FIELD(EqBand, frequency) FIELD(EqBand, gain) FIELD(EqBand, bandwidth) FIELD(EqBand, reserved)
    FIELD(EqBand, type) return {-1, -1};
}

QPair<int, int> crossoverField(const char *n)
{
    FIELD(Crossover, hpFrequency) FIELD(Crossover, hpFamily) FIELD(Crossover, hpSlope)
    FIELD(Crossover, lpFrequency) FIELD(Crossover, lpFamily) FIELD(Crossover, lpSlope)
    return {-1, -1};
}

QPair<int, int> musicField(const char *n)
{
    FIELD(MusicRecord, bands) FIELD(MusicRecord, soundOn) FIELD(MusicRecord, phase)
    FIELD(MusicRecord, gain) FIELD(MusicRecord, delay) FIELD(MusicRecord, eqMode)
    FIELD(MusicRecord, linkGroup) FIELD(MusicRecord, crossover) FIELD(MusicRecord, reserved)
    FIELD(MusicRecord, text) return {-1, -1};
}

QPair<int, int> outputField(const char *n)
{
    FIELD(OutputRecord, bands) FIELD(OutputRecord, soundOn) FIELD(OutputRecord, phase)
    FIELD(OutputRecord, gain) FIELD(OutputRecord, delay) FIELD(OutputRecord, eqMode)
    FIELD(OutputRecord, linkGroup) FIELD(OutputRecord, crossover) FIELD(OutputRecord, mix)
    FIELD(OutputRecord, reserved) FIELD(OutputRecord, lockMarker) FIELD(OutputRecord, reserved2)
    FIELD(OutputRecord, password) return {-1, -1};
}

QPair<int, int> systemField(const char *n)
{
    // A field added to the table needs an entry here too, or its row reports -1.
    FIELD(SystemBlock, mainSource) FIELD(SystemBlock, mixSource) FIELD(SystemBlock, zone2Source)
    FIELD(SystemBlock, zone1Volume) FIELD(SystemBlock, zone2Volume) FIELD(SystemBlock, reserved5)
    FIELD(SystemBlock, multiZoneOn) FIELD(SystemBlock, masterVolume) FIELD(SystemBlock, ampSwitch)
    FIELD(SystemBlock, noiseGate) FIELD(SystemBlock, tweeterProtectOff)
    FIELD(SystemBlock, mainSourceLevel) FIELD(SystemBlock, masterSoundOn)
    FIELD(SystemBlock, shutdownDelay) FIELD(SystemBlock, roles) FIELD(SystemBlock, reserved28)
    FIELD(SystemBlock, modeBits) FIELD(SystemBlock, powerOnSource) FIELD(SystemBlock, reserved34)
    FIELD(SystemBlock, loadMode) FIELD(SystemBlock, reserved36) FIELD(SystemBlock, onlinePresetId)
    FIELD(SystemBlock, surround3d) FIELD(SystemBlock, qzrt) FIELD(SystemBlock, smartMidrange)
    FIELD(SystemBlock, midFocusChannels) FIELD(SystemBlock, zoneSwitchSlot)
    FIELD(SystemBlock, sensitivity) FIELD(SystemBlock, currentPreset) FIELD(SystemBlock, reserved49)
    FIELD(SystemBlock, deviceInfo) FIELD(SystemBlock, serial) return {-1, -1};
}
// clang-format on

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
private slots:
    void fields_data()
    {
        // addRows streams its values in this column order: actual pair first, expected pair
        // second.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("expectedOffset");
        QTest::addColumn<int>("expectedSize");
        // T can't be deduced from the arguments, so it is named here; it must be the same record
        // that the table and the lookup function describe.
        addRows<EqBand>("EqBand", eqBandFields(), eqBandField);
        addRows<Crossover>("Crossover", crossoverFields(), crossoverField);
        addRows<MusicRecord>("MusicRecord", musicRecordFields(), musicField);
        addRows<OutputRecord>("OutputRecord", outputRecordFields(), outputField);
        addRows<SystemBlock>("SystemBlock", systemBlockFields(), systemField);
    }
    void fields()
    {
        QFETCH(int, offset);
        QFETCH(int, size);
        QFETCH(int, expectedOffset);
        QFETCH(int, expectedSize);
        // A failed QCOMPARE leaves the function, so a wrong offset hides the size result of that
        // row.
        QCOMPARE(offset, expectedOffset);
        QCOMPARE(size, expectedSize);
    }

    void images()
    {
        QCOMPARE(int(sizeof(ImageHeader)), 296);
        QCOMPARE(int(sizeof(DataImage)), 7512);
        // Music starts at 296 and outputs at 408, which leaves 112 bytes between them.
        QCOMPARE(int(offsetof(DataImage, music)), 296);
        QCOMPARE(int(offsetof(DataImage, outputs)), 408);
        // Two distant elements pin the array stride at 296 bytes. Output 23 starts at 408 + 6808 =
        // 7216, and 296 more bytes reach 7512, the size of the whole image.
        QCOMPARE(int(offsetof(DataImage, outputs[5])), 408 + 296 * 5);
        QCOMPARE(int(offsetof(DataImage, outputs[23])), 408 + 296 * 23);
    }
};

TONALYX_TEST_APPLESS_MAIN(TestLayout)
#include "tst_layout.moc"
