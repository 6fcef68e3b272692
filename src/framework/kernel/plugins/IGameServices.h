/*
 * Puts a player's platform services behind a single interface. Signing in is a request followed by
 * a signal, while queries such as the player name return their value directly. Two operations
 * instead hand their result to a callback, so whatever that callback captures has to stay alive
 * until it has run.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/Signal.h"

namespace Tarvello::Plugins::Leaderboards {

enum class TimeScope : std::int32_t { All = 0, Today = 1, Week = 2 };

/// publicKeyUrl, signature, salt, timestamp, errorDescription (none on success).
using GameCenterVerificationCallback =
    std::function<void(const std::optional<std::string>&, const std::optional<std::string>&,
                       const std::optional<std::string>&, const std::optional<std::string>&,
                       const std::optional<std::string>&)>;

/// The plug-in layer's game services: sign-in, player ids, achievements and leaderboards. Sign-in
/// and sign-out outcomes arrive as `LoginSuccess`, `LoginFail` and `LoggedOut`.
class IGameServices {
 public:
  virtual ~IGameServices() = default;
  // LogIn returns nothing, so connect before calling it: an outcome raised during the call would
  // otherwise be missed.
  Base::Signal<> LoginSuccess;
  Base::Signal<> LoginFail;
  Base::Signal<> LoggedOut;

  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual bool IsAvailable() = 0;
  virtual std::string GetPlayerName() = 0;
  /// Callers treat "", "0", "UnknownID" and "Unavailable Player Identification" as no id.
  virtual std::string GetPlayerUniqueId() = 0;
  virtual std::string GetGamePlayerId() = 0;
  virtual std::string GetTeamPlayerId() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual void ShowAchievements() = 0;
  virtual bool IsAchivementCompleted(const std::string& achievementId) = 0;
  virtual void ReportAchievement(const std::string& achievementId, float progressPercentage) = 0;
  // The number's type picks the overload: 50 goes to progressStep, 50.0f to progressPercentage,
  // and a double such as 50.0 is ambiguous and does not compile.
  virtual void ReportAchievement(const std::string& achievementId, std::int32_t progressStep) = 0;
  virtual void ResetAchievements() = 0;
  virtual void ShowLeaderboards(TimeScope timeScope) = 0;
  virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
  virtual void ReportLeaderboardsScore(std::int64_t score, const std::string& leaderboardId) = 0;
  virtual void LogIn() = 0;
  virtual void LogOut() = 0;
  virtual std::optional<std::string> GetGooglePlayGamesServerAuthCode() = 0;
  virtual void GetAnotherGooglePlayGamesServerAuthCode(
      bool reAuthenticateIfNeeded, std::function<void(const std::string&)> callback) = 0;
  // All five callback arguments share one type, so the compiler cannot catch a swapped order. Test
  // the fifth first, as it is set on failure.
  virtual void FetchGameCenterVerificationSignature(GameCenterVerificationCallback callback) = 0;
};

}  // namespace Tarvello::Plugins::Leaderboards
