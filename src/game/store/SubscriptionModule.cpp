#include "game/store/SubscriptionModule.h"

#include <cmath>

#include "base/reflection/TypeBuilder.h"
#include "framework/data/IDataService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "game/config/ConfigNodeBases.h"
#include "game/modules/Modules.h"
#include "game/save/MetaSections.h"
#include "game/save/SaveData.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::Store {
namespace {

std::shared_ptr<SubscriptionConfig>& CachedInstance() {
  static std::shared_ptr<SubscriptionConfig> cached;
  return cached;
}

Save::SubscriptionSave* Section() {
  Save::SaveData* save = Save::Current();
  return save ? &save->SubscriptionSave() : nullptr;
}

Base::DateTime ServerDate() {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  return tracking ? tracking->ServerTime().ServerDate() : Base::DateTime::UtcNow();
}

void SaveAll() {
  if (auto* data = Tarvello::Core::Data()) data->SaveAll();
}

}  // namespace

void SubscriptionTier::Describe(Base::TypeBuilder<SubscriptionTier> type) {
  type.Named("Simmerak.Store.SubscriptionTier")
      .Struct()
      .Field("DailyRewards", &SubscriptionTier::DailyRewards);
}

void SubscriptionConfig::Describe(Base::TypeBuilder<SubscriptionConfig> type) {
  type.Named("Simmerak.Store.SubscriptionConfig")
      .Inherits<Tarvello::ConfigNode>()
      .Field("Tiers", &SubscriptionConfig::Tiers)
      .Field("SubscriptionStoreItemKey", &SubscriptionConfig::SubscriptionStoreItemKey)
      .Field("AdditionalSubscriptionsCoinsPercents",
             &SubscriptionConfig::AdditionalSubscriptionsCoinsPercents);
}

const SubscriptionConfig& SubscriptionConfig::Instance() {
  auto& cached = CachedInstance();
  if (!cached) cached = Data::ConfigNodes::ReadNode<SubscriptionConfig>(DefaultConfigKey);
  return *cached;
}

void SubscriptionConfig::ResetInstance() { CachedInstance().reset(); }

Base::DateTime SubscriptionModule::DayZero() { return Base::DateTime(1990, 9, 6); }

void SubscriptionModule::Initialize(Callback) { isInitialized = true; }

Base::TimeSpan SubscriptionModule::GetCurrentDayTimeSpan() const {
  return ServerDate() - DayZero();
}

std::int32_t SubscriptionModule::GetCurrentDay() const {
  const float days = static_cast<float>(GetCurrentDayTimeSpan().TotalDays());
  return static_cast<std::int32_t>(std::floor(days));
}

bool SubscriptionModule::DailyRewardAvailable() {
  Save::SubscriptionSave* save = Section();
  if (!save) return false;
  const std::int32_t today = GetCurrentDay();
  if (today == save->LastSavedDay()) return !save->DailyRewardClaimed();
  save->SetLastSavedDay(today);
  save->SetDailyRewardClaimed(false);
  SaveAll();
  return true;
}

bool SubscriptionModule::WeeklyRewardAvailable() {
  Save::SubscriptionSave* save = Section();
  if (!save) return false;
  const std::int32_t today = GetCurrentDay();
  if (static_cast<std::int64_t>(save->LastSavedDayWeekly()) + 7 >= today)
    return !save->WeeklyRewardClaimed();
  save->SetLastSavedDayWeekly(today);
  save->SetWeeklyRewardClaimed(false);
  SaveAll();
  return true;
}

Base::TimeSpan SubscriptionModule::GetTimeToNextDailyReward() const {
  Save::SubscriptionSave* save = Section();
  const int saved = save ? save->LastSavedDay() : 0;
  return Base::TimeSpan::FromDays(1) - (GetCurrentDayTimeSpan() - Base::TimeSpan::FromDays(saved));
}

Base::TimeSpan SubscriptionModule::GetTimeToNextWeeklyReward() const {
  Save::SubscriptionSave* save = Section();
  const int saved = save ? save->LastSavedDayWeekly() : 0;
  return Base::TimeSpan::FromDays(7) - (GetCurrentDayTimeSpan() - Base::TimeSpan::FromDays(saved));
}

void SubscriptionModule::SetupCurrentDailyRewards() {
  currentRewardsList.clear();
  Save::SubscriptionSave* save = Section();
  const auto& tiers = SubscriptionConfig::Instance().Tiers;
  const int tier = save ? save->CurrentTier() : 0;
  if (tier < 0 || static_cast<std::size_t>(tier) >= tiers.size()) {
    Tarvello::Log::Error("Subscription tier " + std::to_string(tier) +
                         " is not configured; no daily rewards.");
    return;
  }
  for (const Data::Reward& reward : tiers[static_cast<std::size_t>(tier)].DailyRewards)
    currentRewardsList.push_back(Data::Reward::CopyDefinition(reward));
}

const std::vector<Data::Reward>& SubscriptionModule::GetCurrentDailyRewards() {
  if (currentRewardsList.empty()) SetupCurrentDailyRewards();
  return currentRewardsList;
}

}  // namespace Simmerak::Store
