#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "game/config/ConfigNodeBases.h"
#include "game/config/DishData.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data::ConfigNodes {

/// The dishes customers may order in a restaurant: `restaurantId` + ".Recipes".
class RecipesConfigNode : public TypeEncodedConfigNode<RecipesConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<RecipesConfigNode> type);
  std::string Key() const override { return restaurantId + ".Recipes"; }

  std::string restaurantId;
  std::vector<DishData> validRecipes;
};

/// A restaurant's ingredients: `restaurantId` + ".Ingredients".
class IngredientsConfigNode : public TypeEncodedConfigNode<IngredientsConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<IngredientsConfigNode> type);
  std::string Key() const override { return restaurantId + ".Ingredients"; }

  std::string restaurantId;
  std::vector<IngredientData> ingredientsData;
};

/// The dishes a restaurant's bin takes: `restaurantId` + ".Trash".
class TrashConfigNode : public TypeEncodedConfigNode<TrashConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<TrashConfigNode> type);
  std::string Key() const override { return restaurantId + ".Trash"; }

  std::string restaurantId;
  std::vector<DishData> trash;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

class IDishesConfig : public Modules::IAsyncInit {
 public:
  /// The restaurant's recipes; an empty list when it has no recipes node.
  virtual const std::vector<DishData>& GetRecipesForRestaurant(
      const std::string& restaurantId) const = 0;
  /// The restaurant's trash dishes; an empty list when it has no trash node.
  virtual const std::vector<DishData>& GetTrashForRestaurant(
      const std::string& restaurantId) const = 0;
  virtual std::vector<std::string> GetIngredientIdsForRestaurant(
      const std::string& restaurantId) const = 0;
  /// The localized name of an ingredient (any level suffix ignored); "Unknown" when none.
  virtual std::string GetIngredientName(const std::string& ingredientId) const = 0;
  virtual std::int32_t GetPriceForIngredient(const std::string& fullIngredientId) const = 0;
  virtual std::int32_t GetPriceForIngredient(const std::string& ingredientId,
                                             std::int32_t level) const = 0;
  virtual bool TryGetPriceForIngredient(const std::string& ingredientId, std::int32_t level,
                                        std::int32_t& price) const = 0;
  /// Unlocks in the save level 1 of every ingredient that no price row sells.
  virtual void UnlockDefaultContent() = 0;
};

class DishesCoreConfig : public IDishesConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override;

  const std::vector<DishData>& GetRecipesForRestaurant(
      const std::string& restaurantId) const override;
  const std::vector<DishData>& GetTrashForRestaurant(
      const std::string& restaurantId) const override;
  std::vector<std::string> GetIngredientIdsForRestaurant(
      const std::string& restaurantId) const override;
  std::string GetIngredientName(const std::string& ingredientId) const override;
  std::int32_t GetPriceForIngredient(const std::string& fullIngredientId) const override;
  std::int32_t GetPriceForIngredient(const std::string& ingredientId,
                                     std::int32_t level) const override;
  bool TryGetPriceForIngredient(const std::string& ingredientId, std::int32_t level,
                                std::int32_t& price) const override;
  void UnlockDefaultContent() override;
  /// The ingredient record; null when none has that id.
  const IngredientData* FindIngredient(const std::string& ingredientId) const;

 private:
  std::map<std::string, IngredientData> ingredients;
  std::vector<std::string> ingredientOrder;
  std::map<std::string, std::vector<std::string>> ingredientIdsByRestaurant;
  std::map<std::string, std::vector<DishData>> recipesByRestaurant;
  std::map<std::string, std::vector<DishData>> trashByRestaurant;
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
