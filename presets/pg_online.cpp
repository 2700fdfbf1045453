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
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

constexpr int httpOkFirst = 200;
constexpr int httpOkLast = 299;

bool succeeded(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->error() == QNetworkReply::NoError && status >= httpOkFirst
        && status <= httpOkLast;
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
    delete mDownloadFile;
}

void PG_Online::Slot_Check_Network(bool is_link)
{
    emit networkStatus(is_link);
    if (!is_link) {
        mOnline = false;
        return;
    }
    if (mOnline)
        return;
    qDeleteAll(mPresetActions);
    mPresetActions.clear();
    mOnline = true;
    QNetworkReply *reply = mListManager->get(mListRequest);
    // A list larger than the cap is not read.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > onlineListCap)
            reply->abort();
    });
}

void PG_Online::dealMsg(QNetworkReply *reply)
{
    reply->deleteLater();
    if (!succeeded(reply))
        return;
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
    // The save file would write through a link to its target: what holds the
    // name is looked at first, and from the open on, the save file's rename
    // replaces whatever entry holds the name then, never a link's target.
    if (!isReplaceableByDownload(path)) {
        emit downfail();
        return;
    }
    mDownloadTitle = title;
    mDownloadPath = path;
    mDownloadFile = new QSaveFile(mDownloadPath);
    if (!mDownloadFile->open(QIODevice::WriteOnly)) {
        delete mDownloadFile;
        mDownloadFile = nullptr;
        emit downfail();
        return;
    }
    mDownloadId = presetIdFromUrl(url);
    mDownloadBytes.clear();
    startRequest(link);
}

void PG_Online::startRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    // A service that goes quiet (a dropped network, a stuck server) would
    // otherwise hold the download, and every later choice, for ever.
    request.setTransferTimeout(downloadStallMs);
    mDownloadReply = mDownloadManager->get(request);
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

// Only a file the loader takes replaces one of that name; the bytes are
// flushed here, as commit() would not notice that failing and would put a
// cut file in place of the old one.
void PG_Online::endDownload(bool loadable)
{
    const QByteArray bytes = std::exchange(mDownloadBytes, QByteArray());
    const std::unique_ptr<QSaveFile> file(std::exchange(mDownloadFile, nullptr));
    const bool ok = loadable && file->write(bytes) == bytes.size() && file->flush()
        && file->error() == QFileDevice::NoError && file->commit();
    if (!ok) {
        if (file->error() != QFileDevice::NoError)
            qCWarning(lcUi) << "online preset cannot be stored:" << file->errorString();
        file->cancelWriting();
        emit downfail();
        return;
    }
    emit downloadOver(mDownloadTitle, mDownloadPath, mDownloadId);
}
