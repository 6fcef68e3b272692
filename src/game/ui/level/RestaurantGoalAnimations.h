#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "game/ui/common/UIPanelChild.h"

namespace Base {
class Routine;
}
namespace Engine {
class Animator;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Simmerak::UI {

/// One icon that flies into the goal counter: where it starts (anchored, in its parent) and the
/// clip it appears with.
struct GoalAnimationSet {
  Base::Handle<::Engine::GameObject> sceneObject;
  Base::Handle<::Engine::RectTransform> transform;
  Base::Handle<::Engine::Animator> animation;
  float initialPosX = 0;
  float initialPosY = 0;

  /// Takes the icon's place now as its start.
  void Initialize();
  void RevertTransform() const;
  void SetInitialPos(float x, float y) {
    initialPosX = x;
    initialPosY = y;
  }
};

/// Icons that fly from where something counted for the level's goal to the goal counter, at
/// the centre of this object, speeding up each frame. Several flights may run at once.
class RestaurantGoalAnimationBase : public UIPanelChild {
 public:
  std::vector<GoalAnimationSet> GoalAnimationSets;

  virtual float InitialSpeed() const { return 1300; }
  virtual float SpeedIncrease() const { return 70; }
  virtual float StartMovingTime() const { return 0.31f; }

  void Initialize() override;
  void Deinitialize() override { DetachFromEvents(); }
  void Refresh() override {}
  /// Starts the flight of set `slot`; a slot without a set does nothing.
  void PlayAnimation(int slot);

 protected:
  virtual void AttachToEvents() = 0;
  virtual void DetachFromEvents() { events.Restart(); }
  /// The editor's sets, copied into `GoalAnimationSets` when initializing.
  virtual const std::vector<GoalAnimationSet>& EditorSets() const = 0;

  Base::Lifetime events;

 private:
  Base::Routine Flight(int slot);
};

/// A served customer's icon flies from the customer's spot.
class RestaurantGoalAnimationCustomer : public RestaurantGoalAnimationBase {
 public:
  std::vector<GoalAnimationSet> goalAnimationSets;  // one per customer spot

 protected:
  void AttachToEvents() override;
  const std::vector<GoalAnimationSet>& EditorSets() const override { return goalAnimationSets; }
};

/// A like's icon flies from the customer's spot.
class RestaurantGoalAnimationLike : public RestaurantGoalAnimationBase {
 public:
  std::vector<GoalAnimationSet> goalAnimationSets;  // one per customer spot

 protected:
  void AttachToEvents() override;
  const std::vector<GoalAnimationSet>& EditorSets() const override { return goalAnimationSets; }
};

/// A served dish's (or earned coins') icon flies from where the player tapped; the sets are used
/// in turn.
class RestaurantGoalAnimationDish : public RestaurantGoalAnimationBase {
 public:
  std::vector<GoalAnimationSet> goalAnimationSets;
  bool coinEarnedType = false;

  float InitialSpeed() const override { return 1800; }
  float SpeedIncrease() const override { return 130; }
  float StartMovingTime() const override { return 0.19f; }
  int CurrentSlot() const { return currentSlot; }
  /// From the pointer's place on screen; the position the event carries is not used.
  void PlayFromPointer(float, float);

 protected:
  void AttachToEvents() override;
  const std::vector<GoalAnimationSet>& EditorSets() const override { return goalAnimationSets; }

 private:
  int currentSlot = 0;
};

}  // namespace Simmerak::UI
