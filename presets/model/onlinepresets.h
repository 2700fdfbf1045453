#pragma once
// Rules of the online sound-effect presets that know no widget: the service
// and probe settings, the menu tree built from the service's list in the UI
// language, the data string of a preset entry, the preset id in a download
// URL, the check mark, and the checks on what the service sends.

#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <vector>

// Settings (application settingsAppSetting) and their defaults: no real
// service is known to this build, so neither name resolves.
extern const QString keyOnlineServiceBase;
extern const QString keyOnlineCheckHost;
QString onlineServiceBase();
QString onlineProbeHost();
// A service base has been set: without one there are no online presets.
bool onlineServiceConfigured();
// The list request's path below the service base.
extern const QString onlineListPath;

// Largest list reply and preset file taken from the service.
constexpr qint64 onlineListCap = 1 << 20;
constexpr qint64 onlinePresetFileCap = 4 << 20;

// One menu entry: a submenu (brand or model) or a preset.
struct OnlineMenuEntry
{
    QString title;
    bool isPreset = false;
    QString data; // a preset's action data
    std::vector<OnlineMenuEntry> children; // a submenu's entries, in order
};

// The brands of the list's "data" value in the language (2 Chinese, else the
// English names); empty when the value is not an array.
std::vector<OnlineMenuEntry> buildOnlineMenu(const QJsonValue &data, int language);

// A preset's action data: shown name, file name and URL joined by "__MM__".
QString presetActionData(const QString &title, const QString &fileName, const QString &url);
// The three parts of an action's data; false unless there are exactly three.
bool splitPresetActionData(const QString &data, QString *title, QString *fileName, QString *url);
// The preset id: the third "-"-separated part of the URL (0 when not a number
// or when the URL has fewer parts); ok tells whether it had exactly three.
int presetIdFromUrl(const QString &url, bool *ok = nullptr);
// Whether an entry of this data is checked while onlineId was applied last;
// false when the data or URL has not three parts (keep), see applies.
bool presetChecked(const QString &data, int onlineId, bool *applies);

// The service's file name reduced to a plain name: its last path component
// without control characters, invisible format characters (bidirectional
// controls among them), line and paragraph separators and lone surrogates,
// every space character a plain space, and without leading dots and spaces
// or trailing spaces. Empty (refused) when it holds a character drawn as a
// slash or backslash, or unless it is a preset file name (allPresetsExt)
// that no built-in scene's copy has and the file system can hold as it is.
QString safeDownloadName(const QString &serviceName);
// Only http and https URLs with a host are fetched.
bool isFetchableUrl(const QUrl &url);

// Whether a download may be stored under this path: only a regular file of
// that name is replaced, or one is created where there is none. A symbolic
// link (to whatever it points), a folder or anything else is left alone. The
// entry itself is looked at, never what a link points to.
bool isReplaceableByDownload(const QString &path);

// Why a downloaded body is not stored. The checks run cheapest first, so that
// a body that cannot be a preset file is refused without being parsed whole.
// They read no global, so they may run off the GUI thread.
enum class DownloadRefusal
{
    None, // an all-presets file the loader takes
    TooLarge, // above onlinePresetFileCap
    NotJsonObject, // its text does not even start as a JSON object
    NotPresetFile, // read whole and checked, it is no all-presets file
};
DownloadRefusal downloadRefusal(const QByteArray &body);
