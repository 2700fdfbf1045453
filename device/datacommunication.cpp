#include "device/datacommunication.h"

#include "device/encodings.h"
#include "device/frames.h"
#include "device/globaldata.h"
#include "device/hidtransport.h"
#include "device/identity.h"
#include "device/logcategories.h"
#include "device/outputindex.h"
#include "device/replystores.h"

#include <QMutexLocker>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// System groups of a complete read of a unit (after its sources; a cascaded
// unit is read as the first unit is) and of a download, in sending order.
constexpr int readAllSubIds[] = { SubMaster, SubRolesLow, SubRolesHigh, SubCurrentPreset, SubModes,
    SubEffects, SubDeviceInfo };
constexpr int downloadSubIds[]
    = { SubSources, SubMaster, SubRolesLow, SubRolesHigh, SubCurrentPreset, SubModes, SubEffects };

bool isAllZero(const uint8_t *report)
{
    return std::all_of(report, report + reportSize, [](uint8_t b) { return b == 0; });
}

} // namespace

DataCommunication::DataCommunication(QObject *parent)
    : QThread(parent)
    , dataProcessor(new BufDataProce)
    , device(deviceHandle)
{
    connect(dataProcessor, &BufDataProce::sendSYSData, this, &DataCommunication::SendSYSID);
    connect(dataProcessor, &BufDataProce::delPGGroup, this, &DataCommunication::DelPGGroupID);
    connect(dataProcessor, &BufDataProce::sendOutputData, this, &DataCommunication::SendOutDataID);
    connect(dataProcessor, &BufDataProce::sendPresetFile, this, &DataCommunication::DownPresetFile);
    connect(dataProcessor, &BufDataProce::getAllUserProgrom, this,
        &DataCommunication::GetAllUserProgroms);
    connect(
        dataProcessor, &BufDataProce::setDownMCUPreset, this, &DataCommunication::DownMCUPreset);
    connect(dataProcessor, &BufDataProce::setUpMCUPreset, this, &DataCommunication::UpMCUPreset);
}

DataCommunication::~DataCommunication()
{
    stop();
    quit();
    wait();
    delete dataProcessor;
}

bool DataCommunication::startLink()
{
    presetOpPending = 0;
    downloadOutputsRequest = 0;
    downloadAllRequest = 0;
    storePresetRequest = 0;
    recallPresetRequest = 0;
    readPresetsRequest = 0;
    factoryResetRequest = 0;
    deletedPresetSlot = 0;
    effectNameRequest = 0;
    requestVersion(Unit::First);
    start();
    return true;
}

bool DataCommunication::startUpgrade(const UpgradeJob &job, const UpgradeTimings &timings)
{
    {
        QMutexLocker lock(&txQueueLock);
        clearQueue();
    }
    UpgradeHost &host = *this;
    upgrade = std::make_unique<UpgradeTransport>(host, job, timings);
    start();
    return true;
}

void DataCommunication::deviceReopened(std::shared_ptr<HidDevice> reopened)
{
    if (upgrade)
        upgrade->deviceReopened(std::move(reopened));
}

int DataCommunication::upgradeTagInFlight() const
{
    return upgrade ? upgrade->tagInFlight() : 0;
}

bool DataCommunication::upgradeCompleted() const
{
    return upgrade && upgrade->completed();
}

void DataCommunication::stop()
{
    QMutexLocker lock(&txQueueLock);
    clearQueue();
    enterPhase(Phase::Stopped);
    requestInterruption();
}

QList<QByteArray> DataCommunication::queuedFrames() const
{
    QMutexLocker lock(&txQueueLock);
    return txFrames;
}

QList<int> DataCommunication::queuedProgress() const
{
    QMutexLocker lock(&txQueueLock);
    return txProgress;
}

int DataCommunication::unsavedSlot() const
{
    QMutexLocker lock(&txQueueLock);
    return slotSaveEnd >= 0 ? savingSlot : 0;
}

// ---- communication thread ----

void DataCommunication::run()
{
    while (!stopRequested()) {
        {
            QMutexLocker lock(&txQueueLock);
            if (!device || transfersEnded()) {
                // No transfer may run any more: sleep until stopped.
                lock.unlock();
                idleUntilStopped();
                break;
            }
        }
        if (upgrade)
            upgrade->runTransaction();
        else
            runTransaction();
    }
    // The last transfer is over: let the device close when the transport
    // has let it go too.
    device.reset();
}

