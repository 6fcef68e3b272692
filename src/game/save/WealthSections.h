#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "game/save/SaveSection.h"
#include "game/save/WealthRecords.h"

namespace Tarvello {
template <typename T>
class SmartProperty;
}

namespace Simmerak::Save {

/// Coins per city, lives and the special-coins flag; fronts the store's gems and consumable
/// items and turns the store's change notifications into the game's events.
class ItemsSave : public SaveSection {
 public:
  static constexpr const char* SoftCurrencyKey = "Save.Items.SoftCurrency";
  static constexpr const char* LivesKey = "Save.Items.Lives";
  static constexpr const char* SpecialCoinsPackBoughtKey = "Save.Items.SpecialCoinsPackBought";
  static constexpr const char* HardCurrencyId = "Gems";

  /// (city id, new amount, change, source)
  Base::Signal<std::string, int, int, std::string> SoftCurrencyChanged;
  /// (new count, change)
  Base::Signal<int, int> HardCurrencyChanged;
  /// (amount, source), only when the store's count changed.
  Base::Signal<int, std::string> HardCurrencyAdded;
  /// (item id, amount, source), only when the store's count changed.
  Base::Signal<std::string, int, std::string> ConsumableItemAdded;
  /// (item id, count)
  Base::Signal<std::string, int> ItemCountChanged;
  Base::Signal<int> LivesChanged;

  ItemsSave();
  ~ItemsSave();

  int Lives() const;
  /// Clamped to 0..the configured maximum; an unchanged value raises and saves nothing.
  void SetLives(int value);
  bool HasLives() const;
  /// The store's gems; 0 while the store has no data for them.
  int HardCurrency() const;
  bool SpecialCoinsPackBought() const;
  void SetSpecialCoinsPackBought();
  void AddHardCurrency(int amount, const std::string& source);
  bool TryReduceHardCurrency(int amount);
  int GetSoftCurrencyCount() const;
  int GetSoftCurrencyCount(const std::string& cityId) const;
  void AddSoftCurrency(int amount, const std::string& source);
  void AddSoftCurrency(const std::string& cityId, int amount, const std::string& source);
  void AddSoftCurrencyToAllUnlockedCities(int amount, const std::string& source);
  bool TryReduceSoftCurrency(int amount);
  bool TryReduceSoftCurrency(const std::string& cityId, int amount);
  void AddConsumableItems(const std::string& itemId, int amount, const std::string& source);
  /// Raises `LivesChanged` with the current lives; changes nothing.
  void ForceLivesUpdate();

 private:
  void OnCurrencyCountChangedFrom(std::string currencyId, std::int64_t count,
                                  std::int64_t previousCount);
  void OnItemCountChanged(std::string itemId);
  void SaveAll() const;

  std::shared_ptr<SoftCurrencyContainer> record;
  std::shared_ptr<Tarvello::SmartProperty<std::int32_t>> lives;
  std::shared_ptr<Tarvello::SmartProperty<bool>> specialCoinsPackBought;
  Base::Lifetime lifetime;  // last
};

/// When infinite lives end.
class BoostersSave : public SaveSection {
 public:
  static constexpr const char* BoostersDataKey = "Save.Boosters";
  BoostersSave();
  /// Clears an end time that has passed (and saves); true while infinite lives run.
  bool IsInifinityLifeEnabled();
  Base::DateTime GetInfinityLifeEndDateTime() const { return record->infinityLifeEndDateTime; }
  void ResetInfinityLifeDateTime();
  /// Adds the item's infinite-lives duration, after the current end when lives already run.
  void AddTimeToInfinityLife(const std::string& itemId);

 private:
  std::shared_ptr<BoostersSaveDataContainer> record;
};

}  // namespace Simmerak::Save
