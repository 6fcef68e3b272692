/*
 * Refills the player's lives over server time and charges a life for a level that was left
 * unfinished. The save holds the start of the current regeneration period, so time spent away from
 * the game counts too. Initialize settles that time in CatchUp and then listens for changes:
 * OnLivesChanged starts or stops the timer, and OnTimerFired grants a life and starts the next
 * period. Count does the period arithmetic for both CatchUp and OnTimerFired.
 */
#include "game/tracking/Lives.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Console.h"
#include "game/addons/ITimer.h"
#include "game/config/Configuration.h"
#include "game/config/GlobalConfig.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/Modules.h"
#include "game/save/MetaSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::Tracking {
namespace {

int MaximumLives() {
  auto* configuration = Data::Configuration::Current();
  return configuration && configuration->Global()
             ? configuration->Global()->MaximumPlayerLivesCount()
             : 0;
}

// Zero without configuration, which CanRegenerate treats as no refill. Count divides by this
// value, so its callers check CanRegenerate first.
int Regeneration() {
  auto* configuration = Data::Configuration::Current();
  return configuration && configuration->Global()
             ? configuration->Global()->LifeRegenerationTimeInSeconds()
             : 0;
}

}  // namespace

Lives::Lives(Tracking::ServerTime& serverTime) : serverTime(serverTime) {}

Lives::~Lives() {
  if (gainLifeTimer) gainLifeTimer->Stop();
}

const Addons::IReadOnlyTimer* Lives::GainLifeReadOnlyTimer() const { return gainLifeTimer.get(); }

bool Lives::HasPlayerMaximumLives() const {
  Save::SaveData* save = Save::Current();
  // Lives above the maximum also count as full.
  return save && save->Items().Lives() >= MaximumLives();
}

bool Lives::CanRegenerate() const { return Regeneration() > 0; }

void Lives::Initialize(Callback callback) {
  // Must exist before CatchUp, which may start it.
  gainLifeTimer = CreateTimer();
  if (!CanRegenerate())
    Base::Console::Error(
        "Life regeneration time must be a positive number of seconds, lives "
        "will not refill");
  // Runs before LivesChanged is connected, because OnLivesChanged could move the period's start to
  // now and lose the part already waited.
  CatchUp();
  if (Save::SaveData* save = Save::Current())
    save->Items().LivesChanged.Connect(this, &Lives::OnLivesChanged, handlers);
  if (auto* gameplay = Modules::Modules::Gameplay()) {
    gameplay->RestaurantInitialized.Connect(this, &Lives::OnRestaurantInitialized, handlers);
    gameplay->RestaurantWillDeinitialize.Connect(this, &Lives::OnRestaurantWillDeinitialize,
                                                 handlers);
    gameplay->LevelEnd.Connect(this, &Lives::OnLevelEnd, handlers);
  }
  isInitialized = true;
  if (callback) callback(true);
}

void Lives::Deinitialize() {
  handlers.Restart();
  if (gainLifeTimer) gainLifeTimer->Stop();
  isInitialized = false;
}

// Splits the time since base into whole periods, the start of the current one and the seconds left
// in it. With 600 seconds per life, a base of 10:00 and now 10:25, x is 2.5: n is 2, the new base
// is 10:20 and 300 seconds are left.
Lives::Periods Lives::Count(Base::DateTime base, Base::DateTime now) const {
  const int regeneration = Regeneration();
  const float x =
      static_cast<float>((now - base).TotalSeconds()) / static_cast<float>(regeneration);
  const float whole = std::floor(x);
  Periods periods;
  // With a base of 10:05, now 10:00 and 600 seconds per life, x is -0.5 and whole is -1: the base
  // moves to 9:55 and 300 seconds are left. The negative n grants nothing, as callers add lives
  // only from 1 up.
  if (whole < 0) {
    // The period begins after now (the clock went back): it moves back to where the clock
    // stands, by whole periods, and grants nothing. Counted from now, so that no far jump
    // carries the date out of range.
    const float into = (x - whole) * static_cast<float>(regeneration);
    // The lower bound keeps the value within the range of int, since converting a float beyond it
    // is undefined.
    periods.n = static_cast<int>(std::max(whole, -1.0e9f));
    periods.newBase =
        now.AddSeconds(-std::min<double>(into, (now - Base::DateTime::MinValue()).TotalSeconds()));
    periods.secondsLeft = static_cast<float>(regeneration) - into;
    return periods;
  }
  // More periods than lives to grant change nothing; clamping first keeps the conversion sound.
  const float clamped = std::min(whole, static_cast<float>(std::max(0, MaximumLives())));
  periods.n = static_cast<int>(clamped);
  periods.newBase =
      base.AddSeconds(static_cast<float>(regeneration) * static_cast<float>(periods.n));
  periods.secondsLeft = (static_cast<float>(periods.n) - x + 1) * static_cast<float>(regeneration);
  return periods;
}

