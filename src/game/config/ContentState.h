#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/DateTime.h"

namespace Simmerak::Data {

class LevelData;

/// What the content records ask of the rest of the game at each query, never caching it: the
/// save's unlocks and completed stages, the level being played, the server clock and the
/// player's currencies. The game answers through its modules (`ModulesContentState`); tests
/// install their own answers.
class IContentState {
 public:
  virtual ~IContentState() = default;

  // The save's unlocked content.
  virtual bool IsUnlocked(const std::string& id) const = 0;
  virtual std::int32_t HighestUnlockedLevel(const std::string& id) const = 0;
  virtual bool TryUnlock(const std::string& id) = 0;

  // The save's completed stages.
  virtual bool IsLevelCompleted(const std::string& restaurantId, std::int32_t levelIndex,
                                bool isFoodFestival) const = 0;
  virtual bool IsLevelUnlocked(const std::string& restaurantId, std::int32_t levelIndex) const = 0;
  virtual bool IsStageCompleted(const std::string& restaurantId, std::int32_t levelIndex,
                                std::int32_t stageIndex) const = 0;
  virtual std::int32_t GetHighestCompletedLevelInRestaurant(
      const std::string& restaurantId) const = 0;
  /// The level index the save suggests playing next in the restaurant.
  virtual std::int32_t GetSuggestedLevelIndexInRestaurant(
      const std::string& restaurantId) const = 0;

  // The game flow.
  virtual std::string CurrentRestaurantId() const = 0;
  virtual std::string CurrentCityId() const = 0;

  // The clock (UTC) and the player's money.
  virtual Base::DateTime ServerDate() const = 0;
  virtual std::int64_t SoftCurrencyCount() const = 0;
  virtual std::int64_t HardCurrencyCount() const = 0;
};

/// The state the records ask. Until the game installs its own, every question is answered as
/// for a player who has nothing yet, on the machine's UTC clock.
class ContentState {
 public:
  static IContentState& Current();
  /// Installs `state` (null restores the empty player); returns the previous one.
  static std::shared_ptr<IContentState> Install(std::shared_ptr<IContentState> state);
};

}  // namespace Simmerak::Data
