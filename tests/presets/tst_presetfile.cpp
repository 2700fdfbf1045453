// Preset files: round trips of both kinds, the scrambler, the documents the
// reader refuses (the data model stays as it was) and those it accepts with
// short or odd arrays.

#include "device/globaldata.h"
#include "device/identity.h"
#include "presets/model/presetfileinfo.h"
#include "presets/model/scrambler.h"
#include "testmain.h"
#include "teststate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Everything a file may write, to prove that a refused file wrote nothing.
struct ModelSnapshot
{
    // The live scene and its shadow copy. The tests read both after a load, because an accepted
    // file has to leave the two equal.
    DataImage current, shadow;
    DataImage user[presetSlotCount], cascade[presetSlotCount];
    // The live system block, its shadow, and the same pair for the second unit. cascadePresent is
    // not part of the snapshot, so a test that depends on it sets it by hand.
    SystemBlock system, systemSh, cascadeSystem, cascadeSh;

    // Copies the globals at the moment of construction, so where a snapshot is declared matters:
    // before a load it records what must survive, after a load it would record the result. The two
    // preset arrays cannot be copied in the initialiser list and are filled in the body.
    ModelSnapshot()
        : current(currentImage)
        , shadow(shadowImage)
        , system(systemBlock)
        , systemSh(systemShadow)
        , cascadeSystem(cascadeSystemBlock)
        , cascadeSh(cascadeSystemShadow)
    {
        std::memcpy(user, userPresets, sizeof user);
        std::memcpy(cascade, cascadePresets, sizeof cascade);
    }
    // Takes a second snapshot and compares the two byte by byte. A single changed byte in any of
    // the copied globals fails it, including header bytes that a file never carries.
    bool matchesModel() const
    {
        const ModelSnapshot now;
        return std::memcmp(this, &now, sizeof now) == 0;
    }
};

// bounded(256) yields 0 to 255, so the full range of a byte occurs in the data.
void fillRandom(void *data, size_t n, QRandomGenerator &rng)
{
    auto *bytes = static_cast<quint8 *>(data);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = quint8(rng.bounded(256));
}

// The header past the name is neither sent nor saved.
bool sameCarried(const DataImage &a, const DataImage &b)
{
    // The second comparison runs from the music record to the end of the image in one go, so it
    // relies on everything after the header being carried. A member added behind music is then
    // compared as well.
    return std::memcmp(a.header.effectName, b.header.effectName, effectNameBytes) == 0
        && std::memcmp(&a.music, &b.music, sizeof(DataImage) - offsetof(DataImage, music)) == 0;
}

// Fills every global that ModelSnapshot copies. A fixed seed gives the same bytes on each run, and
// a different seed before the load makes the old contents differ, so a later match can only come
// from the file. cascadePresent is left alone.
void randomiseModel(quint32 seed)
{
    QRandomGenerator rng(seed);
    fillRandom(&currentImage, sizeof currentImage, rng);
    fillRandom(&shadowImage, sizeof shadowImage, rng);
    fillRandom(userPresets, sizeof userPresets, rng);
    fillRandom(cascadePresets, sizeof cascadePresets, rng);
    fillRandom(&systemBlock, sizeof systemBlock, rng);
    fillRandom(&systemShadow, sizeof systemShadow, rng);
    fillRandom(&cascadeSystemBlock, sizeof cascadeSystemBlock, rng);
    fillRandom(&cascadeSystemShadow, sizeof cascadeSystemShadow, rng);
}

// Turns a JSON root into file bytes the way the reader expects them, so a test can alter one value
// and keep the rest well formed. An array root stays an array; a root that is neither array nor
// object would become an empty object.
QByteArray fileOf(const QJsonValue &root)
{
    const QJsonDocument doc
        = root.isArray() ? QJsonDocument(root.toArray()) : QJsonDocument(root.toObject());
    // Compact output has no line feed, which matters because the reader takes only the text before
    // the first one.
    return scrambleBlocks(doc.toJson(QJsonDocument::Compact), presetBlockLength);
}