void DataCommunication::runTransaction()
{
    transactionStart.start();
    bool queueEmpty = false;
    if (sendQueueHead(&queueEmpty)) {
        QByteArray reply;
        const ReplyEnd end = receiveReply(&reply);
        if (end == ReplyEnd::Answered)
            handleFrame(reply);
        else if (end != ReplyEnd::Stopped)
            reportLinkLost();
    }
    pause(pauseMs);
    if (queueEmpty) {
        // A pass of the change detector takes the place of a transaction. It
        // runs at the end of the pause, so that what it finds goes out at
        // once, on the freshest data.
        {
            QMutexLocker lock(&txQueueLock);
            enterPhase(Phase::AwaitingWork);
        }
        post([this] { onWorkRequested(); });
        waitForWork();
    }
}

bool DataCommunication::sendQueueHead(bool *queueEmpty)
{
    QByteArray head;
    {
        QMutexLocker lock(&txQueueLock);
        if (transfersEnded())
            return false;
        if (txFrames.isEmpty()) {
            *queueEmpty = true;
            return false;
        }
        head = txFrames.first();
    }
    inFlight = head;
    if (!writeFrame(head)) {
        reportLinkLost();
        return false;
    }
    return true;
}

bool DataCommunication::writeFrame(const QByteArray &frame)
{
    // A reply that came twice (a good copy after a damaged one, then the
    // answer to the resend) would otherwise answer the next frame, and the
    // backlog would never drain.
    if (const int drained = drainInput(*device))
        qCDebug(lcLink) << "discarded" << drained << "unread input reports before a send";
    dataProcessor->setFrame(frame);
    while (dataProcessor->nextReport(txReport))
        if (!device->writeReport(txReport))
            return false;
    return true;
}

// Every frame of the protocol is safe to send twice, so a reply lost on the
// way costs a send, not the link.
bool DataCommunication::sendAgain(int *extraSends, const char *reason)
{
    if (*extraSends >= maxExtraSends)
        return false;
    ++*extraSends;
    qCDebug(lcLink) << "frame sent again," << reason << "- extra send" << *extraSends << "of"
                    << maxExtraSends;
    parser.reset();
    return writeFrame(inFlight);
}

DataCommunication::ReplyEnd DataCommunication::receiveReply(QByteArray *reply)
{
    std::memset(rxReport, 0, sizeof rxReport);
    int extraSends = 0;
    // The sends of a frame share the report wait, so that a silent device is
    // given up when that wait ends, as without extra sends.
    const int resendAfterMs = reportWaitMs / (maxExtraSends + 1);
    QElapsedTimer sinceReport; // the report wait
    sinceReport.start();
    QElapsedTimer sinceSend; // silence after the last send
    sinceSend.start();
    for (;;) {
        int waitMs = reportWaitMs - int(sinceReport.elapsed());
        if (extraSends < maxExtraSends)
            waitMs = std::min(waitMs, resendAfterMs - int(sinceSend.elapsed()));
        bool late = false;
        const int result = readReport(rxReport, std::max(waitMs, 0), &late);
        if (stopRequested())
            return ReplyEnd::Stopped;
        if (result < 0)
            return ReplyEnd::ReadFailed;
        if (result == 0) {
            if (sinceReport.elapsed() >= reportWaitMs || !sendAgain(&extraSends, "no reply"))
                return ReplyEnd::NoReply;
            sinceSend.restart();
            continue;
        }
        sinceReport.restart();
        if (isAllZero(rxReport))
            pause(late ? lateZeroReportPauseMs : zeroReportPauseMs);
        const FrameParser::Result parsed = processReport();
        if (parsed == FrameParser::Complete) {
            *reply = completedFrame(parser);
            if (replyAnswersFrame(decodeReplyHeader(*reply), inFlight))
                return ReplyEnd::Answered;
            // The second answer to a frame that went out twice: taken for
            // the answer to this one, it would end this frame unheard.
            qCDebug(lcLink) << "passed over an answer to another frame";
        } else if (parsed == FrameParser::Dropped) {
            if (!sendAgain(&extraSends, "reply dropped"))
                return ReplyEnd::RepliesDropped;
            sinceSend.restart();
            continue;
        }
        // Also a device that keeps sending reports without ever completing a
        // reply ends the transaction.
        if (transactionStart.elapsed() > transactionLimitMs)
            return ReplyEnd::TransactionTooLong;
    }
}

