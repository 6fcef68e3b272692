#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello::Firebase::Configuration {

enum class RemoteConfigEditorMode : std::int32_t {
  Disabled = 0,
  UseAndroidConfiguration = 1,
  UseWebglConfiguration = 2,
  UseIosConfiguration = 3,
};

/// A tester's value laid over a fetched one.
struct OverrideKeyValuePair {
  static void Describe(Base::TypeBuilder<OverrideKeyValuePair> type);
  std::string key;
  std::string value;
  bool enabled = true;

  bool Enabled() const { return enabled && !key.empty(); }
  std::string ToString() const;
};

/// The "core_firebaseRemoteConfig" section: the consent wait, the key that carries the
/// framework's configuration patch, and the tester's override values.
class FirebaseRemoteConfigConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<FirebaseRemoteConfigConfigNode> type);
  static constexpr const char* ConfigKey = "core_firebaseRemoteConfig";
  static constexpr const char* DefaultConfigName = "Firebase Remote Config Config Node";
  static constexpr const char* ValueOverrideEnablePrefsKey = "firebaseRemoteConfig_override_enable";
  std::string Key() const override { return ConfigKey; }

  bool delayFetchUntilConsent = false;
  RemoteConfigEditorMode remoteConfigEditorMode = RemoteConfigEditorMode::Disabled;
  std::optional<std::string> appId;
  std::optional<std::string> apiKey;
  std::optional<std::string> projectId;
  std::string coreDiffKey = "CORE_CONFIG_DIFF";
  bool useOverrideValues = true;
  std::vector<OverrideKeyValuePair> overrideValues;

  /// On a device: the field and the preference switched on (1) by a tester.
  bool UseOverrideValues() const;
  /// Stores the tester's switch and saves the preferences at once; the field stays as it is.
  void SetUseOverrideValues(bool value);
};

}  // namespace Tarvello::Firebase::Configuration
