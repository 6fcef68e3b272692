/*
 * Keeps one saved replay job going: draws it from completed levels, waits out its delay in server
 * time, and marks it completed when its level is completed again. Initialize defers LoadJob until
 * the server time is known; LoadJob then draws a new job if the delay is over and makes sure a
 * refresh timer runs. When that timer fires, TryGenerateJob draws the next job and starts the next
 * timer. The job lives in the save, so the timer is rebuilt from its start date on each start.
 */
#include "game/tracking/ExtraJobs.h"

#include <utility>
#include <vector>

#include "base/Console.h"
#include "base/Random.h"
#include "game/addons/ITimer.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/Restaurants.h"
#include "game/config/RetentionConfig.h"
#include "game/save/DailySections.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::Tracking {
namespace {

// Null when the configuration or its extra jobs part is absent; callers then leave the job as it
// is.
const Data::ExtraJobsDataExternal* Tuning() {
  auto* configuration = Data::Configuration::Current();
  auto* jobs = configuration ? configuration->ExtraJobsConfig() : nullptr;
  return jobs ? &jobs->GetExtraJobsData() : nullptr;
}

}  // namespace

ExtraJobs::ExtraJobs(Tracking::ServerTime& serverTime) : serverTime(serverTime) {}

ExtraJobs::~ExtraJobs() {
  if (jobRefreshTimer) jobRefreshTimer->Stop();
}

void ExtraJobs::Initialize(Callback callback) {
  // The server time may come later than this call, so the token is checked before the object is
  // touched.
  serverTime.ExecuteImmediateOnAvailable([this, token = handlers.GetToken()] {
    if (token.Alive()) LoadJob();
  });
  if (Save::SaveData* save = Save::Current())
    save->Restaurants().LevelCompleted.Connect(this, &ExtraJobs::OnLevelCompleted, handlers);
  isInitialized = true;
  if (callback) callback(true);
}

void ExtraJobs::Deinitialize() {
  handlers.Restart();
  if (jobRefreshTimer) jobRefreshTimer->Stop();
  // CreateRefreshTimer does nothing while a timer exists, so it must be dropped for a later
  // Initialize to start one.
  jobRefreshTimer.reset();
  isInitialized = false;
}

Save::ExtraJobDataContainer* ExtraJobs::GetExtraJob() const {
  Save::SaveData* save = Save::Current();
  return save ? &save->ExtraJobs().GetExtraJob() : nullptr;
}

bool ExtraJobs::IsExtraJob(const std::string& restaurantId, int levelIndex) const {
  const auto* job = GetExtraJob();
  // InProgress has to be tested before restaurantId is dereferenced.
  return job && job->InProgress() && *job->restaurantId == restaurantId &&
         job->levelIndex == levelIndex;
}

void ExtraJobs::LoadJob() {
  const auto* job = GetExtraJob();
  const auto* tuning = Tuning();
  if (!job || !tuning) return;
  // With a delay of 60 minutes and a start at 10:00, a load at 11:01 draws at once, while one at
  // 10:45 leaves the job to a timer of 900 seconds.
  if (job->startDate.AddMinutes(tuning->JobSpawnDelayInMinutes()) < serverTime.ServerDate())
    TryGenerateJob();
  CreateRefreshTimer();
}

void ExtraJobs::CreateRefreshTimer() {
  const auto* job = GetExtraJob();
  const auto* tuning = Tuning();
  if (jobRefreshTimer || !job || !job->Created() || !tuning) return;
  jobRefreshTimer = CreateTimer();
  const double seconds =
      (job->startDate.AddMinutes(tuning->JobSpawnDelayInMinutes()) - serverTime.ServerDate())
          .TotalSeconds();
  jobRefreshTimer->Start(
      static_cast<float>(seconds), [this] { TryGenerateJob(); }, false);
}

bool ExtraJobs::TryGenerateJob() {
  if (jobRefreshTimer) {
    jobRefreshTimer->Stop();
    jobRefreshTimer.reset();
  }
  Save::SaveData* save = Save::Current();
  auto* configuration = Data::Configuration::Current();
  const auto* tuning = Tuning();
  auto* cities = configuration ? configuration->Cities() : nullptr;
  if (!save || !tuning || !cities) return false;
  const auto& order = cities->CitiesUnlockOrder();
  // Goes from the last city in the unlock order to the first, and the first one that qualifies
  // gets the job.
  for (auto cityId = order.rbegin(); cityId != order.rend(); ++cityId) {
    auto city = cities->GetCityData(*cityId);
    if (!city || city->GetCompletedLevelCount() < tuning->StarsRequired()) continue;
    // One entry for each completed level, so the draw is among levels and not among restaurants.
    std::vector<std::pair<std::string, int>> candidates;
    for (const auto& restaurant : city->RestaurantsData()) {
      if (!restaurant) continue;
      const int levels = static_cast<int>(restaurant->LevelGroupsData().size());
      for (int level = 0; level < levels; ++level)
        if (restaurant->IsLevelCompleted(level)) candidates.emplace_back(restaurant->Id(), level);
    }
    // A city without a completed level has nothing to replay.
    if (candidates.empty() ||
        static_cast<int>(candidates.size()) < tuning->MinimumLevelsCompleted())
      continue;
    const auto& [restaurantId, levelIndex] =
        candidates[Base::Random::Default().Index(candidates.size())];
    save->ExtraJobs().GenerateExtraJob(restaurantId, levelIndex);
    ExtraJobStatusChanged.Raise(save->ExtraJobs().GetExtraJob());
    Base::Console::Log("Extra job generated " + restaurantId + " level " +
                       std::to_string(levelIndex + 1));
    CreateRefreshTimer();
    return true;
  }
  return false;
}

void ExtraJobs::OnLevelCompleted(std::string restaurantId, int levelIndex, int) {
  const auto* job = GetExtraJob();
  if (!job) return;
  if (!job->Created()) {
    TryGenerateJob();
    // The completion that causes the first draw does not also complete the job just drawn.
    return;
  }
  if (job->InProgress() && job->levelIndex == levelIndex && *job->restaurantId == restaurantId)
    CompleteExtraJob();
}

void ExtraJobs::CompleteExtraJob() {
  const auto* job = GetExtraJob();
  if (!job || !job->InProgress()) {
    Base::Console::Error("Attempt to complete extra job no uncompleted extra job found");
    return;
  }
  // Needs no null check, because GetExtraJob returns a job only when save data exists.
  Save::SaveData* save = Save::Current();
  // The refresh timer is left running, so completing a job early does not bring the next one
  // forward.
  save->ExtraJobs().CompleteExtraJob(serverTime.ServerDate());
  ExtraJobStatusChanged.Raise(save->ExtraJobs().GetExtraJob());
}

}  // namespace Simmerak::Tracking
