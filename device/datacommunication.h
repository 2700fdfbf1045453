#pragma once
// The path of an edit to the device, a band's gain for one: the EQ page
// writes the new value into the data model (setBandGain in tuning/model, on
// currentImage) and sends nothing. Whenever the send queue is empty the
// thread asks the GUI thread for work (runTransaction, onWorkRequested),
// where the change detector (BufDataProce::detectChanges) finds the band that
// differs from its shadow, the copy of what the device holds, copies it into
// the shadow and emits sendOutputData. Its slot, SendOutDataID, picks the unit
// and queues a write: queueFrame puts the header into the txHeader global,
// from which BufDataProce::buildFrame makes the frame with the data of the
// shadow, frameQueued notes what the device will hold, and appendFrame adds
// the frame to the queue under txQueueLock and wakes the thread. The thread's
// transaction sends the queue's head (sendQueueHead, writeFrame), cut into
// reports by BufDataProce, and reads reports into the frame parser until a
// verified reply answers the frame or one of the exits of receiveReply
// (ReplyEnd) gives the link up. handleFrame then removes the head
// (popQueueHead), having first posted a data reply to the GUI thread, where
// dispatchReply stores it (storeReply) and tells the detector
// (replyStored). After the pause the next head goes, or the next detector
// pass runs.
//
// The communication thread of one device link. Its run loop does one
// transaction at a time: write the frame at the head of the send queue as
// reports, read until the device's reply is verified or the wait runs out,
// then pause. The data model stays in the GUI thread: replies cross to it as
// bytes and are stored there, and when the queue is empty the thread asks the
// GUI thread for work, where the change detector runs and its slots append
// frames. Every signal is emitted in the GUI thread and only while the link
// has not been stopped, so a stopped thread reaches no later session. An
// upgrade session runs its transport in place of the tuning protocol, on the
// thread's UpgradeHost calls only.

#include "device/bufdataproce.h"
#include "device/frameparser.h"
#include "device/frames.h"
#include "device/hiddevice.h"
#include "device/upgradehost.h"
#include "device/upgradetransport.h"
#include "device/wireformat.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <functional>
#include <memory>

class DataCommunication : public QThread, private UpgradeHost
{
    Q_OBJECT
public:
    explicit DataCommunication(QObject *parent = nullptr);
    ~DataCommunication() override;

    // Starts a link session on the open device: clears the request flags left
    // from before, queues the version read of the first unit and starts the
    // thread, so that nothing is sent before the device has been read.
    bool startLink();
    // Starts a firmware upgrade on the open device: the thread runs an
    // upgrade transport for the job instead of the tuning protocol.
    bool startUpgrade(const UpgradeJob &job, const UpgradeTimings &timings);
    // Empties the queue and asks the thread to end after its current
    // transaction; never waits for it.
    void stop();

    // An upgrade session's transport: the device it goes on with after a
    // restart, the tag of its command in flight and whether it is complete
    // (see UpgradeTransport).
    void deviceReopened(std::shared_ptr<HidDevice> reopened);
    int upgradeTagInFlight() const;
    bool upgradeCompleted() const;

    int progressCounter() const { return progressCount; }
    // The slot of a save that has frames the device has not answered yet, or
    // 0: a link that ends now leaves that slot without the new preset.
    int unsavedSlot() const;

    void queueWrite(
        int type, int channel, int dataId, int slot, bool whole, int progress, Unit unit);
    void queueRead(int type, int channel, int dataId, int slot, int progress, Unit unit);
    void popQueueHead();
    bool requestVersion(Unit unit);
    void resetEffectName(bool force);

    // Stores a verified reply (a frame from its start marker) and runs what
    // follows it; the thread hands every data reply to it.
    void dispatchReply(const QByteArray &frame);

    // The frames waiting to be sent and their progress values.
    QList<QByteArray> queuedFrames() const;
    QList<int> queuedProgress() const;

    BufDataProce *dataProcessor;

    // Time-outs and pauses, in milliseconds.
    int reportWaitMs = 7000; // for one input report
    int transactionLimitMs = 5000; // for a complete reply
    int pauseMs = 30; // after every transaction
    int readSliceMs = 50; // a blocked read notices a stop this soon
    int zeroReportPauseMs = 10; // after an all-zero report that was waiting
    int lateZeroReportPauseMs = 50; // after one that came later
    // A frame the device answers with nothing but "send again" for this long,
    // from the first such answer, ends the link as lost. As long as one reply
    // may take (transactionLimitMs): a device busy with a flash write, a
    // preset save's or a factory reset's, answers within that anyway.
    int resendLimitMs = 5000;

    // Frames in a row dropped because the device answered each of them with
    // data of no known type, after which the device counts as lost.
    static constexpr int nonsenseFrameLimit = 3;

signals:
    void USB_Closed(bool);
    void showProcessBar(bool);
    void submitPersent(int);
    void readOutAllData();
    void reLampDataOver(Unit);
    void reDataOver(Unit);
    void sendDownPresetFile(bool);
    void showHexProcess(QString);
    void ReOpenUSB();
    void closeUpDateHex();
    void updateEffName();
    void sig_linkCasMac();
    void sig_updateCasMac();
    // The version check refused the device; the link ends next.
    void firmwareRefused(const QString &version);

public slots:
    // mDriveID everyLinkedUnit: the cascaded unit, when linked, then the
    // first.
    void SendSYSID(int mID, std::optional<Unit> mDriveID);
    void SendOutDataID(int nChannelID, int nDataID);
    void DownPresetFile();
    void GetAllUserProgroms();
    void DownMCUPreset();
    void UpMCUPreset();
    void DelPGGroupID(int mPGID);

protected:
    void run() override;

private:
    // What the thread does, in the order a session goes through it: it
    // transfers frames and waits for a detector pass in turn until the link
    // is lost, after which no transfer runs; stop() ends every phase. Only
    // enterPhase() changes it.
    enum class Phase
    {
        Transferring,
        AwaitingWork,
        LinkLost,
        Stopped
    };
    // Moves to next where next may follow (a lost or stopped link is never
    // taken back) and wakes the thread; the caller holds txQueueLock.
    void enterPhase(Phase next);
    bool stopRequested() const override { return phase == Phase::Stopped; }
    bool transfersEnded() const override { return phase >= Phase::LinkLost; }

