/*
 * Turns the data model's images and system blocks into scrambled JSON text and back. Writing
 * builds the JSON from the globals, scrambles it and hands the bytes to a file; the numbers are
 * raw struct memory, so the record layouts are the file format. Reading unscrambles, parses,
 * checks the identifying members and fills a staging copy seeded from the globals, which is then
 * committed in one go; the load check runs the same reading over a blank staging copy. The
 * descriptive company and data-info objects live in the record, are replaced by a successful read
 * and go into the next file it writes.
 */
#include "presets/model/presetfileinfo.h"

#include "device/globaldata.h"
#include "device/identity.h"
#include "presets/model/scrambler.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSaveFile>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

const QString makerWebAddress = QStringLiteral("https://www.tonalyx.invalid");

namespace {

const QString keyVendor = QStringLiteral("vendor");
const QString keyClient = QStringLiteral("client");
const QString keyDataInfo = QStringLiteral("data_info");
const QString keyData = QStringLiteral("data");
const QString keyFileType = QStringLiteral("fileType");
const QString keySystem = QStringLiteral("system");
const QString keyCascadeSystem = QStringLiteral("cas_system");
const QString keyGroupName = QStringLiteral("group_name");
const QString keyMusic = QStringLiteral("music");
const QString keyOutput = QStringLiteral("output");
const QString keyCompanyBrand = QStringLiteral("company_brand");
const QString keyMachineType = QStringLiteral("data_machine_type");
const QString keyUploadTime = QStringLiteral("data_upload_time");
const QString fileTypeSingle = QStringLiteral("single");
const QString fileTypeComplete = QStringLiteral("complete");
const QString uploadTimePattern = QStringLiteral("yyyy.MM.dd hh:mm:ss.zzz ddd");

// What the JSON parser passes over before a document's first character.
const QByteArray utf8ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
// Exactly the four white-space characters of JSON; isspace would also pass vertical tab and form
// feed, which no JSON parser skips.
bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Selects the fallback in takeOver: an empty string for Text, 0 for Integer.
enum class FieldKind
{
    Text,
    Integer
};

// One row of the tables that drive takeOver. A key without a row is dropped when a file is read,
// and so is absent from the next file this record writes; a new member needs a row here as well as
// a default below.
struct DescriptiveField
{
    const char *key;
    FieldKind kind;
};

// clang-format off
const DescriptiveField companyFields[] = {
    { "company_brand",       FieldKind::Text },
    { "company_briefing_en", FieldKind::Text },
    { "company_briefing_zh", FieldKind::Text },
    { "company_contacts",    FieldKind::Text },
    { "company_name",        FieldKind::Text },
    { "company_qq",          FieldKind::Text },
    { "company_tel",         FieldKind::Text },
    { "company_web",         FieldKind::Text },
    { "company_weixin",      FieldKind::Text },
};

const DescriptiveField dataInfoFields[] = {
    { "data_android_version", FieldKind::Text },
    { "data_car_brand",       FieldKind::Text },
    { "data_car_type",        FieldKind::Text },
    { "data_eff_briefing",    FieldKind::Text },
    { "data_encryption_bool", FieldKind::Text },
    { "data_encryption_byte", FieldKind::Integer },
    { "data_group_name",      FieldKind::Text },
    { "data_group_num",       FieldKind::Integer },
    { "data_head_data",       FieldKind::Integer },
    { "data_ios_version",     FieldKind::Text },
    { "data_json_version",    FieldKind::Text },
    { "data_machine_type",    FieldKind::Text },
    { "data_mcu_version",     FieldKind::Text },
    { "data_pc_version",      FieldKind::Text },
    { "data_upload_time",     FieldKind::Text },
    { "data_user_info",       FieldKind::Text },
    { "data_user_mailbox",    FieldKind::Text },
    { "data_user_name",       FieldKind::Text },
    { "data_user_tel",        FieldKind::Text },
};
// clang-format on

const QString placeholderTel = QStringLiteral("000-0000-0000");

QJsonObject vendorDefaults()
{
    return {
        { "company_brand", "VENDOR" },
        { "company_briefing_en", "Car-audio DSP tuning software" },
        { "company_briefing_zh", QStringLiteral("车载音频数字信号处理调音软件") },
        { "company_contacts", "Tonalyx" },
        { "company_name", "Tonalyx Project" },
        { "company_qq", "QQ" },
        { "company_tel", placeholderTel },
        { "company_web", makerWebAddress },
        { "company_weixin", "WEIXIN" },
    };
}

// company_brand has to stay clientBrandCode: validateRoot compares it when a file is read, so a
// file written with another value would be refused.
QJsonObject clientDefaults()
{
    return {
        { "company_brand", clientBrandCode },
        { "company_briefing_en", "DSP amplifier" },
        { "company_briefing_zh", QStringLiteral("DSP功放") },
        { "company_contacts", placeholderTel },
        { "company_name", makerShortName },
        { "company_qq", "QQ" },
        { "company_tel", placeholderTel },
        { "company_web", makerWebAddress },
        { "company_weixin", "WEIXIN" },
    };
}

// data_machine_type is compared with modelName on reading. data_upload_time stays empty here
// because toDataInfoJson fills it in for each file.
QJsonObject dataInfoDefaults()
{
    return {
        { "data_android_version", "(Beta V1.02)" },
        { "data_car_brand", "2016-02-30" },
        { "data_car_type", QStringLiteral("示例车型") },
        { "data_eff_briefing", QStringLiteral("木吉他") },
        { "data_encryption_bool", "0" },
        { "data_encryption_byte", 0 },
        { "data_group_name", "Share" },
        { "data_group_num", 0 },
        { "data_head_data", 94 },
        { "data_ios_version", "IOS-HL-" },
        { "data_json_version", "JsonV1.00" },
        { "data_machine_type", modelName },
        { "data_mcu_version", expectedMcuVersion },
        { "data_pc_version", softwareVersion },
        { "data_upload_time", QString() },
        { "data_user_info", "MC" },
        { "data_user_mailbox", QString() },
        { "data_user_name", "Installer" },
        { "data_user_tel", placeholderTel },
    };
}

bool isIntegral(const QJsonValue &v)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    return std::floor(d) == d && d >= double(std::numeric_limits<qint32>::min())
        && d <= double(std::numeric_limits<qint32>::max());
}