void Lives::CatchUp() {
  Save::SaveData* save = Save::Current();
  if (!save) return;
  const Base::DateTime now = serverTime.ServerDate();
  Base::DateTime base = save->Tracking().LifeAutoGainTime();
  Base::DateTime levelStart;
  if (save->Tracking().WasLevelNotFinished(levelStart)) {
    // Must be read before the life is taken. At full lives no period was running, so the wait is
    // counted from the level's start: with 600 seconds per life, a level begun at 10:00 and a
    // return at 10:05 leave 300 seconds to wait.
    const bool hadMaximum = HasPlayerMaximumLives();
    save->Tracking().SetLevelFinished();
    if (!save->Boosters().IsInifinityLifeEnabled())
      save->Items().SetLives(save->Items().Lives() - 1);
    if (hadMaximum) base = levelStart;
  }
  if (HasPlayerMaximumLives() || !CanRegenerate()) {
    // Time spent at full lives is not saved up; the period's start follows the clock.
    save->Tracking().SetLifeAutoGainTime(now);
    return;
  }
  const Periods periods = Count(base, now);
  save->Tracking().SetLifeAutoGainTime(periods.newBase);
  if (periods.n >= 1) save->Items().SetLives(save->Items().Lives() + periods.n);
  if (!HasPlayerMaximumLives()) StartTimer(periods.secondsLeft);
}

void Lives::StartTimer(float seconds) {
  gainLifeTimer->Start(
      seconds, [this] { OnTimerFired(); }, true);
}

void Lives::OnLivesChanged(int) {
  Save::SaveData* save = Save::Current();
  if (!save || !gainLifeTimer) return;
  if (HasPlayerMaximumLives()) {
    gainLifeTimer->Stop();
    return;
  }
  // A running timer keeps its period. If a second life is lost 200 seconds into a wait of 600, the
  // next life still comes after the remaining 400.
  if (gainLifeTimer->IsActive() || !CanRegenerate()) return;
  save->Tracking().SetLifeAutoGainTime(serverTime.ServerDate());
  StartTimer(static_cast<float>(Regeneration()));
}

void Lives::OnTimerFired() {
  Save::SaveData* save = Save::Current();
  if (!save || !CanRegenerate()) return;
  if (!HasPlayerMaximumLives()) save->Items().SetLives(save->Items().Lives() + 1);
  if (HasPlayerMaximumLives()) return;
  // Counts from the saved start, so the life just granted is included in n, and only n - 1 more
  // are added below. If the timer for a 10:00 base and 600 seconds fires late at 10:25, n is 2:
  // one more life is added and 300 seconds remain.
  Periods periods = Count(save->Tracking().LifeAutoGainTime(), serverTime.ServerDate());
  if (periods.n == 0) {
    // The timer ended this period, even when rounding puts its end a hair short of it; never
    // let the same period be granted twice.
    periods = Count(save->Tracking().LifeAutoGainTime(),
                    save->Tracking().LifeAutoGainTime().AddSeconds(Regeneration()));
    periods.secondsLeft = static_cast<float>(Regeneration());
  }
  save->Tracking().SetLifeAutoGainTime(periods.newBase);
  if (periods.n - 1 >= 1) save->Items().SetLives(save->Items().Lives() + (periods.n - 1));
  if (!HasPlayerMaximumLives()) StartTimer(periods.secondsLeft);
}

void Lives::OnRestaurantInitialized(std::string) {
  // This mark stays in the save if the game closes in mid-level, and CatchUp then charges a life
  // for it on the next start.
  if (Save::SaveData* save = Save::Current())
    save->Tracking().SetLevelStarted(serverTime.ServerDate());
}

void Lives::OnLevelEnd(Flow::LevelEndType) {
  // A level won or lost is over: the loss has taken its life already and a win takes none, so
  // a game closed on the level's closing window is not charged for leaving it unfinished.
  if (Save::SaveData* save = Save::Current()) save->Tracking().SetLevelFinished();
}

void Lives::OnRestaurantWillDeinitialize(std::string) {
  // Leaving the restaurant in the normal way clears the mark too, even when no level end was
  // raised.
  if (Save::SaveData* save = Save::Current()) save->Tracking().SetLevelFinished();
}

}  // namespace Simmerak::Tracking
