#pragma once

#include <cstdint>
#include <string>

#include "base/DateTime.h"
#include "base/Lifetime.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Modules {

/// Schedules the game's reminders as device notifications while the game is in the background:
/// everything is cancelled when the game starts or comes back, and a fresh set is scheduled
/// when it goes to the background or quits. It also records when the player left.
class LocalNotificationsModule : public IAsyncInit {
 public:
  static constexpr const char* ChannelId = "ember_banquet";
  static constexpr const char* ChannelName = "Ember Banquet";
  static constexpr const char* ChannelDescription = "Generic notifications";
  static constexpr const char* SmallIcon = "icon_0";
  static constexpr std::int32_t ChannelImportance = 4;            // high
  static constexpr std::int32_t ChannelLockScreenVisibility = 0;  // private

  LocalNotificationsModule();
  ~LocalNotificationsModule() override;

  bool IsInitialized() const override { return initialized; }
  /// Does not call back.
  void Initialize(Callback callback) override;
  void Deinitialize() override;

 private:
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();
  void ClearNotifications();
  void RegisterNotifications();
  void SetLeaveDate();
  bool CanSchedule() const;
  /// Schedules `text` `delay` from now on the device's clock; a delay that cannot be
  /// represented, or that lies in the past, is skipped with a warning.
  void Register(const std::string& text, Base::TimeSpan delay);

  bool initialized = false;
  Base::Lifetime lifetime;  // last
};

}  // namespace Simmerak::Modules
