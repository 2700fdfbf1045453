#include "presets/pg_online.h"

#include "device/globaldata.h"
#include "device/logcategories.h"
#include "presets/checknetworkonline.h"
#include "presets/model/onlinepresets.h"
#include "widgets/showmessage.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int httpOkFirst = 200;
constexpr int httpOkLast = 299;

const QByteArray acceptEncodingHeader = QByteArrayLiteral("Accept-Encoding");
const QByteArray identityEncoding = QByteArrayLiteral("identity");

bool succeeded(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->error() == QNetworkReply::NoError && status >= httpOkFirst
        && status <= httpOkLast;
}

// A GET whose reply stays within cap + 1 bytes in memory. Left to itself, Qt
// asks for a compressed reply and inflates it whole, without any bound,
// before a byte of it is read here; asked for the body as it is, it hands
// over the bytes as sent, and holds no more of them unread than the buffer.
// A reply that receives nothing for stallMs ends as failed.
QNetworkReply *boundedGet(
    QNetworkAccessManager *manager, QNetworkRequest request, qint64 cap, int stallMs)
{
    request.setRawHeader(acceptEncodingHeader, identityEncoding);
    request.setTransferTimeout(stallMs);
    QNetworkReply *reply = manager->get(request);
    reply->setReadBufferSize(cap + 1);
    return reply;
}

// A new file beside path, for a download's bytes: its name has a random
// suffix and is created, never opened, so it is no one else's file and no
// link (the open fails on any entry of that name).
QFile *newFileBeside(const QString &path)
{
    auto *file = new QFile(
        path + QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate64(), 16));
    if (file->open(QIODevice::NewOnly))
        return file;
    delete file;
    return nullptr;
}