void DataCommunication::idleUntilStopped()
{
    QMutexLocker lock(&txQueueLock);
    while (!stopRequested())
        queueChanged.wait(&txQueueLock);
}

// One input report, waiting up to waitMs.
int DataCommunication::readReport(uint8_t *report, int waitMs, bool *late)
{
    int result = device->readReport(report, 0);
    if (result != 0)
        return result;
    *late = true;
    QElapsedTimer waited;
    waited.start();
    while (!stopRequested()) {
        const int left = waitMs - int(waited.elapsed());
        if (left <= 0)
            return 0;
        result = device->readReport(report, std::min(readSliceMs, left));
        if (result != 0)
            return result;
    }
    return 0;
}

FrameParser::Result DataCommunication::processReport()
{
    if (!device)
        return FrameParser::Complete;
    std::memcpy(rxStage, rxReport + 1, reportPayloadSize);
    std::memset(rxReport + 1, 0, reportPayloadSize);
    return parser.accumulateFrame(rxStage, reportPayloadSize);
}

// Whether the head stays or goes depends only on the reply's header; the
// data is stored later in the GUI thread.
void DataCommunication::handleFrame(const QByteArray &frame)
{
    const ReplyHeader h = decodeReplyHeader(frame);
    int progress = 0;
    {
        QMutexLocker lock(&txQueueLock);
        if (!txProgress.isEmpty())
            progress = txProgress.first();
    }
    if (progress > 0)
        post([this, progress] { emit submitPersent(progress); });
    if (h.kind == replyKindResend) {
        handleResendRequest();
        return;
    }
    resendingSince.invalidate();
    if (h.kind == replyKindData) {
        if (!isKnownDataType(h.type)) {
            handleNonsenseReply(h);
            return;
        }
        post([this, frame] { dispatchReply(frame); });
    } else if (isFactoryResetWrite(inFlight)) {
        const Unit unit = unitOfCode(uint8_t(inFlight.at(HeaderUnit)));
        post([this, unit] { factoryResetDone(unit); });
    }
    nonsenseFramesInARow = 0;
    popQueueHead();
}

void DataCommunication::handleResendRequest()
{
    if (!resendingSince.isValid() || resentFrame != inFlight) {
        resentFrame = inFlight;
        resendingSince.start();
        return;
    }
    if (resendingSince.elapsed() <= resendLimitMs)
        return;
    qCWarning(lcLink) << "the device has asked for the same frame again for"
                      << resendingSince.elapsed() << "ms and answered nothing else";
    reportLinkLost();
}

void DataCommunication::handleNonsenseReply(const ReplyHeader &h)
{
    {
        QMutexLocker lock(&txQueueLock);
        if (++headNonsenseReplies <= maxExtraSends) {
            qCDebug(lcLink) << "data reply of unknown type" << h.type << "- the frame goes again";
            return;
        }
    }
    qCWarning(lcLink) << "frame dropped: the device answered it" << maxExtraSends + 1
                      << "times with data of unknown type" << h.type;
    popQueueHead();
    if (++nonsenseFramesInARow >= nonsenseFrameLimit) {
        qCWarning(lcLink) << "the device answers nothing but data of unknown type";
        reportLinkLost();
    }
}

// Sleeps ms unless stopped; appends to the queue do not shorten the pause.
void DataCommunication::pause(int ms)
{
    QElapsedTimer slept;
    slept.start();
    QMutexLocker lock(&txQueueLock);
    while (!stopRequested()) {
        const int left = ms - int(slept.elapsed());
        if (left <= 0)
            break;
        queueChanged.wait(&txQueueLock, ulong(left));
    }
}

void DataCommunication::waitForWork()
{
    QMutexLocker lock(&txQueueLock);
    while (txFrames.isEmpty() && !transfersEnded())
        queueChanged.wait(&txQueueLock);
    enterPhase(Phase::Transferring);
}

void DataCommunication::reportLinkLost()
{
    {
        QMutexLocker lock(&txQueueLock);
        enterPhase(Phase::LinkLost);
    }
    post([this] { endLink(); });
}

void DataCommunication::enterPhase(Phase next)
{
    bool follows = false;
    switch (next) {
    case Phase::Transferring:
        follows = phase == Phase::AwaitingWork;
        break;
    case Phase::AwaitingWork:
        follows = phase == Phase::Transferring;
        break;
    case Phase::LinkLost:
        follows = !transfersEnded();
        break;
    case Phase::Stopped:
        follows = true;
        break;
    }
    if (!follows)
        return;
    phase = next;
    queueChanged.wakeAll();
}

