#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Signal.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace Base {
class Routine;
}
namespace Engine {
class GameObject;
class Transform;
class Animator;
class Label;
}  // namespace Engine
namespace Simmerak::Data {
class IBuildingData;
}
namespace Simmerak::Save {
class ExtraJobDataContainer;
}

namespace Simmerak::City {

class BuildingUpgradeAnimationQueue;

/// A world-space button of the map that tells a tap from a drag of the map: a release counts
/// as a tap only when no drag came between press and release, and only while no window is in
/// the window history or changing focus.
class WorldButton2D : public Engine::Component,
                      public Engine::PointerDownHandler,
                      public Engine::PointerUpHandler,
                      public Engine::DragHandler {
 public:
  Base::Signal<> Clicked;
  Base::Signal<> StartClicking;

  bool WasDragged() const { return wasDragged; }
  void OnPointerDown(Engine::PointerEvent& event) override;
  void OnPointerUp(Engine::PointerEvent& event) override;
  void OnInitializePotentialDrag(Engine::PointerEvent& event) override;
  void OnBeginDrag(Engine::PointerEvent& event) override;
  void OnDrag(Engine::PointerEvent& event) override;
  void OnButtonClick();

 private:
  bool wasDragged = false;
};

/// One restaurant or landmark on the city map: shows the building at its level (0 locked, shown
/// as level 1 greyed, to 3), the locked icon, the progress bar of the latest unlocked
/// restaurant, and opens the building's window on a tap. A building that gained a level since
/// the map was last shown first appears at its previous level and waits for its turn in the
/// shared upgrade queue.
class BuildingPresentation : public Engine::Component {
 public:
  using Action = std::function<void()>;
  static constexpr std::size_t RequiredRepresentations = 4;

  std::string buildingId = "EMPTY";
  std::vector<Base::Handle<Engine::GameObject>> buildingLevelRepresentations;
  std::vector<Base::Handle<Engine::GameObject>> lockHiddenObjects;
  /// Shown while locked: its building icon (or else its label "Points") shows the points level
  /// 1 needs.
  Base::Handle<Engine::GameObject> lockedIcon;
  Base::Handle<Engine::GameObject> extraJobIcon;
  Base::Handle<WorldButton2D> button;
  Base::Handle<Engine::GameObject> upgradeEffectObject;
  Base::Handle<Engine::GameObject> objectVisibleWhenUnlocked;
  /// The latest restaurant's progress bar (or else its label "Progress" shows
  /// "completed/total").
  Base::Handle<Engine::GameObject> restaurantProgress;
  Base::Handle<Engine::Animator> clickedAnimation;
  std::string clickedClip = "Clicked";

  const std::string& BuildingId() const { return buildingId; }
  WorldButton2D* Button() const { return button.Get(); }
  const std::shared_ptr<Data::IBuildingData>& BuildingData() const { return buildingData; }

  void Refresh();
  /// Whether the extra job in progress is this building's.
  bool IsExtraJobAvailable() const;
  void OnExtraJobStatusChanged(const Save::ExtraJobDataContainer& job);
  bool SetLatestRestaurantProgressBar(Engine::Transform* extraJobTransform);
  void AnimateUpgrade(Action callback);
  void TutorialActionAttach(Action action);
  void TutorialActionDeattach();

  static bool IsBuildingUpgradeQueueContain(const std::string& id);
  static bool IsBuildingUpgradeQueueRunning();
  /// The queue of the loaded map, or null.
  static BuildingUpgradeAnimationQueue* UpgradeQueue() { return upgradeQueue.get(); }

  /// Shows the building at `level` (the display routine).
  void RefreshForLevel(int level);
  /// Seconds of each upgrade step.
  static float UpgradeStepDuration();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Base::Routine UpgradeAnimation(Action callback);
  void ShowRestaurantWindow();
  /// A tap on a building that is not built yet: the inactive sound, and nothing opens.
  void PlayInactiveSound();
  void ShowStartClickingEvent();
  void DetachButtonHandlers();
  bool IsLatestUnlockedRestaurant() const;
  void Deactivate(const std::string& error);

  std::shared_ptr<Data::IBuildingData> buildingData;
  bool clickedHandlerAttached = false;
  bool startClickingHandlerAttached = false;
  void (BuildingPresentation::*clickedHandler)() = nullptr;
  Base::Lifetime tutorialLife;

  static inline std::shared_ptr<BuildingUpgradeAnimationQueue> upgradeQueue;
};

}  // namespace Simmerak::City
