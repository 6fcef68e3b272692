/*
 * Counts served dishes into combo levels and pays a bonus when the chain ends. The restaurant's
 * served-dishes signal drives `IncreaseComboLevel`, which sets the time limit and starts
 * `Countdown`; the countdown, the last level or an outside call leads to `FinalizeCombo`.
 * `Initialize` needs a current restaurant with a game and installed services.
 */
#include "game/gameplay/Combo.h"

#include "engine/scene/Time.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"

namespace Simmerak::Gameplay::Restaurants {

Combo::Combo() : ComboAudios{"Combo1", "Combo2", "Combo3", "Combo4", "Combo5"} {}

// The share of time left: 2 of 5 seconds gives 0.4. The second test avoids dividing by zero.
float Combo::ComboLevelTimerProgress() const {
  return ComboIsActive && ComboLevelActiveTime > 0 ? CurrentComboLevelTime / ComboLevelActiveTime
                                                   : 0.0f;
}

// Call `Deinitialize` before initializing again, or a second connection would raise the level
// twice per dish.
void Combo::Initialize(std::function<void(bool)> callback) {
  Game& game = CurrentRestaurant().Game();
  game.progress.ServedDishesChanged.Connect(this, &Combo::HandleServedDishesChanged, subscriptions);
  ComboData = Services().config->ComboDatas();
  ComboLevelActiveTime = CurrentComboLevelTime = 0;
  ComboIsActive = false;
  ComboLevel = 0;
  isInitialized = true;
  if (callback) callback(true);
}

// Doesn't pay a chain still running; `FinalizeCombo` has to come first for that.
void Combo::Deinitialize() {
  subscriptions.Restart();
  StopCountdown();
  isInitialized = false;
}

// The new count is ignored: each change is one step, whatever its size.
void Combo::HandleServedDishesChanged(int) { IncreaseComboLevel(); }

// Uses `TryServices` because the services may already be gone; the handle is cleared either way.
void Combo::StopCountdown() {
  if (comboRoutine)
    if (LevelServices* services = TryServices(); services && services->host)
      services->host->StopRoutine(comboRoutine);
  comboRoutine = {};
}

void Combo::PlayComboAudio(int comboLevel) {
  // Tables longer than the sound list play the last sound.
  if (ComboAudios.empty()) return;
  int index = std::clamp(comboLevel, 0, int(ComboAudios.size()) - 1);
  Services().flow->PlayAudio(ComboAudios[index]);
}

// With five table entries, the first dish plays "Combo1", reaches level 1 and takes its time limit
// from entry 0. The fifth reaches level 5 and pays at once, raising `ComboEnded` but not
// `ComboLevelChanged`.
void Combo::IncreaseComboLevel() {
  // An empty table has no level to reach: nothing to count or pay.
  if (ComboData.empty()) return;
  int previous = ComboLevel;
  ComboIsActive = true;
  PlayComboAudio(previous);
  ComboLevel = previous + 1;
  if (ComboLevel >= int(ComboData.size())) {
    FinalizeCombo();
    return;
  }
  ComboLevelActiveTime = CurrentComboLevelTime = ComboData[ComboLevel - 1]->TimeLimit();
  ComboLevelChanged.Raise(ComboLevel);
  StopCountdown();
  // With this boost no countdown runs, so the chain waits for the last level or a call to
  // `FinalizeCombo`.
  if (CurrentRestaurant().IsBoostActive("BoostEasyCombo")) return;
  comboRoutine = Services().host->StartRoutine(Countdown(lifetime.GetToken()));
}

Base::Routine Combo::Countdown(Base::LifetimeToken alive) {
  while (alive.Alive()) {
    if (CurrentComboLevelTime <= 0) {
      if (ComboIsActive) FinalizeCombo();
      co_return;
    }
    RestaurantMultipliers& modifiers = CurrentRestaurant().Game().Multipliers;
    // The flag freezes the time left while the routine keeps running, so the countdown resumes
    // once it is cleared.
    if (!modifiers.ComboNoResetFlag.IsEnabled())
      CurrentComboLevelTime -=
          Services().time->deltaTime * float(modifiers.SlowComboTimeMultiplier);
    co_await Base::NextFrame{};
  }
}

// Pays from the entry of the level reached, so level 3 reads entry 2. Once the chain is inactive,
// a further call returns at once.
void Combo::FinalizeCombo() {
  if (!ComboIsActive) return;
  StopCountdown();
  int index = std::clamp(ComboLevel - 1, 0, int(ComboData.size()) - 1);
  int bonus = ComboData.empty()
                  ? 0
                  : ComboData[index]->CumulatedSoftCurrencyBonus() *
                        int(CurrentRestaurant().Game().Multipliers.ComboBonusMultiplier);
  if (bonus > 0) {
    TotalComboMoneyEarned += bonus;
    ComboMoneyEarned.Raise(bonus);
  }
  // Saved before the reset because `ComboEnded` is raised last, when its listeners already see
  // level 0.
  int reached = ComboLevel;
  ComboIsActive = false;
  CurrentComboLevelTime = 0;
  ComboLevel = 0;
  ComboLevelActiveTime = 0;
  ComboEnded.Raise(reached, bonus);
}

}  // namespace Simmerak::Gameplay::Restaurants