// Puts the written file in place of whatever holds path: rename(2) replaces
// the entry itself, a link as well, and never writes where a link points,
// whatever is swapped in before. A regular file replaced gives its
// permissions to the new one.
bool putInPlace(QFile &file, const QString &path)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat old = {};
    if (::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(file.handle(), old.st_mode & ALLPERMS);
    // On disk before it takes the name, so that a crash leaves either file whole.
    const bool written = file.flush() && (::fsync(file.handle()) == 0 || errno == EINVAL);
    file.close();
    if (!written || file.error() != QFileDevice::NoError)
        return false;
    if (::rename(QFile::encodeName(file.fileName()).constData(), target.constData()) != 0) {
        qCWarning(lcUi) << "online preset cannot be put in place:" << std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

PG_Online::PG_Online(QWidget *parent)
    : QPushButton(parent)
    , bodyCheck(downloadRefusal)
{
    connect(this, &QPushButton::clicked, this, &PG_Online::popupmenu);
    // Without a service there is nothing to fetch, so nothing is probed: the
    // panel shows its hint, and no ping is started every two seconds.
    if (onlineServiceConfigured()) {
        mNetCheck = new CheckNetworkOnline(onlineProbeHost());
        connect(mNetCheck, &CheckNetworkOnline::sig_netStatusChanged, this,
            &PG_Online::Slot_Check_Network);
        mNetCheck->start();
        // The probe ends with the application, also when the button outlives the loop.
        connect(qApp, &QCoreApplication::aboutToQuit, mNetCheck, &CheckNetworkOnline::stop);
    }
    mListManager = new QNetworkAccessManager(this);
    mListRequest.setUrl(QUrl(onlineServiceBase() + onlineListPath));
    connect(mListManager, &QNetworkAccessManager::finished, this, &PG_Online::dealMsg);
    mDownloadManager = new QNetworkAccessManager(this);
    mDownloadLimit = new QTimer(this);
    mDownloadLimit->setSingleShot(true);
    connect(mDownloadLimit, &QTimer::timeout, this, [this] { finishDownload(false); });
}

PG_Online::~PG_Online()
{
    if (mNetCheck)
        mNetCheck->stop();
    delete mNetCheck;
    // A download cut short here reports nothing; its save file is discarded.
    if (mDownloadReply) {
        mDownloadReply->disconnect(this);
        mDownloadReply->abort();
    }
    // A check is bounded by the cap: it is waited for, and its verdict, queued
    // to this page, goes with the page.
    if (mBodyCheck) {
        mBodyCheck->wait();
        delete mBodyCheck;
    }
    if (mDownloadFile)
        mDownloadFile->remove();
    delete mDownloadFile;
}

void PG_Online::Slot_Check_Network(bool is_link)
{
    emit networkStatus(is_link);
    if (!is_link) {
        mOnline = false;
        return;
    }
    // The list is fetched when the network comes back, and again at the
    // next positive probe after a request that failed or went quiet.
    const bool back = !mOnline;
    mOnline = true;
    if (back || (mListWanted && !mListReply))
        fetchList();
}

void PG_Online::fetchList()
{
    qDeleteAll(mPresetActions);
    mPresetActions.clear();
    mListWanted = false;
    // A request still running is given up for the new one.
    if (QNetworkReply *older = std::exchange(mListReply, nullptr))
        older->abort();
    mListReply = boundedGet(mListManager, mListRequest, onlineListCap, downloadStallMs);
    QNetworkReply *reply = mListReply;
    // A list larger than the cap is given up; asked again, it would be as large.
    connect(reply, &QIODevice::readyRead, this, [this, reply] {
        if (reply == mListReply && reply->bytesAvailable() > onlineListCap) {
            mListReply = nullptr;
            reply->abort();
        }
    });
}

void PG_Online::dealMsg(QNetworkReply *reply)
{
    reply->deleteLater();
    // Only the reply to the request still wanted counts.
    if (reply != mListReply)
        return;
    mListReply = nullptr;
    // A reply that came whole is not asked again, usable or not.
    if (!succeeded(reply)) {
        mListWanted = true;
        return;
    }
    const QByteArray body = reply->read(onlineListCap + 1);
    if (body.size() > onlineListCap)
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isNull() || !doc.isObject() || !doc.object().contains(QLatin1String("data")))
        return;
    mPresetList = doc.object().value(QLatin1String("data"));
    if (mPresetList.isArray())
        buildMenu();
}

void PG_Online::addEntries(QMenu *menu, const std::vector<OnlineMenuEntry> &entries)
{
    for (const OnlineMenuEntry &e : entries) {
        if (!e.isPreset) {
            addEntries(menu->addMenu(e.title), e.children);
            continue;
        }
        auto *action = new QAction(e.title, this);
        action->setCheckable(true);
        action->setData(e.data);
        mPresetActions.append(action);
        menu->addAction(action);
    }
}

void PG_Online::buildMenu()
{
    const std::vector<OnlineMenuEntry> brands = buildOnlineMenu(mPresetList, uiLanguage);
    mHasPresets = !brands.empty();
    if (!mHasPresets)
        return;
    // The actions of an older menu go with it.
    qDeleteAll(mPresetActions);
    mPresetActions.clear();
    delete mMenu;
    mMenu = new QMenu(this);
    mMenu->setObjectName(QStringLiteral("OnlinePresetMenu"));
    addEntries(mMenu, brands);
    connect(mMenu, &QMenu::triggered, this, &PG_Online::Slot_PG_Map_Changed);
}

void PG_Online::updateCheckMarks()
{
    for (QAction *a : qAsConst(mPresetActions)) {
        bool applies = false;
        const bool checked
            = presetChecked(a->data().toString(), systemBlock.onlinePresetId, &applies);
        if (applies)
            a->setChecked(checked);
    }
}

void PG_Online::popupmenu()
{
    if (!mHasPresets) {
        showMessage(tr("暂无在线音效数据"), MessageTips, ButtonsNone, noticeCloseMs);
        return;
    }
    mMenu->setMinimumWidth(width());
    updateCheckMarks();
    mMenu->exec(mapToGlobal(QPoint(0, height())));
}

void PG_Online::Slot_PG_Map_Changed(QAction *m_pg_Act)
{
    // One download at a time: a choice while one runs is not taken.
    if (downloading()) {
        qCWarning(lcUi) << "online preset chosen while a download runs; ignored";
        return;
    }
    QString title, fileName, url;
    const QString name = splitPresetActionData(m_pg_Act->data().toString(), &title, &fileName, &url)
        ? safeDownloadName(fileName)
        : QString();
    const QUrl link(url);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (name.isEmpty() || !isFetchableUrl(link) || !QDir().mkpath(folder)) {
        emit downfail();
        return;
    }
    const QString path = folder + QLatin1Char('/') + name;
    // Only a regular file of that name is replaced: what holds the name is
    // looked at first. The bytes go to a file of their own beside it, which
    // takes the name only at the end.
    if (!isReplaceableByDownload(path)) {
        emit downfail();
        return;
    }
    mDownloadFile = newFileBeside(path);
    if (!mDownloadFile) {
        emit downfail();
        return;
    }
    mDownloadTitle = title;
    mDownloadPath = path;
    mDownloadId = presetIdFromUrl(url);
    mDownloadBytes.clear();
    startRequest(link);
}

void PG_Online::startRequest(const QUrl &url)
{
    // A service that goes quiet (a dropped network, a stuck server) would
    // otherwise hold the download, and every later choice, for ever.
    mDownloadReply
        = boundedGet(mDownloadManager, QNetworkRequest(url), onlinePresetFileCap, downloadStallMs);
    // One that trickles, a byte now and then, never stalls: the whole
    // download has its limit too.
    mDownloadLimit->start(downloadLimitMs);
    connect(mDownloadReply, &QNetworkReply::finished, this, &PG_Online::httpFinished);
    connect(mDownloadReply, &QIODevice::readyRead, this, &PG_Online::httpReadyRead);
}

// Bytes past the cap are not taken: one more tells that the reply is larger.
void PG_Online::takeDownloadBytes()
{
    // A reply that timed out is closed already, with nothing left to read.
    if (mDownloadReply->isOpen())
        mDownloadBytes += mDownloadReply->read(onlinePresetFileCap + 1 - mDownloadBytes.size());
}

void PG_Online::httpReadyRead()
{
    if (!mDownloadReply)
        return;
    takeDownloadBytes();
    if (mDownloadBytes.size() > onlinePresetFileCap)
        finishDownload(false);
}

void PG_Online::httpFinished()
{
    if (!mDownloadReply)
        return;
    takeDownloadBytes();
    finishDownload(succeeded(mDownloadReply));
}

// Every reply ends here, once, whatever ended it: the reply is cut loose
// before it is aborted, so its finished() cannot end the download again from
// inside this call. The body of a reply that succeeded goes to the check's
// thread, which has its own copy of it and names the page only to queue the
// verdict to it; a reply that failed ends the download at once.
void PG_Online::finishDownload(bool replyOk)
{
    mDownloadLimit->stop();
    QNetworkReply *reply = std::exchange(mDownloadReply, nullptr);
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    if (!replyOk) {
        endDownload(false);
        return;
    }
    mBodyCheck = QThread::create([this, check = bodyCheck, body = mDownloadBytes] {
        const bool loadable = check(body) == DownloadRefusal::None;
        QMetaObject::invokeMethod(
            this, [this, loadable] { bodyChecked(loadable); }, Qt::QueuedConnection);
    });
    mBodyCheck->start();
}

void PG_Online::bodyChecked(bool loadable)
{
    // The verdict was its last step: the thread is ending, if not ended.
    mBodyCheck->wait();
    delete std::exchange(mBodyCheck, nullptr);
    endDownload(loadable);
}

// Only a file the loader takes replaces one of that name, and only once all
// of it is written: a cut file never takes the place of the old one.
void PG_Online::endDownload(bool loadable)
{
    const QByteArray bytes = std::exchange(mDownloadBytes, QByteArray());
    const std::unique_ptr<QFile> file(std::exchange(mDownloadFile, nullptr));
    const bool ok
        = loadable && file->write(bytes) == bytes.size() && putInPlace(*file, mDownloadPath);
    if (!ok) {
        if (file->error() != QFileDevice::NoError)
            qCWarning(lcUi) << "online preset cannot be stored:" << file->errorString();
        file->remove();
        emit downfail();
        return;
    }
    emit downloadOver(mDownloadTitle, mDownloadPath, mDownloadId);
}
