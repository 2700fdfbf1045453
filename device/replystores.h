#pragma once
// What a verified reply of the device does to the data model. Run in the GUI
// thread, in arrival order; the caller turns the returned effects into the
// link's signals and sequences.

#include "device/frames.h"
#include "device/outputindex.h"

#include <QString>
#include <optional>

struct ReplyEffects
{
    enum Version
    {
        NoVersion,
        VersionAccepted,
        VersionRefused
    };

    bool readOutAllData = false;
    std::optional<Unit> dataOverUnit; // reDataOver(unit)
    std::optional<Unit> lampUnit; // reLampDataOver(unit)
    bool cascadeLinked = false;
    bool cascadeGone = false;
    int outputRecordRead = -1; // output whose whole record came into the current data
    Version version = NoVersion;
};

// Where a reply's data goes in its record: a whole record and a slot's
// record from the start, a group at its own group's offset.
int replyOffset(const ReplyHeader &h);

// A reply is stored only when its unit, slot, channel, data id and length
// fit the record it names.
bool replyFitsTarget(const ReplyHeader &h);

ReplyEffects storeReply(const ReplyHeader &h, const uint8_t *data);
ReplyEffects storeOutputReply(const ReplyHeader &h, const uint8_t *data);
ReplyEffects storeMusicReply(const ReplyHeader &h, const uint8_t *data);
ReplyEffects handleSystemReply(const ReplyHeader &h, const uint8_t *data);

// The device's firmware belongs to the family this application drives when
// the first nine characters of its version text match.
bool versionFamilyMatches(const QString &version);