// Member-wise takeover: a text that is missing or not a string becomes
// empty, an integer that is missing or not integral becomes 0.
template <size_t N>
QJsonObject takeOver(const DescriptiveField (&fields)[N], const QJsonObject &source)
{
    QJsonObject out;
    // Walks the table and not the source, so the result has the same set of keys whatever the file
    // holds.
    for (const DescriptiveField &f : fields) {
        const QJsonValue v = source.value(QLatin1String(f.key));
        if (f.kind == FieldKind::Text)
            out.insert(QLatin1String(f.key), v.isString() ? v.toString() : QString());
        else
            out.insert(QLatin1String(f.key), isIntegral(v) ? qint32(v.toDouble()) : 0);
    }
    return out;
}

// The low 8 bits of an integral 32-bit number; anything else gives 0.
quint8 elementByte(const QJsonValue &v)
{
    // 300 becomes 44 and -1 becomes 255, while 2.5 or a string becomes 0.
    return isIntegral(v) ? quint8(qint32(v.toDouble())) : 0;
}

// Reads the memory as unsigned bytes, so the numbers run from 0 to 255. Reordering or resizing a
// struct passed here changes the meaning of existing files.
QJsonArray byteArray(const void *data, int n)
{
    const auto *bytes = static_cast<const quint8 *>(data);
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(int(bytes[i]));
    return a;
}

// The first min(count, n) elements into dst; the rest of dst keeps its bytes.
void readBytes(const QJsonArray &a, void *dst, int n)
{
    auto *bytes = static_cast<quint8 *>(dst);
    // The bound keeps an overlong array from a file inside the n bytes of dst. An element that is
    // no valid number still counts as present and writes 0.
    const int k = qMin(a.size(), n);
    for (int i = 0; i < k; ++i)
        bytes[i] = elementByte(a.at(i));
}

// Rows 0 to 11 from first; rows 12 to 23 from first as well, or, for a
// preset slot split over both units, from positions 0 to 11 of second.
template <class Image> auto &outputRow(Image &first, Image &second, bool split, int r)
{
    // With split, row 14 is second.outputs[2]; without it, row 14 is first.outputs[14] and second
    // is not used.
    return !split || r < unitChannelCount ? first.outputs[r] : second.outputs[r - unitChannelCount];
}

