/*
 * Keeps the last diff as a text file and the tester-mode flag in the preference store. Saving
 * reports failures only as warnings; the flag is held in memory after the first read or write.
 */
#include "framework/integrations/webconfigurator/ConfigDiffCache.h"

#include <exception>

#include "engine/storage/Preferences.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Log.h"
#include "framework/utility/FileUtility.h"

namespace Tarvello::WebConfigurator {

using Utility::FileUtility;
using Utility::TargetDirectory;

void ConfigDiffCache::SaveConfigDiffCache(const std::string& diff) const {
  // The cache is for testers to look at; a failure to keep it must not end the download.
  try {
    // Failure has two forms: a false result falls through to the last warning, while an exception
    // is logged with its message.
    if (FileUtility::WriteTextFile(FileName, diff, TargetDirectory::PersistentDataPath)) return;
  } catch (const std::exception& error) {
    Log::WarningFormat("Could not write the config diff cache '{0}': {1}", FileName, error.what());
    return;
  }
  Log::WarningFormat("Could not write the config diff cache '{0}'", FileName);
}

std::optional<std::string> ConfigDiffCache::GetCachedConfigDiff() const {
  if (!FileUtility::FileExists(FileName, TargetDirectory::PersistentDataPath)) return std::nullopt;
  return FileUtility::ReadTextFile(FileName, TargetDirectory::PersistentDataPath);
}

bool TesterModeController::IsTesterModeEnabled() {
  if (!enabled) {
    ::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store();
    // Only a stored 1 means on. Without a store the answer is false, and it is remembered until
    // the flag is set.
    enabled = store && store->GetInt(PrefsKey, 0) == 1;
  }
  return *enabled;
}

void TesterModeController::SetTesterModeEnabled(bool value) {
  // Memory is updated first, so the change holds for this process even when there is no store.
  enabled = value;
  if (::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store())
    store->SetInt(PrefsKey, value ? 1 : 0);
}

}  // namespace Tarvello::WebConfigurator
