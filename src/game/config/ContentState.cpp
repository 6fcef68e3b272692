#include "game/config/ContentState.h"

#include <utility>

#include "game/config/LevelData.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/save/WealthSections.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tracking/ServerTime.h"

namespace Simmerak::Data {

namespace {

using Game = Modules::Modules;

/// The running game's answers: the data module's save sections, the game flow and the
/// tracking module's server clock. Before those exist (or after they are gone) it answers as
/// for a player who has nothing yet, on the machine's UTC clock.
class ModulesContentState : public IContentState {
 public:
  bool IsUnlocked(const std::string& id) const override {
    const Save::SaveData* save = Saved();
    return save && save->UnlockedContent().IsUnlocked(id);
  }
  std::int32_t HighestUnlockedLevel(const std::string& id) const override {
    const Save::SaveData* save = Saved();
    return save ? save->UnlockedContent().HighestUnlockedLevel(id) : 0;
  }
  bool TryUnlock(const std::string& id) override {
    const Save::SaveData* save = Saved();
    return save && save->UnlockedContent().TryUnlock(id);
  }
  bool IsLevelCompleted(const std::string& restaurantId, std::int32_t levelIndex,
                        bool isFoodFestival) const override {
    const Save::SaveData* save = Saved();
    return save && save->Restaurants().IsLevelCompleted(restaurantId, levelIndex, isFoodFestival);
  }
  bool IsLevelUnlocked(const std::string& restaurantId, std::int32_t levelIndex) const override {
    const Save::SaveData* save = Saved();
    return save ? save->Restaurants().IsLevelUnlocked(restaurantId, levelIndex) : levelIndex == 0;
  }
  bool IsStageCompleted(const std::string& restaurantId, std::int32_t levelIndex,
                        std::int32_t stageIndex) const override {
    const Save::SaveData* save = Saved();
    return save && save->Restaurants().IsStageCompleted(restaurantId, levelIndex, stageIndex);
  }
  std::int32_t GetHighestCompletedLevelInRestaurant(
      const std::string& restaurantId) const override {
    const Save::SaveData* save = Saved();
    return save ? save->Restaurants().GetHighestCompletedLevelInRestaurant(restaurantId) : -1;
  }
  std::int32_t GetSuggestedLevelIndexInRestaurant(const std::string& restaurantId) const override {
    const Save::SaveData* save = Saved();
    if (!save) return 0;
    auto level = save->Restaurants().GetSuggestedLevelInRestaurant(restaurantId);
    return level ? level->LevelIndex() : 0;
  }
  std::string CurrentRestaurantId() const override { return currentRestaurantId; }
  std::string CurrentCityId() const override {
    Flow::IGameplayModule* gameplay = Game::Gameplay();
    return gameplay ? gameplay->CurrentCityId() : std::string();
  }
  Base::DateTime ServerDate() const override {
    Tracking::ITrackingModule* tracking = Game::Tracking();
    return tracking ? tracking->ServerTime().ServerDate() : Base::DateTime::UtcNow();
  }
  std::int64_t SoftCurrencyCount() const override {
    const Save::SaveData* save = Saved();
    return save ? save->Items().GetSoftCurrencyCount() : 0;
  }
  std::int64_t HardCurrencyCount() const override {
    const Save::SaveData* save = Saved();
    return save ? save->Items().HardCurrency() : 0;
  }

  std::string currentRestaurantId;

 private:
  static const Save::SaveData* Saved() {
    Modules::IDataModule* data = Game::Data();
    return data ? data->SaveData() : nullptr;
  }
};

ModulesContentState& GameState() {
  static ModulesContentState state;
  return state;
}

std::shared_ptr<IContentState>& Installed() {
  static std::shared_ptr<IContentState> state;
  return state;
}

}  // namespace

IContentState& ContentState::Current() {
  if (const auto& installed = Installed()) return *installed;
  return GameState();
}

std::shared_ptr<IContentState> ContentState::Install(std::shared_ptr<IContentState> state) {
  return std::exchange(Installed(), std::move(state));
}

void ContentState::SetCurrentRestaurantId(std::string restaurantId) {
  GameState().currentRestaurantId = std::move(restaurantId);
}

}  // namespace Simmerak::Data
