#pragma once

#include <optional>
#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Routine.h"
#include "engine/scene/Component.h"
#include "game/legacy/customers/CustomerAppearance.h"

namespace Engine {
class Figure;
class TrackEntry;
}  // namespace Engine

namespace Simmerak::Legacy {

class Customer;

/// Plays a guest's figure by mood: idle with pauses, a short reaction to each served dish,
/// impatience once patience falls below half, the leaving reaction, and the walk in and out.
/// A walk-in played once reports the guest's arrival itself when it completes. Without a
/// figure every call does nothing and the guest still walks, pays and leaves.
class CustomerAnimator : public Engine::Component {
 public:
  CustomerAnimator() = default;
  /// A copy of a guest template takes its settings; what plays is its own.
  CustomerAnimator(const CustomerAnimator& other)
      : Engine::Component(other), pauseBetweenIdles(other.pauseBetweenIdles) {}

  float pauseBetweenIdles = 2;
  bool HasWalkingAnimation = false;
  bool WaitAfterArrivingAtSpot = false;
  bool ShouldWalkOutWithoutWalkingAnimation = false;

  void SetAppearance(const CustomerAppearance& newAppearance);
  void SetNewAnimatingState(const std::string& customerEmotion);
  void SetAnimation(const std::string& animationName);
  void WalkIn(float walkingTime);
  void SetAnimationToWalk(float walkingTime);
  void SetAnimationFrameToFirstIdleFrame();
  void SetAnimationFrameToFirstImpatientFrame();
  void RemoveListenerAfterArrivingAtSpot();
  void StopIdlingRoutine();

  Base::Routine PlayIdleAnimationWithPauses();
  Base::Routine PlayIdleAnimationAfterSingleDish();
  Base::Routine PlayAnimationAndWalkOut(bool customerWasServed);

  Engine::Figure* Skeleton() const { return figure.Get(); }
  /// What the figure plays now; empty without one.
  std::string CurrentAnimation() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnCompleted(Engine::TrackEntry& entry);
  void PlayIdleFirstFrame();

  Base::Handle<Customer> customer;
  Base::Handle<Engine::Figure> figure;
  std::optional<Base::RoutineHandle> idlingRoutine;
  CustomerAppearance appearance;
  // Who listens to the figure's completed clips; each at most once.
  bool firstIdleListener = false;
  bool firstImpatientListener = false;
  bool readyListener = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::Legacy
