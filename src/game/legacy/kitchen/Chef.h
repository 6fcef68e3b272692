#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/scene/Component.h"
#include "game/legacy/config/UniversalDescription.h"

namespace Simmerak::Legacy {

class Dish;
class Generator;
class Transformer;
class UpgradeObject;

/// The hub of the kitchen's devices and dishes. It routes a made ingredient to a dish spot or a
/// device, copies and transforms dishes, draws dishes for orders (at random, by name, cheapest,
/// most complex, a drink) and answers ingredient levels and values from the restaurant's
/// descriptions. At creation it gathers the kitchen's devices and reads the descriptions of
/// the restaurant being played.
class Chef : public Engine::Component {
 public:
  static constexpr float IngredientTravelDuration = 0;
  /// Draws of an order dish give up after this many tries, with a kitchen whose templates
  /// cannot give what is asked; the last draw is kept.
  static constexpr int MaximumDraws = 20;
  static constexpr int MaximumSourceDepth = 11;

  static inline Base::Handle<Chef> Instance;

  std::vector<Base::Handle<Generator>> generators;
  std::vector<Base::Handle<Transformer>> transformers;
  std::vector<Base::Handle<Dish>> dishSpots;
  std::vector<Base::Handle<Dish>> dishVisuals;
  std::vector<Base::Handle<Dish>> dishesVisualsExcludingDrink;
  std::array<int, 3> cheapestDishesPricesAtComplexityLevels{-1, -1, -1};
  int mostComplexDishPreparationTime = -1;
  Base::Handle<Engine::GameObject> thrashCan;
  std::vector<DescriptionRef> descriptions;

  Engine::GameObject* ThrashCan() const { return thrashCan.Get(); }
  const std::vector<Base::Handle<Generator>>& GetGenerators() const { return generators; }
  const std::vector<Base::Handle<Transformer>>& GetTransformers() const { return transformers; }
  const std::vector<Base::Handle<Dish>>& GetDishSpots() const { return dishSpots; }
  int GetDishVisualsCount() const { return static_cast<int>(dishVisuals.size()); }
  std::vector<UpgradeObject*> GetListOfUpgradeObjectsInRestaurant() const { return {}; }
  std::vector<DescriptionRef> GetUniverSalDescriptionsOfRestaurant() const { return {}; }

  bool UseIngredient(const std::string& ingredientId, int ingredientLevel,
                     UpgradeObject* commingFrom);
  bool CanUseIngredientDish(const std::string& ingredientId, UpgradeObject* commingFrom) const;
  void UseIngredientDish(const std::string& ingredientId, int ingredientLevel,
                         UpgradeObject* commingFrom);
  bool CanUseIngredientTransformer(const std::string& ingredientId,
                                   UpgradeObject* commingFrom) const;
  void UseIngredientOnTransformer(const std::string& ingredientId, int ingredientLevel,
                                  UpgradeObject* commingFrom);
  void UseIngredientOnSpecificTransformer(const std::string& ingredientId, int ingredientLevel,
                                          Transformer& transformer, UpgradeObject* commingFrom);
  void UseIngredientOnSpecificDish(const std::string& ingredientId, int ingredientLevel, Dish& dish,
                                   UpgradeObject* commingFrom);
  bool MoveDishToDish(Dish& dish);
  bool TransformDish(Dish& dish);

  Dish* GetRandomDish(int complexity);
  /// The template named `nameOfDish` with those ingredients; none, after an error, when the
  /// kitchen has no such template.
  Dish* GetSpecificDish(const std::string& nameOfDish, const std::vector<std::string>& ids);
  Dish* GetCheapestDishExcludingDrink(int complexity);
  Dish* GetMostComplexDish();
  /// A drink, or a drawn dish (after an error) in a kitchen without drinks.
  Dish* GetDrink();
  void PrepareDishSceneObject(Dish& dish);

  DescriptionRef GetDescriptionCell(const std::string& id) const;
  std::string GetSourceIngredient(const DescriptionRef& desc, const std::string& id) const;
  int GetIngredientLevel(const std::string& id, int depth) const;
  int GetIngredientValue(const std::string& id, int level) const;

  /// Reads the descriptions of a restaurant and hands each device and dish its own.
  void AssignDescriptions(std::vector<DescriptionRef> restaurantDescriptions);

 protected:
  void Awake() override;

 private:
  Dish* DrawTemplate(const std::vector<Base::Handle<Dish>>& from) const;
  Dish* Prepared(Dish* dish);
  std::string SourceIngredient(const DescriptionRef& desc, const std::string& id, int depth) const;
  int IngredientValue(const std::string& id, int level, int depth) const;
};

}  // namespace Simmerak::Legacy
