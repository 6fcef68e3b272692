#pragma once

#include <deque>
#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"

namespace Tarvello::States {
class IState;
}

namespace Simmerak::City {

class BuildingPresentation;

/// Plays the upgrades of the buildings raised on this map entry one after another: the camera
/// flies to a building, the building plays its animation, the camera goes on to the next, and at
/// the end returns to its default view. Input is blocked ("InputBlock") from the first flight
/// to the end; the sequence waits until the city state is active.
class BuildingUpgradeAnimationQueue {
 public:
  static constexpr const char* InputBlockWindow = "InputBlock";

  void ShowUpgradeAnimation(BuildingPresentation* buildingPresentation);
  bool IsQueueContainId(const std::string& id) const;
  bool IsRunning() const { return isRunning; }

 private:
  void TryRunQueue();
  void OnActiveStateChanged(Tarvello::States::IState* previous, Tarvello::States::IState* next);
  void StartSequence();
  void Fly(Base::Handle<BuildingPresentation> building);
  void AfterFlight(Base::Handle<BuildingPresentation> building);
  void EndSequence();
  void FinishSequence();
  /// The next live building out of the queue, or null.
  BuildingPresentation* TakeNext();

  std::deque<Base::Handle<BuildingPresentation>> queue;
  bool isRunning = false;
  Base::Handle<BuildingPresentation> currentBuilding;
  Base::Lifetime stateLife;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::City
