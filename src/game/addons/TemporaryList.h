#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "base/DateTime.h"
#include "base/TimeSpan.h"
#include "game/addons/LevelClock.h"

namespace Simmerak::Addons {

/// The clock of `TemporaryList`: the level clock in seconds.
struct LevelClockSource {
  using Moment = float;
  using Duration = float;
  static Moment Now() { return LevelClock::Now(); }
  static Moment Add(Moment now, Base::TimeSpan duration) {
    return now + static_cast<float>(duration.TotalSeconds());
  }
  static Duration Remaining(Moment expiry, Moment now) { return expiry - now; }
  static Duration Zero() { return 0; }
};

/// The clock of `TemporaryListDateTime`: the device's clock.
struct DeviceClockSource {
  using Moment = Base::DateTime;
  using Duration = Base::TimeSpan;
  static Moment Now() { return Base::DateTime::Now(); }
  static Moment Add(Moment now, Base::TimeSpan duration) { return now + duration; }
  static Duration Remaining(Moment expiry, Moment now) { return expiry - now; }
  static Duration Zero() { return Base::TimeSpan(); }
};

/// A set of values, each active until its own expiry. A value is held once: adding it again
/// only ever extends it. Expired values are removed when they are met: by `Contains`, and by
/// enumerating `Items`, which skips them in place without allocating. A value whose expiry is
/// exactly now still counts for `Contains` but not for enumeration.
template <typename T, typename Clock>
class BasicTemporaryList {
 public:
  using Moment = typename Clock::Moment;

  /// Walks the active values, removing each expired one it passes.
  class Enumerator {
   public:
    Enumerator(std::vector<T>* keys, std::vector<Moment>* values) : keys(keys), values(values) {}
    bool MoveNext() {
      ++index;
      const Moment now = Clock::Now();
      while (index < static_cast<std::ptrdiff_t>(keys->size())) {
        if ((*values)[index] > now) return true;
        keys->erase(keys->begin() + index);
        values->erase(values->begin() + index);
      }
      return false;
    }
    const T& Current() const {
      if (index < 0 || index >= static_cast<std::ptrdiff_t>(keys->size()))
        throw std::logic_error("Enumeration has not started or has ended.");
      return (*keys)[index];
    }
    void Reset() { index = -1; }

   private:
    std::vector<T>* keys;
    std::vector<Moment>* values;
    std::ptrdiff_t index = -1;
  };

  /// The active values, for a range-for loop.
  class Enumerable {
   public:
    class Iterator {
     public:
      explicit Iterator(Enumerator* walk) : walk(walk) {
        if (walk && !walk->MoveNext()) this->walk = nullptr;
      }
      const T& operator*() const { return walk->Current(); }
      Iterator& operator++() {
        if (!walk->MoveNext()) walk = nullptr;
        return *this;
      }
      bool operator==(const Iterator& other) const { return walk == other.walk; }

     private:
      Enumerator* walk;
    };

    Enumerable(std::vector<T>* keys, std::vector<Moment>* values) : walk(keys, values) {}
    Enumerator GetEnumerator() const { return walk; }
    Iterator begin() {
      walk.Reset();
      return Iterator(&walk);
    }
    Iterator end() { return Iterator(nullptr); }

   private:
    Enumerator walk;
  };

  void Add(const T& item, Base::TimeSpan duration) {
    const Moment expiry = Clock::Add(Clock::Now(), duration);
    auto found = std::find(keys.begin(), keys.end(), item);
    if (found == keys.end()) {
      keys.push_back(item);
      values.push_back(expiry);
      return;
    }
    Moment& stored = values[found - keys.begin()];
    if (stored < expiry) stored = expiry;
  }
  void Remove(const T& item) {
    auto found = std::find(keys.begin(), keys.end(), item);
    if (found == keys.end()) return;
    values.erase(values.begin() + (found - keys.begin()));
    keys.erase(found);
  }
  void Clear() {
    keys.clear();
    values.clear();
  }
  bool Contains(const T& item) {
    auto found = std::find(keys.begin(), keys.end(), item);
    if (found == keys.end()) return false;
    const std::size_t index = found - keys.begin();
    if (values[index] >= Clock::Now()) return true;
    keys.erase(found);
    values.erase(values.begin() + index);
    return false;
  }
  /// Negative for a value that expired and has not been met since; zero for an absent one.
  typename Clock::Duration RemainingTime(const T& item) const {
    auto found = std::find(keys.begin(), keys.end(), item);
    if (found == keys.end()) return Clock::Zero();
    return Clock::Remaining(values[found - keys.begin()], Clock::Now());
  }
  Enumerable Items() { return Enumerable(&keys, &values); }

 private:
  std::vector<T> keys;
  std::vector<Moment> values;
};

/// Values that expire on the level clock.
template <typename T>
using TemporaryList = BasicTemporaryList<T, LevelClockSource>;
/// Values that expire on the device's clock.
template <typename T>
using TemporaryListDateTime = BasicTemporaryList<T, DeviceClockSource>;

}  // namespace Simmerak::Addons
