/*
 * Two kinds of motion run here, both driven by the frame's delta time. A flight is set up once by
 * MoveDish or MoveIngredient, which record a start and an end pose; its Update then blends between
 * them, hands the load over and, if asked to, removes its own object. The short effects start from
 * static calls that fill a cell through Prepared and queue it with Add on the shared Instance,
 * which Awake sets. Their Update walks that one list in order, so the order of the cells matters
 * when they share an object.
 */
#include "game/legacy/kitchen/DishEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/legacy/customers/Customer.h"
#include "game/legacy/kitchen/Dish.h"
#include "game/legacy/kitchen/Generator.h"
#include "game/legacy/kitchen/Transformer.h"
#include "game/legacy/kitchen/UpgradeObject.h"

namespace Simmerak::Legacy {

namespace {

constexpr float Pi = 3.14159265358979f;

/// A world-scale component of 0 counts as 1: a flattened object is not divided by nothing.
float Safe(float value) { return value == 0 ? 1.0f : value; }

}  // namespace

// A missing dish or end destroys the flight's own object and returns null, so the result needs a
// check. With `copy` a duplicate takes the pose of `from` and flies while the given dish stays
// where it is; without it the dish itself is taken from its parent and put under this object.
Engine::GameObject* EffectMove::MoveDish(Dish* dish, Engine::GameObject* from,
                                         Engine::GameObject* to, Customer* customer, float seconds,
                                         bool destroyOnArrival, bool copy) {
  if (!dish || !from || !to) {
    Object().Destroy();
    return nullptr;
  }
  Dish* moving = dish;
  if (copy) {
    moving = dish->GetCopy();
    if (!moving) {
      Object().Destroy();
      return nullptr;
    }
    Engine::Transform& transform = moving->GetTransform();
    transform.SetPosition(from->Transform().Position());
    transform.SetRotation(from->Transform().Rotation());
    transform.SetLocalScale(from->Transform().LocalScale());
  }
  dishToMove = moving;
  startPosition = from->Transform().Position();
  startRotation = from->Transform().Rotation();
  // The world scale is recorded, because the dish now hangs under this object and Update works
  // back from world scale to local scale.
  startScale = from->Transform().LossyScale();
  endPosition = to->Transform().Position();
  endRotation = to->Transform().Rotation();
  endScale = to->Transform().LossyScale();
  destinationCustomer = customer;
  duration = seconds;
  timer = 0;
  sceneObjectToMove = &moving->Object();
  moving->Object().SetParent(&Object(), true);
  destroy = destroyOnArrival;
  return &moving->Object();
}

// Fills the same start, end and timer fields as MoveDish, but looks up what `to` is, so that
// HandOver knows who receives the ingredient. No customer or dish is set here.
void EffectMove::MoveIngredient(UpgradeObject* ingredient, Engine::GameObject* from,
                                Engine::GameObject* to, float seconds, bool destroyOnArrival) {
  if (!ingredient || !from || !to) {
    Object().Destroy();
    return;
  }
  ingredientToMove = ingredient;
  sourceGenerator = from->GetComponent<Generator>();
  sourceTransformer = from->GetComponent<Transformer>();
  destinationDish = to->GetComponent<Dish>();
  destinationTransformer = to->GetComponent<Transformer>();
  ingredient->Object().SetParent(&Object(), true);
  ingredient->Object().SetActive(true);
  // A device can have its own visual for this ingredient and level. The flight then starts or ends
  // at that visual; otherwise it uses the object itself.
  Engine::GameObject* startAnchor = from;
  if (sourceTransformer)
    if (auto* visual =
            sourceTransformer->GetIngredientSceneObject(ingredient->id, ingredient->level))
      startAnchor = visual;
  Engine::GameObject* endAnchor = to;
  if (destinationTransformer)
    if (auto* visual =
            destinationTransformer->GetIngredientSceneObject(ingredient->id, ingredient->level))
      endAnchor = visual;
  startPosition = startAnchor->Transform().Position();
  startScale = startAnchor->Transform().LocalScale();
  startRotation = startAnchor->Transform().Rotation();
  endPosition = endAnchor->Transform().Position();
  endScale = endAnchor->Transform().LocalScale();
  endRotation = endAnchor->Transform().Rotation();
  duration = seconds;
  timer = 0;
  Object().SetName("MoveIngredient: " + ingredient->id);
  sceneObjectToMove = &ingredient->Object();
  // A flight of no length is put at its end at once, so it is not seen at the start while it waits
  // for Update. The hand-over itself still happens in the next Update with a delta above 0.
  if (duration == 0) {
    startPosition = endPosition;
    startScale = endScale;
    startRotation = endRotation;
    ingredient->GetTransform().SetPosition(endPosition);
  }
  destroy = destroyOnArrival;
}

void EffectMove::Update() {
  const float delta = Manager().Time().deltaTime;
  // While time stands still nothing moves and nothing is handed over, not even a flight of no
  // length.
  if (delta == 0) return;
  // The handle is empty once the moved object is gone; the flight has nothing left to deliver and
  // ends without HandOver.
  if (!sceneObjectToMove) {
    Object().Destroy();
    return;
  }
  timer += delta;
  // The clamp keeps a long frame from overshooting: with a duration of 0.5 and a timer of 0.6, t
  // is 1 and not 1.2. It also keeps t in the range that glm::lerp demands for quaternions.
  const float t = duration > 0 ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
  Engine::Transform& moved = sceneObjectToMove->Transform();
  moved.SetPosition(startPosition + (endPosition - startPosition) * t);
  // Blending two unit quaternions part by part gives a shorter one, so it is normalized to be a
  // rotation again.
  moved.SetRotation(glm::normalize(glm::lerp(startRotation, endRotation, t)));
  const glm::vec3 wanted = startScale + (endScale - startScale) * t;
  // The local scale is corrected by the ratio of wanted to present world scale, which cancels the
  // parents' share. With local 2, world 4 and wanted 6, the new local scale is 2 * 6 / 4 = 3, and
  // under a parent of scale 2 that gives 6.
  const glm::vec3 local = moved.LocalScale();
  const glm::vec3 world = moved.LossyScale();
  moved.SetLocalScale({local.x * wanted.x / Safe(world.x), local.y * wanted.y / Safe(world.y),
                       local.z * wanted.z / Safe(world.z)});
  // Arrival needs the timer to be past the duration, so the end pose set above is in place before
  // the hand-over.
  if (timer <= duration) return;
  HandOver();
  if (destroy) Object().Destroy();
}

// The order decides who receives: a dish comes before a device, and a customer gets a dish only
// when no ingredient could be delivered. A dish sent without a customer matches no branch and
// simply ends its flight.
void EffectMove::HandOver() {
  if (ingredientToMove && destinationDish) {
    destinationDish->ShowIngredientRecursive(ingredientToMove->id, ingredientToMove->level,
                                             destinationDish->GetTransform());
  } else if (ingredientToMove && destinationTransformer) {
    destinationTransformer->ShowIngredient(ingredientToMove->id, ingredientToMove->level, true);
  } else if (destinationCustomer && dishToMove) {
    destinationCustomer->GiveDish(*dishToMove);
    // With `destroy` off, Update keeps coming here after arrival; the emptied handle stops the
    // dish from being given twice.
    destinationCustomer.Reset();
  }
}

// The newest component to wake becomes the one that the static calls use, and it starts with an
// empty list.
void TransformEffects::Awake() {
  Instance = this;
  objectsToApplyEffectsTo.clear();
}

// Records the pose that Update returns the object to on each frame, so it must run before an
// effect changes the object. A null object leaves the cell's default pose.
void TransformEffects::PreSetup(EffectCell& cell, Engine::GameObject* object) {
  cell.Object = object;
  if (!object) return;
  const Engine::Transform& transform = object->Transform();
  cell.OriginalPosition = transform.LocalPosition();
  cell.OriginalRotation = transform.LocalRotation();
  cell.OriginalScale = transform.LocalScale();
  if (!Instance) return;
  // An effect that starts during a squash keeps the object's true scale.
  for (const EffectCell& other : Instance->objectsToApplyEffectsTo)
    if (other.EffectType == VisualEffect::SquashAndStretch && other.Object.Get() == object)
      cell.OriginalScale = other.OriginalScale;
}

EffectCell TransformEffects::Prepared(Engine::GameObject* object, VisualEffect type, float duration,
                                      float delay) {
  EffectCell cell;
  PreSetup(cell, object);
  cell.EffectType = type;
  cell.Duration = duration;
  cell.Delay = delay;
  return cell;
}

// Without an Instance or a living object the cell is dropped, so callers may pass null.
void TransformEffects::Add(EffectCell cell) {
  if (Instance && cell.Object) Instance->objectsToApplyEffectsTo.push_back(std::move(cell));
}

void TransformEffects::SquashAndStretch(Engine::GameObject* object, float duration, float delay,
                                        float strength, float cycles) {
  EffectCell cell = Prepared(object, VisualEffect::SquashAndStretch, duration, delay);
  cell.RadiusOrDistance = strength;
  cell.Cycles = cycles;
  Add(std::move(cell));
}

void TransformEffects::Show(Engine::GameObject* object, float duration, float delay,
                            bool resetScale) {
  EffectCell cell = Prepared(object, VisualEffect::Show, duration, delay);
  // The scale is set to 0 only after Prepared has stored it. The other way round, the stored scale
  // would be 0 and the object would grow to nothing.
  if (resetScale && object) object->Transform().SetLocalScale(glm::vec3(0));
  Add(std::move(cell));
}

void TransformEffects::Hide(Engine::GameObject* object, float duration, float delay) {
  Add(Prepared(object, VisualEffect::Hide, duration, delay));
}

void TransformEffects::SmallMotion(Engine::GameObject* object, float duration, float delay,
                                   glm::vec3 amplitude, float cycles) {
  EffectCell cell = Prepared(object, VisualEffect::SmallMotion, duration, delay);
  cell.Vector3 = amplitude;
  cell.Cycles = cycles;
  Add(std::move(cell));
}

void TransformEffects::Slide(Engine::GameObject* object, glm::vec3 from, glm::vec3 to,
                             float duration, float delay) {
  EffectCell cell = Prepared(object, VisualEffect::Slide, duration, delay);
  // The start replaces the recorded position. As Update restores that position even during the
  // delay, the object waits at `from` until the slide begins.
  cell.OriginalPosition = from;
  cell.Vector3 = to;
  Add(std::move(cell));
}

void TransformEffects::Update() {
  const float delta = Manager().Time().deltaTime;
  // All poses are restored before any effect is applied; in a single pass, a later cell would wipe
  // out what an earlier one had just added. If cells on one object hold different poses, the last
  // in the list wins.
  for (EffectCell& cell : objectsToApplyEffectsTo) {
    // A cell whose object is gone is marked as finished, so that the second pass removes it.
    if (!cell.Object) {
      cell.Delay = 0;
      cell.Time = cell.Duration;
      continue;
    }
    Engine::Transform& transform = cell.Object->Transform();
    transform.SetLocalPosition(cell.OriginalPosition);
    transform.SetLocalScale(cell.OriginalScale);
    transform.SetLocalRotation(cell.OriginalRotation);
  }
  for (std::size_t i = 0; i < objectsToApplyEffectsTo.size();) {
    EffectCell& cell = objectsToApplyEffectsTo[i];
    if (cell.Delay > 0) {
      cell.Delay -= delta;
      // Time beyond the delay counts towards the effect: a delay of 0.1 and a frame of 0.25 leave
      // 0.15 already played.
      if (cell.Delay < 0) cell.Time += -cell.Delay;
    } else {
      cell.Time += delta;
    }
    if (cell.Delay <= 0 && cell.Object) {
      // An effect of no length is over at once: it stands at its end.
      const float p = cell.Duration > 0 ? cell.Time / cell.Duration : 1.0f;
      Engine::Transform& transform = cell.Object->Transform();
      switch (cell.EffectType) {
        case VisualEffect::SquashAndStretch: {
          // A sine wave that fades out, added equally to each axis. With strength 0.2, 2 cycles
          // and p = 0.125 the sine is 1 and the addition is 0.875 * 0.2 = 0.175.
          const float add = (1 - p) * cell.RadiusOrDistance * std::sin(cell.Cycles * 2 * Pi * p);
          transform.SetLocalScale(transform.LocalScale() + glm::vec3(add));
          break;
        }
        case VisualEffect::Show:
          transform.SetLocalScale(transform.LocalScale() * p);
          break;
        case VisualEffect::Hide:
          transform.SetLocalScale(transform.LocalScale() * (1 - p));
          break;
        case VisualEffect::SmallMotion:
          transform.SetLocalPosition(transform.LocalPosition() +
                                     std::sin(cell.Cycles * 2 * Pi * p) * cell.Vector3);
          break;
        case VisualEffect::Slide: {
          // The sine eases both ends: p = 0.25 gives about 0.15, 0.5 gives 0.5 and 0.75 gives
          // about 0.85. The position is set outright, so it replaces offsets from earlier cells,
          // while later ones add to it.
          const float e = std::clamp((std::sin(Pi * p - Pi / 2) + 1) / 2, 0.0f, 1.0f);
          transform.SetLocalPosition(cell.OriginalPosition +
                                     (cell.Vector3 - cell.OriginalPosition) * e);
          break;
        }
      }
    }
    if (cell.Delay <= 0 && cell.Time >= cell.Duration) {
      // The last frame mostly lands past p = 1, where the wave is not quite 0; this removes the
      // remainder.
      if (cell.EffectType == VisualEffect::SquashAndStretch && cell.Object)
        cell.Object->Transform().SetLocalScale(cell.OriginalScale);
      // Erasing moves the next cell to index i and ends the use of `cell`, so the loop goes on
      // without counting up.
      objectsToApplyEffectsTo.erase(objectsToApplyEffectsTo.begin() +
                                    static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

}  // namespace Simmerak::Legacy
