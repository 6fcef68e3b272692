/*
 * Shows a city map building at its level and decides what a tap on it does. Start looks up the
 * building's data, queues an animation if the level is newly gained, and calls RefreshForLevel,
 * which sets the visible objects and connects the button handlers that fit the level. Pointer
 * events become taps in the button class, whose signals lead to a window, a sound or an animation.
 * The upgrade queue is static and shared by the buildings, while the configuration, tracking and
 * UI services are fetched at each use and may be null.
 */
#include "game/city/BuildingPresentation.h"

#include <fmt/format.h>

#include "base/Routine.h"
#include "engine/animation/Animator.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/ui/service/IUIService.h"
#include "game/city/BuildingUpgradeAnimationQueue.h"
#include "game/city/CameraMovementController.h"
#include "game/city/City.h"
#include "game/config/Buildings.h"
#include "game/config/Configuration.h"
#include "game/config/IBuildingData.h"
#include "game/config/IdUtility.h"
#include "game/config/Restaurants.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/IAudioModule.h"
#include "game/modules/Modules.h"
#include "game/save/DailyRecords.h"
#include "game/tracking/ExtraJobs.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/ui/CityWindows.h"
#include "game/ui/city/UIBuildingIcon.h"

namespace Simmerak::City {

using Tarvello::Log;

namespace {

constexpr float kStepSeconds = 1.0f;
constexpr float kFastStepSeconds = 0.1f;
const Engine::Color kWhite{1, 1, 1, 1};
const Engine::Color kLockedGrey{0.5f, 0.5f, 0.5f, 1};

// Overwrites the color instead of blending it, so tinting white fully undoes the locked grey.
void Tint(Engine::GameObject* object, Engine::Color color) {
  if (!object) return;
  for (Engine::SpriteRenderer* sprite :
       object->GetComponentsInChildren<Engine::SpriteRenderer>(true))
    sprite->color = color;
}

void SetActive(const Base::Handle<Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// If the named child is missing, the label is searched for under the object itself; without a
// label nothing changes.
void SetLabel(Engine::GameObject* object, std::string_view child, const std::string& text) {
  if (!object) return;
  Engine::GameObject* holder = object->FindChild(child);
  if (!holder) holder = object;
  if (auto* label = holder->GetComponentInChildren<Engine::Label>(true)) label->SetText(text);
}

void PlaySound(const std::string& key) {
  if (Modules::IAudioModule* audio = Modules::Modules::Audio()) audio->Play(key);
}

Data::Configuration* Config() { return Data::Configuration::Current(); }

}  // namespace

// The press signal is raised at once, before it is known whether the press will turn into a drag.
void WorldButton2D::OnPointerDown(Engine::PointerEvent&) {
  wasDragged = false;
  StartClicking.Raise();
}

// Left empty on purpose of the tap rule: a possible drag does not yet count as one, so wasDragged
// changes only when a drag begins or moves.
void WorldButton2D::OnInitializePotentialDrag(Engine::PointerEvent&) {}
void WorldButton2D::OnBeginDrag(Engine::PointerEvent&) { wasDragged = true; }
void WorldButton2D::OnDrag(Engine::PointerEvent&) { wasDragged = true; }

void WorldButton2D::OnPointerUp(Engine::PointerEvent&) {
  if (!wasDragged) OnButtonClick();
}

// The window check sits here and not in OnPointerUp, so direct calls obey it too. Without a UI
// service the click goes through.
void WorldButton2D::OnButtonClick() {
  if (Tarvello::UI::IUIService* ui = Tarvello::Core::UI()) {
    if (ui->GetTopHistoryWindow() || ui->IsFocusInTransition()) return;
  }
  Clicked.Raise();
}

// UpgradeAnimation waits this long twice, so an upgrade takes about 2 seconds, or 0.2 in the fast
// debug mode.
float BuildingPresentation::UpgradeStepDuration() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  return gameplay && gameplay->FastUpgradeCameraDebug() ? kFastStepSeconds : kStepSeconds;
}

bool BuildingPresentation::IsBuildingUpgradeQueueContain(const std::string& id) {
  return upgradeQueue && upgradeQueue->IsQueueContainId(id);
}

bool BuildingPresentation::IsBuildingUpgradeQueueRunning() {
  return upgradeQueue && upgradeQueue->IsRunning();
}

void BuildingPresentation::Deactivate(const std::string& error) {
  Log::Error(error);
  Object().SetActive(false);
}

void BuildingPresentation::Start() {
  if (Tracking::ITrackingModule* tracking = Modules::Modules::Tracking())
    tracking->ExtraJobs().ExtraJobStatusChanged.Connect(
        this, &BuildingPresentation::OnExtraJobStatusChanged, Life());
  // The first building to start creates the queue, and later ones reuse it.
  if (!upgradeQueue) upgradeQueue = std::make_shared<BuildingUpgradeAnimationQueue>();
  // RefreshForLevel indexes entries 0 and 1 without a check and needs one entry for each level
  // from 0 to 3, so a shorter list must stop here.
  if (buildingLevelRepresentations.size() < RequiredRepresentations) {
    Deactivate("Missing level representations for building " + buildingId + ".");
    return;
  }
  Data::Configuration* configuration = Config();
  if (configuration) buildingData = configuration->Buildings()->GetBuildingData(buildingId);
  if (!buildingData) {
    Deactivate("No building record for building presentation " + buildingId + ".");
    return;
  }
  int level = buildingData->CurrentLevel();
  bool newlyUpgraded = false;
  if (Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay()) {
    if (City* city = gameplay->CurrentCity()) {
      // The ids in the city's list include the level, so only the gain of the current level
      // matches, not an earlier one.
      const std::string leveled = Data::IdUtility::AppendItemLevel(buildingId, level);
      for (const std::string& id : city->NewlyUpgradedBuildings())
        if (id == leveled) newlyUpgraded = true;
    }
  }
  if (IsLatestUnlockedRestaurant()) {
    if (CameraMovementController* camera = CameraMovementController::ActiveController()) {
      const glm::vec3 position = GetTransform().Position();
      camera->SetOrigin({position.x, position.y});
    }
  }
  // A building that just reached level 2 is drawn at level 1 here; AnimateUpgrade later refreshes
  // it to level 2.
  if (newlyUpgraded) {
    upgradeQueue->ShowUpgradeAnimation(this);
    level -= 1;
  }
  RefreshForLevel(level);
}

// The queue is static, so the first building destroyed releases it for all of them. Do not keep
// the raw pointer from UpgradeQueue across a map unload.
void BuildingPresentation::OnDestroy() {
  upgradeQueue.reset();
  DetachButtonHandlers();
}

bool BuildingPresentation::IsLatestUnlockedRestaurant() const {
  Data::Configuration* configuration = Config();
  if (!configuration) return false;
  std::shared_ptr<Data::RestaurantData> latest;
  return configuration->Restaurants()->TryGetLatestUnlockedRestaurantData(latest) && latest &&
         latest->Id() == buildingId;
}

// Does nothing until Start has found the building's data.
void BuildingPresentation::Refresh() {
  if (buildingData) RefreshForLevel(buildingData->CurrentLevel());
}

// The click handler depends on the level, so the connected one is remembered in clickedHandler and
// removed here. Actions attached by a tutorial are tied to tutorialLife and are not touched.
void BuildingPresentation::DetachButtonHandlers() {
  WorldButton2D* target = button.Get();
  if (!target) return;
  if (clickedHandler) target->Clicked.Disconnect(this, clickedHandler);
  target->StartClicking.Disconnect(this, &BuildingPresentation::ShowStartClickingEvent);
  clickedHandler = nullptr;
}

void BuildingPresentation::RefreshForLevel(int level) {
  // Without this, each refresh would add another handler, and one tap would run the click action
  // several times.
  DetachButtonHandlers();
  for (std::size_t i = 0; i < buildingLevelRepresentations.size(); ++i)
    SetActive(buildingLevelRepresentations[i], static_cast<int>(i) == level);
  bool unlocked = false;
  if (level <= 0) {
    for (const auto& object : lockHiddenObjects) SetActive(object, false);
    // The loop above has shown entry 0 for level 0, or nothing for a negative level. Both cases
    // end with entry 1 shown in grey.
    SetActive(buildingLevelRepresentations[0], false);
    SetActive(buildingLevelRepresentations[1], true);
    Tint(buildingLevelRepresentations[1].Get(), kLockedGrey);
    if (WorldButton2D* target = button.Get()) {
      clickedHandler = &BuildingPresentation::PlayInactiveSound;
      target->Clicked.Connect(this, clickedHandler, Life());
    }
    if (auto* icon = lockedIcon ? lockedIcon->GetComponent<UI::UIBuildingIcon>() : nullptr) {
      icon->Show(buildingData);
    } else if (lockedIcon) {
      lockedIcon->SetActive(true);
      // Fallback for a locked icon without the icon component; the number is 0 when there is no
      // building data.
      SetLabel(lockedIcon.Get(), "Points",
               std::to_string(buildingData ? buildingData->ProgressPointsRequiredForLevel(1) : 0));
    }
  } else {
    // Undoes the locked look. Entry 1 is the only one ever tinted, so higher levels need no color
    // reset.
    if (level == 1) {
      Tint(buildingLevelRepresentations[1].Get(), kWhite);
      for (const auto& object : lockHiddenObjects) SetActive(object, true);
    }
    SetActive(lockedIcon, false);
    if (WorldButton2D* target = button.Get()) {
      clickedHandler = &BuildingPresentation::ShowRestaurantWindow;
      target->Clicked.Connect(this, clickedHandler, Life());
      // Connected only for unlocked buildings, so a locked one plays no press animation.
      target->StartClicking.Connect(this, &BuildingPresentation::ShowStartClickingEvent, Life());
    } else {
      Log::Error("Building presentation with ID " + buildingId + " has no button attached.");
    }
    unlocked = true;
  }
  SetActive(objectVisibleWhenUnlocked, unlocked);
  // The extra-job marker shares the bar's place, and the bar wins.
  if (IsLatestUnlockedRestaurant() &&
      SetLatestRestaurantProgressBar(extraJobIcon ? &extraJobIcon->Transform() : nullptr))
    SetActive(extraJobIcon, false);
  else
    SetActive(extraJobIcon, IsExtraJobAvailable());
}

bool BuildingPresentation::IsExtraJobAvailable() const {
  Tracking::ITrackingModule* tracking = Modules::Modules::Tracking();
  const Save::ExtraJobDataContainer* job = tracking ? tracking->ExtraJobs().GetExtraJob() : nullptr;
  return job && job->InProgress() && job->restaurantId == buildingId;
}

// Follows job changes without a full refresh, so it reads from the bar object itself whether the
// bar is on display.
void BuildingPresentation::OnExtraJobStatusChanged(const Save::ExtraJobDataContainer& job) {
  const bool barShown = restaurantProgress && restaurantProgress->ActiveSelf();
  SetActive(extraJobIcon, !barShown && job.InProgress() && job.restaurantId == buildingId);
}

// Returns true only if the bar is shown. It is hidden first, so every early return leaves it
// hidden and the caller can show the extra-job marker instead.
bool BuildingPresentation::SetLatestRestaurantProgressBar(Engine::Transform* extraJobTransform) {
  SetActive(restaurantProgress, false);
  Data::Configuration* configuration = Config();
  std::shared_ptr<Data::RestaurantData> latest;
  if (!configuration || !configuration->Restaurants()->TryGetLatestUnlockedRestaurantData(latest) ||
      !latest)
    return false;
  const int completed = latest->GetCompletedLevelCount();
  const int total = static_cast<int>(latest->LevelGroupsData().size());
  if (auto* bar = restaurantProgress
                      ? restaurantProgress->GetComponent<UI::UICurrentRestaurantProgress>()
                      : nullptr)
    bar->SetProgress(completed, total);
  else if (restaurantProgress)
    SetLabel(restaurantProgress.Get(), "Progress", fmt::format("{0}/{1}", completed, total));
  // With 7 of 12 levels done the bar is shown; with 12 of 12, or with no levels at all (0 of 0),
  // it stays hidden.
  if (completed >= total || !restaurantProgress) return false;
  if (extraJobTransform) restaurantProgress->Transform().SetPosition(extraJobTransform->Position());
  restaurantProgress->SetActive(true);
  return true;
}

void BuildingPresentation::ShowRestaurantWindow() {
  PlaySound("GenericButton");
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  Data::Configuration* configuration = Config();
  if (!ui || !configuration) return;
  std::shared_ptr<Data::RestaurantData> restaurant;
  // The lookup tells the two kinds of building apart: an id found among the restaurants opens the
  // restaurant panel, and any other id is treated as a landmark.
  if (configuration->Restaurants()->TryGetRestaurantData(buildingId, restaurant) && restaurant) {
    if (auto* panel = ui->GetWindow<UI::UIRestaurantPresentationPanel>()) {
      panel->PresentForRestaurant(buildingId);
      panel->Show();
    }
    // Returns even if the panel was missing, so a restaurant never opens the landmark popup.
    return;
  }
  if (auto* popup = ui->GetWindow<UI::UILandmarkInfoPopUp>()) popup->ShowLandmark(buildingId);
}

void BuildingPresentation::PlayInactiveSound() { PlaySound("GenericClick"); }

void BuildingPresentation::ShowStartClickingEvent() {
  if (Engine::Animator* animator = clickedAnimation.Get()) animator->Play(clickedClip);
}

// On an inactive object the animation is skipped: the final level is shown and the callback runs
// at once, so whoever waits for it can go on.
void BuildingPresentation::AnimateUpgrade(Action callback) {
  if (!Object().ActiveInHierarchy()) {
    RefreshForLevel(buildingData ? buildingData->CurrentLevel() : 0);
    if (callback) callback();
    return;
  }
  StartRoutine(UpgradeAnimation(std::move(callback)));
}

Base::Routine BuildingPresentation::UpgradeAnimation(Action callback) {
  // The target is read before the waits, so a level gained during the animation is not shown by
  // this run.
  const int target = buildingData ? buildingData->CurrentLevel() : 0;
  const float step = UpgradeStepDuration();
  SetActive(upgradeEffectObject, true);
  co_await Base::WaitForSeconds(step);
  // The look changes halfway, while the effect is on. With 1 second steps the effect starts at 0,
  // the new level appears at 1, and the effect ends at 2.
  RefreshForLevel(target);
  co_await Base::WaitForSeconds(step);
  SetActive(upgradeEffectObject, false);
  // The tutorial module hears of the finished building before the callback runs.
  if (auto* tutorials = Modules::Modules::Tutorial()) tutorials->OnCityBuildingFinished(this);
  Action done = std::move(callback);
  if (done) done();
}

// The action is added beside the building's own click handler and does not replace it. Repeated
// calls add further actions until TutorialActionDeattach.
void BuildingPresentation::TutorialActionAttach(Action action) {
  if (WorldButton2D* target = button.Get())
    target->Clicked.Connect(std::move(action), tutorialLife);
}

// Restarting the lifetime ends the tutorial's connections together and leaves it ready for the
// next attach; the building's own handlers stay.
void BuildingPresentation::TutorialActionDeattach() { tutorialLife.Restart(); }

}  // namespace Simmerak::City
