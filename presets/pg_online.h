#pragma once
// The online sound-effect button of the preset panel: fetches the service's
// list when the network comes back, offers it as a menu brand > model >
// preset in the UI language with the preset applied last checked, and
// downloads a chosen preset into the Documents folder. The file is written
// beside its name and renamed onto it only when the reply succeeded and
// holds an all-presets file the loader takes, so a failed download leaves an
// existing file of that name as it was, only a regular file of that name is
// replaced, and nothing is ever written through a link. Replies are asked
// for uncompressed and held within their caps. A list or download that
// receives nothing for downloadStallMs, or a download that has not ended
// downloadLimitMs after the choice, ends as failed; a list that failed is
// asked again at the next positive probe. The body of a
// reply that succeeded is checked on a thread of its own, as its whole
// reading would hold the window; the download ends on the GUI thread when
// the verdict is back, and until then a new choice is not taken.

#include <QJsonValue>
#include <QList>
#include <QNetworkRequest>
#include <QPushButton>
#include <functional>

class CheckNetworkOnline;
class QAction;
class QMenu;
class QNetworkAccessManager;
class QNetworkReply;
class QFile;
class QThread;
class QTimer;
enum class DownloadRefusal;
struct OnlineMenuEntry;

class PG_Online : public QPushButton
{
    Q_OBJECT
public:
    explicit PG_Online(QWidget *parent = nullptr);
    ~PG_Online() override;

    // Rebuilds the menu from the stored list in the current UI language.
    void buildMenu();

    QMenu *menu() const { return mMenu; }
    bool downloading() const { return mDownloadReply != nullptr || mBodyCheck != nullptr; }

    // How long the list or a download may receive nothing before it counts
    // as stalled.
    int downloadStallMs = 30000;
    // How long a download may take from the choice: the largest file taken
    // (onlinePresetFileCap) at 35 KB/s.
    int downloadLimitMs = 120000;
    // The check of a whole body, bytes in and verdict out, on the check's
    // thread: a member, as the limits are, so that a test can hold it.
    std::function<DownloadRefusal(const QByteArray &body)> bodyCheck;
    // The network probe; null without an online service configured.
    CheckNetworkOnline *probe() const { return mNetCheck; }

signals:
    void networkStatus(bool online);
    void downfail();
    void downloadOver(const QString &title, const QString &file, int presetId);

public slots:
    void popupmenu();
    void Slot_Check_Network(bool is_link);
    void dealMsg(QNetworkReply *reply);
    void Slot_PG_Map_Changed(QAction *m_pg_Act);
    void startRequest(const QUrl &url);
    void httpReadyRead();
    void httpFinished();

private:
    void fetchList();
    void addEntries(QMenu *menu, const std::vector<OnlineMenuEntry> &entries);
    void updateCheckMarks();
    void takeDownloadBytes();
    void finishDownload(bool replyOk);
    void bodyChecked(bool loadable);
    void endDownload(bool loadable);

    QMenu *mMenu = nullptr;
    bool mOnline = false;
    bool mHasPresets = false;
    QJsonValue mPresetList;
    CheckNetworkOnline *mNetCheck = nullptr;
    QNetworkAccessManager *mListManager = nullptr;
    QNetworkAccessManager *mDownloadManager = nullptr;
    QNetworkRequest mListRequest;
    QNetworkReply *mListReply = nullptr; // the list request running
    bool mListWanted = false; // the last one failed: asked again at the next probe
    QNetworkReply *mDownloadReply = nullptr;
    QTimer *mDownloadLimit = nullptr;
    QThread *mBodyCheck = nullptr;
    QList<QAction *> mPresetActions;
    QFile *mDownloadFile = nullptr;
    QByteArray mDownloadBytes;
    QString mDownloadPath;
    QString mDownloadTitle;
    int mDownloadId = 0;
};
