#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/input/PointerEvents.h"
#include "game/legacy/kitchen/RestaurantAudio.h"
#include "game/legacy/kitchen/UpgradeObject.h"

namespace Engine {
class BoxCollider2D;
}

namespace Simmerak::Legacy {

class Dish;
class RoundTimer;

/// The sound keys of one device.
struct TransformerSfx {
  std::string inProgress;
  std::string burned;
  std::string onPlateSound;
};

/// A cooking device: it takes one ingredient or one whole dish and turns it, stage by stage
/// against a timer, into the next product (raw, cooked, burnt). A tap takes the product out; a
/// double tap bins a burnt ingredient, a single tap a burnt dish. Heaters scale its speed.
class Transformer : public UpgradeObject,
                    public Engine::PointerDownHandler,
                    public Engine::PointerUpHandler {
 public:
  static constexpr float DoubleTapSeconds = 0.33f;

  bool InstantDish = false;
  bool NoBurn = false;
  float timer = 0;
  float duration = 0;
  std::optional<UniversalDescriptionCell> descriptionCell;
  std::optional<std::string> currentIngredient;
  Base::Handle<Dish> currentDish;
  int currentIngredientLevel = 0;
  std::optional<UniversalDescriptionCell> currentTransformation;
  Base::Handle<RoundTimer> currentRoundTimer;
  std::vector<Base::Handle<RoundTimer>> roundTimers;
  float tapTimer = 0;
  Base::Handle<Engine::BoxCollider2D> boxCollider;
  TransformerSfx transformerSfx;
  SoundSource m_inProgressSound;
  SoundSource m_thrashSound;
  bool acceptDishesOnly = false;
  bool dishCanBeServed = false;
  float cookingTimeScale = 1;
  float transformationTimeOnFirstLevel = 0;

  float CookingTimeScale() const { return cookingTimeScale; }
  void SetCookingTimeScale(float value) { cookingTimeScale = value; }

  bool GetIsAccepted(const std::string& ingredientId) const;
  std::optional<UniversalDescriptionCell> GetTransformerCell(const std::string& id) const;
  UpgradeObject* GetIngredient(const std::string& id, int ingredientLevel);
  Engine::GameObject* GetIngredientSceneObject(const std::string& id, int ingredientLevel) const;
  void RegisterIngredient(const std::string& id, int ingredientLevel);
  void ShowIngredient(const std::string& id);
  void ShowIngredient(const std::string& id, int ingredientLevel, bool playSound);
  void TransformDish(Dish& dish);
  void TransformCurrentDish();
  void HideIngredients();
  void ShowTimer(const std::string& name);
  void HideTimer();
  void ExtendedGfx(bool inProgress);
  void ShowDoneGfx();
  void ShowBurnedGfx();
  float GetProperTransformationTime() const;
  void ToggleTouch(bool enabled);
  void ManualInit() {}
  bool IsFoodFestivalCurrentlyPlayed() const { return false; }
  bool HasIngredient() const { return currentIngredient.has_value(); }

  /// The press is taken so that its release comes here; the device acts on the release.
  void OnPointerDown(Engine::PointerEvent&) override {}
  void OnPointerUp(Engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ReleaseIngredient();
  void ReleaseDish();
};

}  // namespace Simmerak::Legacy
