#pragma once
// What the firmware upgrade dialog hands to the upgrade link: the device
// images a firmware bundle is split into, their checksums, the number of
// replies the upgrade takes and the step state of each image's command
// sequence. Written in the GUI thread before the upgrade starts; the upgrade
// thread works on its own copy (upgradeJobFromGlobals).

#include <QByteArray>
#include <cstdint>

extern QByteArray upgradePanImage;
extern QByteArray upgradeDspImage;
extern QByteArray upgradeMcuImage;
extern int upgradePanChecksum;
extern int upgradeMcuChecksum;
extern int upgradePacketCount;
extern uint8_t upgradeConnectBurst;
extern int upgradePanStep;
extern int upgradeDspStep;
extern int upgradeMcuStep;
extern int upgradeDspOffset;
