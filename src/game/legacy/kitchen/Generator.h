#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/Handle.h"
#include "base/Routine.h"
#include "base/Signal.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/input/PointerEvents.h"
#include "game/legacy/kitchen/UpgradeObject.h"

namespace Engine {
class Animator;
class SpriteRenderer;
}  // namespace Engine

namespace Simmerak::Legacy {

class Dish;
class RoundTimer;
class Transformer;

enum class eGeneratorType { Tap = 0, Auto = 1 };

/// An ingredient source: it makes one or more ingredients and hands them to the chef, who puts
/// them on a dish spot or in a device. A tap generator makes them when tapped, at once or after
/// its timer; an automatic one starts its timer by itself whenever its product has somewhere to
/// go. A pouring animation, when it has one, plays over the spot it fills.
class Generator : public UpgradeObject,
                  public Engine::PointerDownHandler,
                  public Engine::PointerUpHandler {
 public:
  bool InstantDish = false;
  bool TimerIsStopped = false;
  std::optional<UniversalDescriptionCell> descriptionCell;
  float timer = 0;
  Base::Handle<RoundTimer> currentRoundTimer;
  std::vector<Base::Handle<RoundTimer>> roundTimers;
  eGeneratorType generatorType = eGeneratorType::Tap;
  std::string ingredientId;
  int ingredientLevel = 0;
  std::string doneSfx;
  std::vector<Base::Handle<Dish>> serveOnlyTheseDishes;
  std::vector<Base::Handle<Transformer>> serveOnlyTheseTransformers;
  Base::Handle<Engine::Animator> animator;
  Base::Handle<Engine::SpriteRenderer> animatorsSpriteRenderer;
  std::string originalSortingLayer;
  bool animationIsPlaying = false;
  glm::vec3 originalAnimatorPosition{0};
  glm::vec3 animatorDestination{0};
  glm::vec3 animationOffset{0};
  bool disableAnimations = false;

  void ExtendedGfx(bool inProgress);
  void StartTimer();
  void ShowTimer(const std::string& name);
  void HideTimer();
  void UpdateTimer();
  void CreateIngredient();
  bool ShouldGenerate() const;
  void InitializeAnimator();
  void HandlePouringAnimation();
  void ManualInit() {}

  /// The press is taken so that its release comes here; the device acts on the release.
  void OnPointerDown(Engine::PointerEvent&) override {}
  void OnPointerUp(Engine::PointerEvent& event) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  float CellTime() const { return descriptionCell ? descriptionCell->Time : 0; }
  bool IsAutomatic() const;
};

/// One coal fire: its heat falls over time and sets the cooking speed of its devices; a tap on
/// the coal gives heat back.
struct Heater {
  std::vector<Base::Handle<Transformer>> transformers;
  Base::Handle<RoundTimer> roundTimer;
  float temperatureValue = 1;
  float decreaseTimeTemperature = 10;
  float temperatureChangerValue = 0.5f;
  float timer = 0;
  std::vector<Base::Handle<Engine::GameObject>> stateVisual;
  Engine::AnimationCurve visualCurve;

  void Init();
  void InitTimer();
  void IncreaseTimer();
  void Disable();
  void ChangeVisual(float value);
  /// One step of the heat, run on every second end of frame.
  void Tick(float deltaTime);
};

/// The coal that heaters share: a tap on it raises the heat of every heater.
class HeatersManager : public Engine::Component,
                       public Engine::PointerDownHandler,
                       public Engine::PointerUpHandler {
 public:
  static inline Base::Handle<HeatersManager> Instance;

  Base::Signal<> OnCoalMouseUp;
  std::vector<Heater> heaters;

  /// The press is taken so that its release comes here.
  void OnPointerDown(Engine::PointerEvent&) override {}
  void OnPointerUp(Engine::PointerEvent& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Base::Routine UpdateTime(std::size_t heater);
  void IncreaseAll();
};

}  // namespace Simmerak::Legacy
