#pragma once

#include "base/Handle.h"
#include "base/Routine.h"
#include "game/legacy/tutorials/TutorialBase.h"

namespace Engine {
class Button;
class RectTransform;
class Scene;
class ScrollRect;
class Scrollbar;
class Transform;
}  // namespace Engine

namespace Simmerak::Legacy {

/// The lessons that play outside a kitchen level: on the city map, the world map and in menus.
/// Most point at buttons of the map, whose layout differs between screen sizes, so they place
/// their frame at fixed places corrected by `CameraRatio` or by the camera's aspect.

/// Upgrading the first café: opens its level panel, then its upgrade screen, and guides two
/// purchases there.
class UpgradeTutorial : public TutorialBase {
 public:
  Base::Handle<Engine::Button> openUpgradeScreenButton;
  Base::Handle<Engine::Button> confirmUpgradeButton;
  Base::Handle<Engine::RectTransform> restaurantProgressBar;
  Base::Handle<Engine::Button> upgradeObjectToBuy;

  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;

 private:
  void OnSceneLoaded(Engine::Scene& scene);
  void LetUpgradeObjectThrough(const char* objectName);
  Base::Routine LetConfirmThroughAt(glm::vec2 anchoredPosition);
};

/// The map itself: frames the first café's button.
class MapTutorial : public TutorialBase {
 public:
  Base::Handle<Engine::Button> restaurantButton;

  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;
};

class UnlockingRestaurantMapTutorial : public TutorialBase {
 public:
  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
};

/// A landmark: the map moves to it, then to the café, then the landmark's guest button.
class LandmarkTutorial : public TutorialBase {
 public:
  Base::Handle<Engine::Button> customerButton;
  Base::Handle<Engine::Button> restaurantButton;

  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;
};

class SpecialCustomerAlbumTutorial : public TutorialBase {
 public:
  Base::Handle<Engine::Button> albumButton;

  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override { TutorialBase::EndingAction(); }
};

class SecondRestaurantMapTutorial : public TutorialBase {
 public:
  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
};

class DailyMissionsTutorial : public TutorialBase {
 public:
  Base::Handle<Engine::RectTransform> popup;

  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override { TutorialBase::EndingAction(); }
};

/// The booster shop: the shop button, one booster pack, then the gems button.
class BoosterTutorial : public TutorialBase {
 public:
  Base::Handle<Engine::Button> shopButton;
  Base::Handle<Engine::Button> buyCustomersButton;
  Base::Handle<Engine::Button> gemsButton;
  Base::Handle<Engine::Button> lastlyAllowedButton;
  bool lastAdmissionMode = false;

  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;

 private:
  void Remember(Engine::Button* button, bool worldPositionStays);
  /// Makes the booster pack around `buyCustomersButton` ready to buy with exactly one buy
  /// handler on its button, however often this runs.
  void PrepareBoosterItem();
};

class FoodFestivalButtonTutorial : public TutorialBase {
 public:
  Base::Handle<Engine::RectTransform> foodFestivalButton;
  Base::Handle<Engine::Transform> foodFestivalButtonPosition;

  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;
};

class FoodFestivalWindowTutorial : public TutorialBase {
 public:
  Base::Handle<Engine::Button> foodFestivalLastStageButton;
  Base::Handle<Engine::Button> lastlyAllowedButton;
  bool lastAdmissionMode = false;

  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override;
};

/// The world map: confirm, travel, scroll to the next city and pick it.
class WorldMapTutorial : public TutorialBase {
 public:
  Base::Handle<Engine::Button> buttonOK;
  Base::Handle<Engine::Button> buttonTravel;
  Base::Handle<Engine::Scrollbar> scrollbar;
  Base::Handle<Engine::ScrollRect> scrollRect;
  Base::Handle<Engine::Button> sanFranciscoButton;
  Base::Handle<Engine::Button> naplesButton;
  Base::Handle<Engine::Transform> cityButtonTransform;

  bool ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) override;
  void EndingAction() override { TutorialBase::EndingAction(); }

 private:
  Base::Routine LetTravelThrough();
  Base::Routine WatchScroll();
};

}  // namespace Simmerak::Legacy
