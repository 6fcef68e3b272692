/*
 * Acts as a game-services platform backed by a local settings file and a few in-memory fields. The
 * constructor makes sure an id and a name exist, and signing in flips one flag that decides what
 * the user queries and the reports answer. Each callback is queued for the main thread with its
 * result already worked out at the time of the call, and an empty callback is skipped.
 */
#include "desktop/PlayGamesStandIn.h"

#include "base/Guid.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/kernel/Log.h"

namespace Desktop {

namespace {
constexpr const char* PlayerIdKey = "playerId";
constexpr const char* DisplayNameKey = "displayName";
constexpr double CompletedPercent = 100;
}  // namespace

using Tarvello::ThreadUtility;
using Tarvello::GameServices::Android::PlayGamesAchievement;
using Tarvello::GameServices::Android::SignInStatus;

// Empty text counts as missing, so each key is filled on its own and written at once. The first
// run creates the id; later runs read the same one back. If the file cannot be written, the new id
// lasts for this run only.
PlayGamesStandIn::PlayGamesStandIn(std::filesystem::path file) : store(std::move(file)) {
  if (store.Get(PlayerIdKey).empty()) store.Set(PlayerIdKey, Base::Guid::NewGuid().ToString());
  if (store.Get(DisplayNameKey).empty()) store.Set(DisplayNameKey, DefaultDisplayName);
}

std::string PlayGamesStandIn::PlayerId() const { return store.Get(PlayerIdKey); }
std::string PlayGamesStandIn::DisplayName() const { return store.Get(DisplayNameKey); }

void PlayGamesStandIn::SignIn(std::function<void(SignInStatus)> callback) {
  // Set before the callback is queued, so GetUserId called straight after signing in already
  // returns the real id.
  authenticated = true;
  ThreadUtility::QueueForMainThread([callback] {
    if (callback) callback(SignInStatus::Success);
  });
}

void PlayGamesStandIn::Authenticate(std::function<void(SignInStatus)> callback) {
  SignIn(std::move(callback));
}

void PlayGamesStandIn::ManuallyAuthenticate(std::function<void(SignInStatus)> callback) {
  SignIn(std::move(callback));
}

std::string PlayGamesStandIn::GetUserDisplayName() const {
  return authenticated ? DisplayName() : std::string();
}

// Before sign-in the id reads "0", while PlayerId gives the stored one at any time.
std::string PlayGamesStandIn::GetUserId() const { return authenticated ? PlayerId() : "0"; }

void PlayGamesStandIn::RequestServerSideAccess(bool, std::function<void(std::string)> callback) {
  // A fresh one-time code per request, as the platform hands out.
  const std::string code = authenticated ? "local-" + Base::Guid::NewGuid().ToString() : "";
  ThreadUtility::QueueForMainThread([callback, code] {
    if (callback) callback(code);
  });
}

void PlayGamesStandIn::LoadAchievements(
    std::function<void(std::vector<PlayGamesAchievement>)> callback) {
  std::vector<PlayGamesAchievement> list;
  // A snapshot: progress reported before the callback runs does not appear in it.
  for (const auto& [id, completed] : achievements) list.push_back({id, completed});
  ThreadUtility::QueueForMainThread([callback, list] {
    if (callback) callback(list);
  });
}

void PlayGamesStandIn::ReportProgress(const std::string& achievementId, double progress,
                                      std::function<void(bool)> callback) {
  // Indexing creates the entry, so an achievement with partial progress is listed as not
  // completed. Completion is never taken back: 100 and then 40 stays completed. Partial reports do
  // not add up: 60 and then 60 stays open.
  bool& completed = achievements[achievementId];
  completed = completed || progress >= CompletedPercent;
  // The answer tells whether the player was signed in at the call, not whether the achievement is
  // completed.
  ThreadUtility::QueueForMainThread([callback, ok = authenticated] {
    if (callback) callback(ok);
  });
}

void PlayGamesStandIn::ShowAchievementsUI() {
  Tarvello::Log::Info("Desktop :: PlayGamesStandIn has no achievements screen");
}

void PlayGamesStandIn::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                   std::function<void(bool)> callback) {
  Tarvello::Log::InfoFormat("Desktop :: PlayGamesStandIn score {0} on {1}", score, leaderboardId);
  ThreadUtility::QueueForMainThread([callback, ok = authenticated] {
    if (callback) callback(ok);
  });
}

void PlayGamesStandIn::ShowLeaderboardUI() {
  Tarvello::Log::Info("Desktop :: PlayGamesStandIn has no leaderboards screen");
}

// The leaderboard id is dropped; both overloads only log.
void PlayGamesStandIn::ShowLeaderboardUI(const std::string&) { ShowLeaderboardUI(); }

}  // namespace Desktop