void DataCommunication::post(std::function<void()> f)
{
    QMetaObject::invokeMethod(
        this,
        [this, f] {
            if (!stopRequested())
                f();
        },
        Qt::QueuedConnection);
}

// ---- the upgrade transport's calls, communication thread ----

bool DataCommunication::writeReport(const uint8_t *report)
{
    return device->writeReport(report);
}

int DataCommunication::readReport(uint8_t *report, int waitMs)
{
    bool late = false;
    return readReport(report, waitMs, &late);
}

void DataCommunication::showStep(const QString &text)
{
    post([this, text] { emit showHexProcess(text); });
}

void DataCommunication::showReplies(int count)
{
    post([this, count] { emit submitPersent(count); });
}

void DataCommunication::reportCompleted()
{
    post([this] { emit closeUpDateHex(); });
}

void DataCommunication::requestReopen()
{
    device.reset();
    post([this] { emit ReOpenUSB(); });
}

void DataCommunication::useDevice(std::shared_ptr<HidDevice> reopened)
{
    device = std::move(reopened);
}

bool DataCommunication::waitUntil(const std::function<bool()> &ready)
{
    QMutexLocker lock(&txQueueLock);
    while (!stopRequested() && !ready())
        queueChanged.wait(&txQueueLock);
    return !stopRequested();
}

// Also from the GUI thread.
void DataCommunication::wakeAfter(const std::function<void()> &change)
{
    QMutexLocker lock(&txQueueLock);
    change();
    queueChanged.wakeAll();
}

// ---- GUI thread ----

void DataCommunication::clearQueue()
{
    txFrames.clear();
    txProgress.clear();
    headNonsenseReplies = 0;
    slotSaveEnd = -1;
    resetsAwaited = 0;
    resetUnits[0] = resetUnits[1] = false;
}

void DataCommunication::appendFrame(const QByteArray &frame, int progress)
{
    QMutexLocker lock(&txQueueLock);
    txFrames.append(frame);
    txProgress.append(progress);
    queueChanged.wakeAll();
}

void DataCommunication::popQueueHead()
{
    QMutexLocker lock(&txQueueLock);
    if (!txFrames.isEmpty())
        txFrames.removeFirst();
    if (!txProgress.isEmpty())
        txProgress.removeFirst();
    headNonsenseReplies = 0;
    if (slotSaveEnd >= 0)
        --slotSaveEnd;
}

void DataCommunication::onWorkRequested()
{
    {
        QMutexLocker lock(&txQueueLock);
        // The thread may have found work queued meanwhile (a reply handled
        // just before, or a call of the main window); then this pass is due
        // no more.
        if (phase != Phase::AwaitingWork || !txFrames.isEmpty())
            return;
    }
    dataProcessor->detectChanges();
}

void DataCommunication::endLink()
{
    {
        QMutexLocker lock(&txQueueLock);
        enterPhase(Phase::LinkLost);
    }
    if (!lossReported) {
        lossReported = true;
        emit USB_Closed(true);
    }
}

void DataCommunication::dispatchReply(const QByteArray &frame)
{
    const ReplyHeader h = decodeReplyHeader(frame);
    const auto *data = reinterpret_cast<const uint8_t *>(frame.constData()) + replyDataOffset;
    const ReplyEffects fx = storeReply(h, data);
    dataProcessor->replyStored(h, data, fx);
    if (fx.version == ReplyEffects::VersionAccepted) {
        const Unit unit = unitOfCode(h.unit);
        queueReadAll(unit);
        emit showProcessBar(unit == Unit::First);
    } else if (fx.version == ReplyEffects::VersionRefused) {
        const auto *text = reinterpret_cast<const char *>(data);
        emit firmwareRefused(QString::fromLatin1(
            text, int(qstrnlen(text, uint(std::min(int(h.length), versionTextMax))))));
        endLink();
    }
    if (fx.readOutAllData)
        emit readOutAllData();
    if (fx.dataOverUnit)
        emit reDataOver(*fx.dataOverUnit);
    if (fx.cascadeLinked)
        emit sig_linkCasMac();
    if (fx.cascadeGone)
        emit sig_updateCasMac();
    if (fx.lampUnit)
        emit reLampDataOver(*fx.lampUnit);
}

