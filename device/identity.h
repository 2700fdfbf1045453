#pragma once
// Constant identity texts of the application and its files: maker, model,
// versions, scene file extensions and the online service's names.

#include <QString>

// Constant-initialised, so that other files' static data may use it.
constexpr char makerShortNameText[] = "KV";
extern const QString makerShortName;
extern const QString modelName;
extern const QString settingsOrganisation;
extern const QString softwareVersion;
extern const QString expectedMcuVersion;
extern const QString customEffectName;
extern const QString singleSceneExt;
extern const QString singleSceneFilter;
extern const QString allPresetsExt;
extern const QString allPresetsFilter;
extern const QString clientBrandCode;
extern const QString onlineCheckHost;
