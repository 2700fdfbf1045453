#pragma once
// The change detector and the report source of the link. detectChanges runs
// in the GUI thread whenever the send queue is empty: it compares the current
// data with what the device is known to hold, copies the first difference into
// the shadow and asks for its frame with one signal, or asks for a status read.
// A record with many differences goes whole, in one frame, instead.
// The report source cuts the frame in flight into 64-byte reports for the
// communication thread.

#include "device/outputindex.h"
#include "device/records.h"
#include "device/replystores.h"

#include <QByteArray>
#include <QObject>
#include <cstdint>
#include <optional>

// What sending the differences of an output record from its shadow takes
// group by group.
struct RecordDifference
{
    int passes = 0; // detector passes, one frame each
    bool soundEdit = false; // a band, the crossover or a mix level differs
};

RecordDifference outputRecordDifference(const OutputRecord &current, const OutputRecord &shadow);

// Whether a record whose differences take that many passes goes whole.
bool sendsRecordWhole(int groupPasses);

class BufDataProce : public QObject
{
    Q_OBJECT
public:
    static constexpr int frameBytesSize = 416;

    explicit BufDataProce(QObject *parent = nullptr);

    // A complete frame for the header in txHeader, its data taken from the
    // copies that describe what the device holds; blank: zero data instead.
    QByteArray buildFrame(bool blank = false) const;

    void setFrame(const QByteArray &frame);
    // Fills the 65 bytes of report with the next slice of the frame; false
    // once the frame is used up.
    bool nextReport(uint8_t *report);

    void detectChanges();

    // What the device holds beyond the shadows, followed from the frames
    // queued and the replies stored: the effect name of its current data,
    // and which output records it may hold otherwise than their shadows.
    // A write to the cascaded unit of a group taken from the first unit's
    // shadow also sets what the program holds of that unit.
    void frameQueued(const QByteArray &frame);
    void replyStored(const ReplyHeader &h, const uint8_t *data, const ReplyEffects &fx);
    // Every linked unit holds the current data's effect name as a write
    // of it would send it.
    bool holdsEffectName() const;

    uint8_t frameBytes[frameBytesSize] = {};
    int reportCursor = 0;
    int frameLength = 0;
    Unit lastPolledUnit = Unit::First;

signals:
    // mDriveID everyLinkedUnit: to every unit linked.
    void sendSYSData(int mID, std::optional<Unit> mDriveID);
    void delPGGroup(int mPGID);
    // nDataID wholeRecordId: the whole record of the channel.
    void sendOutputData(int nChannelID, int nDataID);
    void sendPresetFile();
    void getAllUserProgrom();
    void setDownMCUPreset();
    void setUpMCUPreset();

private:
    bool detectRequest();
    bool detectSystemChange();
    bool detectWholeRecord();
    bool detectOutputChange();
    void pollStatus();

    QByteArray heldEffectNames[2]; // per unit; empty = not known
    // Since a factory reset neither read nor sent whole.
    bool staleShadows[outputChannelCount] = {};
};
