/*
 * Carries sign-in, achievements and scores between the game and the Play Games client, which is
 * looked up at each use instead of being stored. Initialization copies the configured tables and
 * starts a sign-in unless the configuration asks for a manual one; LogIn starts an interactive
 * one. A successful sign-in starts loading the achievements into a local map, from which
 * IsAchievementReached answers. The client's answers are passed to the main thread and check a
 * lifetime token there, so those that arrive after OnDeinitialize are dropped.
 */
#include "framework/integrations/gameservices/android/AndroidGameServicesService.h"

#include "base/reflection/Enum.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"

namespace Tarvello::GameServices::Android {

namespace {

constexpr const char* ClassName = "AndroidGameServicesService";

// Null when no client is installed. StartSignIn needs this form and not ActiveClient, because it
// is the one that activates the client.
IPlayGamesPlatform* Client() { return Native::NativeBridge<IPlayGamesPlatform>::Get(); }

/// The client, when its instance exists.
IPlayGamesPlatform* ActiveClient() {
  // An installed client may not be activated yet: with manual authentication, nothing in this
  // class activates it before LogIn. Until then the queries answer as if there were no client.
  IPlayGamesPlatform* client = Client();
  return client && client->IsActivated() ? client : nullptr;
}

}  // namespace

void AndroidGameServicesService::Describe(Base::TypeBuilder<AndroidGameServicesService> type) {
  type.Named("Tarvello.GameServices.Android.AndroidGameServicesService")
      .Inherits<CoreService>()
      .Implements<IGameServicesService>();
}

AndroidGameServicesService::AndroidGameServicesService() = default;
AndroidGameServicesService::~AndroidGameServicesService() = default;

template <typename F>
void AndroidGameServicesService::OnMainThread(F work) {
  ThreadUtility::ExecuteOnMainThread([token = lifetime.GetToken(), work = std::move(work)] {
    if (token.Alive()) work();
  });
}

bool AndroidGameServicesService::PlayGamesAvailable() { return ActiveClient() != nullptr; }

void AndroidGameServicesService::OnInitialize() {
  auto node = Core::GetConfig() ? Core::GetConfig()->GetConfigNode<GameServicesConfigNode>(
                                      GameServicesConfigNode::ConfigKey)
                                : nullptr;
  // Without a configuration or section the defaults apply: manualAuthentication is false, so the
  // sign-in still starts, and the empty tables mean ReportAchievement finds no match.
  if (!node) node = std::make_shared<GameServicesConfigNode>();
  leaderboards = node->androidLeaderboards;
  achievements = node->androidAchievements;
  // The tables are copied before this return, so they are in place when a later LogIn signs in.
  if (node->manualAuthentication) return;
  StartSignIn(false);
}

void AndroidGameServicesService::OnDeinitialize() {
  // Answers still on their way must not reach a service that has stopped.
  lifetime.Restart();
  // After a restart of the service, achievements read as not reached until a new list has loaded.
  reachedAchievements.clear();
}

// Returns before the outcome is known; callers learn it from LogInSuccessful or LogInFailed. Only
// the non-interactive start switches on the client's debug log.
void AndroidGameServicesService::StartSignIn(bool interactive) {
  auto answer = [this, token = lifetime.GetToken()](SignInStatus status) {
    ThreadUtility::ExecuteOnMainThread([this, token, status] {
      if (token.Alive()) OnGameServiceLogin(status);
    });
  };
  try {
    IPlayGamesPlatform* client = Client();
    // Thrown so that a missing client ends in the same handler as an exception from the client
    // itself, with one place reporting the failure.
    if (!client) throw std::runtime_error("No game services client is installed.");
    if (!interactive) client->SetDebugLogEnabled(true);
    client->Activate();
    if (interactive)
      client->ManuallyAuthenticate(answer);
    else
      client->Authenticate(answer);
  } catch (const std::exception&) {
    Log::InfoFormat("{0} {1}.", ClassName, "Login Error");
    // The start-up login waits for an outcome: report the failure, on a later frame.
    ThreadUtility::QueueForMainThread([this, token = lifetime.GetToken()] {
      if (token.Alive()) LogInFailed.Raise();
    });
  }
}

void AndroidGameServicesService::OnGameServiceLogin(SignInStatus status) {
  Log::InfoFormat("{0} {1}.", ClassName, Base::Enum<SignInStatus>::Name(status));
  // Every status other than Success counts as a failed login.
  if (status == SignInStatus::Success) {
    // The load is only started here, so a LogInSuccessful listener may still see the earlier
    // achievement map.
    LoadAchievements();
    LogInSuccessful.Raise();
  } else {
    LogInFailed.Raise();
  }
}

void AndroidGameServicesService::LogIn() {
  Log::InfoFormat("{0} {1}.", ClassName, "LogIn");
  StartSignIn(true);
}

bool AndroidGameServicesService::IsLoggedIn() const {
  IPlayGamesPlatform* client = ActiveClient();
  return client && client->IsAuthenticated();
}

std::string AndroidGameServicesService::DisplayName() const {
  IPlayGamesPlatform* client = ActiveClient();
  return client ? client->GetUserDisplayName() : NoDisplayName;
}

std::string AndroidGameServicesService::PlayerID() const {
  IPlayGamesPlatform* client = ActiveClient();
  // NoID stands for a missing or inactive client only. With an active client the answer is the
  // client's own, signed in or not, so callers still have to check for the values that mean no id.
  return client ? client->GetUserId() : NoID;
}

void AndroidGameServicesService::RequestServerSideAccess(
    bool forceRefreshToken, std::function<void(const std::string&)> callback) {
  Log::InfoFormat("{0} {1}.", ClassName, "RequestServerSideAccess");
  if (!IsLoggedIn()) {
    // Not signed in: the callback runs with "" inside this call, before it returns.
    if (callback) callback("");
    return;
  }
  // IsLoggedIn has just been true, which implies an active client, so the pointer is not checked
  // again.
  ActiveClient()->RequestServerSideAccess(
      forceRefreshToken, [token = lifetime.GetToken(), callback](std::string code) {
        ThreadUtility::ExecuteOnMainThread([token, callback, code] {
          if (token.Alive() && callback) callback(code);
        });
      });
}

void AndroidGameServicesService::LoadAchievements() {
  IPlayGamesPlatform* client = ActiveClient();
  if (!client || !client->IsAuthenticated()) return;
  client->LoadAchievements(
      [this, token = lifetime.GetToken()](std::vector<PlayGamesAchievement> loaded) {
        ThreadUtility::ExecuteOnMainThread([this, token, loaded = std::move(loaded)] {
          if (!token.Alive()) return;
          // The loaded list replaces the map and is not merged into it, so an achievement absent
          // from the new list reads as not reached.
          reachedAchievements.clear();
          for (const PlayGamesAchievement& achievement : loaded)
            reachedAchievements[achievement.id] = achievement.completed;
        });
      });
}

bool AndroidGameServicesService::IsAchievementReached(const std::string& achievementId) {
  if (!IsLoggedIn()) return false;
  // The list arrives later than the question: answer from the last list, and refresh it.
  auto found = reachedAchievements.find(achievementId);
  // An id that is not in the map counts as not reached. Asked right after sign-in, a completed
  // achievement can therefore give false, and true once the load has come in.
  const bool reached = found != reachedAchievements.end() && found->second;
  LoadAchievements();
  return reached;
}

// Takes the game's name for the achievement and sends the platform id configured for it. A name
// without an entry is dropped with no report.
void AndroidGameServicesService::ReportAchievement(const std::string& achievementId,
                                                   float percent) {
  const GameServicesDataContainer* match = nullptr;
  // The loop runs to the end, so the last of several entries with one name wins: {win, A1}
  // followed by {win, A2} reports A2.
  for (const GameServicesDataContainer& entry : achievements)
    if (entry.Name == achievementId) match = &entry;
  IPlayGamesPlatform* client = ActiveClient();
  if (!match || !client) return;
  client->ReportProgress(match->Id, static_cast<double>(percent),
                         [this, token = lifetime.GetToken()](bool success) {
                           ThreadUtility::ExecuteOnMainThread([this, token, success] {
                             if (!token.Alive()) return;
                             Log::InfoFormat("Achievement report: {0}: ", success);
                             // Reloads the list so that the local map catches up with the progress
                             // just accepted.
                             if (success) LoadAchievements();
                           });
                         });
}

void AndroidGameServicesService::ResetAchievements() {
  Log::Info("RESET ACHIEVEMENTS NOT IMPLEMENTED ON ANDROID PLATFORM");
}

void AndroidGameServicesService::ShowAchievements() {
  if (!IsLoggedIn()) return;
  ActiveClient()->ShowAchievementsUI();
  // Raised as soon as the client has been asked to show its screen; it does not wait for a list to
  // load.
  GetAchievementsSuccessful.Raise();
}

void AndroidGameServicesService::GetAchievements() {
  Log::Info("GET ACHIEVEMENTS NOT IMPLEMENTED ON ANDROID PLATFORM");
  // Raised inside the call, so a listener must be connected beforehand to hear it.
  GetAchievementsFailed.Raise();
}

void AndroidGameServicesService::ReportScore(std::int32_t score, const std::string& leaderboardId) {
  IPlayGamesPlatform* client = ActiveClient();
  if (!client) return;
  // The answer is only logged, and only on success, so the callback captures the token and not the
  // service.
  client->ReportScore(score, leaderboardId, [token = lifetime.GetToken()](bool success) {
    ThreadUtility::ExecuteOnMainThread([token, success] {
      if (token.Alive() && success) Log::Info("Score reported successfuly");
    });
  });
}

void AndroidGameServicesService::GetWorldRank(const std::string&) {
  Log::Info("GET WORLD RANK NOT IMPLEMENTED ON ANDROID PLATFORM");
}

// The time scope is not passed on to the client. Without an active client the call does nothing.
void AndroidGameServicesService::ShowLeaderboards(TimeScope) {
  if (IPlayGamesPlatform* client = ActiveClient()) client->ShowLeaderboardUI();
}

void AndroidGameServicesService::ShowLeaderboard(const std::string& leaderboardId) {
  if (IPlayGamesPlatform* client = ActiveClient()) client->ShowLeaderboardUI(leaderboardId);
}

}  // namespace Tarvello::GameServices::Android