// The effect name and the music record come from first alone; second adds nothing but its output
// rows, and only with split.
QJsonObject dataObject(const DataImage &first, const DataImage &second, bool split)
{
    QJsonArray outputs;
    for (int r = 0; r < outputChannelCount; ++r) {
        const OutputRecord &rec = outputRow(first, second, split, r);
        outputs.append(byteArray(&rec, sizeof(OutputRecord)));
    }
    // The one music row is appended, not braced: a braced array of one array
    // is a copy of it to some compilers and a nested row to others.
    QJsonArray music;
    music.append(byteArray(&first.music, sizeof(MusicRecord)));
    return {
        { keyGroupName, byteArray(first.header.effectName, effectNameBytes) },
        { keyMusic, QJsonObject { { keyMusic, music } } },
        { keyOutput, QJsonObject { { keyOutput, outputs } } },
    };
}

// The part of the data model a file can write, read and checked before any
// of it reaches the globals.
struct Staging
{
    // Entry 0 of a complete file's data, or the one data object of a single file.
    DataImage current;
    DataImage user[presetSlotCount];
    // The second unit's halves of the slots. A file fills only their output rows 0 to 11; header
    // and music record keep what the staging copy started with.
    DataImage cascade[presetSlotCount];
    SystemBlock system;
    SystemBlock cascadeSystem;
    // A file without the second unit's system gives it the first unit's.
    bool cascadeFromSystem;

    // What a file does not carry keeps the data model's bytes (GUI thread).
    Staging()
        : current(currentImage)
        , system(systemBlock)
        , cascadeSystem(cascadeSystemBlock)
        , cascadeFromSystem(cascadePresent != 0)
    {
        std::memcpy(user, userPresets, sizeof(user));
        std::memcpy(cascade, cascadePresets, sizeof(cascade));
    }
    // Only the verdict is wanted: nothing of the data model is read, so the
    // reading runs on any thread.
    struct Blank
    {
    };
    explicit Staging(Blank)
        : current()
        , user()
        , cascade()
        , system()
        , cascadeSystem()
        , cascadeFromSystem(false)
    {
    }
};

// A data object into the header and music record of first and the output
// rows 0 to 11 of first, 12 to 23 of second (outputs at positions 0 to 11).
bool readDataObject(const QJsonObject &data, DataImage &first, DataImage &second, bool split)
{
    // toArray and toObject give an empty result for a missing member or one of the wrong type, so
    // the emptiness tests here refuse those cases too. They come before the first write to the
    // images.
    const QJsonArray name = data.value(keyGroupName).toArray();
    if (name.isEmpty())
        return false;
    const QJsonObject music = data.value(keyMusic).toObject();
    const QJsonObject output = data.value(keyOutput).toObject();
    if (music.isEmpty() || output.isEmpty())
        return false;
    readBytes(name, first.header.effectName, effectNameBytes);
    const QJsonArray musicRows = music.value(keyMusic).toArray();
    // The music object must be there, but an empty list of rows inside it is accepted and leaves
    // the staged music record as it was.
    if (!musicRows.isEmpty())
        readBytes(musicRows.at(0).toArray(), &first.music, sizeof(MusicRecord));
    const QJsonArray rows = output.value(keyOutput).toArray();
    const int n = qMin(rows.size(), outputChannelCount);
    for (int r = 0; r < n; ++r) {
        // A row that is no array is skipped without moving the others: with null at position 5,
        // output 5 keeps its staged bytes and position 6 still fills output 6.
        if (!rows.at(r).isArray())
            continue;
        OutputRecord &rec = outputRow(first, second, split, r);
        readBytes(rows.at(r).toArray(), &rec, sizeof(OutputRecord));
    }
    return true;
}

// Accepts a file only for this model and client brand and of the expected type; the comparisons
// are case-sensitive. The vendor object merely has to be non-empty, its contents are not compared.
bool validateRoot(const QJsonObject &root, const QString &expectedType)
{
    const QJsonObject info = root.value(keyDataInfo).toObject();
    const QJsonObject client = root.value(keyClient).toObject();
    const QJsonValue type = root.value(keyFileType);
    return !info.isEmpty() && !client.isEmpty() && type.isString()
        && type.toString() == expectedType && info.value(keyMachineType).isString()
        && info.value(keyMachineType).toString() == modelName
        && client.value(keyCompanyBrand).isString()
        && client.value(keyCompanyBrand).toString() == clientBrandCode
        && !root.value(keyVendor).toObject().isEmpty();
}

