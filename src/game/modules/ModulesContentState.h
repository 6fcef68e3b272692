#pragma once

#include "game/config/ContentState.h"

namespace Simmerak::Modules {

/// What the content records ask, answered from the running game: the save's unlocks and won
/// stages, the game flow's city, the tracking module's server clock and the player's money.
class ModulesContentState : public Data::IContentState {
 public:
  bool IsUnlocked(const std::string& id) const override;
  std::int32_t HighestUnlockedLevel(const std::string& id) const override;
  bool TryUnlock(const std::string& id) override;
  bool IsLevelCompleted(const std::string& restaurantId, std::int32_t levelIndex,
                        bool isFoodFestival) const override;
  bool IsLevelUnlocked(const std::string& restaurantId, std::int32_t levelIndex) const override;
  bool IsStageCompleted(const std::string& restaurantId, std::int32_t levelIndex,
                        std::int32_t stageIndex) const override;
  std::int32_t GetHighestCompletedLevelInRestaurant(const std::string& restaurantId) const override;
  std::int32_t GetSuggestedLevelIndexInRestaurant(const std::string& restaurantId) const override;
  /// The id of the restaurant level the game flow is playing; "" outside a level.
  std::string CurrentRestaurantId() const override;
  std::string CurrentCityId() const override;
  Base::DateTime ServerDate() const override;
  std::int64_t SoftCurrencyCount() const override;
  std::int64_t HardCurrencyCount() const override;
};

}  // namespace Simmerak::Modules
