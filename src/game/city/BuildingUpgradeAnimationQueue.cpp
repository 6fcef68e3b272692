/*
 * Runs building upgrades one by one through callbacks: the camera's arrival leads to AfterFlight,
 * the end of a building's animation leads back to Fly, and the end of the run leads to the
 * camera's return and FinishSequence. The isRunning flag keeps a building handed over during a run
 * from starting a second one. Outside the city state the run waits for the state change signal.
 * The callbacks carry a lifetime token and check it before they touch this object, since a flight
 * or an animation may end after the queue is gone.
 */
#include "game/city/BuildingUpgradeAnimationQueue.h"

#include "engine/scene/Transform.h"
#include "framework/kernel/Core.h"
#include "framework/states/IStateService.h"
#include "framework/ui/service/IUIService.h"
#include "game/city/BuildingPresentation.h"
#include "game/city/CameraMovementController.h"
#include "game/flow/CityState.h"
#include "game/modules/Modules.h"
#include "game/tutorial/ITutorialModule.h"

namespace Simmerak::City {

namespace {

// The cast of a null state gives null, so having no current state counts as not being in the city.
bool IsCityState(const Tarvello::States::IState* state) {
  return dynamic_cast<const Flow::CityState*>(state) != nullptr;
}

}  // namespace

void BuildingUpgradeAnimationQueue::ShowUpgradeAnimation(
    BuildingPresentation* buildingPresentation) {
  if (!buildingPresentation) return;
  queue.emplace_back(buildingPresentation);
  TryRunQueue();
}

bool BuildingUpgradeAnimationQueue::IsQueueContainId(const std::string& id) const {
  if (const BuildingPresentation* current = currentBuilding.Get();
      current && current->BuildingId() == id)
    return true;
  for (const auto& building : queue)
    if (building && building->BuildingId() == id) return true;
  return false;
}

void BuildingUpgradeAnimationQueue::TryRunQueue() {
  if (isRunning) return;
  isRunning = true;
  Tarvello::States::IStateService* states = Tarvello::Core::States();
  // Without a state service there is no change to wait for, so the sequence starts at once.
  if (!states || IsCityState(states->CurrentState())) {
    StartSequence();
    return;
  }
  states->ActiveStateChanged.Connect(this, &BuildingUpgradeAnimationQueue::OnActiveStateChanged,
                                     stateLife);
}

void BuildingUpgradeAnimationQueue::OnActiveStateChanged(Tarvello::States::IState*,
                                                         Tarvello::States::IState* next) {
  if (!IsCityState(next)) return;
  // The connection serves one waiting run; left in place, it would call StartSequence again at the
  // next entry of the city state.
  if (Tarvello::States::IStateService* states = Tarvello::Core::States())
    states->ActiveStateChanged.Disconnect(this,
                                          &BuildingUpgradeAnimationQueue::OnActiveStateChanged);
  StartSequence();
}

BuildingPresentation* BuildingUpgradeAnimationQueue::TakeNext() {
  while (!queue.empty()) {
    Base::Handle<BuildingPresentation> next = queue.front();
    queue.pop_front();
    // Handles of buildings that are gone are dropped here, so a null result means that the queue
    // is empty.
    if (next) return next.Get();
  }
  return nullptr;
}

void BuildingUpgradeAnimationQueue::StartSequence() {
  if (auto* ui = Tarvello::Core::UI()) ui->ShowWindow(InputBlockWindow);
  BuildingPresentation* first = TakeNext();
  if (!first) {
    EndSequence();
    return;
  }
  Fly(first);
}

void BuildingUpgradeAnimationQueue::Fly(Base::Handle<BuildingPresentation> building) {
  if (auto* tutorials = Modules::Modules::Tutorial())
    tutorials->OnCityBuildingStarted(building.Get());
  currentBuilding = building;
  CameraMovementController* camera = CameraMovementController::ActiveController();
  if (!camera || !building) {
    AfterFlight(building);
    return;
  }
  auto token = lifetime.GetToken();
  camera->AnimateZoomToPosition(building->GetTransform().Position(), [this, token, building] {
    if (token.Alive()) AfterFlight(building);
  });
}

void BuildingUpgradeAnimationQueue::AfterFlight(Base::Handle<BuildingPresentation> building) {
  currentBuilding = nullptr;
  auto token = lifetime.GetToken();
  if (!building) {
    // The building went with its scene; go on with the rest.
    if (BuildingPresentation* next = TakeNext())
      Fly(next);
    else
      EndSequence();
    return;
  }
  if (queue.empty()) {
    building->AnimateUpgrade([this, token] {
      if (token.Alive()) EndSequence();
    });
    return;
  }
  // The next building is taken before this animation plays and may be gone when it ends. With A, B
  // and C queued, losing B during A's animation ends this run, and FinishSequence then starts
  // another one for C.
  Base::Handle<BuildingPresentation> next = TakeNext();
  building->AnimateUpgrade([this, token, next] {
    if (!token.Alive()) return;
    if (next)
      Fly(next);
    else
      EndSequence();
  });
}

void BuildingUpgradeAnimationQueue::EndSequence() {
  // Cleared before FinishSequence runs, because TryRunQueue, which it calls for buildings left
  // over, does nothing while the flag is set.
  isRunning = false;
  CameraMovementController* camera = CameraMovementController::ActiveController();
  if (!camera) {
    FinishSequence();
    return;
  }
  auto token = lifetime.GetToken();
  camera->AnimateResetView([this, token] {
    if (token.Alive()) FinishSequence();
  });
}

void BuildingUpgradeAnimationQueue::FinishSequence() {
  if (auto* ui = Tarvello::Core::UI()) ui->HideWindow(InputBlockWindow);
  if (auto* tutorials = Modules::Modules::Tutorial()) tutorials->OnCityBuildingFinishedAnimation();
  // A building handed over after the sequence took its last one starts the next sequence.
  if (!queue.empty()) TryRunQueue();
}

}  // namespace Simmerak::City
