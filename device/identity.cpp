/*
 * Builds the identity texts as QString objects at start-up. They are constructed in the order
 * written here, so settingsOrganisation has to stay below the two texts it joins.
 */
#include "device/identity.h"

const QString makerShortName = QLatin1String(makerShortNameText);
const QString modelName = QStringLiteral("QBT-R370-55NL");
// Yields "KV QBT-R370-55NL".
const QString settingsOrganisation = makerShortName + QLatin1Char(' ') + modelName;
const QString softwareVersion = QStringLiteral("ZADA-VO1.05");
// versionFamilyMatches compares the first nine characters, "VOVA-RI1.", so the last two digits may
// differ.
const QString expectedMcuVersion = QStringLiteral("VOVA-RI1.00");
const QString customEffectName = QStringLiteral("Custom");
const QString singleSceneExt = QStringLiteral(".jssh");
const QString singleSceneFilter = QStringLiteral("Config Files (*.jssh)");
const QString allPresetsExt = QStringLiteral(".jsah");
const QString allPresetsFilter = QStringLiteral("Config Files (*.jsah)");
const QString clientBrandCode = QStringLiteral("2");
// No online preset service is known to this build; the name never resolves.
const QString onlineCheckHost = QStringLiteral("presets.tonalyx.invalid");