QJsonArray numbers(std::initializer_list<QJsonValue> values)
{
    return QJsonArray(values);
}

QJsonArray filled(int n, int value)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(value);
    return a;
}

// Sets root[path...] through nested objects and arrays.
QJsonValue edited(QJsonValue v, const QStringList &path, const QJsonValue &value, bool remove)
{
    // End of the recursion: the path is used up, so the new value takes the place of whatever was
    // here.
    if (path.isEmpty())
        return value;
    const QString head = path.first();
    const QStringList rest = path.mid(1);
    // A path step that parses as a number is an array index, otherwise it is an object key.
    // "data/4/output" thus goes into the key "data", then element 4, then the key "output". A key
    // made only of digits cannot be reached.
    bool isIndex = false;
    const int index = head.toInt(&isIndex);
    if (isIndex) {
        // JSON values are copied, so each level changes its own copy and hands it back to be
        // stored one level up. The caller's root stays as it was. The element has to exist
        // already, since indexing does not grow an array.
        QJsonArray a = v.toArray();
        if (rest.isEmpty() && remove)
            a.removeAt(index);
        else
            a[index] = edited(a.at(index), rest, value, remove);
        return a;
    }
    // A missing key reads as an undefined value, which becomes an empty object here, so setting a
    // deep path creates the parents it lacks.
    QJsonObject o = v.toObject();
    if (rest.isEmpty() && remove)
        o.remove(head);
    else
        o[head] = edited(o.value(head), rest, value, remove);
    return o;
}

QJsonObject set(const QJsonObject &root, const QString &path, const QJsonValue &value)
{
    return edited(root, path.split('/'), value, false).toObject();
}

