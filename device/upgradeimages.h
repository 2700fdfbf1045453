#pragma once
// The device images a firmware bundle is split into for the upgrade.

#include <QByteArray>

extern QByteArray upgradePanImage;
extern QByteArray upgradeDspImage;
extern QByteArray upgradeMcuImage;
