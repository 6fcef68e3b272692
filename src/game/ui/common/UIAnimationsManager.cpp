/*
 * Holds the top-bar counters behind the real balance while icons fly and lets them catch up one
 * icon at a time. A request becomes a number of steps and a share per step, then goes to the panel
 * or, while the panel is inactive, into sums played shortly after it becomes active. The panel
 * reports each arrival back, which advances the step that the display methods calculate from.
 * Balances passed to those methods must already include the amount being animated.
 */
#include "game/ui/common/UIAnimationsManager.h"

#include <algorithm>

#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "game/config/AnimationsConfig.h"
#include "game/config/Configuration.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"

namespace Simmerak::UI {

namespace {
constexpr float kDelayBeforeWaitingPlay = 0.3f;
}  // namespace

int UIAnimationsManager::ClampIconCount(int configured, int placed) {
  // Answered first because std::clamp must not get an upper bound below its lower one. With 5
  // placed, a configured 8 gives 5 and a configured 0 gives 1.
  if (placed < 1) return 1;
  return std::clamp(configured, 1, placed);
}

const Data::IAnimationsConfig* UIAnimationsManager::Config() const {
  if (config) return config;
  auto* data = Modules::Modules::Data();
  if (!data || !data->Configuration()) return nullptr;
  return data->Configuration()->Animations();
}

IRewardAnimationsPanel* UIAnimationsManager::Panel() const { return panel; }

void UIAnimationsManager::PlayTopBarAnimation(int cashAmount, int gemsAmount,
                                              const std::string& cityId) {
  auto* gameplay = Modules::Modules::Gameplay();
  bool currentCity = gameplay && gameplay->CurrentCityId() == cityId;
  PlayTopBarAnimation(cashAmount, gemsAmount, 0, currentCity);
}

void UIAnimationsManager::PlayTopBarAnimation(int cashAmount, int gemsAmount,
                                              int forceAnimationLevel, bool currentCityCoins) {
  if (cashAmount <= 0 && gemsAmount <= 0) return;
  // Kept for a delayed play too, where the latest request's level and city apply to the whole sum.
  forceAnimationLevelHolder = forceAnimationLevel;
  currentCityCashAnim = currentCityCoins;
  if (animationPanelActive) {
    // The steps are reset before the panel starts, since its arrivals count against them.
    ComputeDisplayData(cashAmount, gemsAmount, forceAnimationLevel);
    if (auto* target = Panel())
      target->PlayAnimation(cashAmount, gemsAmount, currentCityCashAnim, forceAnimationLevel);
    return;
  }
  waitingForEnabled = true;
  waitingForEnabledCashAmount += cashAmount;
  waitingForEnabledGemsAmount += gemsAmount;
  ComputeDisplayData(waitingForEnabledCashAmount, waitingForEnabledGemsAmount, forceAnimationLevel);
}

void UIAnimationsManager::ComputeDisplayData(int cashAmount, int gemsAmount, int animationLevel) {
  cashBalanceChange = cashAmount;
  gemsBalanceChange = gemsAmount;
  waitForAnimOrInProgress = true;
  const Data::IAnimationsConfig* table = Config();
  IRewardAnimationsPanel* target = Panel();
  if (cashAmount < 1) {
    cashStepsCount = -1;
  } else {
    // A forced level above 0 replaces the amount as the table key. The panel uses the same key
    // rule and clamp, so that its icons match the steps counted here.
    int configured =
        table ? table->GetTopBarCoinsAnimData(animationLevel > 0 ? animationLevel : cashAmount)
                    .activeRewardsCount
              : 1;
    cashStepsCount = ClampIconCount(configured, target ? target->PlacedCoinIcons() : configured);
  }
  if (gemsAmount < 1) {
    gemsStepsCount = -1;
  } else {
    int configured = table ? table->GetTopBarGemsAnimData(gemsAmount).activeRewardsCount : 1;
    gemsStepsCount = ClampIconCount(configured, target ? target->PlacedGemIcons() : configured);
  }
  currentCashStep = 0;
  currentGemsStep = 0;
  // Integer division drops the remainder: 100 coins over 3 icons give 33 each, and the last 1
  // shows when the wait ends and the full balance appears. A count of -1 divides by 1.
  cashPerAnimStep = cashAmount / (cashStepsCount > 1 ? cashStepsCount : 1);
  gemsPerAnimStep = gemsAmount / (gemsStepsCount > 1 ? gemsStepsCount : 1);
}

void UIAnimationsManager::SetAnimationPanelActive(bool value) {
  animationPanelActive = value;
  if (!value || !waitingForEnabled) return;
  // Cleared before the delay, so switching the panel off and on does not by itself schedule a
  // second play.
  waitingForEnabled = false;
  auto* host = Tarvello::Core::EngineBehaviourHost();
  if (host)
    host->InvokeAfter([this] { PlayWaiting(); }, kDelayBeforeWaitingPlay, lifetime.GetToken());
  else
    PlayWaiting();
}

void UIAnimationsManager::PlayWaiting() {
  int cash = waitingForEnabledCashAmount;
  int gems = waitingForEnabledGemsAmount;
  waitingForEnabledCashAmount = 0;
  waitingForEnabledGemsAmount = 0;
  if (auto* target = Panel())
    target->PlayAnimation(cash, gems, currentCityCashAnim, forceAnimationLevelHolder);
}

void UIAnimationsManager::InvokeCoinsAnimationFinished() {
  ++currentCashStep;
  // A kind that is not played has the count -1, which a step rising from 0 does not meet.
  if (currentCashStep == cashStepsCount) waitForAnimOrInProgress = false;
  SingleCoinAnimationFinished();
}

void UIAnimationsManager::InvokeGemsAnimationFinished() {
  ++currentGemsStep;
  if (currentGemsStep == gemsStepsCount) waitForAnimOrInProgress = false;
  SingleGemAnimationFinished();
}

int UIAnimationsManager::DisplayedCoins(int currentCityCoins) const {
  // With a balance of 500, a change of 100 and 4 icons, the counter shows 400, 425, 450, 475, then
  // 500 once the wait ends. Coins for another city leave this counter at its balance.
  if (waitForAnimOrInProgress && cashBalanceChange > 0 && currentCityCashAnim)
    return currentCityCoins + currentCashStep * cashPerAnimStep - cashBalanceChange;
  return currentCityCoins;
}

int UIAnimationsManager::DisplayedGems(int gems) const {
  if (waitForAnimOrInProgress && gemsBalanceChange > 0)
    return gems + currentGemsStep * gemsPerAnimStep - gemsBalanceChange;
  return gems;
}

std::string UIAnimationsManager::CoinsAmountToDisplay(int currentCityCoins) const {
  return std::to_string(DisplayedCoins(currentCityCoins));
}

std::string UIAnimationsManager::GemsAmountToDisplay(int gems) const {
  return std::to_string(DisplayedGems(gems));
}

}  // namespace Simmerak::UI
