#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Simmerak::Legacy {

class Customer;
class Dish;
class Generator;
class Transformer;
class UpgradeObject;

/// Flies one ingredient or one dish from one object to another and hands it over on arrival to
/// the dish, device or guest there. Each flight lives on an object of its own.
class EffectMove : public Engine::Component {
 public:
  glm::vec3 startPosition{0}, startScale{1};
  glm::quat startRotation{1, 0, 0, 0};
  glm::vec3 endPosition{0}, endScale{1};
  glm::quat endRotation{1, 0, 0, 0};
  Base::Handle<Generator> sourceGenerator;
  Base::Handle<Transformer> sourceTransformer;
  Base::Handle<Dish> destinationDish;
  Base::Handle<Transformer> destinationTransformer;
  Base::Handle<Customer> destinationCustomer;
  float duration = 0;
  float timer = 0;
  Base::Handle<UpgradeObject> ingredientToMove;
  Base::Handle<Dish> dishToMove;
  Base::Handle<Engine::GameObject> sceneObjectToMove;
  bool destroy = true;

  /// The object that moves: the dish, or its copy.
  Engine::GameObject* MoveDish(Dish* dish, Engine::GameObject* from, Engine::GameObject* to,
                               Customer* customer, float seconds, bool destroyOnArrival, bool copy);
  void MoveIngredient(UpgradeObject* ingredient, Engine::GameObject* from, Engine::GameObject* to,
                      float seconds, bool destroyOnArrival);

 protected:
  void Update() override;

 private:
  void HandOver();
};

enum class VisualEffect { SquashAndStretch = 0, Show = 1, Hide = 2, SmallMotion = 3, Slide = 4 };

struct EffectCell {
  glm::vec3 OriginalScale{1};
  glm::vec3 OriginalPosition{0};
  glm::quat OriginalRotation{1, 0, 0, 0};
  glm::vec3 PreviousSclae{1};
  glm::vec3 PreviousPosition{0};
  glm::quat PreviousRotation{1, 0, 0, 0};
  float Time = 0;
  float Duration = 0;
  float Delay = 0;
  VisualEffect EffectType = VisualEffect::SquashAndStretch;
  Base::Handle<Engine::GameObject> Object;
  float Cycles = 0;
  float RadiusOrDistance = 0;
  glm::vec3 Vector3{0};
};

/// Short procedural effects laid on top of objects each frame: squash and stretch, show, hide,
/// a small motion and a slide. Every affected object is put back to its original pose before
/// the effects are applied, so several effects on one object add up.
class TransformEffects : public Engine::Component {
 public:
  static inline Base::Handle<TransformEffects> Instance;

  std::vector<EffectCell> objectsToApplyEffectsTo;
  std::vector<EffectCell>& Objects() { return objectsToApplyEffectsTo; }

  static void SquashAndStretch(Engine::GameObject* object, float duration, float delay,
                               float strength, float cycles);
  static void Show(Engine::GameObject* object, float duration, float delay, bool resetScale);
  static void Hide(Engine::GameObject* object, float duration, float delay);
  static void SmallMotion(Engine::GameObject* object, float duration, float delay,
                          glm::vec3 amplitude, float cycles);
  static void Slide(Engine::GameObject* object, glm::vec3 from, glm::vec3 to, float duration,
                    float delay);
  static void PreSetup(EffectCell& cell, Engine::GameObject* object);

 protected:
  void Awake() override;
  void Update() override;

 private:
  /// A cell of `type` on `object`, set up as every effect starts.
  static EffectCell Prepared(Engine::GameObject* object, VisualEffect type, float duration,
                             float delay);
  static void Add(EffectCell cell);
};

}  // namespace Simmerak::Legacy
