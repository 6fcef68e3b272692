/*
 * Turns the time between the saved leave date and the server's date into a reward tier and pays
 * that tier's rewards on claim. ShowIfPossible works out the tier, SetCurrentRewards expands its
 * configured record into currentRewards, and OnClaimButton pays exactly that list. The leave date
 * is the shared state: it decides the tier, seeds the booster draw, and is set to MinValue by the
 * claim, which ShowIfPossible reads as no absence.
 */
#include "game/ui/events/UIWelcomeBackPanel.h"

#include <cstdint>

#include "engine/ui/Button.h"
#include "framework/data/saving/SaveTransaction.h"
#include "game/config/Configuration.h"
#include "game/config/RetentionConfig.h"
#include "game/modules/Modules.h"
#include "game/save/DeviceSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/events/EventsSupport.h"

namespace Simmerak::UI {

namespace {

constexpr const char* RewardSource = "WelcomeBackReward";
constexpr const char* HardCurrency = "hardCurrency";
constexpr const char* SoftCurrency = "softCurrency";
constexpr const char* RandomBooster = "randomBooster";
// The remainder of the ticks by this stays below the largest signed 32-bit value, so the cast to
// int32_t in SetCurrentRewards loses nothing.
constexpr std::int64_t SeedModulus = 2147483647;

struct TierStart {
  double days;
  int tier;
};
// Ordered from the longest absence down, because TierForDaysAway returns the first start that is
// reached: 10 days fails 30 and 14 and stops at 7, giving tier 2. In ascending order the 3-day
// start would match first and every longer absence would get tier 1.
constexpr TierStart TierStarts[] = {
    {30, 4}, {14, 3}, {7, 2}, {UIWelcomeBackPanel::MinimumDaysAway, 1}};

}  // namespace

int UIWelcomeBackPanel::TierForDaysAway(double days) {
  for (const TierStart& start : TierStarts)
    if (days >= start.days) return start.tier;
  return 0;
}

void UIWelcomeBackPanel::Initialize() {
  UIBaseStandardPanel::Initialize();
  lifetime.Restart();
  if (claimButton) claimButton->Clicked.Connect(this, &UIWelcomeBackPanel::OnClaimButton, lifetime);
}

void UIWelcomeBackPanel::Deinitialize() {
  lifetime.Restart();
  UIBaseStandardPanel::Deinitialize();
}

Base::DateTime UIWelcomeBackPanel::LeaveDate() const {
  Save::SaveData* save = Events::Save();
  return save ? save->Notifications().LeaveGameDate() : Base::DateTime::MinValue();
}

bool UIWelcomeBackPanel::ShowIfPossible() {
  const Base::DateTime left = LeaveDate();
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  if (left == Base::DateTime::MinValue() || !tracking) return false;
  const int tier = TierForDaysAway((tracking->ServerTime().ServerDate() - left).TotalDays());
  if (tier == 0) return false;
  ShowContent(tier);
  return true;
}

void UIWelcomeBackPanel::ShowContent(int tier) {
  currentTier = tier;
  SetCurrentRewards();
  UIFoodFestivalRewardObject::Fill(rewardObjects, currentRewards);
  Tarvello::UI::UIElement::Show();
}

void UIWelcomeBackPanel::SetCurrentRewards() {
  currentRewards.clear();
  // The draw of random boosters is seeded by the leave date, so it repeats for one absence.
  const auto seed = static_cast<std::int32_t>(LeaveDate().Ticks() % SeedModulus);
  Data::Configuration* configuration = Data::Configuration::Current();
  if (!configuration || !configuration->WelcomeBack()) return;
  for (const Data::WelcomeBackRewardTier& record : configuration->WelcomeBack()->RewardsData()) {
    if (record.tier != currentTier) continue;
    for (const Data::FoodFestivalRewardsAmount& reward : record.rewardsAmounts) {
      // An id that contains the random booster text is a placeholder, which RandomBoosters
      // replaces with drawn entries. Other ids go in unchanged, and without festival data the
      // placeholder is left out.
      if (reward.rewardId.find(RandomBooster) == std::string::npos) {
        currentRewards.push_back(reward);
        continue;
      }
      if (!configuration->FoodFestivals()) continue;
      for (const Data::FoodFestivalRewardsAmount& drawn :
           configuration->FoodFestivals()->RandomBoosters(reward.rewardId, reward.amount, seed))
        currentRewards.push_back(drawn);
    }
    return;
  }
}

void UIWelcomeBackPanel::OnClaimButton() {
  Save::SaveData* save = Events::Save();
  if (!save) return;
  UIAnimationsManager* animations = Events::Animations();
  // The rewards and the end of the absence that earned them reach the disk together.
  const Tarvello::Data::SaveTransaction whole;
  for (const Data::FoodFestivalRewardsAmount& reward : currentRewards) {
    if (reward.rewardId == HardCurrency) {
      // The wait is set before the balance changes, so that the top bar counters hold until the
      // flight started below releases them.
      if (animations) animations->SetWaitForAnimation(true);
      save->Items().AddHardCurrency(reward.amount, RewardSource);
      if (animations) animations->PlayTopBarAnimation(0, reward.amount, 0, true);
    } else if (reward.rewardId == SoftCurrency) {
      if (animations) animations->SetWaitForAnimation(true);
      const std::string city = Events::LastUnlockedCityId();
      save->Items().AddSoftCurrency(city, reward.amount, RewardSource);
      if (animations) animations->PlayTopBarAnimation(reward.amount, 0, city);
    } else {
      save->Items().AddConsumableItems(reward.rewardId, reward.amount, RewardSource);
    }
  }
  // With the list empty, a second press before the panel has gone pays nothing.
  currentRewards.clear();
  save->Notifications().SetLeaveGameDate(Base::DateTime::MinValue());
  Tarvello::UI::UIElement::Hide();
}

}  // namespace Simmerak::UI
