#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tarvello::GameServices::Android {

enum class SignInStatus : std::int32_t { Success = 0, InternalError = 1, Canceled = 2 };

struct PlayGamesAchievement {
  std::string id;
  bool completed = false;
};

/// The platform's game-services client. Every operation that takes a callback calls it exactly
/// once, from any thread; the service hands each answer to the main thread.
class IPlayGamesPlatform {
 public:
  virtual ~IPlayGamesPlatform() = default;
  /// Makes the client instance; may throw.
  virtual void Activate() = 0;
  /// Whether the client instance exists.
  virtual bool IsActivated() const = 0;
  virtual void SetDebugLogEnabled(bool enabled) = 0;
  /// Silent sign-in; may throw.
  virtual void Authenticate(std::function<void(SignInStatus)> callback) = 0;
  /// Interactive sign-in; may throw.
  virtual void ManuallyAuthenticate(std::function<void(SignInStatus)> callback) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual std::string GetUserDisplayName() const = 0;
  virtual std::string GetUserId() const = 0;
  virtual void RequestServerSideAccess(bool forceRefreshToken,
                                       std::function<void(std::string)> callback) = 0;
  virtual void LoadAchievements(
      std::function<void(std::vector<PlayGamesAchievement>)> callback) = 0;
  virtual void ReportProgress(const std::string& achievementId, double progress,
                              std::function<void(bool)> callback) = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                           std::function<void(bool)> callback) = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
};

}  // namespace Tarvello::GameServices::Android
