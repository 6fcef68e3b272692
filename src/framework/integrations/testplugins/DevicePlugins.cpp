/*
 * Answers game-services, notification and system calls from the config node, with log lines in
 * place of device actions. The plug-ins that use the node fetch it in Initialize and their getters
 * dereference it, so Initialize has to come first. Game services also write to the node: the
 * account's id and name at the start, the login state later. Game services and the system plug-in
 * depend on the engine host, one for the delayed login and the other for the pause signal, and
 * both let go of it in Deinitialize.
 */
#include "framework/integrations/testplugins/DevicePlugins.h"

#include <cmath>
#include <limits>

#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/gameservices/LocalPlayerAccount.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"

namespace Tarvello::TestPlugins::Leaderboards {

using TestConfig::ActionResult;

namespace {

constexpr const char* PinnedIdPath = "testPlugins/gameServices/playerUniqueId";
constexpr const char* PinnedNamePath = "testPlugins/gameServices/playerName";

// Asks whether the configuration has the property at all, not what it holds. Without a
// configuration nothing counts as pinned, so the device account may fill the field.
bool Pinned(const char* path) {
  Config* config = Core::GetConfig();
  return config && config->GetProperty(path) != nullptr;
}

}  // namespace

void GameServicesPlugin::Initialize() {
  configNode = Configuration::TestPluginsConfigNode::Fetch();
  // Id and name are decided separately: with only the id pinned, the id stays as configured while
  // the name comes from the account. Without an account both keep the node's values.
  if (auto* account = Native::NativeBridge<GameServices::ILocalPlayerAccount>::Get()) {
    if (!Pinned(PinnedIdPath)) configNode->gameServices.playerUniqueId = account->PlayerId();
    if (!Pinned(PinnedNamePath)) configNode->gameServices.playerName = account->DisplayName();
  }
  // The login is put off by AutoLoginDelaySeconds, one second, which leaves time to connect to
  // LoginSuccess and LoginFail after Initialize. The token drops the call if the plug-in is
  // destroyed first. Without a host there is no automatic login.
  if (configNode->gameServices.autoLoginOnInitialization)
    if (auto* host = Core::EngineBehaviourHost())
      host->InvokeAfterRealtime({this, &GameServicesPlugin::LogIn}, AutoLoginDelaySeconds,
                                lifetime.GetToken());
}

void GameServicesPlugin::Deinitialize() {
  // The null test covers a plug-in that was never initialized. The cancel below names the same
  // object and method that Initialize scheduled, so the two have to change together.
  if (configNode && configNode->gameServices.autoLoginOnInitialization)
    if (auto* host = Core::EngineBehaviourHost())
      host->CancelInvokeAfter({this, &GameServicesPlugin::LogIn});
}

bool GameServicesPlugin::IsAvailable() { return configNode->gameServices.isAvailable; }
std::string GameServicesPlugin::GetPlayerName() { return configNode->gameServices.playerName; }
std::string GameServicesPlugin::GetPlayerUniqueId() {
  return configNode->gameServices.playerUniqueId;
}
// LogIn and LogOut write this flag; until then it is whatever the node holds.
bool GameServicesPlugin::IsLoggedIn() { return configNode->gameServices.isLoggedIn; }

void GameServicesPlugin::ShowAchievements() { Log::Info("Show Achievements Window"); }

// The strict comparison with the smallest positive float passes only for a difference of zero, so
// progress has to equal the maximum exactly: one unit short gives 1, which is not below the limit,
// and the answer is false. The first entry with a matching id decides, and an unknown id counts as
// not completed.
bool GameServicesPlugin::IsAchivementCompleted(const std::string& achievementId) {
  for (const Configuration::AchievementState& state : configNode->gameServices.achievementStates)
    if (state.achievementId == achievementId)
      return std::fabs(state.achievementProgress -
                       Configuration::AchievementState::MaxAchievementProgress) <
             std::numeric_limits<float>::denorm_min();
  return false;
}

// Nothing is stored, so a later IsAchivementCompleted gives the same answer as before.
void GameServicesPlugin::ReportAchievement(const std::string&, float) {
  Log::Warning("Reporting achievement progress does not work with test plugins at the moment");
}

void GameServicesPlugin::ReportAchievement(const std::string&, std::int32_t) {
  Log::Warning("Reporting achievement progress does not work with test plugins at the moment");
}

// The progress entries in the node stay as they are.
void GameServicesPlugin::ResetAchievements() { Log::Info("Resetting Achievements"); }

void GameServicesPlugin::ShowLeaderboards(Plugins::Leaderboards::TimeScope timeScope) {
  Log::InfoFormat("Showing leaderboards of timescope {0}", timeScope);
}

void GameServicesPlugin::ShowLeaderboard(const std::string& leaderboardId) {
  Log::InfoFormat("Showing leaderboards {0}", leaderboardId);
}

void GameServicesPlugin::ReportLeaderboardsScore(std::int64_t score,
                                                 const std::string& leaderboardId) {
  Log::InfoFormat("Showing leaderboards score of {0} in leaderboard {1}", score, leaderboardId);
}

// Finishes before it returns. A result other than Success or Fail leaves the state alone and
// raises neither signal.
void GameServicesPlugin::LogIn() {
  const ActionResult result = configNode->gameServices.loginResult;
  if (result == ActionResult::Success) {
    // Set before the signal, so a listener that asks IsLoggedIn() gets the new state.
    configNode->gameServices.isLoggedIn = true;
    LoginSuccess.Raise();
  } else if (result == ActionResult::Fail) {
    configNode->gameServices.isLoggedIn = false;
    LoginFail.Raise();
  }
}

void GameServicesPlugin::LogOut() {
  configNode->gameServices.isLoggedIn = false;
  // Raised even when nobody was logged in.
  LoggedOut.Raise();
}

std::optional<std::string> GameServicesPlugin::GetGooglePlayGamesServerAuthCode() {
  if (!IsLoggedIn()) return std::nullopt;
  return configNode->gameServices.googlePlayGamesServerAuthCode;
}

void GameServicesPlugin::GetAnotherGooglePlayGamesServerAuthCode(
    bool reAuthenticateIfNeeded, std::function<void(const std::string&)> callback) {
  // LogIn is synchronous, so its signal has been raised before the callback runs.
  if (!IsLoggedIn() && reAuthenticateIfNeeded) LogIn();
  if (callback) callback(configNode->gameServices.googlePlayGamesServerAuthCode);
}

void GameServicesPlugin::FetchGameCenterVerificationSignature(
    Plugins::Leaderboards::GameCenterVerificationCallback callback) {
  // Tested first, as both paths below call it and an empty std::function would throw. The callback
  // runs once, before this method returns.
  if (!callback) return;
  if (!IsLoggedIn()) {
    callback(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
             std::string("User not logged in"));
    return;
  }
  const auto& parameters = configNode->gameServices.gameCenterUserVerificationParameters;
  // The error stays empty here, while the branch above fills only the error, so a caller can tell
  // the two apart by the last argument.
  callback(parameters.publicKeyURL, parameters.signature, parameters.salt, parameters.timestamp,
           std::nullopt);
}

}  // namespace Tarvello::TestPlugins::Leaderboards

