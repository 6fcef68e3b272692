/*
 * Routes ingredients and dishes between the kitchen's devices and counter spots, and generates the
 * dishes guests order. Awake collects the devices and spots from the scene, then
 * AssignDescriptions hands out the restaurant's descriptions and builds the list of templates that
 * are not drinks; the lookups and draws further down rely on both. Ingredients go to a dish spot
 * first and to a transformer second. Orders are generated from a template, measured against a
 * remembered price or preparation time where needed, and stripped for display by Prepared. Level
 * and value lookups follow transformation cells back to the source ingredient.
 */
#include "game/legacy/kitchen/Chef.h"

#include <algorithm>

#include "base/Random.h"
#include "engine/input/Collider2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/kernel/Log.h"
#include "game/config/LevelData.h"
#include "game/flow/IGameplayModule.h"
#include "game/legacy/config/ConfigManager.h"
#include "game/legacy/kitchen/Dish.h"
#include "game/legacy/kitchen/DishEffects.h"
#include "game/legacy/kitchen/Generator.h"
#include "game/legacy/kitchen/Transformer.h"
#include "game/legacy/kitchen/UpgradeObject.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/modules/Modules.h"

namespace Simmerak::Legacy {

namespace {

constexpr float ReceiveSquashDuration = 0.25f;
constexpr float ReceiveSquashStrength = 0.1f;

// Null roots are skipped, and an empty list gives false, so without dish templates nothing is
// excluded on their account.
bool UnderAny(const Engine::GameObject& object, const std::vector<Base::Handle<Dish>>& roots) {
  for (const auto& root : roots)
    if (root && object.IsChildOf(root->Object())) return true;
  return false;
}

}  // namespace

void Chef::Awake() {
  Manager().Time().SetTimeScale(1);
  Instance = this;
  generators.clear();
  transformers.clear();
  dishSpots.clear();
  // The kitchen's devices are those of the chef's scene; dish templates, and the slots inside
  // devices, are no spots of the counter.
  Engine::Scene& scene = Object().Scene();
  // Emptied here because AssignDescriptions appends to it. Entries left from before would appear
  // twice and double the odds of those templates in DrawTemplate.
  dishesVisualsExcludingDrink.clear();
  for (Engine::GameObject* root : scene.RootObjects()) {
    for (Generator* generator : root->GetComponentsInChildren<Generator>(true))
      generators.push_back(generator);
    for (Transformer* transformer : root->GetComponentsInChildren<Transformer>(true))
      transformers.push_back(transformer);
    for (Dish* dish : root->GetComponentsInChildren<Dish>(true)) {
      if (UnderAny(dish->Object(), dishVisuals)) continue;
      if (dish->Object().GetComponentInParent<Transformer>(true)) continue;
      dishSpots.push_back(dish);
    }
  }
  auto level = LevelProgress::CurrentLevel();
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  // Without a config manager or a current level no descriptions are handed out and the list
  // without drinks stays empty. GetCheapestDishExcludingDrink and GetMostComplexDish then return
  // null.
  if (ConfigManager::Instance && level)
    AssignDescriptions(ConfigManager::Instance->GetDishesDescriptions(
        gameplay ? gameplay->CurrentCityId() : std::string(), level->RestaurantId()));
}

void Chef::AssignDescriptions(std::vector<DescriptionRef> restaurantDescriptions) {
  // Must come before the assignments, because the lambda below passes the member and not the
  // parameter.
  descriptions = std::move(restaurantDescriptions);
  auto assign = [this](UpgradeObject* item) {
    // An item that already has a description keeps it, so a second call does not replace earlier
    // assignments.
    if (item && !item->description) item->FindAndAssignDescription(descriptions);
  };
  for (const auto& generator : generators) assign(generator.Get());
  for (const auto& transformer : transformers) {
    assign(transformer.Get());
    // Awake leaves the slots inside devices out of `dishSpots`, so they have to be given their
    // descriptions here.
    if (transformer)
      for (Dish* slot : transformer->Object().GetComponentsInChildren<Dish>(true)) assign(slot);
  }
  for (const auto& spot : dishSpots) assign(spot.Get());
  for (const auto& visual : dishVisuals) assign(visual.Get());
  for (const auto& visual : dishVisuals)
    if (visual && !visual->IsDrink()) dishesVisualsExcludingDrink.push_back(visual);
}

bool Chef::CanUseIngredientDish(const std::string& ingredientId, UpgradeObject*) const {
  for (const auto& spot : dishSpots) {
    if (!spot) {
      Tarvello::Log::Error("Dish spot is null!");
      continue;
    }
    if (spot->Object().ActiveInHierarchy() && spot->GetIsAccepted(ingredientId)) return true;
  }
  return false;
}

void Chef::UseIngredientDish(const std::string& ingredientId, int ingredientLevel,
                             UpgradeObject* commingFrom) {
  for (const auto& spot : dishSpots)
    if (spot && spot->GetIsAccepted(ingredientId)) {
      UseIngredientOnSpecificDish(ingredientId, ingredientLevel, *spot, commingFrom);
      return;
    }
}

bool Chef::CanUseIngredientTransformer(const std::string& ingredientId,
                                       UpgradeObject* commingFrom) const {
  for (const auto& transformer : transformers) {
    if (!transformer || !transformer->Object().ActiveInHierarchy()) continue;
    if (!transformer->GetIsAccepted(ingredientId)) continue;
    // An ingredient that comes from a device is not offered to a device with the same id. If that
    // is the only one accepting it, the answer is false.
    if (commingFrom && commingFrom->id == transformer->id) continue;
    return true;
  }
  return false;
}

void Chef::UseIngredientOnTransformer(const std::string& ingredientId, int ingredientLevel,
                                      UpgradeObject* commingFrom) {
  for (const auto& transformer : transformers)
    if (transformer && transformer->Object().ActiveInHierarchy() &&
        transformer->GetIsAccepted(ingredientId)) {
      UseIngredientOnSpecificTransformer(ingredientId, ingredientLevel, *transformer, commingFrom);
      return;
    }
}

// Dish spots take precedence: a transformer is considered only when no active spot accepts the
// ingredient. False means that neither kind had a taker, and nothing has been changed.
bool Chef::UseIngredient(const std::string& ingredientId, int ingredientLevel,
                         UpgradeObject* commingFrom) {
  if (CanUseIngredientDish(ingredientId, commingFrom)) {
    UseIngredientDish(ingredientId, ingredientLevel, commingFrom);
    return true;
  }
  if (CanUseIngredientTransformer(ingredientId, commingFrom)) {
    UseIngredientOnTransformer(ingredientId, ingredientLevel, commingFrom);
    return true;
  }
  return false;
}

void Chef::UseIngredientOnSpecificTransformer(const std::string& ingredientId, int ingredientLevel,
                                              Transformer& transformer,
                                              UpgradeObject* commingFrom) {
  UpgradeObject* visual = transformer.GetIngredient(ingredientId, ingredientLevel);
  // A device without a visual for the ingredient cannot show it cooking: it is not taken.
  if (!visual) return;
  // What flies is a clone, so the device's own visual stays in place for the next ingredient.
  // Without a source object the flight starts from the chef.
  Engine::GameObject& copy = Manager().Clone(visual->Object(), nullptr, true);
  Engine::GameObject& flight = Object().Scene().CreateObject("MoveIngredient");
  flight.AddComponent<EffectMove>().MoveIngredient(
      copy.GetComponent<UpgradeObject>(), commingFrom ? &commingFrom->Object() : &Object(),
      &transformer.Object(), IngredientTravelDuration, true);
  // Registered right after the flight is started and not on arrival, so the device already holds
  // the ingredient while the clone is still on its way.
  transformer.RegisterIngredient(ingredientId, ingredientLevel);
}

void Chef::UseIngredientOnSpecificDish(const std::string& ingredientId, int ingredientLevel,
                                       Dish& dish, UpgradeObject* commingFrom) {
  // As with devices, a dish without a visual for this ingredient and level takes nothing: no clone
  // is made and nothing is registered.
  UpgradeObject* visual = dish.GetIngredient(ingredientId, ingredientLevel);
  if (!visual) return;
  Engine::GameObject& copy = Manager().Clone(visual->Object(), nullptr, true);
  Engine::GameObject& flight = Object().Scene().CreateObject("MoveIngredient");
  flight.AddComponent<EffectMove>().MoveIngredient(copy.GetComponent<UpgradeObject>(),
                                                   commingFrom ? &commingFrom->Object() : &Object(),
                                                   &dish.Object(), IngredientTravelDuration, true);
  dish.RegisterIngredient(ingredientId, ingredientLevel);
  TransformEffects::SquashAndStretch(&dish.Object(), ReceiveSquashDuration, 0,
                                     ReceiveSquashStrength, 1);
}

// Copies the dish to the first empty spot reserved for copies; false when there is none. The
// spot's own dish object receives the content, and the source dish is not removed here.
bool Chef::MoveDishToDish(Dish& dish) {
  for (const auto& spot : dishSpots)
    if (spot && spot->onlyAcceptDishCopy && spot->ingredients.empty()) {
      spot->CopyDish(dish);
      // TransformDish refuses a dish with this flag, so a dish set down here cannot be sent into a
      // device again.
      spot->leftTransformer = true;
      return true;
    }
  return false;
}

bool Chef::TransformDish(Dish& dish) {
  // Both conditions are checked before looking for a device: a dish goes in once, and only when it
  // is complete enough to be served.
  if (dish.leftTransformer || !dish.CanBeServed()) return false;
  for (const auto& transformer : transformers)
    if (transformer && transformer->GetIsAccepted(dish.id)) {
      transformer->TransformDish(dish);
      return true;
    }
  return false;
}

// Makes a generated dish fit for display in an order: it loses its collider and is moved to the
// layer of the order frames. This changes the object for good, so it must be given a generated
// dish and not a template.
void Chef::PrepareDishSceneObject(Dish& dish) {
  if (auto* collider = dish.Object().GetComponent<Engine::Collider2D>())
    dish.Object().DestroyComponent(*collider);
  // Overrides on child objects are removed only when the dish object itself carries one.
  if (dish.Object().GetComponent<DishPositionOverride>())
    for (auto* positionOverride : dish.Object().GetComponentsInChildren<DishPositionOverride>(true))
      dish.Object().DestroyComponent(*positionOverride);
  Dish::MoveToLayer(dish.Object(), "OrderFrames", 10);
}

Dish* Chef::Prepared(Dish* dish) {
  if (dish) PrepareDishSceneObject(*dish);
  return dish;
}

// Returns the template itself, which callers must neither alter nor destroy; they generate a dish
// from it. With five templates of which two are locked, the other three have a chance of one in
// three each. Null when none is usable.
Dish* Chef::DrawTemplate(const std::vector<Base::Handle<Dish>>& from) const {
  // A uniform draw among the usable templates: the same odds as drawing until one is usable,
  // and it ends whatever the kitchen holds.
  std::vector<Dish*> usable;
  for (const auto& candidate : from)
    if (candidate && candidate->IsUnlocked() && candidate->Object().ActiveSelf())
      usable.push_back(candidate.Get());
  if (usable.empty()) {
    Tarvello::Log::Error("The kitchen has no dish to order");
    return nullptr;
  }
  return usable[Base::Random::Default().Index(usable.size())];
}

// Draws from the full template list, so the result can be a drink.
Dish* Chef::GetRandomDish(int complexity) {
  Dish* drawn = DrawTemplate(dishVisuals);
  return drawn ? Prepared(Dish::GenerateDish(*drawn, complexity)) : nullptr;
}

// Finds the template by the name of its scene object, not by its id. Unlike the random draws it
// does not ask whether the dish is unlocked, so a scripted order can name a locked one.
Dish* Chef::GetSpecificDish(const std::string& nameOfDish, const std::vector<std::string>& ids) {
  for (const auto& visual : dishVisuals)
    if (visual && visual->Object().Name() == nameOfDish)
      return Prepared(Dish::GenerateSpecificDish(*visual, ids));
  Tarvello::Log::Error("The kitchen has no dish called " + nameOfDish);
  return nullptr;
}

// Takes the first drink in template order, with no draw and no check that it is unlocked.
Dish* Chef::GetDrink() {
  for (const auto& visual : dishVisuals)
    if (visual && visual->IsDrink()) return Prepared(Dish::GenerateDish(*visual, 1));
  Tarvello::Log::Error("The kitchen has no drink; a dish is ordered instead");
  return GetRandomDish(1);
}

Dish* Chef::GetCheapestDishExcludingDrink(int complexity) {
  // The clamped value also serves as an index below: 1 to 3 become 0 to 2, so the clamp keeps the
  // record lookup inside its range.
  complexity = std::clamp(complexity, 1, 3);
  auto drawAtLevel = [&]() -> Dish* {
    Dish* dish = nullptr;
    for (int draw = 0; draw < MaximumDraws; ++draw) {
      // The rejected dish is destroyed at the start of the next round, before the draw that may
      // return null. No generated dish is left behind in the scene, and the one from the last
      // round survives even if its level does not match.
      if (dish) dish->Object().Destroy();
      Dish* drawn = DrawTemplate(dishesVisualsExcludingDrink);
      if (!drawn) return nullptr;
      dish = Dish::GenerateDish(*drawn, complexity);
      if (!dish || dish->LevelOfDish == complexity) break;
    }
    return dish;
  };
  Dish* dish = drawAtLevel();
  if (!dish) return nullptr;
  int& record = cheapestDishesPricesAtComplexityLevels[static_cast<std::size_t>(complexity - 1)];
  // A negative record means that no price is known yet at this complexity. The first dish is then
  // accepted at any price and sets the mark.
  if (record < 0) {
    record = dish->GetDishValue();
    return Prepared(dish);
  }
  // Accepts a dish that costs no more than the record, and lowers the record to its price. With a
  // record of 30, a dish at 45 is destroyed and one at 25 is returned, after which later calls
  // look for 25 or less. When the rounds run out, the last dish drawn is returned without a price
  // check, so the call always ends.
  for (int draw = 0; draw < MaximumDraws; ++draw) {
    const int value = dish->GetDishValue();
    if (value <= record) {
      record = value;
      return Prepared(dish);
    }
    dish->Object().Destroy();
    dish = drawAtLevel();
    if (!dish) return nullptr;
  }
  return Prepared(dish);
}

// Uses the longest preparation time seen so far as its measure of complexity, and keeps it between
// calls. A negative value means nothing has been measured, so the first dish sets it.
Dish* Chef::GetMostComplexDish() {
  auto draw = [&]() -> Dish* {
    Dish* drawn = DrawTemplate(dishesVisualsExcludingDrink);
    return drawn ? Dish::GenerateDish(*drawn, Dish::MostComplexBudget) : nullptr;
  };
  Dish* dish = draw();
  if (!dish) return nullptr;
  if (mostComplexDishPreparationTime < 0) {
    mostComplexDishPreparationTime = dish->GetDishPreparationTime();
    return Prepared(dish);
  }
  for (int attempt = 0; attempt < MaximumDraws; ++attempt) {
    const int time = dish->GetDishPreparationTime();
    // Raising the record first lets the equality test below accept a new maximum as well. With a
    // record of 12, a dish of 9 is destroyed, one of 12 is returned, and one of 15 moves the
    // record to 15 and is returned.
    if (time > mostComplexDishPreparationTime) mostComplexDishPreparationTime = time;
    if (time == mostComplexDishPreparationTime) return Prepared(dish);
    dish->Object().Destroy();
    dish = draw();
    if (!dish) return nullptr;
  }
  return Prepared(dish);
}

// Returns the whole description that contains a matching cell, not the cell. An ingredient cell is
// matched by Id, but a generator cell by Id2, which holds what the generator produces, while its
// Id names the generator.
DescriptionRef Chef::GetDescriptionCell(const std::string& id) const {
  for (const DescriptionRef& description : descriptions) {
    if (!description) continue;
    for (const UniversalDescriptionCell& cell : description->Cells)
      if ((cell.Type == eCellType::Ingredient && cell.Id == id) ||
          (cell.Type == eCellType::Generator && cell.Id2 == id))
        return description;
  }
  return nullptr;
}

std::string Chef::GetSourceIngredient(const DescriptionRef& desc, const std::string& id) const {
  return SourceIngredient(desc, id, 0);
}

// Walks transformation cells backwards, from result (Id2) to source (Id), within one description.
// With cells a to b and b to c, asking for c goes to b, then to a, and returns a because no cell
// produces it. An id that nothing produces is returned unchanged.
std::string Chef::SourceIngredient(const DescriptionRef& desc, const std::string& id,
                                   int depth) const {
  if (!desc) return {};
  // A chain that loops back on itself ends where the level lookup does.
  if (depth >= MaximumSourceDepth) return id;
  for (const UniversalDescriptionCell& cell : desc->Cells)
    if (cell.Type == eCellType::Transformation && cell.Id2 == id)
      return SourceIngredient(desc, cell.Id, depth + 1);
  return id;
}

// Looks for an ingredient cell first, then a generator that produces the id, then the source it is
// transformed from. A transformed ingredient therefore has the level of its source, or of the
// generator that makes the source. The depth limit ends the recursion with 0 when no source is
// found.
int Chef::GetIngredientLevel(const std::string& id, int depth) const {
  if (depth >= MaximumSourceDepth) return 0;
  std::string generator;
  bool hasGenerator = false;
  DescriptionRef transformation;
  for (const DescriptionRef& description : descriptions) {
    if (!description) continue;
    for (const UniversalDescriptionCell& cell : description->Cells) {
      if (cell.Type == eCellType::Ingredient && cell.Id == id)
        return UpgradesManager::Instance().GetObjectLevel(id, 1);
      if (cell.Type == eCellType::Generator && cell.Id2 == id) {
        // Remembered instead of returned, because a later cell or description may still hold an
        // ingredient cell for this id, and that one wins.
        generator = cell.Id;
        hasGenerator = true;
      }
      if (cell.Type == eCellType::Transformation && cell.Id2 == id) transformation = description;
    }
  }
  if (hasGenerator) return UpgradesManager::Instance().GetObjectLevel(generator, 1);
  return GetIngredientLevel(GetSourceIngredient(transformation, id), depth + 1);
}

int Chef::GetIngredientValue(const std::string& id, int level) const {
  return IngredientValue(id, level, 0);
}

// Same order of precedence as the level lookup, but ingredient and generator cells must also match
// the level. A transformed ingredient is worth what its source is worth at the same level: if b is
// made from a, and a has value 4 at level 2, then b at level 2 gives 4.
int Chef::IngredientValue(const std::string& id, int level, int depth) const {
  if (depth >= MaximumSourceDepth) return 0;
  bool hasGenerator = false;
  int generatorValue = 0;
  DescriptionRef transformation;
  for (const DescriptionRef& description : descriptions) {
    if (!description) continue;
    for (const UniversalDescriptionCell& cell : description->Cells) {
      if (cell.Type == eCellType::Ingredient && cell.Id == id && cell.Level == level)
        return cell.Value;
      if (cell.Type == eCellType::Generator && cell.Id2 == id && cell.Level == level) {
        generatorValue = cell.Value;
        hasGenerator = true;
      }
      // The level is not compared here; it is passed on unchanged and checked against the cells of
      // the source.
      if (cell.Type == eCellType::Transformation && cell.Id2 == id) transformation = description;
    }
  }
  if (hasGenerator) return generatorValue;
  if (transformation)
    return IngredientValue(GetSourceIngredient(transformation, id), level, depth + 1);
  // Nothing in the descriptions covers this id at this level, so it adds no value.
  return 0;
}

}  // namespace Simmerak::Legacy
