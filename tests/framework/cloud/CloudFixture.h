#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/Clock.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "framework/kernel/KernelFixture.h"
#include "framework/kernel/plugins/IGameServices.h"
#include "framework/kernel/plugins/IPluginsService.h"

namespace Tarvello::Testing {

/// The signing secret the tests share with their backend.
inline constexpr const char* kTestSecret = "Tq7-Lx2&Pw9-Zr4&Kd8-Mh3&Vn6-Bc1";

/// The `simmerak-backend` program, started on a free loopback port with its own database.
class BackendProcess {
 public:
  explicit BackendProcess(std::filesystem::path folder, std::string secret = kTestSecret);
  ~BackendProcess();

  /// Starts it (again, on the same port once it had one); false when it did not come up.
  bool Start();
  /// Ends it at once, as a crash would.
  void Kill();
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
  bool Running() const { return pid > 0; }

 private:
  std::filesystem::path folder;
  std::string secret;
  pid_t pid = -1;
  int port = 0;
};

/// A player's game-services account, signed in or not.
class CloudGameServices : public Plugins::Leaderboards::IGameServices {
 public:
  std::string playerId = "player-1";
  bool loggedIn = true;

  void Initialize() override {}
  void Deinitialize() override {}
  bool IsAvailable() override { return true; }
  std::string GetPlayerName() override { return "Player"; }
  std::string GetPlayerUniqueId() override { return playerId; }
  std::string GetGamePlayerId() override { return playerId; }
  std::string GetTeamPlayerId() override { return playerId; }
  bool IsLoggedIn() override { return loggedIn; }
  void ShowAchievements() override {}
  bool IsAchivementCompleted(const std::string&) override { return false; }
  void ReportAchievement(const std::string&, float) override {}
  void ReportAchievement(const std::string&, std::int32_t) override {}
  void ResetAchievements() override {}
  void ShowLeaderboards(Plugins::Leaderboards::TimeScope) override {}
  void ShowLeaderboard(const std::string&) override {}
  void ReportLeaderboardsScore(std::int64_t, const std::string&) override {}
  void LogIn() override {
    loggedIn = true;
    LoginSuccess.Raise();
  }
  void LogOut() override {
    loggedIn = false;
    LoggedOut.Raise();
  }
  std::optional<std::string> GetGooglePlayGamesServerAuthCode() override { return std::nullopt; }
  void GetAnotherGooglePlayGamesServerAuthCode(
      bool, std::function<void(const std::string&)> callback) override {
    callback("");
  }
  void FetchGameCenterVerificationSignature(
      Plugins::Leaderboards::GameCenterVerificationCallback callback) override {
    callback(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::string("unavailable"));
  }
};

/// The plug-in layer as far as the cloud services use it: its game services.
class CloudPlugins : public Plugins::IPluginsService {
 public:
  CloudGameServices games;
  bool IsInitialized() const override { return true; }
  void Initialize() override {}
  void Deinitialize() override {}
  Plugins::GameState GameState() const override { return Plugins::GameState::Gameplay; }
  Plugins::Adverts::IAds* Ads() override { return nullptr; }
  Plugins::Store::IStoreNative* Store() override { return nullptr; }
  Plugins::Social::ISocial* Social() override { return nullptr; }
  Plugins::ISystem* System() override { return nullptr; }
  Plugins::PushNotifications::IPushNotification* PushNotification() override { return nullptr; }
  Plugins::LocalNotifications::ILocalNotification* LocalNotification() override { return nullptr; }
  Plugins::ITracking* Tracking() override { return nullptr; }
  Plugins::IConfig* Config() override { return nullptr; }
  Plugins::Leaderboards::IGameServices* GameServices() override { return &games; }
  void* Privacy() override { return nullptr; }
  void SetGameState(Plugins::GameState) override {}
};

/// The framework with its data, game-host, data-point and time services over a real backend
/// program, on a virtual clock. Each game runs on a data folder of its own (a preference store).
class CloudTest : public KernelTest {
 protected:
  CloudTest();
  ~CloudTest() override;

  /// The configuration the game ships, pointing at the backend.
  std::string ConfigJson() const;
  /// Whether the data service saves every container as it goes down, as the game's does.
  bool saveOnShutdown = false;
  /// Starts the framework on `dataFolder`; true once it is up and the cloud container is.
  /// `started` runs once the services exist, before any has finished starting.
  bool StartGame(const std::string& dataFolder, const std::function<void()>& started = {});
  void StopGame();
  /// Steps frames until `done` or until `seconds` of wall time have passed.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 20);
  void Step(double seconds = 0.1);

  /// Saves the cloud container and waits for the answer.
  bool SaveCloud();
  void SetCoins(int value);
  int Coins();

  std::filesystem::path root;
  BackendProcess backend;
  Base::VirtualClock clock;
  Base::ScopedClock useClock{clock};
  ::Engine::SceneManager scenes;
  ::Engine::Frame frame{scenes};
  ::Engine::HttpClient http;
  std::unique_ptr<::Engine::Preferences> store;
  CloudPlugins plugins;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Testing
