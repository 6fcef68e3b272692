#pragma once

#include <string>

namespace Tarvello::Native {

/// The phone's way of opening one of its own screens: an intent with an action, started on the
/// current activity. The bridge releases its platform objects itself.
class IActivityIntents {
 public:
  virtual ~IActivityIntents() = default;
  static constexpr const char* WifiSettingsAction = "android.settings.WIFI_SETTINGS";
  /// Starts the intent; throws when the platform cannot, with its reason.
  virtual void startActivity(const std::string& intentAction) = 0;
};

}  // namespace Tarvello::Native