QJsonObject without(const QJsonObject &root, const QString &path)
{
    // The empty value is never stored: the last step of the path removes the key instead of
    // assigning to it.
    return edited(root, path.split('/'), QJsonValue(), true).toObject();
}

} // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data supplies the rows
// for its namesake. Most round trips follow one pattern: fill the model from one seed, save, fill
// it from another, load and compare.
class TestPresetFile : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and before each data row, so no row sees globals left by the
    // one before. It does not run before the _data functions.
    void init() { resetTestState(); }

    void scramblerKeepsBlockStartsAndRestores()
    {
        // Two full blocks and a partial one of 10 bytes, so the restart of the position count is
        // checked at both block borders and in a short last block.
        QByteArray plain(presetBlockLength * 2 + 10, 'a');
        const QByteArray scrambled = scrambleBlocks(plain, presetBlockLength);
        QCOMPARE(scrambled.size(), plain.size());
        // The first byte of every block is stored as it is.
        QCOMPARE(scrambled.at(0), 'a');
        QCOMPARE(scrambled.at(presetBlockLength), 'a');
        QCOMPARE(scrambled.at(2 * presetBlockLength), 'a');
        // Position j in a block is XORed with the low 8 bits of j.
        QCOMPARE(quint8(scrambled.at(1)), quint8('a' ^ 1));
        // Position 300 is past 255, so only its low 8 bits count: 300 - 256 = 44.
        QCOMPARE(quint8(scrambled.at(300)), quint8('a' ^ 44));
        // The position counts from the start of the block, not of the file: 257 in the second
        // block gives 257 - 256 = 1.
        QCOMPARE(quint8(scrambled.at(presetBlockLength + 257)), quint8('a' ^ 1));
        QCOMPARE(quint8(scrambled.at(2 * presetBlockLength + 9)), quint8('a' ^ 9));
        // XOR with the same position values undoes itself, so one function both scrambles and
        // restores. The other tests use it in both directions.
        QCOMPARE(scrambleBlocks(scrambled, presetBlockLength), plain);
    }

    void singleRoundTrip()
    {
        randomiseModel(1);
        const DataImage saved = currentImage;
        // Kept to show at the end that the system block was not restored. After the load it still
        // holds the bytes of seed 2, so it must differ from this copy.
        const SystemBlock system = systemBlock;
        PresetFileInfo record;
        const QByteArray file = record.encode(true);
        randomiseModel(2);
        QVERIFY(record.decode(file, true));
        QVERIFY(sameCarried(currentImage, saved));
        // The load writes the shadow too. The whole image is compared here, including the header
        // bytes that sameCarried leaves out.
        QVERIFY(std::memcmp(&shadowImage, &currentImage, sizeof saved) == 0);
        // A single scene carries no system block.
        QVERIFY(std::memcmp(&systemBlock, &system, sizeof system) != 0);
    }

    void completeRoundTrip_data()
    {
        QTest::addColumn<int>("cascade");
        QTest::newRow("one unit") << 0;
        QTest::newRow("cascaded") << 1;
    }
    void completeRoundTrip()
    {
        QFETCH(int, cascade);
        // Has to be set before the save and stay set for the load: it decides whether the file
        // gets a "cas_system" array and whether the second unit's blocks are expected to change.
        cascadePresent = quint8(cascade);
        randomiseModel(3);
        const ModelSnapshot before;
        PresetFileInfo record;
        QTemporaryDir dir;
        const QString path = dir.filePath("all.jsah");
        QVERIFY(record.save(path, false));
        randomiseModel(4);
        // Two reference states are needed from here on. Bytes the file carries are compared with
        // "before", bytes that the load must leave alone with "other", the model just ahead of the
        // load.
        const ModelSnapshot other;
        QVERIFY(record.load(path, false));

        QVERIFY(sameCarried(currentImage, before.current));
        QVERIFY(std::memcmp(&shadowImage, &currentImage, sizeof(DataImage)) == 0);
        for (int slot = 0; slot < presetSlotCount; ++slot) {
            // A slot carries the name, music record and outputs 0 to 11 of the
            // first unit's half and outputs 12 to 23 of the second's.
            const DataImage &u = userPresets[slot];
            const DataImage &b = before.user[slot];
            QVERIFY(std::memcmp(u.header.effectName, b.header.effectName, effectNameBytes) == 0);
            QVERIFY(std::memcmp(&u.music, &b.music, sizeof(MusicRecord)) == 0);
            QVERIFY(
                std::memcmp(u.outputs, b.outputs, unitChannelCount * sizeof(OutputRecord)) == 0);
            // Both halves are compared from outputs[0]: the second unit's records lie at the front
            // of its own image, not at index 12.
            QVERIFY(std::memcmp(cascadePresets[slot].outputs, before.cascade[slot].outputs,
                        unitChannelCount * sizeof(OutputRecord))
                == 0);
        }
        // The live block is what was saved, and it ends up in both the block and its shadow. The
        // shadow of the time of saving, before.systemSh, is not restored.
        QVERIFY(std::memcmp(&systemBlock, &before.system, presetSystemBytes) == 0);
        QVERIFY(std::memcmp(&systemShadow, &before.system, presetSystemBytes) == 0);
        // The device information is never carried.
        QVERIFY(
            std::memcmp(bytesOf(systemBlock) + presetSystemBytes,
                bytesOf(other.system) + presetSystemBytes, sizeof(SystemBlock) - presetSystemBytes)
            == 0);
        if (cascade) {
            // The second unit as last exchanged with it.
            QVERIFY(std::memcmp(&cascadeSystemBlock, &before.cascadeSh, presetSystemBytes) == 0);
            QVERIFY(std::memcmp(&cascadeSystemShadow, &before.cascadeSh, presetSystemBytes) == 0);
        } else {
            // With one unit the file has no "cas_system", so both blocks must keep all their bytes
            // from before the load, not just the first presetSystemBytes.
            QVERIFY(
                std::memcmp(&cascadeSystemBlock, &other.cascadeSystem, sizeof(SystemBlock)) == 0);
            QVERIFY(std::memcmp(&cascadeSystemShadow, &other.cascadeSh, sizeof(SystemBlock)) == 0);
        }
    }

    void fileIsCompactSortedJson()
    {
        PresetFileInfo record;
        // Scrambling the encoded file a second time gives back the plain text.
        const QByteArray text = scrambleBlocks(record.encode(false), presetBlockLength);
        QVERIFY(!text.contains('\n') && !text.contains("\": ") && !text.contains(", \""));
        const QJsonObject root = QJsonDocument::fromJson(text).object();
        QCOMPARE(root.value("fileType").toString(), QStringLiteral("complete"));
        QCOMPARE(root.value("system").toArray().size(), 56);
        QVERIFY(!root.contains("cas_system"));
        QCOMPARE(root.value("data").toArray().size(), 7);
        const QJsonObject entry = root.value("data").toArray().at(0).toObject();
        QCOMPARE(entry.value("group_name").toArray().size(), 16);
        QCOMPARE(
            entry.value("music").toObject().value("music").toArray().at(0).toArray().size(), 112);
        const QJsonArray rows = entry.value("output").toObject().value("output").toArray();
        QCOMPARE(rows.size(), 24);
        QCOMPARE(rows.at(23).toArray().size(), 296);
        const QJsonObject info = root.value("data_info").toObject();
        QCOMPARE(info.value("data_machine_type").toString(), QStringLiteral("QBT-R370-55NL"));
        QCOMPARE(info.value("data_head_data").toInt(), 94);
        // The first 23 characters are the length of the pattern "yyyy.MM.dd hh:mm:ss.zzz". Parsing
        // fails on anything left over, so whatever follows the milliseconds is cut off first.
        QVERIFY(QDateTime::fromString(
            info.value("data_upload_time").toString().left(23), "yyyy.MM.dd hh:mm:ss.zzz")
                    .isValid());
        QCOMPARE(
            root.value("client").toObject().value("company_brand").toString(), QStringLiteral("2"));
        QCOMPARE(
            root.value("client").toObject().value("company_name").toString(), QStringLiteral("KV"));
        // Keys in ascending order, as the writer emits them.
        QVERIFY(text.indexOf("\"client\"") < text.indexOf("\"data\""));
        // The quotes belong to the search texts. Without them "data" would also match "data_info",
        // and "system" could match inside another key.
        QVERIFY(text.indexOf("\"fileType\"") < text.indexOf("\"system\""));
        QVERIFY(text.indexOf("\"system\"") < text.indexOf("\"vendor\""));
    }

    // Each row spoils one thing in a file that would otherwise load. The "single" column is the
    // kind the reader is asked for, which need not be the kind the file holds.
    void refusedFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("single");
        // init() has not run yet when the rows are built, so the model is reset here to start from
        // a known state.
        resetTestState();
        PresetFileInfo record;
        const QJsonObject single = record.singleFileJson();
        const QJsonObject complete = record.completeFileJson();
        const QByteArray plain = QJsonDocument(single).toJson(QJsonDocument::Compact);

        QTest::newRow("empty file") << QByteArray() << true;
        // The reader unscrambles whatever it gets, so plain JSON turns into garbage from its
        // second byte on.
        QTest::newRow("plain unscrambled JSON") << plain << true;
        QTest::newRow("array root") << fileOf(QJsonArray { single }) << true;
        QTest::newRow("not JSON before the line feed")
            << scrambleBlocks("{\"a\":\n{}", presetBlockLength) << true;
        // Both files are valid in themselves; only the kind asked for does not fit.
        QTest::newRow("single offered as all presets") << fileOf(single) << false;
        QTest::newRow("all presets offered as single") << fileOf(complete) << true;
        QTest::newRow("fileType missing") << fileOf(without(single, "fileType")) << true;
        QTest::newRow("fileType not a string") << fileOf(set(single, "fileType", 1)) << true;
        QTest::newRow("other device model")
            << fileOf(set(single, "data_info/data_machine_type", "QBT-R370-55NX")) << true;
        QTest::newRow("other brand") << fileOf(set(complete, "client/company_brand", "3")) << false;
        // The accepted brand is the string "2". The number 2 is refused, so the type is checked
        // along with the value.
        QTest::newRow("brand as number") << fileOf(set(single, "client/company_brand", 2)) << true;
        // Only an empty vendor object is refused; dataEntriesAndVendor loads a file whose vendor
        // holds an unknown key.
        QTest::newRow("empty vendor") << fileOf(set(single, "vendor", QJsonObject())) << true;
        QTest::newRow("empty client") << fileOf(set(single, "client", QJsonObject())) << true;
        QTest::newRow("data_info missing") << fileOf(without(complete, "data_info")) << false;
        QTest::newRow("group_name empty")
            << fileOf(set(single, "data/group_name", QJsonArray())) << true;
        QTest::newRow("music missing") << fileOf(without(single, "data/music")) << true;
        QTest::newRow("output empty") << fileOf(set(single, "data/output", QJsonObject())) << true;
        QTest::newRow("system missing") << fileOf(without(complete, "system")) << false;
        QTest::newRow("data empty") << fileOf(set(complete, "data", QJsonArray())) << false;
        // The entries before this one are sound. A reader that stored entries while still checking
        // would already have changed the model, so this row holds it to checking everything before
        // the first write.
        QTest::newRow("slot 4 without output")
            << fileOf(without(complete, "data/4/output")) << false;
    }
    void refusedFileChangesNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, single);
        randomiseModel(5);
        const ModelSnapshot before;
        PresetFileInfo record;
        // A refused file must not touch the record either, or its client data would turn up in the
        // next file saved.
        const QJsonObject infoBefore = record.toClientCompanyJson();
        QVERIFY(!record.decode(file, single));
        QVERIFY(before.matchesModel());
        QCOMPARE(record.toClientCompanyJson(), infoBefore);
    }

    void textBeforeLineFeedIsRead()
    {
        randomiseModel(6);
        const DataImage saved = currentImage;
        PresetFileInfo record;
        QByteArray text = QJsonDocument(record.singleFileJson()).toJson(QJsonDocument::Compact);
        // The tail is added before scrambling, because the position count runs through the whole
        // file, line feed and tail included.
        text += "\n trailing bytes";
        randomiseModel(7);
        QVERIFY(record.decode(scrambleBlocks(text, presetBlockLength), true));
        QVERIFY(sameCarried(currentImage, saved));
    }

    void shortAndOddArrays()
    {
        PresetFileInfo record;
        QJsonObject root = record.singleFileJson();
        // Four elements more than the name has bytes, to show that the surplus does not run into
        // the header bytes behind it.
        QJsonArray name = filled(20, 'A');
        root = set(root, "data/group_name", name);
        root = set(root, "data/music", QJsonObject { { "music", QJsonArray() } });
        QJsonArray rows;
        // Ten of the 24 rows, with 300 values where a record holds 296. Row r is filled with r, so
        // the last byte of outputs[9] must read 9 and an overrun of one row into the next would
        // show.
        for (int r = 0; r < 10; ++r)
            rows.append(filled(300, r));
        // Six elements for bytes 0 to 5. Integers keep their low 8 bits: 300 becomes 44 and -1
        // becomes 255. A fraction, a string, null and a number beyond the range of int all give 0.
        // Byte 6 has no element and keeps its old value.
        rows[2] = numbers({ 300, -1, 1.5, "7", QJsonValue(), 4294967296.0 });
        root = set(root, "data/output/output", rows);

        randomiseModel(8);
        const DataImage before = currentImage;
        QVERIFY(record.decode(fileOf(root), true));
        // Only the 16 name bytes are written.
        QCOMPARE(QByteArray(currentImage.header.effectName, 16), QByteArray(16, 'A'));
        QVERIFY(std::memcmp(currentImage.header.reserved, before.header.reserved,
                    sizeof before.header.reserved)
            == 0);
        QVERIFY(std::memcmp(&currentImage.music, &before.music, sizeof(MusicRecord)) == 0);
        QCOMPARE(int(bytesOf(currentImage.outputs[9])[295]), 9);
        const quint8 *odd = bytesOf(currentImage.outputs[2]);
        QCOMPARE(int(odd[0]), 44);
        QCOMPARE(int(odd[1]), 255);
        QCOMPARE(int(odd[2]), 0);
        QCOMPARE(int(odd[3]), 0);
        QCOMPARE(int(odd[4]), 0);
        QCOMPARE(int(odd[5]), 0);
        QCOMPARE(int(odd[6]), int(bytesOf(before.outputs[2])[6]));
        for (int r = 10; r < outputChannelCount; ++r)
            QVERIFY(std::memcmp(&currentImage.outputs[r], &before.outputs[r], sizeof(OutputRecord))
                == 0);
        QVERIFY(std::memcmp(&shadowImage, &currentImage, sizeof currentImage) == 0);

        // Three name elements leave bytes 3 to 15 alone.
        root = set(root, "data/group_name", numbers({ 'x', 'y', 'z' }));
        QVERIFY(record.decode(fileOf(root), true));
        // The first load left sixteen times 'A' in the name, so three new letters are followed by
        // 16 - 3 = 13 old ones.
        QCOMPARE(QByteArray(currentImage.header.effectName, 16),
            QByteArray("xyz") + QByteArray(13, 'A'));
    }

    void dataEntriesAndVendor()
    {
        PresetFileInfo record;
        QJsonObject root = record.completeFileJson();
        QJsonArray data = root.value("data").toArray();
        QJsonObject marked = data.at(1).toObject();
        marked["group_name"] = numbers({ 'S', '1' });
        // Three entries instead of seven are accepted. Entry 1 lands in userPresets[0] and entry 2
        // in userPresets[1], so the slots from 2 on have no entry and must stay as they were.
        data = QJsonArray { data.at(0), marked, data.at(2) };
        root = set(root, "data", data);
        root = set(root, "vendor", QJsonObject { { "anything", 1 } });

        randomiseModel(9);
        const ModelSnapshot before;
        QVERIFY(record.decode(fileOf(root), false));
        QCOMPARE(QByteArray(userPresets[0].header.effectName, 2), QByteArray("S1"));
        for (int slot = 2; slot < presetSlotCount; ++slot) {
            QVERIFY(std::memcmp(&userPresets[slot], &before.user[slot], sizeof(DataImage)) == 0);
            QVERIFY(
                std::memcmp(&cascadePresets[slot], &before.cascade[slot], sizeof(DataImage)) == 0);
        }
        // The vendor object is passed on as read.
        QCOMPARE(record.toVendorCompanyJson().value("company_brand").toString(), QString());

        // Entries past the seventh are ignored.
        QJsonArray nine = record.completeFileJson().value("data").toArray();
        // Neither addition is an object. Within the first seven entries that would matter; behind
        // them the values are not looked at, so the file still loads.
        nine.append(QJsonValue("not an object"));
        nine.append(QJsonValue(3));
        QVERIFY(record.decode(fileOf(set(record.completeFileJson(), "data", nine)), false));
    }

    void cascadeSystemRules()
    {
        PresetFileInfo record;
        randomiseModel(10);
        // Both documents come from the same model. Only cascadePresent differs between them, and
        // it decides whether "cas_system" is written.
        const QJsonObject withoutCascade = record.completeFileJson(); // cascadePresent 0
        cascadePresent = 1;
        const QJsonObject withCascade = record.completeFileJson();

        // Without "cas_system" and a second unit linked: it gets the first's block.
        randomiseModel(11);
        QVERIFY(record.decode(fileOf(withoutCascade), false));
        // The comparison covers the whole block, so the bytes past presetSystemBytes, which no
        // file carries, are copied from the first unit as well.
        QVERIFY(std::memcmp(&cascadeSystemBlock, &systemBlock, sizeof(SystemBlock)) == 0);
        QVERIFY(std::memcmp(&cascadeSystemShadow, &systemBlock, sizeof(SystemBlock)) == 0);

        // Without a second unit the same file leaves its blocks alone.
        cascadePresent = 0;
        randomiseModel(12);
        // Taken after the refill, since that overwrites the second unit's blocks too.
        SystemBlock cascadeBefore = cascadeSystemBlock;
        QVERIFY(record.decode(fileOf(withoutCascade), false));
        QVERIFY(std::memcmp(&cascadeSystemBlock, &cascadeBefore, sizeof(SystemBlock)) == 0);

        // With "cas_system" and no second unit: the block is set, its shadow kept.
        randomiseModel(13);
        cascadeBefore = cascadeSystemBlock;
        const SystemBlock shadowBefore = cascadeSystemShadow;
        QVERIFY(record.decode(fileOf(withCascade), false));
        const QJsonArray cas = withCascade.value("cas_system").toArray();
        // The expected bytes are read from the document itself, because the model they came from
        // has been overwritten twice since.
        for (int i = 0; i < presetSystemBytes; ++i)
            QCOMPARE(int(bytesOf(cascadeSystemBlock)[i]), cas.at(i).toInt());
        QVERIFY(
            std::memcmp(bytesOf(cascadeSystemBlock) + presetSystemBytes,
                bytesOf(cascadeBefore) + presetSystemBytes, sizeof(SystemBlock) - presetSystemBytes)
            == 0);
        QVERIFY(std::memcmp(&cascadeSystemShadow, &shadowBefore, sizeof(SystemBlock)) == 0);
    }

    void descriptiveContentPassedOn()
    {
        PresetFileInfo record;
        // Three departures from a normal file, none of them a reason to refuse it: a missing
        // number, a number where a string belongs, and a changed client text.
        QJsonObject root = without(record.singleFileJson(), "data_info/data_head_data");
        root = set(root, "data_info/data_car_type", 5);
        root = set(root, "client/company_web", "https://example.invalid");
        QVERIFY(record.decode(fileOf(root), true));
        const QJsonObject next = record.singleFileJson();
        // The default of -1 tells a written 0 from a missing key.
        QCOMPARE(next.value("data_info").toObject().value("data_head_data").toInt(-1), 0);
        // toString("x") gives "x" for a value that is not a string. An empty result therefore
        // proves that the number 5 was replaced by an empty string and not passed on.
        QCOMPARE(
            next.value("data_info").toObject().value("data_car_type").toString("x"), QString());
        QCOMPARE(next.value("client").toObject().value("company_web").toString(),
            QStringLiteral("https://example.invalid"));
    }

    void oversizedFileIsNotRead_data()
    {
        QTest::addColumn<int>("tail"); // bytes after the document's line feed
        QTest::addColumn<bool>("loads");
        QTest::newRow("a good file with a short tail") << 1000 << true;
        // The tail alone is as long as the cap, so with the document in front the file is above it
        // whatever the document's size.
        QTest::newRow("a good file grown above the cap") << int(presetFileCap) << false;
    }
    // A file above the cap is refused before it is read, even one whose
    // document in front would load.
    void oversizedFileIsNotRead()
    {
        QFETCH(int, tail);
        QFETCH(bool, loads);
        randomiseModel(15);
        const DataImage saved = currentImage;
        PresetFileInfo record;
        QByteArray text = QJsonDocument(record.singleFileJson()).toJson(QJsonDocument::Compact);
        text += '\n' + QByteArray(tail, ' ');
        QTemporaryDir dir;
        QFile file(dir.filePath("scene.jssh"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Scrambling keeps the length, so the plain text's size is the number of bytes to expect.
        QVERIFY(file.write(scrambleBlocks(text, presetBlockLength)) == text.size());
        // Closed before the load so that buffered bytes reach the disk and the loader sees the
        // full size.
        file.close();
        randomiseModel(16);
        const ModelSnapshot before;
        QCOMPARE(record.load(file.fileName(), true), loads);
        if (loads)
            QVERIFY(sameCarried(currentImage, saved));
        else
            QVERIFY(before.matchesModel());
    }

    // A device node that never ends is refused, not read.
    void endlessFileIsNotReadWhole()
    {
        randomiseModel(17);
        const ModelSnapshot before;
        PresetFileInfo record;
        // This device reports a size of 0, so a check of the reported size alone would let it
        // through and the read would never end.
        QVERIFY(!record.load(QStringLiteral("/dev/zero"), true));
        QVERIFY(before.matchesModel());
    }

    // A FIFO is refused as a bad file, without being opened: its open would
    // wait for a writer in the GUI thread. A writer thread stands ready with
    // a good file, so that a load that opens the FIFO ends, with that file
    // loaded, instead of hanging the test.
    void fifoIsRefused()
    {
        PresetFileInfo record;
        const QByteArray good = record.encode(true);
        QTemporaryDir dir;
        const QString path = dir.filePath("scene.jssh");
        const QByteArray fifo = QFile::encodeName(path);
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        std::atomic<bool> written { false };
        // The thread uses fifo, good and written by reference, so it has to be joined before they
        // go out of scope. QVERIFY and QCOMPARE return from the function on failure, and
        // destroying a thread that was not joined ends the program. Hence no check stands between
        // here and the join, and the load's result is kept in a variable.
        std::thread writer([&] {
            // Waits for a reader: the loader, or the test below.
            const int fd = ::open(fifo.constData(), O_WRONLY | O_CLOEXEC);
            for (qint64 at = 0; fd >= 0 && at < good.size();) {
                // A pipe may take less than was offered, so writing goes on from the last position
                // until all bytes are through or a write fails.
                const ssize_t n = ::write(fd, good.constData() + at, size_t(good.size() - at));
                if (n <= 0)
                    break;
                at += n;
            }
            if (fd >= 0)
                ::close(fd);
            written = true;
        });
        randomiseModel(18);
        const ModelSnapshot before;
        const bool loaded = record.load(path, true);
        // A reader of its own that never blocks lets a waiting writer through.
        const int drain = ::open(fifo.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        char sink[4096];
        // Opening a FIFO for reading and writing does not wait on Linux, and it counts as the
        // reader the writer's open waits for. The bytes are thrown away, which keeps the pipe from
        // filling up. The loop ends on the flag and not on end of file, since this descriptor is
        // itself a writing end.
        while (!written)
            if (::read(drain, sink, sizeof sink) <= 0)
                QThread::yieldCurrentThread();
        writer.join();
        ::close(drain);
        // Checked only now that the thread is joined and the descriptor closed.
        QVERIFY(!loaded);
        QVERIFY(before.matchesModel());
    }

    void unwritableFolderAndMissingFile()
    {
        // A folder that is a file cannot be written, also by root.
        QTemporaryDir dir;
        // A plain file takes the folder's name, so "folder/x.jssh" has a parent that is no
        // directory. That fails for any user, whereas missing write permission would not stop
        // root.
        QFile blocker(dir.filePath("folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        randomiseModel(14);
        const ModelSnapshot before;
        PresetFileInfo record;
        QVERIFY(!record.save(dir.filePath("folder/x.jssh"), true));
        QVERIFY(!record.load(dir.filePath("missing.jssh"), true));
        QVERIFY(before.matchesModel());
    }
};

// The class uses Q_OBJECT in a .cpp file, so its generated meta-object code has to be included
// below, after the class definition.
TONALYX_TEST_GUILESS_MAIN(TestPresetFile)
#include "tst_presetfile.moc"
