/*
 * Joins two views of one local player: the account interface, which reads the stored id and name
 * directly, and the platform interface, whose user queries depend on being signed in. Both draw on
 * the same LocalFile, while activation, sign-in and achievements are plain fields that start anew
 * with each object.
 */
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "desktop/LocalFile.h"
#include "framework/integrations/gameservices/LocalPlayerAccount.h"
#include "framework/integrations/gameservices/android/PlayGamesBridge.h"

namespace Desktop {

/// The game-services client of the desktop: one local account whose id is made once and kept in
/// the data folder. Signing in always succeeds; achievements are kept for the run. Every answer
/// comes on a later frame.
class PlayGamesStandIn : public Tarvello::GameServices::Android::IPlayGamesPlatform,
                         public Tarvello::GameServices::ILocalPlayerAccount {
 public:
  // Written to the file when no name is stored, so a new value here does not rename existing
  // players.
  static constexpr const char* DefaultDisplayName = "Chef";

  explicit PlayGamesStandIn(std::filesystem::path file);

  std::string PlayerId() const override;
  std::string DisplayName() const override;

  // Only sets a flag for IsActivated; the other methods work without it.
  void Activate() override { activated = true; }
  bool IsActivated() const override { return activated; }
  void SetDebugLogEnabled(bool) override {}
  void Authenticate(
      std::function<void(Tarvello::GameServices::Android::SignInStatus)> callback) override;
  void ManuallyAuthenticate(
      std::function<void(Tarvello::GameServices::Android::SignInStatus)> callback) override;
  // Becomes true at the first sign-in, and no method sets it back.
  bool IsAuthenticated() const override { return authenticated; }
  std::string GetUserDisplayName() const override;
  std::string GetUserId() const override;
  // The refresh flag has no effect, since each signed-in request makes a new code anyway.
  void RequestServerSideAccess(bool forceRefreshToken,
                               std::function<void(std::string)> callback) override;
  void LoadAchievements(
      std::function<void(std::vector<Tarvello::GameServices::Android::PlayGamesAchievement>)>
          callback) override;
  void ReportProgress(const std::string& achievementId, double progress,
                      std::function<void(bool)> callback) override;
  void ShowAchievementsUI() override;
  void ReportScore(std::int64_t score, const std::string& leaderboardId,
                   std::function<void(bool)> callback) override;
  void ShowLeaderboardUI() override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;

 private:
  // Shared by both ways of signing in, so the automatic and the manual one behave alike.
  void SignIn(std::function<void(Tarvello::GameServices::Android::SignInStatus)> callback);

  // Written only by the constructor; sign-in and progress leave the file alone.
  LocalFile store;
  bool activated = false;
  bool authenticated = false;
  // Maps an achievement id to whether it is completed, and holds only the ids that have been
  // reported.
  std::map<std::string, bool> achievements;
};

}  // namespace Desktop
