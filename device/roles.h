#pragma once
// Speaker roles: the role byte of each output channel, the fixed role tables
// and the rules that read them.

#include <QPair>
#include <QString>
#include <QVector>

constexpr int speakerRoleCount = 38;
constexpr quint8 roleCodeMask = 0x3F;
constexpr quint8 zone2Flag = 0x40;
constexpr quint8 roleFlagBits = 0xC0; // bits 7 and 6 of a role byte

// Chinese source texts of the role names, translated in the context "TQM620".
extern const char *const speakerRoleSourceNames[speakerRoleCount];
// Translated role names; empty until the main window fills them.
extern QString speakerRoleNames[speakerRoleCount];

using RolePair = QPair<int, int>;
extern const QVector<int> tweeterRoles;
extern const QVector<QVector<int>> speakerImageGroups;
extern const QVector<RolePair> leftRightRolePairs;
extern const QVector<RolePair> midFocusRolePairs;
extern const QVector<int> bridgedChannels;
extern const int defaultRoles[12];

// The name of a role code; a code outside the table has an empty name.
QString roleName(int code);
// Row of speakerImageGroups holding the role, -1 for none.
int speakerImageGroupOf(int role);

int roleCode(int ch);
void setRoleCode(int ch, int code);
bool isZone2Channel(int ch);
bool isSubwooferRole(int ch);
void applyDefaultRoles();
bool isBridgedChannel(int ch, bool leading);
void copyToBridgePartner(int ch);
bool needsHighProtect(int ch);
void applyHighProtect();
void updateMidFocusChannels();
