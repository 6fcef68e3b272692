#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/integrations/gameservices/GameServicesConfigNode.h"
#include "framework/integrations/gameservices/IGameServicesService.h"
#include "framework/integrations/gameservices/android/PlayGamesBridge.h"

namespace Tarvello::GameServices::Android {

/// The game services over the platform's client: signs the player in (silently at start unless
/// the configuration asks for manual sign-in), reports achievements and scores, and gives the
/// cloud-data aliasing a server-side access code. Every answer of the client is handed to the
/// main thread; a failure to reach the client still raises `LogInFailed`.
class AndroidGameServicesService : public CoreService,
                                   public IGameServicesService,
                                   public IAndroidGameServicesService {
 public:
  static void Describe(Base::TypeBuilder<AndroidGameServicesService> type);
  static constexpr const char* NoDisplayName = "no_name";
  static constexpr const char* NoID = "no_id";

  AndroidGameServicesService();
  ~AndroidGameServicesService() override;

  void RequestServerSideAccess(bool forceRefreshToken,
                               std::function<void(const std::string&)> callback) override;
  void LogIn() override;
  bool IsLoggedIn() const override;
  std::string DisplayName() const override;
  std::string PlayerID() const override;
  /// From the list last loaded (each call refreshes it); false until it has arrived.
  bool IsAchievementReached(const std::string& achievementId) override;
  void ReportAchievement(const std::string& achievementId, float percent) override;
  void ResetAchievements() override;
  void ShowAchievements() override;
  void GetAchievements() override;
  void ReportScore(std::int32_t score, const std::string& leaderboardId) override;
  void GetWorldRank(const std::string& leaderboard) override;
  void ShowLeaderboards(TimeScope timeScope) override;
  void ShowLeaderboard(const std::string& leaderboardId);
  static bool PlayGamesAvailable();

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override {
    return "Tarvello.GameServices.Android.AndroidGameServicesService";
  }

 private:
  void StartSignIn(bool interactive);
  void OnGameServiceLogin(SignInStatus status);
  void LoadAchievements();
  /// Runs `work` on the main thread while the service lives.
  template <typename F>
  void OnMainThread(F work);

  std::vector<GameServicesDataContainer> leaderboards;
  std::vector<GameServicesDataContainer> achievements;
  std::map<std::string, bool> reachedAchievements;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::GameServices::Android
