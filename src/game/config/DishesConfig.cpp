/*
 * Describes the dish data types and config nodes to the reflection system, and turns the loaded
 * nodes into lookup tables for recipes, trash, ingredients and prices. Initialize copies every
 * node's content into maps, and the getters then answer from those maps without going back to the
 * nodes. Ingredient records are keyed by id without a level, so callers holding an id with a level
 * suffix have it stripped or split first. Restaurant lookups that miss give an empty list and
 * price lookups that miss give 0, so neither stops the caller. UnlockDefaultContent walks the
 * ingredient order built by Initialize and therefore has to run after it.
 */
#include "game/config/DishesConfig.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"
#include "game/config/Configuration.h"
#include "game/config/ContentState.h"
#include "game/config/DishProcessorData.h"
#include "game/config/IdCache.h"
#include "game/config/IdUtility.h"
#include "game/config/UpgradesConfig.h"

namespace Simmerak::Data {

using Tarvello::Log;

// Falls back to the key itself when no localization service exists, so callers still get text to
// show.
std::string LocalizedText(const std::string& key) {
  auto* localization = Tarvello::Core::Localization();
  return localization ? localization->GetString(key) : key;
}

// --- Dish model ----------------------------------------------------------------------------

void DishComponentData::Describe(Base::TypeBuilder<DishComponentData> type) {
  // The registered type and field names are string literals separate from the member pointers, so
  // renaming a C++ member leaves the registered name as it was.
  type.Named("Simmerak.Data.DishComponentData")
      .Struct()
      .Field("id", &DishComponentData::id)
      .Field("level", &DishComponentData::level);
}

// Keyword components are the special markers that GetFirstAddedIngredientId skips when it looks
// for a real ingredient.
bool DishComponentData::IsKeyword() const {
  return IsEmpty() || IsAnyRequirement() || IsOptional() || IsKept() || IsAssembled();
}

std::string DishComponentData::ToString() const { return IdUtility::AppendItemLevel(id, level); }

void DishLayerData::Describe(Base::TypeBuilder<DishLayerData> type) {
  type.Named("Simmerak.Data.DishLayerData")
      .Struct()
      .Field("components", &DishLayerData::components);
}

// The one, two and three argument constructors all build a single layer, with components in
// argument order. That order matters because GetFirstIngredientId reads the front one.
DishLayerData::DishLayerData(std::string first) { components.emplace_back(std::move(first)); }

DishLayerData::DishLayerData(std::string first, std::string second) {
  components.emplace_back(std::move(first));
  components.emplace_back(std::move(second));
}

DishLayerData::DishLayerData(std::string first, std::string second, std::string third) {
  components.emplace_back(std::move(first));
  components.emplace_back(std::move(second));
  components.emplace_back(std::move(third));
}

void DishData::Describe(Base::TypeBuilder<DishData> type) {
  type.Named("Simmerak.Data.DishData").Struct().Field("layers", &DishData::layers);
}

// Produces the smallest dish: one layer holding one component.
DishData::DishData(std::string componentId) { layers.emplace_back(std::move(componentId)); }

void DishAssemblyData::Describe(Base::TypeBuilder<DishAssemblyData> type) {
  type.Named("Simmerak.Data.DishAssemblyData")
      .Struct()
      .Field("requirement", &DishAssemblyData::requirement)
      .Field("trigger", &DishAssemblyData::trigger)
      .Field("result", &DishAssemblyData::result);
}

void TransitionData::Describe(Base::TypeBuilder<TransitionData> type) {
  type.Named("Simmerak.Data.TransitionData")
      .Struct()
      .Field("transitionType", &TransitionData::transitionType)
      .Field("sourceData", &TransitionData::sourceData)
      .Field("targetData", &TransitionData::targetData);
}

void IngredientData::Describe(Base::TypeBuilder<IngredientData> type) {
  // The id field carries an attribute marking it as an ingredient id; the other fields are
  // registered plainly.
  type.Named("Simmerak.Data.IngredientData")
      .Struct()
      .Field("id", &IngredientData::id, IdFieldAttribute{IdAttributeType::Ingredient})
      .Field("nameLocaleKey", &IngredientData::nameLocaleKey)
      .Field("valuesPerLevel", &IngredientData::valuesPerLevel);
}

std::string IngredientData::Name() const { return LocalizedText(nameLocaleKey); }

std::int32_t IngredientData::GetValue(std::int32_t level) const {
  // Levels count from 1 while the vector counts from 0. With values {5, 8, 12}, level 2 reads
  // index 1 and gives 8, while levels 0 and 4 give 0. The check comes before the cast, so a
  // negative level cannot become a huge index.
  if (level < 1 || level > static_cast<std::int32_t>(valuesPerLevel.size())) return 0;
  return valuesPerLevel[static_cast<std::size_t>(level - 1)];
}

std::optional<DishComponentData> DishDataUtility::GetFirstIngredientId(const DishData& data) {
  // Both checks are needed because calling front() on an empty vector is undefined. The component
  // is returned as it stands, even if it is a keyword.
  if (data.layers.empty() || data.layers.front().components.empty()) return std::nullopt;
  return data.layers.front().components.front();
}

std::optional<DishComponentData> DishDataUtility::GetFirstAddedIngredientId(
    const TransitionData& data) {
  // Only the target dish is searched, layer by layer; the source dish is not compared. A layer
  // with nothing but keywords is passed over, but an empty layer ends the search with no result.
  for (const DishLayerData& layer : data.targetData.layers) {
    if (layer.components.empty()) return std::nullopt;
    for (const DishComponentData& component : layer.components)
      if (!component.IsKeyword()) return component;
  }
  return std::nullopt;
}

std::optional<DishComponentData> DishDataUtility::GetNamedIngredientId(const DishData& data,
                                                                       const std::string& name) {
  // An empty name means "no preference" and yields the first component. Otherwise the match is on
  // id alone, so the level of the returned component is whatever the dish holds.
  if (name.empty()) return GetFirstIngredientId(data);
  // An empty first layer gives no result, even if a later layer has components.
  if (data.layers.empty() || data.layers.front().components.empty()) return std::nullopt;
  for (const DishLayerData& layer : data.layers)
    for (const DishComponentData& component : layer.components)
      if (component.id == name) return component;
  return std::nullopt;
}

// --- Reader --------------------------------------------------------------------------------

void DishesCoreConfig::Initialize(std::function<void(bool)> callback) {
  // Clearing first lets a repeated call rebuild from the current nodes; the emplace below would
  // otherwise keep old ingredient records.
  ingredients.clear();
  ingredientOrder.clear();
  ingredientIdsByRestaurant.clear();
  recipesByRestaurant.clear();
  trashByRestaurant.clear();
  for (const auto& node : ConfigNodes::IngredientsConfigNode::FindAllConfigs()) {
    auto& list = ingredientIdsByRestaurant[node->restaurantId];
    // When two nodes name the same restaurant, the later one replaces the earlier list instead of
    // adding to it. Recipes and trash follow the same rule through assignment.
    list.clear();
    for (const IngredientData& ingredient : node->ingredientsData) {
      // The first record for an id wins. If two restaurants both list "egg", the second record is
      // ignored and the order holds "egg" once, yet both restaurants' lists still include it.
      if (ingredients.emplace(ingredient.id, ingredient).second)
        ingredientOrder.push_back(ingredient.id);
      list.push_back(ingredient.id);
    }
  }
  for (const auto& node : ConfigNodes::RecipesConfigNode::FindAllConfigs())
    recipesByRestaurant[node->restaurantId] = node->validRecipes;
  for (const auto& node : ConfigNodes::TrashConfigNode::FindAllConfigs())
    trashByRestaurant[node->restaurantId] = node->trash;
  // Set before the callback, so code run from it already sees the reader as initialized. The
  // callback runs before this method returns.
  isInitialized = true;
  if (callback) callback(true);
}

void DishesCoreConfig::Deinitialize() {
  ingredients.clear();
  ingredientOrder.clear();
  recipesByRestaurant.clear();
  isInitialized = false;
}

namespace {
const std::vector<DishData>& Lookup(const std::map<std::string, std::vector<DishData>>& map,
                                    const std::string& restaurantId) {
  // Static because the function returns a reference: a local empty vector would be gone by the
  // time the caller read it.
  static const std::vector<DishData> none;
  auto found = map.find(restaurantId);
  return found == map.end() ? none : found->second;
}
}  // namespace

const std::vector<DishData>& DishesCoreConfig::GetRecipesForRestaurant(
    const std::string& restaurantId) const {
  return Lookup(recipesByRestaurant, restaurantId);
}

const std::vector<DishData>& DishesCoreConfig::GetTrashForRestaurant(
    const std::string& restaurantId) const {
  return Lookup(trashByRestaurant, restaurantId);
}

std::vector<std::string> DishesCoreConfig::GetIngredientIdsForRestaurant(
    const std::string& restaurantId) const {
  auto found = ingredientIdsByRestaurant.find(restaurantId);
  // Returns a copy, unlike the recipe and trash getters, whose references point into this object's
  // maps.
  return found == ingredientIdsByRestaurant.end() ? std::vector<std::string>() : found->second;
}

const IngredientData* DishesCoreConfig::FindIngredient(const std::string& ingredientId) const {
  auto found = ingredients.find(ingredientId);
  // The pointer refers into the map, so it must not be kept across Initialize or Deinitialize,
  // which clear it.
  return found == ingredients.end() ? nullptr : &found->second;
}

std::string DishesCoreConfig::GetIngredientName(const std::string& ingredientId) const {
  const IngredientData* ingredient = FindIngredient(IdUtility::StripItemLevel(ingredientId));
  return ingredient ? ingredient->Name() : "Unknown";
}

std::int32_t DishesCoreConfig::GetPriceForIngredient(const std::string& fullIngredientId) const {
  std::int32_t level = 0;
  std::string id;
  // Splits the full id into a bare id and a level for the two-argument overload. An id that cannot
  // be split logs a warning and is priced at 0.
  if (!IdUtility::TryGetItemLevel(fullIngredientId, level, id)) {
    Log::Warning("Unable to extract level from ID " + fullIngredientId +
                 ". Defaulting ingredient value.");
    return 0;
  }
  return GetPriceForIngredient(id, level);
}

std::int32_t DishesCoreConfig::GetPriceForIngredient(const std::string& ingredientId,
                                                     std::int32_t level) const {
  const IngredientData* ingredient = FindIngredient(ingredientId);
  if (!ingredient) {
    Log::Warning("No value defined for ingredient " + ingredientId + " on level " +
                 std::to_string(level) + ". Defaulting.");
    return 0;
  }
  // A known ingredient with a level outside its values gives 0 without a warning; only an unknown
  // id is logged.
  return ingredient->GetValue(level);
}

bool DishesCoreConfig::TryGetPriceForIngredient(const std::string& ingredientId, std::int32_t level,
                                                std::int32_t& price) const {
  const IngredientData* ingredient = FindIngredient(ingredientId);
  // The price is written in both cases, and nothing is logged. True means the ingredient exists,
  // not that the level has a value: an out-of-range level returns true with price 0.
  price = ingredient ? ingredient->GetValue(level) : 0;
  return ingredient != nullptr;
}

void DishesCoreConfig::UnlockDefaultContent() {
  Configuration* configuration = Configuration::Current();
  // Without a configuration or its upgrades there is no way to tell what is unlocked by default,
  // so nothing is unlocked.
  if (!configuration || !configuration->Upgrades()) return;
  IContentState& state = ContentState::Current();
  for (const std::string& id : ingredientOrder)
    if (configuration->Upgrades()->IsUnlockedByDefault(id))
      state.TryUnlock(IdUtility::AppendItemLevel(id, 1));
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

// The restaurantId field is marked as a selector of restaurant ids. Its value also forms the start
// of the node's key, as in the two nodes below.
void RecipesConfigNode::Describe(Base::TypeBuilder<RecipesConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.RecipesConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("restaurantId", &RecipesConfigNode::restaurantId,
             IdSelectorAttribute{IdAttributeType::Restaurant})
      .Field("validRecipes", &RecipesConfigNode::validRecipes);
}

void IngredientsConfigNode::Describe(Base::TypeBuilder<IngredientsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.IngredientsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("restaurantId", &IngredientsConfigNode::restaurantId,
             IdSelectorAttribute{IdAttributeType::Restaurant})
      .Field("ingredientsData", &IngredientsConfigNode::ingredientsData);
}

void TrashConfigNode::Describe(Base::TypeBuilder<TrashConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.TrashConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("restaurantId", &TrashConfigNode::restaurantId,
             IdSelectorAttribute{IdAttributeType::Restaurant})
      .Field("trash", &TrashConfigNode::trash);
}

}  // namespace Simmerak::Data::ConfigNodes
