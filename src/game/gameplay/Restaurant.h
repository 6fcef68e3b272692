#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "game/gameplay/LevelRecords.h"
#include "game/gameplay/dishes/Dish.h"
#include "game/gameplay/views/DishPresentationCache.h"

namespace Simmerak::Gameplay::Restaurants {

class Game;
class TrashBin;
class IDishProcessor;
class IDishTarget;
class RestaurantSettings;

/// The kitchen of the one level being played: owns the game, the devices, the dish targets in
/// priority order and the trash bin, and routes every dish and transition between them.
class Restaurant {
 public:
  Restaurant(Records::RestaurantData data, std::shared_ptr<RestaurantSettings> settings);
  ~Restaurant();
  Restaurant(const Restaurant&) = delete;
  Restaurant& operator=(const Restaurant&) = delete;

  Base::Signal<const Transition&> TransitionApplied;
  Base::Signal<const Transition&> TemporalTransitionApplied;
  Base::Signal<const DishTransferData&> TransferApplied;
  Base::Signal<> AutoProcessorDishServed;
  /// Raised first thing in `Deinitialize`: the devices and the game are still there, and whatever
  /// points at them lets go now, since a retry frees them before the kitchen scene is reloaded.
  Base::Signal<> Deinitializing;

  const std::string& Id() const { return data.Id; }
  const Records::RestaurantData& Data() const { return data; }
  RestaurantSettings& CurrentSettings() const { return *settings; }
  const std::shared_ptr<RestaurantSettings>& SharedSettings() const { return settings; }
  Restaurants::Game& Game() const { return *game; }
  bool HasGame() const { return game != nullptr; }
  Restaurants::TrashBin& TrashBin() const { return *trashBin; }
  const std::vector<IDishProcessor*>& DishProcessors() const { return dishProcessors; }
  const std::map<std::string, IDishProcessor*>& DishProcessorsDictionary() const {
    return dishProcessorsDictionary;
  }
  const std::vector<IDishTarget*>& DishTargets() const { return dishTargets; }
  const std::vector<std::string>& PotentialDrinkNames() const { return potentialDrinkNames; }

  void Initialize();
  void Deinitialize();

  bool TryUseDish(TransferPtr transfer);
  bool TryServeDish(TransferPtr transfer);
  bool TryTransformDish(const Transition& transition);
  void ProcessDishTransferRequest(const TransferPtr& transfer);
  bool TryTrashDish(TransferPtr transfer);
  void TrashDish(TransferPtr transfer);
  void InvokeTemporalTransitionApplied(const Transition& transition) {
    TemporalTransitionApplied.Raise(transition);
  }

  bool IsBoostActive(const std::string& boostId) const;
  bool TrySetBoostActive(const std::string& boostId, bool state);
  bool IsDishProcessorActive(const std::string& dishProcessorId) const;
  IDishProcessor* GetDishProcessor(const std::string& dishProcessorId) const;
  /// Each device's view, filed as the views bind; lives as long as the level.
  Views::DishPresentationCache& PresentationCache() const { return presentationCache; }

 private:
  Records::RestaurantData data;
  mutable Views::DishPresentationCache presentationCache;
  std::shared_ptr<RestaurantSettings> settings;
  std::vector<std::string> potentialDrinkNames;
  std::unique_ptr<Restaurants::Game> game;
  // Devices end before the game they subscribe to.
  std::vector<std::unique_ptr<IDishProcessor>> ownedProcessors;
  std::vector<IDishProcessor*> dishProcessors;
  std::vector<IDishTarget*> dishTargets;
  std::map<std::string, IDishProcessor*> dishProcessorsDictionary;
  std::unique_ptr<Restaurants::TrashBin> trashBin;
};

}  // namespace Simmerak::Gameplay::Restaurants
