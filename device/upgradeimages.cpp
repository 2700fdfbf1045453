#include "device/upgradeimages.h"

QByteArray upgradePanImage;
QByteArray upgradeDspImage;
QByteArray upgradeMcuImage;