void DataCommunication::queueWrite(
    int type, int channel, int dataId, int slot, bool whole, int progress, Unit unit)
{
    queueFrame(commandWrite, type, channel, dataId, slot, whole, progress, unit);
}

void DataCommunication::queueRead(
    int type, int channel, int dataId, int slot, int progress, Unit unit)
{
    queueFrame(commandRead, type, channel, dataId, slot, false, progress, unit);
}

void DataCommunication::queueFrame(int command, int type, int channel, int dataId, int slot,
    bool whole, int progress, Unit unit, bool blank)
{
    const int n = frameDataLength(command, type, channel, whole);
    txHeader[HeaderCommand] = uint8_t(command);
    txHeader[HeaderUnit] = unitCode(unit);
    txHeader[HeaderSlot] = uint8_t(slot);
    txHeader[HeaderType] = uint8_t(type);
    txHeader[HeaderChannel] = uint8_t(channel);
    txHeader[HeaderDataId] = uint8_t(dataId);
    txHeader[HeaderReserved1] = txHeader[HeaderReserved2] = 0;
    txHeader[HeaderLengthLow] = uint8_t(n & 0xFF);
    txHeader[HeaderLengthHigh] = uint8_t(n >> 8);
    const QByteArray frame = dataProcessor->buildFrame(blank);
    if (isFactoryResetWrite(frame))
        ++resetsAwaited;
    dataProcessor->frameQueued(frame);
    appendFrame(frame, progress);
}

template <class F> void DataCommunication::forUnits(F f)
{
    f(Unit::First);
    if (cascadePresent)
        f(Unit::Cascaded);
}

bool DataCommunication::requestVersion(Unit unit)
{
    if (unit == Unit::First) {
        QMutexLocker lock(&txQueueLock);
        clearQueue();
    }
    queueRead(SystemDataType, SubVersion, 0, 0, 0, unit);
    return true;
}

void DataCommunication::resetEffectName(bool force)
{
    if (!force && !outputsEdited)
        return;
    outputsEdited = 0;
    systemBlock.currentPreset = 0;
    systemBlock.onlinePresetId = 0;
    writeGbkField(currentImage.header.effectName, effectNameFieldBytes, customEffectName);
    // An edit renames the effect on the device only once: later edits find
    // the name there already. A forced rename is sent whatever the device
    // holds, as its caller may name the effect anew before it goes out.
    if (force || !dataProcessor->holdsEffectName())
        effectNameRequest = 1;
    emit updateEffName();
}

void DataCommunication::SendSYSID(int mID, std::optional<Unit> mDriveID)
{
    const auto queueFor = [this, mID](Unit unit) {
        if (mID == SubStatus)
            queueRead(SystemDataType, SubStatus, 0, 0, 0, unit);
        else
            queueWrite(SystemDataType, mID, 0, 0, false, 0, unit);
    };
    if (mDriveID) {
        queueFor(*mDriveID);
        return;
    }
    if (cascadePresent)
        queueFor(Unit::Cascaded);
    queueFor(Unit::First);
}

void DataCommunication::SendOutDataID(int nChannelID, int nDataID)
{
    const Unit unit = unitOfOutput(nChannelID);
    const bool whole = nDataID == wholeRecordId;
    queueWrite(OutputDataType, nChannelID % unitChannelCount, whole ? wholeWriteDataId : nDataID, 0,
        whole, 0, unit);
    resetEffectName(false);
}

void DataCommunication::queueReadAll(Unit unit)
{
    progressCount = 0;
    queueUnitRead(unit);
    // One less than the last value: the overlay starts closing with the
    // reply to output 10.
    --progressCount;
}

// The effect names are read from the first unit alone: the application keeps
// one set, the first unit's.
void DataCommunication::queueUnitRead(Unit unit)
{
    queueRead(SystemDataType, SubSources, 0, 0, nextProgress(), unit);
    for (int sub : readAllSubIds)
        queueRead(SystemDataType, sub, 0, 0, nextProgress(), unit);
    if (unit == Unit::First)
        for (int slot = 0; slot <= presetSlotCount; ++slot)
            queueRead(SystemDataType, SubEffectName, 0, slot, nextProgress(), unit);
    for (int ch = 0; ch < unitChannelCount; ++ch)
        queueRead(OutputDataType, ch, wholeRecordId, 0, nextProgress(), unit);
}

