/*
 * Storage for the upgrade globals, empty or zero until written; upgradeJobFromGlobals() leaves out
 * upgradePacketCount.
 */
#include "device/upgradeimages.h"

QByteArray upgradePanImage;
QByteArray upgradeDspImage;
QByteArray upgradeMcuImage;
int upgradePanChecksum;
int upgradeMcuChecksum;
int upgradePacketCount;
uint8_t upgradeConnectBurst;
int upgradePanStep;
int upgradeDspStep;
int upgradeMcuStep;
int upgradeDspOffset;
