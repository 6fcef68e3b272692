#pragma once

#include <optional>
#include <string>

namespace Tarvello::WebConfigurator {

/// The last downloaded diff, in one file of the persistent data folder.
class ConfigDiffCache {
 public:
  static constexpr const char* FileName = "WebConfiguratorDiffCache";
  void SaveConfigDiffCache(const std::string& diff) const;
  std::optional<std::string> GetCachedConfigDiff() const;
};

/// The tester-mode flag sent with every request: read from the preference store once per
/// process, written back on every change.
class TesterModeController {
 public:
  static constexpr const char* PrefsKey = "remoteConfigTesterMode";
  static bool IsTesterModeEnabled();
  static void SetTesterModeEnabled(bool enabled);

 private:
  static inline std::optional<bool> enabled;
};

}  // namespace Tarvello::WebConfigurator