// The first unit's system has to be read before the second's, since the fallback copies it. A
// false return may leave the staging copy half filled, which does no harm as the callers then
// discard it.
bool readComplete(const QJsonObject &root, Staging &s)
{
    const QJsonArray system = root.value(keySystem).toArray();
    if (system.isEmpty())
        return false;
    readBytes(system, &s.system, presetSystemBytes);
    const QJsonArray cascade = root.value(keyCascadeSystem).toArray();
    if (!cascade.isEmpty())
        readBytes(cascade, &s.cascadeSystem, presetSystemBytes);
    else if (s.cascadeFromSystem)
        s.cascadeSystem = s.system;
    const QJsonArray data = root.value(keyData).toArray();
    if (data.isEmpty())
        return false;
    // Missing entries leave their slots alone: a file with three entries sets the current image
    // and slots 1 and 2, and slots 3 to 6 keep their staged data. Entries past the seventh are
    // ignored.
    const int n = qMin(data.size(), presetDataEntries);
    for (int i = 0; i < n; ++i) {
        const QJsonObject entry = data.at(i).toObject();
        // Entry 0 is one image with all 24 rows, so it is passed as both halves without a split.
        // Entry i is slot i, stored at index i - 1 and divided between the two units.
        const bool ok = i == 0 ? readDataObject(entry, s.current, s.current, false)
                               : readDataObject(entry, s.user[i - 1], s.cascade[i - 1], true);
        if (!ok)
            return false;
    }
    return true;
}

// The shadow is set equal to the image, so that a load leaves no difference between them to be
// taken for edits.
void commitCurrent(const Staging &s)
{
    currentImage = s.current;
    shadowImage = currentImage;
}

// To be called only after readComplete has succeeded, as nothing here can fail or be undone. The
// second unit's shadow follows its block only while that unit is present.
void commitComplete(const Staging &s)
{
    systemBlock = s.system;
    cascadeSystemBlock = s.cascadeSystem;
    systemShadow = systemBlock;
    if (cascadePresent)
        cascadeSystemShadow = cascadeSystemBlock;
    commitCurrent(s);
    std::memcpy(userPresets, s.user, sizeof(userPresets));
    std::memcpy(cascadePresets, s.cascade, sizeof(cascadePresets));
}

// The file read and checked whole into the staging copy; nothing of the
// data model is written.
bool readFile(const QByteArray &fileBytes, bool single, Staging &s, QJsonObject &root)
{
    // The same call scrambles in encode and unscrambles here, so both sides have to use the same
    // block length.
    const QByteArray text = scrambleBlocks(fileBytes, presetBlockLength);
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (doc.isNull()) {
        // A second try for text with something after the document: the JSON is written compact, on
        // one line, so whatever follows the first line feed can be cut off. "{...}" plus a line
        // feed and stray bytes is read this way; a document spread over several lines with such a
        // tail is refused.
        const int lineFeed = text.indexOf('\n');
        if (lineFeed < 0)
            return false;
        doc = QJsonDocument::fromJson(text.left(lineFeed), &error);
        if (doc.isNull())
            return false;
    }
    if (!doc.isObject())
        return false;
    // root is filled before the checks, so callers may use it only when the result is true.
    root = doc.object();
    if (!validateRoot(root, single ? fileTypeSingle : fileTypeComplete))
        return false;
    return single ? readDataObject(root.value(keyData).toObject(), s.current, s.current, false)
                  : readComplete(root, s);
}

} // namespace

PresetFileInfo::PresetFileInfo()
    : vendorCompany(vendorDefaults())
    , clientCompany(clientDefaults())
    , dataInfo(dataInfoDefaults())
{
}

QJsonObject PresetFileInfo::toDataInfoJson() const
{
    QJsonObject info = dataInfo;
    // Stamps the copy and not the member, so each file gets the time it was built. The weekday
    // name follows the system's language; reading takes the whole stamp as plain text.
    info.insert(
        keyUploadTime, QLocale::system().toString(QDateTime::currentDateTime(), uploadTimePattern));
    return info;
}

QJsonObject PresetFileInfo::currentDataJson() const
{
    return dataObject(currentImage, currentImage, false);
}

// 0 stands for the current image and 1 to 6 for the slots, slot 6 being index 5. Any other number
// also gives the current image.
QJsonObject PresetFileInfo::presetDataJson(int i) const
{
    if (i <= 0 || i > presetSlotCount)
        return currentDataJson();
    return dataObject(userPresets[i - 1], cascadePresets[i - 1], true);
}

