/*
 * Keeps two separate records per server day in the save: logins with their streak, and claims from
 * the reward calendar. RegisterLogin runs once the server time is known and again at each day's
 * end, while TryClaimReward runs on request. Days are compared as dates without a time of day, so
 * what is stored must be cut to the date as well.
 */
#include "game/tracking/DailyLogin.h"

#include "base/Console.h"
#include "framework/data/saving/SaveTransaction.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/RetentionConfig.h"
#include "game/save/AdvertsSave.h"
#include "game/save/DailySections.h"
#include "game/save/SaveData.h"
#include "game/tracking/Achievement.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::Tracking {
namespace {}  // namespace

DailyLogin::DailyLogin(Tracking::ServerTime& serverTime) : serverTime(serverTime) {}

void DailyLogin::Initialize(Callback callback) {
  isInitialized = true;
  serverTime.ExecuteImmediateOnAvailable([this, token = handlers.GetToken()] {
    // The token goes dead when Deinitialize restarts `handlers`, so a late arrival of the server
    // time registers nothing.
    if (token.Alive()) RegisterLogin();
  });
  serverTime.DayEnded.Connect(this, &DailyLogin::RegisterLogin, handlers);
  if (callback) callback(true);
}

void DailyLogin::Deinitialize() {
  isInitialized = false;
  handlers.Restart();
}

Save::DailyLoginSave* DailyLogin::DailyLoginData() const {
  Save::SaveData* save = Save::Current();
  return save ? &save->DailyLogin() : nullptr;
}

int DailyLogin::TotalLogins() const {
  auto* data = DailyLoginData();
  return data ? data->TotalLogins() : 0;
}

int DailyLogin::LoginStreak() const {
  auto* data = DailyLoginData();
  return data ? data->LoginStreak() : 0;
}

void DailyLogin::RegisterLogin() {
  auto* data = DailyLoginData();
  if (!data) return;
  const Base::DateTime today = serverTime.ServerDate().Date();
  const Base::DateTime yesterday = today.AddDays(-1);
  const Base::DateTime last = data->LastLoginDateTime();
  // If the last login was on Monday, Tuesday passes false for an unbroken run and Thursday passes
  // true for a gap. A last login dated today or later matches neither branch, so repeated calls on
  // one day count once.
  if (last == yesterday)
    data->RegisterLogin(today, false);
  else if (last < yesterday)
    data->RegisterLogin(today, true);
}

bool DailyLogin::IsRewardClaimed() const {
  auto* data = DailyLoginData();
  // This holds because TryClaimReward stores the bare date; a stored time of day would not compare
  // equal.
  return data && serverTime.ServerDate().Date() == data->LastClaimedDateTime();
}

int DailyLogin::GetCurrentDayIndex() const {
  auto* data = DailyLoginData();
  auto* configuration = Data::Configuration::Current();
  if (!data || !configuration || !configuration->DailyLogin()) return 0;
  const int index = data->LastClaimedIndex();
  // This is where the calendar wraps: after the last of 7 days the saved index is 7, which is out
  // of range and reads as 0.
  return index >= 0 && index < configuration->DailyLogin()->RewardCount() ? index : 0;
}

bool DailyLogin::TryClaimReward() {
  auto* data = DailyLoginData();
  auto* configuration = Data::Configuration::Current();
  if (!data || !configuration || !configuration->DailyLogin()) return false;
  // Until the server time has been received, the day cannot be told reliably, so nothing is
  // claimed.
  if (IsRewardClaimed() || !serverTime.WasReceived()) return false;
  const int dayIndex = GetCurrentDayIndex();
  auto record = configuration->DailyLogin()->GetDayRewardData(dayIndex);
  // A day without a record grants nothing, so it is no claim.
  if (!record) return false;
  // Without an unlocked city, the reward for index 0 is used.
  int cityIndex = 0;
  std::string cityId;
  if (auto* cities = configuration->Cities()) {
    if (auto last = cities->GetLastUnlockedCityData()) {
      cityId = last->Id();
      cityIndex = cities->IndexOfUnlock(cityId);
    }
  }
  const Data::Reward* configured = record->GetRewardForCity(cityIndex);
  if (!configured) return false;
  // Items are resolved on a copy, so the configured definition stays as it was for later claims.
  Data::Reward reward = Data::Reward::CopyDefinition(*configured);
  if (!reward.IsResolved()) reward.InitRewardItems();
  {
    // The reward and the claim reach the disk together: a game killed at any moment has paid
    // the day once, or not yet.
    const Tarvello::Data::SaveTransaction whole;
    // A reward that cannot be granted leaves before RegisterClaim, so the day stays open for
    // another try.
    if (!ApplyGoalReward(reward, "dailyLogin")) return false;
    data->RegisterClaim(dayIndex + 1, serverTime.ServerDate().Date());
  }
  // Raised after the transaction's scope has closed, so a handler that asks IsRewardClaimed
  // already sees the claim.
  for (const Data::Item& item : reward.Items())
    RewardClaimed.Raise(Data::Reward(item.Type(), item.Amount(), item.Parameter()));
  return true;
}

void DailyLogin::MarkGemsAsVisited() {
  if (auto* data = DailyLoginData()) data->SetLastTimeGemsAdVisited(serverTime.ServerDate().Date());
  GemsAdVisited.Raise();
}

bool DailyLogin::GemsAdVisitedToday() const {
  auto* data = DailyLoginData();
  return data && data->LastTimeGemsAdVisited() == serverTime.ServerDate().Date();
}

void DailyLogin::MarkProgressiveAdsVisited(std::uint32_t seed) {
  if (auto* data = DailyLoginData()) data->SetProgressiveAdsVisitedSeed(seed);
  ProgressiveAdsVisited.Raise();
}

bool DailyLogin::ProgressiveAdsCycleVisited() const {
  Save::SaveData* save = Save::Current();
  // The cycle's start time, cut to 32 bits, serves as its seed. A new start time makes this false
  // again without any reset, and the seed passed to MarkProgressiveAdsVisited must be cut the same
  // way to match.
  return save && save->DailyLogin().ProgressiveAdsVisitedSeed() ==
                     static_cast<std::uint32_t>(save->Adverts().LastProgressiveAdsStartTime());
}

}  // namespace Simmerak::Tracking