// A unit that took the factory reset holds its defaults: it is read again as
// at the link, so that nothing the application held before is sent back.
// Units reset together are read in one sequence, once the last has answered.
void DataCommunication::factoryResetDone(Unit unit)
{
    resetUnits[unitIndex(unit)] = true;
    if (resetsAwaited > 0 && --resetsAwaited > 0)
        return;
    progressCount = 0;
    for (Unit u : { Unit::First, Unit::Cascaded })
        if (std::exchange(resetUnits[unitIndex(u)], false))
            queueUnitRead(u);
    --progressCount;
    emit showProcessBar(true);
}

void DataCommunication::queueSoundOnWrite(bool on)
{
    const int progress = nextProgress();
    systemShadow.masterSoundOn = on ? 1 : 0;
    forUnits(
        [&](Unit unit) { queueWrite(SystemDataType, SubMaster, 0, 0, false, progress, unit); });
}

void DataCommunication::DownPresetFile()
{
    progressCount = 0;
    queueSoundOnWrite(false);
    auto writeOutputs = [this](int slot) {
        for (int ch = 0; ch < unitChannelCount; ++ch)
            forUnits([&](Unit unit) {
                queueWrite(OutputDataType, ch, 0, slot, true, nextProgress(), unit);
            });
    };
    if (downloadOutputsRequest) {
        downloadOutputsRequest = 0;
        writeOutputs(0);
    }
    if (downloadAllRequest) {
        downloadAllRequest = 0;
        forUnits([this](Unit unit) {
            for (int sub : downloadSubIds)
                queueWrite(SystemDataType, sub, 0, 0, false, nextProgress(), unit);
        });
        writeOutputs(0);
        for (int slot = 1; slot <= presetSlotCount; ++slot) {
            queueWrite(SystemDataType, SubEffectName, 0, slot, false, nextProgress(), Unit::First);
            writeOutputs(slot);
        }
    }
    queueSoundOnWrite(true);
    emit sendDownPresetFile(true);
}

void DataCommunication::GetAllUserProgroms()
{
    progressCount = 0;
    for (int slot = 1; slot <= presetSlotCount; ++slot)
        for (int ch = 0; ch < unitChannelCount; ++ch)
            forUnits([&](Unit unit) {
                queueRead(OutputDataType, ch, wholeRecordId, slot, nextProgress(), unit);
            });
    emit sendDownPresetFile(false);
}

// The slot loses its name first and gets the new one last: a save cut short
// leaves the old preset whole, a slot without a name, or the new preset.
void DataCommunication::DownMCUPreset()
{
    const int slot = presetSlot;
    progressCount = 0;
    auto writeName = [this](int nameSlot, bool blank) {
        forUnits([&](Unit unit) {
            queueFrame(commandWrite, SystemDataType, SubEffectName, 0, nameSlot, false,
                nextProgress(), unit, blank);
        });
    };
    writeName(slot, true);
    writeName(0, false);
    for (int ch = 0; ch < unitChannelCount; ++ch)
        forUnits([&](Unit unit) {
            queueWrite(OutputDataType, ch, 0, slot, true, nextProgress(), unit);
        });
    writeName(slot, false);
    {
        QMutexLocker lock(&txQueueLock);
        savingSlot = slot;
        slotSaveEnd = txFrames.size() - 1;
    }
    emit showProcessBar(false);
    emit updateEffName();
}

void DataCommunication::UpMCUPreset()
{
    const int slot = presetSlot;
    progressCount = 0;
    if (slot != 0)
        queueSoundOnWrite(false);
    for (int ch = 0; ch < unitChannelCount; ++ch)
        forUnits([&](Unit unit) { queueRead(OutputDataType, ch, 0, slot, nextProgress(), unit); });
    if (slot != 0) {
        forUnits([&](Unit unit) {
            queueWrite(SystemDataType, SubEffectName, 0, 0, false, nextProgress(), unit);
        });
        queueSoundOnWrite(true);
    }
    emit showProcessBar(false);
    emit updateEffName();
}

void DataCommunication::DelPGGroupID(int mPGID)
{
    forUnits([&](Unit unit) {
        queueWrite(SystemDataType, SubEffectName, 0, mPGID, false, 0, unit);
        queueWrite(SystemDataType, SubEffectName, 0, 0, false, 0, unit);
        queueWrite(SystemDataType, SubCurrentPreset, 0, 0, false, 0, unit);
    });
    if (systemBlock.currentPreset == mPGID) {
        outputsEdited = 1;
        resetEffectName(false);
    }
}
