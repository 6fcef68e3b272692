/*
 * Runs limited-time bundle sales from two records: the activation date in the save and the
 * duration in the configuration. Remaining time is worked out from these and the server clock at
 * each query, so it does not depend on the timers, which only update `bundlesInProgress` and
 * announce the end. `Initialize` resumes saved sales once the server time is known, and each
 * completed level may open new ones. Both paths go through `ActivateBundle`.
 */
#include "game/tracking/TimedBundlePack.h"

#include <algorithm>

#include "game/addons/ITimer.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/RetentionConfig.h"
#include "game/save/DailySections.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::Tracking {
namespace {

const Data::TimedBundlePackDataExternal* BundleData(const std::string& id) {
  auto* configuration = Data::Configuration::Current();
  auto* bundles = configuration ? configuration->TimedBundlesConfig() : nullptr;
  return bundles ? bundles->GetTimedBundleData(id) : nullptr;
}

// Null without a save or when the bundle never opened; an expired bundle is still found, since the
// search ignores dates.
std::shared_ptr<Save::TimedBundle> SavedBundle(const std::string& id) {
  Save::SaveData* save = Save::Current();
  if (!save) return nullptr;
  for (const auto& bundle : save->TimedBundlePack().GetTimedBundles())
    if (bundle && bundle->id && *bundle->id == id) return bundle;
  return nullptr;
}

}  // namespace

TimedBundlePack::TimedBundlePack(Tracking::ServerTime& serverTime) : serverTime(serverTime) {}

TimedBundlePack::~TimedBundlePack() {
  // The timers' callbacks capture this object, so none may fire after it is gone.
  for (auto& [id, timer] : endTimers) timer->Stop();
}

void TimedBundlePack::Initialize(Callback callback) {
  bundlesInProgress.clear();
  // The clock holds this action under its own lifetime, so `Deinitialize` cannot withdraw it. The
  // token lets a late call do nothing instead.
  serverTime.ExecuteImmediateOnAvailable([this, token = handlers.GetToken()] {
    if (token.Alive()) LoadActiveBundles();
  });
  if (Save::SaveData* save = Save::Current())
    save->Restaurants().LevelCompleted.Connect(this, &TimedBundlePack::OnLevelCompleted, handlers);
  // Set without waiting for the server time, so until that arrives the list of running bundles can
  // still lack the saved ones.
  isInitialized = true;
  if (callback) callback(true);
}

void TimedBundlePack::Deinitialize() {
  handlers.Restart();
  for (auto& [id, timer] : endTimers) timer->Stop();
  endTimers.clear();
  isInitialized = false;
}

bool TimedBundlePack::IsBundleInProgress(const std::string& id, Base::DateTime startDate) const {
  const auto* data = BundleData(id);
  // A bundle without a record cannot be timed; it is not on sale.
  return data && startDate.AddHours(data->DurationInHours()) > serverTime.ServerDate();
}

Base::TimeSpan TimedBundlePack::TimeRemaining(const std::string& bundleId) const {
  auto saved = SavedBundle(bundleId);
  // A bundle in progress is known to have a configuration record, which the dereference below
  // relies on. A 48-hour bundle opened Monday 10:00 has 22 hours left on Tuesday 12:00, and is
  // over at exactly Wednesday 10:00.
  if (!saved || !IsBundleInProgress(bundleId, saved->activationDate)) return Base::TimeSpan::Zero();
  return saved->activationDate.AddHours(BundleData(bundleId)->DurationInHours()) -
         serverTime.ServerDate();
}

bool TimedBundlePack::BundleActive(const std::string& bundleId) const {
  // Time left also proves that the saved record exists, so it is used below without a null check.
  if (TimeRemaining(bundleId) <= Base::TimeSpan::Zero()) return false;
  auto saved = SavedBundle(bundleId);
  for (const auto& [item, bought] : saved->purchasedItems)
    if (!bought) return true;
  return false;
}

bool TimedBundlePack::IsBundleItemPurchased(const std::string& bundleId,
                                            const std::string& itemId) const {
  Save::SaveData* save = Save::Current();
  return save && save->TimedBundlePack().IsBundleItemPurchased(bundleId, itemId);
}

void TimedBundlePack::SetBundleItemPurchased(const std::string& bundleId,
                                             const std::string& itemId) {
  if (Save::SaveData* save = Save::Current())
    save->TimedBundlePack().SetBundleItemPurchased(bundleId, itemId);
}

void TimedBundlePack::LoadActiveBundles() {
  Save::SaveData* save = Save::Current();
  if (!save) return;
  for (const auto& bundle : save->TimedBundlePack().GetTimedBundles()) {
    if (!bundle || !bundle->id || !IsBundleInProgress(*bundle->id, bundle->activationDate))
      continue;
    // The sale ends at the same server time as before the restart.
    ActivateBundle(*bundle->id, TimeRemaining(*bundle->id));
  }
  TimedBundlesStatusChanged.Raise();
}

void TimedBundlePack::ActivateBundle(const std::string& id, Base::TimeSpan remaining) {
  bundlesInProgress.push_back(id);
  // The first use of an id creates an empty entry; a later one stops the old timer, so that one
  // sale does not end twice.
  auto& timer = endTimers[id];
  if (timer) timer->Stop();
  timer = CreateTimer();
  timer->Start(
      static_cast<float>(remaining.TotalSeconds()), [this, id] { DeactivateBundle(id); }, false);
}

void TimedBundlePack::DeactivateBundle(const std::string& id) {
  // The timer's own entry stays in `endTimers` until the id is activated again or `Deinitialize`
  // clears the map.
  std::erase(bundlesInProgress, id);
  TimedBundlesStatusChanged.Raise();
}

void TimedBundlePack::OnLevelCompleted(std::string, int, int) {
  Save::SaveData* save = Save::Current();
  auto* configuration = Data::Configuration::Current();
  auto* bundles = configuration ? configuration->TimedBundlesConfig() : nullptr;
  auto* cities = configuration ? configuration->Cities() : nullptr;
  if (!save || !bundles || !cities) return;
  for (const std::string& id : bundles->GetAllTimedBundlesIds()) {
    // A saved bundle is skipped even when its time is over, which is what keeps each one from
    // opening twice.
    if (SavedBundle(id)) continue;
    const auto* data = bundles->GetTimedBundleData(id);
    if (!data) continue;
    auto city = cities->GetCityData(data->ActivationCityID());
    // The threshold is compared with the number of completed levels: at 10, a city with 9 is
    // skipped and one with 10 opens the bundle.
    if (!city || city->GetCompletedLevelCount() < data->ActivationStarsEarned()) continue;
    // Saved before the signal below, so that handlers asking for the remaining time find the
    // record.
    save->TimedBundlePack().AddTimedBundle(id, serverTime.ServerDate(), data->BundlePackItems());
    ActivateBundle(id, Base::TimeSpan::FromHours(data->DurationInHours()));
  }
  TimedBundlesStatusChanged.Raise();
}

}  // namespace Simmerak::Tracking