namespace Tarvello::TestPlugins::PushNotifications {

void PushNotification::Initialize() { configNode = Configuration::TestPluginsConfigNode::Fetch(); }

// The reference points into the node, which this plug-in's shared pointer keeps alive; a caller
// that may outlive the plug-in needs a copy.
const std::vector<Plugins::PushNotifications::Push>& PushNotification::Notifications() const {
  return configNode->pushNotification.notifications;
}

std::string PushNotification::PushToken() const { return configNode->pushNotification.pushToken; }

void PushNotification::SetNotificationAlert(bool enable) {
  Log::InfoFormat("Push notification state enabled = {0}", enable);
}

}  // namespace Tarvello::TestPlugins::PushNotifications

namespace Tarvello::TestPlugins::LocalNotifications {

void LocalNotification::RequestNotificationsPermission() {
  Log::Info("Requesting permission for local notifications");
}

void LocalNotification::ScheduleNotification(const std::string& message,
                                             const Base::DateTime& notificationDate) {
  Log::InfoFormat("Schedule local notification '{0}' at date {1}", message,
                  notificationDate.ToString());
}

// `parameters` may be null: null and an empty map both log 0, a map with two entries logs 2.
void LocalNotification::ScheduleNotification(const std::string& message,
                                             const Base::DateTime& notificationDate,
                                             const std::map<std::string, std::string>* parameters) {
  Log::InfoFormat("Schedule local notification '{0}' at date {1} with {2} parameters", message,
                  notificationDate.ToString(),
                  static_cast<std::int32_t>(parameters ? parameters->size() : 0));
}

void LocalNotification::ClearNotifications() { Log::Info("Clear local notifications"); }

}  // namespace Tarvello::TestPlugins::LocalNotifications

namespace Tarvello::TestPlugins::Sys {

void SystemNative::Initialize() {
  configNode = Configuration::TestPluginsConfigNode::Fetch();
  // Drops the connection of an earlier Initialize; otherwise a second call would leave two, and
  // each resume would raise BackFromBackground twice.
  lifetime.Restart();
  // A host that is missing or not yet initialized is skipped and not tried again later, so it has
  // to be ready before this call for resumes to be reported.
  if (auto* host = Core::EngineBehaviourHost(); host && host->IsInitialized())
    host->ApplicationPause().Connect(this, &SystemNative::EngineBehaviourHostOnApplicationPause,
                                     lifetime);
}

void SystemNative::Deinitialize() { lifetime.Restart(); }

void SystemNative::EngineBehaviourHostOnApplicationPause(bool pause) {
  // The host's signal covers both directions; only `pause == false` is a return.
  if (!pause) BackFromBackground.Raise();
}

// The text is dropped and the clipboard stays as it was.
void SystemNative::CopyToClipboard(const std::string&) { Log::Info("Copy to clipboard"); }
std::string SystemNative::GetDeviceLocalization() { return configNode->system.deviceLocalization; }
std::string SystemNative::GetDeviceLanguage() { return configNode->system.deviceLanguage; }
std::string SystemNative::GetDeviceTypeString() { return configNode->system.deviceTypeString; }

void SystemNative::Vibrate(Plugins::VibrationLevel vibrationLevel) {
  Log::InfoFormat("Test Plugins Vibrate with level '{0}'", vibrationLevel);
}

// Changes no state, in keeping with IsOnDemandVibrationEnabled(), which always answers false.
void SystemNative::EnableOnDemandVibration() {
  Log::Info(
      "Test Plugins Enable On Demand Vibration called. Vibration is not supported by test plugins");
}

void SystemNative::DisableOnDemandVibration() {
  Log::Info(
      "Test Plugins Disable On Demand Vibration called. Vibration is not supported by test "
      "plugins");
}

}  // namespace Tarvello::TestPlugins::Sys
