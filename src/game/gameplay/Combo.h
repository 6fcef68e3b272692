#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "base/Signal.h"
#include "game/config/LevelData.h"
#include "game/gameplay/LevelRecords.h"

namespace Simmerak::Gameplay::Restaurants {

/// Turns dishes served in quick succession into bonus coins. Each served dish raises the level
/// and restarts a countdown; when it runs out, the last level is reached or the level ends, the
/// bonus of the level reached is paid and the chain starts over.
class Combo {
 public:
  Combo();

  Base::Signal<int, int> ComboEnded;
  Base::Signal<int> ComboLevelChanged;
  Base::Signal<int> ComboMoneyEarned;

  int TotalComboMoneyEarned = 0;
  bool ComboIsActive = false;
  int ComboLevel = 0;
  float ComboLevelActiveTime = 0;
  float CurrentComboLevelTime = 0;
  std::vector<std::shared_ptr<const Data::ComboData>> ComboData;
  std::vector<std::string> ComboAudios;

  float ComboLevelTimerProgress() const;
  bool IsInitialized() const { return isInitialized; }
  void Initialize(std::function<void(bool)> callback = {});
  void Deinitialize();
  void IncreaseComboLevel();
  void FinalizeCombo();
  void PlayComboAudio(int comboLevel);

 private:
  void HandleServedDishesChanged(int servedDishes);
  void StopCountdown();
  Base::Routine Countdown(Base::LifetimeToken alive);

  Base::RoutineHandle comboRoutine;
  bool isInitialized = false;
  Base::Lifetime subscriptions;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::Gameplay::Restaurants