    // How receiveReply ends. Three clocks run: the report wait since the
    // last report (reportWaitMs), the silence since the last send, after
    // reportWaitMs / (maxExtraSends + 1) of which the frame goes again while
    // sends are left, and the transaction since its start
    // (transactionLimitMs). Every end but Answered and Stopped gives the
    // link up.
    enum class ReplyEnd
    {
        Answered, // a verified reply to the frame in flight
        Stopped, // stop() came during the wait
        ReadFailed, // the device is gone
        // The report wait ran out, or a send again could not be written.
        NoReply,
        // The parser dropped a reply when no send was left, or a send again
        // could not be written.
        RepliesDropped,
        // Reports kept coming past the transaction limit without a reply to
        // the frame.
        TransactionTooLong,
    };

    // Communication thread.
    void runTransaction();
    bool sendQueueHead(bool *queueEmpty);
    // reply: the answer, when Answered.
    ReplyEnd receiveReply(QByteArray *reply);
    bool writeFrame(const QByteArray &frame) override;
    bool sendAgain(int *extraSends, const char *reason);
    // late: the report was not waiting when asked for.
    int readReport(uint8_t *report, int waitMs, bool *late);
    FrameParser::Result processReport();
    void handleFrame(const QByteArray &frame);
    // A data reply of no known type: the head goes out again, and is dropped
    // when it keeps getting such answers.
    void handleNonsenseReply(const ReplyHeader &h);
    // The device asked for the frame in flight again: it goes again, unless
    // the device has asked for nothing else for longer than resendLimitMs.
    void handleResendRequest();
    void pause(int ms) override;
    void waitForWork();
    void idleUntilStopped() override;
    void reportLinkLost() override;
    // Runs f in the GUI thread unless the link has been stopped by then.
    void post(std::function<void()> f);

    // The rest of what the upgrade transport runs on (UpgradeHost).
    bool writeReport(const uint8_t *report) override;
    int readReport(uint8_t *report, int waitMs) override;
    void showStep(const QString &text) override;
    void showReplies(int count) override;
    void reportCompleted() override;
    void requestReopen() override;
    void useDevice(std::shared_ptr<HidDevice> reopened) override;
    bool waitUntil(const std::function<bool()> &ready) override;
    void wakeAfter(const std::function<void()> &change) override;

    // GUI thread.
    void queueFrame(int command, int type, int channel, int dataId, int slot, bool whole,
        int progress, Unit unit, bool blank = false);
    void appendFrame(const QByteArray &frame, int progress);
    void clearQueue(); // the caller holds txQueueLock
    void onWorkRequested();
    void endLink();
    // The read of everything the unit holds, progress from 1.
    void queueReadAll(Unit unit);
    // Its frames with the next progress values: the sources, the system
    // groups, the effect names of the first unit and every output record.
    void queueUnitRead(Unit unit);
    void factoryResetDone(Unit unit);
    void queueSoundOnWrite(bool on);
    int nextProgress() { return ++progressCount; }
    // The first unit, and the cascaded one too when it is linked.
    template <class F> void forUnits(F f);

    // Send queue, shared by both threads under txQueueLock.
    mutable QMutex txQueueLock;
    QWaitCondition queueChanged;
    QList<QByteArray> txFrames;
    QList<int> txProgress;
    // Set under txQueueLock, where the thread's waits test it; read without
    // it elsewhere, as a read slice or a pause notices a stop soon enough.
    std::atomic<Phase> phase { Phase::Transferring };
    int headNonsenseReplies = 0; // under txQueueLock: answers of no known type to the head
    // Under txQueueLock: the slot of the last save queued and the queue index
    // of its last frame, -1 once that has been answered.
    int savingSlot = 0;
    int slotSaveEnd = -1;

    // GUI thread: USB_Closed has been emitted. The thread may have lost the
    // link long before the GUI thread learns of it, or the GUI thread ends
    // the link itself, so this is not the thread's phase.
    bool lossReported = false;
    // GUI thread: factory-reset writes queued and not yet answered, and the
    // units that took the reset and are to be read again.
    int resetsAwaited = 0;
    bool resetUnits[2] = {};

    // Owned by the communication thread while it runs.
    std::shared_ptr<HidDevice> device;
    FrameParser parser;
    uint8_t txReport[reportSize] = {};
    uint8_t rxReport[reportSize] = {};
    uint8_t rxStage[reportPayloadSize] = {};
    QElapsedTimer transactionStart;
    QByteArray inFlight; // the frame last sent
    int nonsenseFramesInARow = 0;
    // Since the first "send again" for resentFrame that no other answer has
    // followed; invalid while the device answers.
    QElapsedTimer resendingSince;
    QByteArray resentFrame;

    // Set before the thread starts, for an upgrade session.
    std::unique_ptr<UpgradeTransport> upgrade;

    int progressCount = 0; // GUI thread
};
