#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Signal.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::GameServices {

enum class TimeScope : std::int32_t { Today = 0, Week = 1, AllTime = 2 };

/// The platform's game services: sign-in, achievements and leaderboards. Sign-in outcomes arrive
/// as `LogInSuccessful` or `LogInFailed` on the main thread, on a later frame than the call.
class IGameServicesService : public virtual ICoreService {
 public:
  Base::Signal<> LogInSuccessful;
  Base::Signal<> LogInFailed;
  Base::Signal<> GetAchievementsSuccessful;
  Base::Signal<> GetAchievementsFailed;

  virtual void LogIn() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::string DisplayName() const = 0;
  /// Callers treat "", "0", "UnknownID" and "Unavailable Player Identification" as no id.
  virtual std::string PlayerID() const = 0;
  virtual bool IsAchievementReached(const std::string& achievementId) = 0;
  virtual void ReportAchievement(const std::string& achievementId, float percent) = 0;
  virtual void ResetAchievements() = 0;
  virtual void ShowAchievements() = 0;
  virtual void GetAchievements() = 0;
  virtual void ReportScore(std::int32_t score, const std::string& leaderboardId) = 0;
  virtual void GetWorldRank(const std::string& leaderboard) = 0;
  virtual void ShowLeaderboards(TimeScope timeScope) = 0;
};

/// What only the platform's game services give: a server-side access code for the account.
class IAndroidGameServicesService {
 public:
  virtual ~IAndroidGameServicesService() = default;
  /// Calls back on the main thread with the code, or with "" when not signed in.
  virtual void RequestServerSideAccess(bool forceRefreshToken,
                                       std::function<void(const std::string&)> callback) = 0;
};

}  // namespace Tarvello::GameServices
