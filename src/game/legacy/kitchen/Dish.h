#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/input/PointerEvents.h"
#include "game/legacy/kitchen/UpgradeObject.h"

namespace Engine {
class BoxCollider2D;
class Transform;
}  // namespace Engine

namespace Simmerak::Legacy {

/// The stacking of a topping: its visual sits `yOffset` above whichever listed item below it is
/// shown (the last shown one wins).
struct OffsetCell {
  std::vector<Base::Handle<UpgradeObject>> Objects;
  float yOffset = 0;
};

class IngredientOffseter : public Engine::Component {
 public:
  std::vector<OffsetCell> offsets;
  const std::vector<OffsetCell>& Offsets() const { return offsets; }
};

/// Moves a dish or a generator to `Positioner` at the level `OverrideLevel`.
class DishPositionOverride : public Engine::Component {
 public:
  int OverrideLevel = 0;
  Base::Handle<Engine::GameObject> Positioner;
};

/// The plate of the kitchen, in four roles: a spot on the counter that collects ingredients, a
/// plate-only spot that takes a finished dish from a device, a template from which orders are
/// drawn, and the copies shown in a guest's order. Its description says which ingredients it
/// takes and in which order; it shows the visuals of those on it. A tap serves it to a waiting
/// guest or sends it to a device; a double tap, or a tap on a burnt dish, bins it.
class Dish : public UpgradeObject,
             public Engine::PointerDownHandler,
             public Engine::PointerUpHandler {
 public:
  static constexpr float DoubleTapSeconds = 0.33f;
  static constexpr int MostComplexBudget = 666;

  std::vector<std::string> ingredients;
  std::vector<std::string> groups;
  float tapTimer = 0;
  float OrderScaleOverride = 1;
  std::vector<std::string> baseIngredientsOverride;
  bool onlyAcceptDishCopy = false;
  std::vector<std::string> ingredientsRequiredBeforeCanBeServed;
  int numberOfIngredientsRequiredBeforeCanBeServed = 0;
  bool cantBeThrashed = false;
  bool burned = false;
  bool isOnTransformer = false;
  bool leftTransformer = false;
  bool isEmpty = true;
  int m_orderOnCustomerOrderFrame = 0;
  int LevelOfDish = 0;

  bool OnlyAcceptDishCopy() const { return onlyAcceptDishCopy; }
  bool Burned() const { return burned; }
  void SetBurned(bool value) { burned = value; }
  bool IsOnTransformer() const { return isOnTransformer; }
  void SetIsOnTransformer(bool value) { isOnTransformer = value; }
  bool LeftTransformer() const { return leftTransformer; }
  void SetLeftTransformer(bool value) { leftTransformer = value; }
  bool IsEmpty() const { return isEmpty; }
  int OrderOnCustomerOrderFrame() const { return m_orderOnCustomerOrderFrame; }
  std::vector<std::string>& GetIngredients() { return ingredients; }

  bool GetIsAccepted(const std::string& ingredient) const;
  bool GetIsAccepted(const UpgradeObject& ingredient) const { return GetIsAccepted(ingredient.id); }
  void RegisterIngredient(const std::string& id);
  void RegisterIngredient(const std::string& id, int) { RegisterIngredient(id); }
  void ShowIngredient(const std::string& id);
  void ShowIngredient(const std::string& id, int ingredientLevel);
  void ShowIngredientRecursive(const std::string& id, int ingredientLevel, Engine::Transform& t);
  UpgradeObject* GetIngredient(const std::string& id, int ingredientLevel);
  bool CanBeServed() const;
  bool GetAcceptsDishCopy() const { return onlyAcceptDishCopy && ingredients.empty(); }
  bool IsTheSame(const Dish* other) const;
  bool IsDrink() const;
  int GetDishValue() const;
  int GetDishPreparationTime() const;
  int GetIngredientPreparationTime(const std::string& id) const;
  int GetComplexity() const;
  void ClearDish(bool forceFullClear);
  void HideAllIngredients();
  void LookForBaseIngredients();
  void CopyDish(Dish& source);
  Dish* GetCopy();
  void ThrashDish(bool copy);
  void OrderFrameCenterFix();
  void UpdateScaleForOrder();
  int GetItemLevel(const std::string&, int defaultValue) const { return defaultValue; }
  bool IsIngredientLocked(const std::string&) const { return false; }
  Engine::GameObject* GetIngredientSceneObject(const std::string&, int) const { return nullptr; }

  static Dish* GenerateDish(Dish& dishTemplate, int budget);
  static Dish* GenerateSpecificDish(Dish& dishTemplate, const std::vector<std::string>& ids);
  static void RandomizeOrder(std::vector<int>& list, int steps);
  static void RandomizeList(std::vector<std::string>& list, int steps);
  static void MoveToLayer(Engine::GameObject& object, const std::string& layerId,
                          int orderingIncrease);

  void OnPointerDown(Engine::PointerEvent& event) override;
  void OnPointerUp(Engine::PointerEvent& event) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  const UniversalDescriptionCell* RecipeCell(const std::string& id) const;
  UpgradeObject* GetIngredientRecursive(const std::string& id, int ingredientLevel,
                                        Engine::GameObject& under);
  void SetTouch(bool enabled);
  Engine::BoxCollider2D* TouchCollider() const;
  Dish* Instantiate();
};

}  // namespace Simmerak::Legacy