QJsonObject PresetFileInfo::singleFileJson() const
{
    return {
        { keyVendor, toVendorCompanyJson() },
        { keyClient, toClientCompanyJson() },
        { keyDataInfo, toDataInfoJson() },
        { keyData, currentDataJson() },
        { keyFileType, fileTypeSingle },
    };
}

QJsonObject PresetFileInfo::completeFileJson() const
{
    QJsonArray data;
    // The position in the array is the only thing that tells the slots apart; readComplete relies
    // on this order.
    for (int i = 0; i < presetDataEntries; ++i)
        data.append(presetDataJson(i));
    QJsonObject root {
        { keyFileType, fileTypeComplete },
        { keyVendor, toVendorCompanyJson() },
        { keyClient, toClientCompanyJson() },
        { keyDataInfo, toDataInfoJson() },
        { keySystem, byteArray(&systemBlock, presetSystemBytes) },
        { keyData, data },
    };
    // Without this member, a reader that has a second unit gives it the first unit's block.
    if (cascadePresent)
        root.insert(keyCascadeSystem, byteArray(&cascadeSystemShadow, presetSystemBytes));
    return root;
}

QByteArray PresetFileInfo::encode(bool single) const
{
    // Compact output has no line feed, as those inside strings are escaped; the second try in
    // readFile depends on that.
    const QJsonDocument doc(single ? singleFileJson() : completeFileJson());
    return scrambleBlocks(doc.toJson(QJsonDocument::Compact), presetBlockLength);
}

bool PresetFileInfo::isLoadable(const QByteArray &fileBytes, bool single)
{
    // On the heap because a staging copy holds thirteen data images, one current and six for each
    // unit's slots.
    auto staging = std::make_unique<Staging>(Staging::Blank());
    QJsonObject root;
    return fileBytes.size() <= presetFileCap && readFile(fileBytes, single, *staging, root);
}

bool PresetFileInfo::startsAsJsonObject(const QByteArray &fileBytes)
{
    // Each block unscrambles on its own: they are taken one by one only for
    // as long as the white space before the first character lasts.
    for (int at = 0; at < fileBytes.size(); at += presetBlockLength) {
        const QByteArray text
            = scrambleBlocks(fileBytes.mid(at, presetBlockLength), presetBlockLength);
        // A byte order mark counts only at the very start of the file, hence only in the first
        // block.
        int i = at == 0 && text.startsWith(utf8ByteOrderMark) ? utf8ByteOrderMark.size() : 0;
        while (i < text.size() && isJsonSpace(text.at(i)))
            ++i;
        // A block of nothing but white space falls through to the next one: after 512 spaces, a
        // '{' that opens the second block is still found. An empty or entirely blank file ends in
        // false.
        if (i < text.size())
            return text.at(i) == '{';
    }
    return false;
}

bool PresetFileInfo::decode(const QByteArray &fileBytes, bool single)
{
    auto staging = std::make_unique<Staging>();
    QJsonObject root;
    // Up to here only local copies have been written, so a refusal leaves both the globals and
    // this record alone. There is no size check here; load makes it.
    if (!readFile(fileBytes, single, *staging, root))
        return false;
    if (single)
        commitCurrent(*staging);
    else
        commitComplete(*staging);
    vendorCompany = takeOver(companyFields, root.value(keyVendor).toObject());
    clientCompany = takeOver(companyFields, root.value(keyClient).toObject());
    dataInfo = takeOver(dataInfoFields, root.value(keyDataInfo).toObject());
    return true;
}

bool PresetFileInfo::save(const QString &path, bool single) const
{
    const QByteArray bytes = encode(single);
    // QSaveFile writes to a temporary file and puts it in place of the target at commit, so an
    // existing preset survives a failed write.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool PresetFileInfo::load(const QString &path, bool single)
{
    // Only a regular file is opened: the open of a FIFO waits for a writer,
    // and a device node may never end, either of them in the GUI thread.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > presetFileCap)
        return false;
    // Read no more than the cap also from a file that grows while it is read.
    const QByteArray bytes = file.read(presetFileCap + 1);
    file.close();
    // The read asked for one byte more than the cap, so a file that grew past it shows up as too
    // long here and is not cut to a size that would pass.
    return bytes.size() <= presetFileCap && decode(bytes, single);
}
