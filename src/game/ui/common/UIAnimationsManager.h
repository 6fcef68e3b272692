#pragma once

#include <string>

#include "base/Lifetime.h"
#include "base/Signal.h"

namespace Simmerak::Data {
class IAnimationsConfig;
struct TopBarAnimData;
}  // namespace Simmerak::Data

namespace Simmerak::UI {

/// The panel that flies the icons; it reports how many of each it has placed.
class IRewardAnimationsPanel {
 public:
  virtual ~IRewardAnimationsPanel() = default;
  virtual int PlacedCoinIcons() const = 0;
  virtual int PlacedGemIcons() const = 0;
  virtual void PlayAnimation(int cashAmount, int gemsAmount, bool currentCityCoins,
                             int forceAnimationLevel) = 0;
};

/// Coin and gem fly-ins to the top bar, and the level's goal events for the in-level HUD.
/// While a fly-in is pending or running the counters show a stepped value that grows by one
/// share per arriving icon; requests made while the panel may not play are summed and played
/// once it may.
class UIAnimationsManager {
 public:
  Base::Signal<> SingleCoinAnimationFinished;
  Base::Signal<> SingleGemAnimationFinished;
  Base::Signal<int> LikeCollected;
  Base::Signal<int> CustomerServed;
  Base::Signal<float, float> DishServed;
  Base::Signal<float, float> CoinsEarned;

  /// The table of icons per amount; taken from the game configuration when not set.
  void SetConfig(const Data::IAnimationsConfig* value) { config = value; }
  void SetPanel(IRewardAnimationsPanel* value) { panel = value; }

  void PlayTopBarAnimation(int cashAmount, int gemsAmount, const std::string& cityId);
  void PlayTopBarAnimation(int cashAmount, int gemsAmount, int forceAnimationLevel,
                           bool currentCityCoins);

  bool AnimationPanelActive() const { return animationPanelActive; }
  void SetAnimationPanelActive(bool value);

  /// The counter texts for the given balances.
  std::string CoinsAmountToDisplay(int currentCityCoins) const;
  std::string GemsAmountToDisplay(int gems) const;
  int DisplayedCoins(int currentCityCoins) const;
  int DisplayedGems(int gems) const;

  void InvokeCoinsAnimationFinished();
  void InvokeGemsAnimationFinished();
  void SetWaitForAnimation(bool value) { waitForAnimOrInProgress = value; }
  bool GetWaitForAnimation() const { return waitForAnimOrInProgress; }

  void PlayRestaurantGoalLikeAnimation(int slot) { LikeCollected(slot); }
  void PlayRestaurantGoalCustomerAnimation(int slot) { CustomerServed(slot); }
  void PlayRestaurantDishServedAnimation(float x, float y) { DishServed(x, y); }
  void PlayRestaurantGoalCoinsAnimation(float x, float y) { CoinsEarned(x, y); }

  int CashStepsCount() const { return cashStepsCount; }
  int GemsStepsCount() const { return gemsStepsCount; }

  /// The icons to fly for a table entry: at least one, at most the icons placed, so an amount
  /// always arrives and never asks for an icon that is not there.
  static int ClampIconCount(int configured, int placed);

 private:
  void ComputeDisplayData(int cashAmount, int gemsAmount, int animationLevel);
  const Data::IAnimationsConfig* Config() const;
  IRewardAnimationsPanel* Panel() const;
  void PlayWaiting();

  bool waitingForEnabled = false;
  int waitingForEnabledCashAmount = 0;
  int waitingForEnabledGemsAmount = 0;
  int cashBalanceChange = 0;
  int gemsBalanceChange = 0;
  int cashStepsCount = -1;
  int gemsStepsCount = -1;
  int currentCashStep = 0;
  int currentGemsStep = 0;
  int cashPerAnimStep = 0;
  int gemsPerAnimStep = 0;
  bool waitForAnimOrInProgress = false;
  bool currentCityCashAnim = false;
  int forceAnimationLevelHolder = 0;
  bool animationPanelActive = false;
  const Data::IAnimationsConfig* config = nullptr;
  IRewardAnimationsPanel* panel = nullptr;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
