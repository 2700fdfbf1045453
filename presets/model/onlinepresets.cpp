#include "presets/model/onlinepresets.h"

#include "device/globaldata.h"
#include "device/identity.h"
#include "device/settingsnames.h"
#include "presets/model/presetfileinfo.h"
#include "presets/model/scenefiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <algorithm>
#include <iterator>

const QString keyOnlineServiceBase = QStringLiteral("onlineServiceBase");
const QString keyOnlineCheckHost = QStringLiteral("onlineCheckHost");
const QString onlineListPath = QStringLiteral("/getcarbrand-1-45");

namespace {

const QString dataSeparator = QStringLiteral("__MM__");
const QString noneName = QStringLiteral("none");
const QString nullName = QStringLiteral("null");
constexpr int dataParts = 3;
constexpr int urlParts = 3;
constexpr int idPart = 2;

QString text(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

void addPresets(std::vector<OnlineMenuEntry> &menu, const QJsonValue &list, int language)
{
    for (const QJsonValue &v : list.toArray()) {
        const QJsonObject preset = v.toObject();
        QString shown = text(preset, "title");
        const QString english = text(preset, "title_en");
        if (language != LanguageChinese && !english.isEmpty() && english != nullName)
            shown = english;
        OnlineMenuEntry entry;
        entry.title = shown;
        entry.isPreset = true;
        entry.data = presetActionData(shown, text(preset, "filename"), text(preset, "downurl"));
        menu.push_back(entry);
    }
}

// C0 controls, DEL, C1 controls, the invisible format characters (the
// bidirectional overrides, embeddings and isolates, marks, joiners and the
// byte order mark) and the line and paragraph separators, which make a file
// manager show the name other than it is or break it over lines.
bool isHiddenCode(uint code)
{
    const QChar::Category category = QChar::category(code);
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || category == QChar::Other_Format
        || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

// Characters drawn as a slash or a backslash: in a file dialog a name with
// one reads as a path. Letters that look alike (katakana NO, the CJK stroke
// U+4E3F) are letters of names and not among them.
constexpr uint slashLookAlikes[] = {
    0x1735, // Philippine single punctuation
    0x2044, // fraction slash
    0x2215, // division slash
    0x2216, // set minus
    0x2571, // box drawings light diagonal upper right to lower left
    0x2572, // box drawings light diagonal upper left to lower right
    0x27CB, // mathematical rising diagonal
    0x27CD, // mathematical falling diagonal
    0x29F5, // reverse solidus operator
    0x29F8, // big solidus
    0x29F9, // big reverse solidus
    0x2F03, // Kangxi radical slash
    0xFE68, // small reverse solidus
    0xFF0F, // fullwidth solidus
    0xFF3C, // fullwidth reverse solidus
};

bool isSlashLookAlike(uint code)
{
    return std::find(std::begin(slashLookAlikes), std::end(slashLookAlikes), code)
        != std::end(slashLookAlikes);
}

// A leading dot hides the file; spaces at either end are not seen.
QString withoutHiddenEnds(const QString &name)
{
    int from = 0;
    while (from < name.size()
        && (name.at(from) == QLatin1Char('.') || name.at(from) == QLatin1Char(' ')))
        ++from;
    int to = name.size();
    while (to > from && name.at(to - 1) == QLatin1Char(' '))
        --to;
    return name.mid(from, to - from);
}

} // namespace

QString onlineServiceBase()
{
    const QSettings settings(settingsOrganisation, settingsAppSetting);
    return settings.value(keyOnlineServiceBase, QStringLiteral("http://") + onlineCheckHost)
        .toString();
}

bool onlineServiceConfigured()
{
    const QSettings settings(settingsOrganisation, settingsAppSetting);
    return !settings.value(keyOnlineServiceBase).toString().trimmed().isEmpty();
}

QString onlineProbeHost()
{
    const QSettings settings(settingsOrganisation, settingsAppSetting);
    return settings.value(keyOnlineCheckHost, onlineCheckHost).toString();
}

std::vector<OnlineMenuEntry> buildOnlineMenu(const QJsonValue &data, int language)
{
    std::vector<OnlineMenuEntry> brands;
    for (const QJsonValue &b : data.toArray()) {
        const QJsonObject brand = b.toObject();
        OnlineMenuEntry entry;
        entry.title = text(brand, language == LanguageChinese ? "carbrand" : "carbrand_en");
        for (const QJsonValue &m : brand.value(QLatin1String("child")).toArray()) {
            const QJsonObject model = m.toObject();
            const QString chinese = text(model, "car_model");
            const QString english = text(model, "car_model_en");
            const QJsonValue presets = model.value(QLatin1String("child_list"));
            if (chinese == noneName && english == noneName) {
                addPresets(entry.children, presets, language);
                continue;
            }
            OnlineMenuEntry sub;
            sub.title = language != LanguageChinese && english != noneName ? english : chinese;
            addPresets(sub.children, presets, language);
            entry.children.push_back(sub);
        }
        brands.push_back(entry);
    }
    return brands;
}

QString presetActionData(const QString &title, const QString &fileName, const QString &url)
{
    return title + dataSeparator + fileName + dataSeparator + url;
}

bool splitPresetActionData(const QString &data, QString *title, QString *fileName, QString *url)
{
    const QStringList parts = data.split(dataSeparator);
    if (parts.size() != dataParts)
        return false;
    *title = parts[0];
    *fileName = parts[1];
    *url = parts[2];
    return true;
}

int presetIdFromUrl(const QString &url, bool *ok)
{
    const QStringList parts = url.split(QLatin1Char('-'));
    if (ok)
        *ok = parts.size() == urlParts;
    return parts.size() >= urlParts ? parts[idPart].toInt() : 0;
}

bool presetChecked(const QString &data, int onlineId, bool *applies)
{
    QString title, fileName, url;
    bool urlOk = false;
    *applies = splitPresetActionData(data, &title, &fileName, &url);
    const int id = *applies ? presetIdFromUrl(url, &urlOk) : 0;
    *applies = *applies && urlOk;
    // Id 0 is no preset applied, not a preset whose URL has no number.
    return *applies && onlineId != 0 && id == onlineId;
}

QString safeDownloadName(const QString &serviceName)
{
    const QString last = serviceName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    // Character by character: a pattern matches nothing at all in a string
    // that is not valid UTF-16, and would let everything through.
    QString shown;
    shown.reserve(last.size());
    for (int i = 0; i < last.size(); ++i) {
        const QChar c = last.at(i);
        const bool pair
            = c.isHighSurrogate() && i + 1 < last.size() && last.at(i + 1).isLowSurrogate();
        if (c.isSurrogate() && !pair)
            continue;
        const uint code = pair ? QChar::surrogateToUcs4(c, last.at(++i)) : c.unicode();
        if (isSlashLookAlike(code))
            return QString();
        // Every other space character looks like a space: it becomes one.
        if (QChar::category(code) == QChar::Separator_Space)
            shown.append(QLatin1Char(' '));
        else if (!isHiddenCode(code))
            shown.append(QString::fromUcs4(&code, 1));
    }
    const QString name = withoutHiddenEnds(shown);
    // Only a preset file, and never one of the built-in scenes' copies, may
    // be written into the user's Documents folder.
    if (!name.endsWith(allPresetsExt) || name.size() == allPresetsExt.size()
        || isBuiltInSceneName(name))
        return QString();
    // A name the file system cannot hold as it is would be stored under
    // another one.
    if (QFile::decodeName(QFile::encodeName(name)) != name)
        return QString();
    return name;
}

bool isFetchableUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

bool isReplaceableByDownload(const QString &path)
{
    const QFileInfo entry(path);
    // A dangling link does not exist for QFileInfo: the link test comes first.
    return !entry.isSymLink() && (!entry.exists() || entry.isFile());
}

DownloadRefusal downloadRefusal(const QByteArray &body)
{
    if (body.size() > onlinePresetFileCap)
        return DownloadRefusal::TooLarge;
    if (!PresetFileInfo::startsAsJsonObject(body))
        return DownloadRefusal::NotJsonObject;
    if (!PresetFileInfo::isLoadable(body, false))
        return DownloadRefusal::NotPresetFile;
    return DownloadRefusal::None;
}
