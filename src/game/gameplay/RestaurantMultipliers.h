#pragma once

#include <vector>

namespace Simmerak::Gameplay::Restaurants {

/// Timed modifiers count in the level's loop time, read through `clock`, so they stand still
/// while the level is paused or its loop is stopped. An entry equal to one still active only
/// gets the later expiry.
class TimedEntries {
 protected:
  explicit TimedEntries(const float* clock) : clock(clock) {}
  template <typename T>
  struct Entry {
    T value;
    float end;
  };
  float Now() const { return *clock; }
  template <typename T>
  void Add(std::vector<Entry<T>>& entries, T value, float duration) const {
    std::erase_if(entries, [&](const Entry<T>& entry) { return entry.end <= Now(); });
    for (auto& entry : entries)
      if (entry.value == value) {
        if (Now() + duration > entry.end) entry.end = Now() + duration;
        return;
      }
    entries.push_back({value, Now() + duration});
  }
  const float* clock;
};

/// The product of the active entries; 1 when none is active.
class FloatMultiplier : TimedEntries {
 public:
  explicit FloatMultiplier(const float* clock) : TimedEntries(clock) {}
  void AddMultiplier(float multiplier, float durationSeconds) {
    Add(entries, multiplier, durationSeconds);
  }
  float CurrentMultiplier() const;
  operator float() const { return CurrentMultiplier(); }

 private:
  std::vector<Entry<float>> entries;
};

class IntMultiplier : TimedEntries {
 public:
  explicit IntMultiplier(const float* clock) : TimedEntries(clock) {}
  void AddMultiplier(int multiplier, float durationSeconds) {
    Add(entries, multiplier, durationSeconds);
  }
  int CurrentMultiplier() const;
  operator int() const { return CurrentMultiplier(); }

 private:
  std::vector<Entry<int>> entries;
};

/// The sum of the active entries; 0 when none is active.
class FloatAdder : TimedEntries {
 public:
  explicit FloatAdder(const float* clock) : TimedEntries(clock) {}
  void AddAdder(float adder, float durationSeconds) { Add(entries, adder, durationSeconds); }
  float CurrentValue() const;
  operator float() const { return CurrentValue(); }

 private:
  std::vector<Entry<float>> entries;
};

/// Int entries, each active for its own duration.
class TemporaryIntList : TimedEntries {
 public:
  explicit TemporaryIntList(const float* clock) : TimedEntries(clock) {}
  void Add(int item, float durationSeconds) { TimedEntries::Add(entries, item, durationSeconds); }
  std::vector<int> Items() const;
  int Sum() const;

 private:
  std::vector<Entry<int>> entries;
};

/// On until a set time of the level clock.
class GameTimeEnableFlag {
 public:
  explicit GameTimeEnableFlag(const float* clock) : clock(clock) {}
  void EnableForTime(float seconds) {
    if (*clock + seconds > end) end = *clock + seconds;
  }
  bool IsEnabled() const { return end > *clock; }

 private:
  const float* clock;
  float end = 0;
};

/// The level's timed modifiers, pushed by skills, boosters and the end of the level.
class RestaurantMultipliers {
 public:
  explicit RestaurantMultipliers(const float* levelClock);

  FloatMultiplier CustomerWaitTimeMultiplier;
  FloatMultiplier LogicTimeMultiplier;
  IntMultiplier LikesMultiplier;
  IntMultiplier DishMoneyMultiplier;
  IntMultiplier ComboBonusMultiplier;
  TemporaryIntList CustomerBonusMoney;
  TemporaryIntList DrinkBonusMoney;
  TemporaryIntList DishBonusMoney;
  int DoubleLikesCustomersLeft = 0;
  FloatAdder CustomerWaitTimeAdder;
  FloatMultiplier SlowComboTimeMultiplier;
  FloatMultiplier FastCookingTimeMultiplier;
  int HelpingHandBonusLeft = 0;
  GameTimeEnableFlag ComboNoResetFlag;
  GameTimeEnableFlag AutomaticProductionFlag;
  FloatMultiplier FastDrinksTimeMultiplier;
};

}  // namespace Simmerak::Gameplay::Restaurants
