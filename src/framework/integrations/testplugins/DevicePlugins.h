#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "framework/integrations/testplugins/TestPluginsConfigNode.h"
#include "framework/kernel/plugins/IGameServices.h"
#include "framework/kernel/plugins/INotifications.h"
#include "framework/kernel/plugins/IPluginsService.h"

namespace Tarvello::TestPlugins::Leaderboards {

/// Simulated game services: answers from the node's "gameServices" section and keeps the login
/// state there. Unless the configuration pins a player id, the player is the device's local
/// game-services account, so both game-services layers name the same player.
class GameServicesPlugin : public Plugins::Leaderboards::IGameServices {
 public:
  void Initialize() override;
  void Deinitialize() override;
  bool IsAvailable() override;
  std::string GetPlayerName() override;
  std::string GetPlayerUniqueId() override;
  std::string GetGamePlayerId() override { return GetPlayerUniqueId(); }
  std::string GetTeamPlayerId() override { return GetPlayerUniqueId(); }
  bool IsLoggedIn() override;
  void ShowAchievements() override;
  bool IsAchivementCompleted(const std::string& achievementId) override;
  void ReportAchievement(const std::string& achievementId, float progressPercentage) override;
  void ReportAchievement(const std::string& achievementId, std::int32_t progressStep) override;
  void ResetAchievements() override;
  void ShowLeaderboards(Plugins::Leaderboards::TimeScope timeScope) override;
  void ShowLeaderboard(const std::string& leaderboardId) override;
  void ReportLeaderboardsScore(std::int64_t score, const std::string& leaderboardId) override;
  void LogIn() override;
  void LogOut() override;
  std::optional<std::string> GetGooglePlayGamesServerAuthCode() override;
  void GetAnotherGooglePlayGamesServerAuthCode(
      bool reAuthenticateIfNeeded, std::function<void(const std::string&)> callback) override;
  void FetchGameCenterVerificationSignature(
      Plugins::Leaderboards::GameCenterVerificationCallback callback) override;

  static constexpr float AutoLoginDelaySeconds = 1;

 private:
  std::shared_ptr<Configuration::TestPluginsConfigNode> configNode;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::TestPlugins::Leaderboards

namespace Tarvello::TestPlugins::PushNotifications {

class PushNotification : public Plugins::PushNotifications::IPushNotification {
 public:
  const std::vector<Plugins::PushNotifications::Push>& Notifications() const override;
  void Initialize() override;
  void Deinitialize() override {}
  void SetNotificationAlert(bool enable) override;
  std::string PushToken() const;

 private:
  std::shared_ptr<Configuration::TestPluginsConfigNode> configNode;
};

}  // namespace Tarvello::TestPlugins::PushNotifications

namespace Tarvello::TestPlugins::LocalNotifications {

/// Schedules nothing: every operation only logs.
class LocalNotification : public Plugins::LocalNotifications::ILocalNotification {
 public:
  void Initialize() override {}
  void Deinitialize() override {}
  void RequestNotificationsPermission() override;
  void ScheduleNotification(const std::string& message,
                            const Base::DateTime& notificationDate) override;
  void ScheduleNotification(const std::string& message, const Base::DateTime& notificationDate,
                            const std::map<std::string, std::string>* parameters) override;
  void ClearNotifications() override;
};

/// An empty record the node does not hold.
struct LocalNotificationsConfig {};

}  // namespace Tarvello::TestPlugins::LocalNotifications

namespace Tarvello::TestPlugins::Sys {

/// Device queries answered from the node; `BackFromBackground` follows the host's resume.
class SystemNative : public Plugins::ISystem {
 public:
  void Initialize() override;
  /// Detaches from the host, which outlives the plug-ins.
  void Deinitialize() override;
  void CopyToClipboard(const std::string& text) override;
  std::string GetDeviceLocalization() override;
  std::string GetDeviceLanguage() override;
  std::string GetDeviceTypeString() override;
  void Vibrate() override { Vibrate(Plugins::VibrationLevel::Medium); }
  void Vibrate(Plugins::VibrationLevel vibrationLevel) override;
  void EnableOnDemandVibration() override;
  void DisableOnDemandVibration() override;
  bool IsOnDemandVibrationEnabled() override { return false; }
  void EngineBehaviourHostOnApplicationPause(bool pause);

 private:
  std::shared_ptr<Configuration::TestPluginsConfigNode> configNode;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::TestPlugins::Sys
