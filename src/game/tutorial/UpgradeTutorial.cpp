/*
 * Runs the upgrade tutorial as a chain of callbacks: a handler drops the listener that led to it,
 * asks the tutorial screen for the next event and moves the highlight. The step counter goes to 1
 * when the upgrades button is clicked, to 2 and 3 for picking and buying the cooker, to 4 and 5
 * for the plates, to 6 when the level window is back and to 7 at the tap that completes the
 * tutorial. The handlers shared by both purchases tell them apart by that counter, so an increment
 * added or moved shifts every later check.
 */
#include "game/tutorial/UpgradeTutorial.h"

#include "base/reflection/TypeBuilder.h"

namespace Simmerak::Tutorial {

void UpgradeTutorial::Describe(Base::TypeBuilder<UpgradeTutorial> type) {
  type.Named("Simmerak.Tutorial.UpgradeTutorial").Inherits<SpecificTutorialBase>();
}

void UpgradeTutorial::OnCityStart() {
  if (HasEnded()) return;
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  // The window is asked for only if the café could be presented, since `||` stops at the first
  // failure. Either failure ends in the same Abort.
  if (!screen->PresentRestaurant(Restaurant) ||
      !screen->ShowRestaurantWindow(Later(&UpgradeTutorial::OnRestaurantVisible)))
    Abort("the level window or the café is missing");
}

// All three holders are restarted before the base class handles the leave, so no listener of this
// tutorial stays behind for a city that is gone.
void UpgradeTutorial::OnCityLeft() {
  buttonHolder.Restart();
  shownHolder.Restart();
  currentUpgradeItemHolder.Restart();
  SpecificTutorialBase::OnCityLeft();
}

void UpgradeTutorial::OnRestaurantVisible() {
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  UiRef upgrades{UiObject::LevelWindowUpgradesButton, "", 0};
  buttonHolder.Restart();
  if (!screen->ListenToClick(upgrades, Later(&UpgradeTutorial::OnUpgradeButtonClicked),
                             buttonHolder))
    return Abort("the level window's upgrades button is missing");
  HighlightUi(upgrades, PointKind::Position, ShowHand::Right, 1, 1.8f);
}

void UpgradeTutorial::OnUpgradeButtonClicked() {
  buttonHolder.Restart();
  IncreaseCurrentStep();
  Hide();
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  shownHolder.Restart();
  if (!screen->ListenToShown(TutorialWindow::UpgradesOfFirstRestaurant,
                             Later(&UpgradeTutorial::OnUpgradeShopShown), shownHolder))
    Abort("the café's upgrades window is missing");
}

// Shared by both purchases: called with "Cooker" at step 1 and with "Plates" at step 3. The holder
// is restarted first, so only one entry is listened to at a time.
void UpgradeTutorial::SelectEntry(const char* name) {
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  currentUpgradeItemHolder.Restart();
  if (!screen->ListenToUpgradeSelected(name, Later(&UpgradeTutorial::OnUpgradeItemClicked),
                                       currentUpgradeItemHolder))
    return Abort(std::string("upgrade entry \"") + name + "\" is missing");
  HighlightUi(UiRef::Named(name), PointKind::Position, ShowHand::Right, 2.2f, 0.8f);
}

void UpgradeTutorial::OnUpgradeShopShown() {
  shownHolder.Restart();
  SelectEntry("Cooker");
}

void UpgradeTutorial::OnUpgradeItemClicked() {
  // Only the two picking steps count; a selection at another step, such as a second click at step
  // 2, changes nothing.
  if (CurrentStep() != 1 && CurrentStep() != 3) return;
  IncreaseCurrentStep();
  currentUpgradeItemHolder.Restart();
  Hide();
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  shownHolder.Restart();
  if (!screen->ListenToShown(TutorialWindow::UpgradePopup,
                             Later(&UpgradeTutorial::OnUpgradePopupShown), shownHolder))
    Abort("the upgrade popup is missing");
}

void UpgradeTutorial::OnUpgradePopupShown() {
  shownHolder.Restart();
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  UiRef buy{UiObject::UpgradePopupBuyButton, "", 0};
  buttonHolder.Restart();
  if (!screen->ListenToClick(buy, Later(&UpgradeTutorial::OnUpgradeBuyClicked), buttonHolder))
    return Abort("the upgrade popup's button is missing");
  HighlightUi(buy, PointKind::Position, ShowHand::Right, 1, 1.8f);
}

void UpgradeTutorial::OnUpgradeBuyClicked() {
  if (CurrentStep() == 2) {
    IncreaseCurrentStep();
    // Drops the buy button's listener before the next entry is offered; OnUpgradePopupShown
    // registers it again when the popup next shows.
    buttonHolder.Restart();
    SelectEntry("Plates");
  } else if (CurrentStep() == 4) {
    IncreaseCurrentStep();
    buttonHolder.Restart();
    ITutorialScreen* screen = NeedScreen();
    if (!screen) return;
    UiRef close{UiObject::KeyedUpgradesCloseButton, UpgradesWindowKey, 0};
    if (!screen->ListenToClick(close, Later(&UpgradeTutorial::OnUpgradesClose), buttonHolder))
      return Abort(std::string("the close button of window \"") + UpgradesWindowKey +
                   "\" is missing");
    HighlightUi(close, PointKind::Position, ShowHand::Left, 1, 1);
  }
}

void UpgradeTutorial::OnUpgradesClose() {
  buttonHolder.Restart();
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  if (!screen->SelectLevel(ShownLevelIndex)) return Abort("the café's fourth level is missing");
  shownHolder.Restart();
  if (!screen->ListenToShown(TutorialWindow::RestaurantPresentation,
                             Later(&UpgradeTutorial::OnLevelPresentationPopupShown), shownHolder))
    Abort("the level window is missing");
}

// The highlight set here has no button listener behind it: the step ends with a tap anywhere,
// which OnTutorialTapAnywhere accepts at step 6 only.
void UpgradeTutorial::OnLevelPresentationPopupShown() {
  IncreaseCurrentStep();
  shownHolder.Restart();
  PointOutUi({UiObject::LevelListSelection, "", 0}, PointKind::Position, 1.0f, 0.8f);
}

void UpgradeTutorial::OnTutorialTapAnywhere() {
  if (HasEnded() || CurrentStep() != 6) return;
  IncreaseCurrentStep();
  ITutorialScreen* screen = NeedScreen();
  if (!screen) return;
  UiRef play{UiObject::LevelWindowPlayButton, "", 0};
  buttonHolder.Restart();
  if (!screen->ListenToClick(play, Later(&UpgradeTutorial::OnPlayClicked), buttonHolder))
    return Abort("the level window's play button is missing");
  std::optional<glm::vec2> playPoint = UiPoint(play, PointKind::Position);
  if (!playPoint) return;
  std::optional<glm::vec2> level =
      UiPoint({UiObject::LevelListSelection, "", 0}, PointKind::Position);
  if (!level) return;
  // The play button has to be the first point: the overlay lets taps through hole 1 and only draws
  // hole 2, here round the level.
  if (!ShowAt(*playPoint, 1.3f, 1.6f, ShowHand::Left, true, *level, 1.0f, 0.8f)) return;
  // The level window may also close without play (the back key closes it): its rings would stay
  // on the map, over whatever lies where the play button and the level were, and take its taps.
  shownHolder.Restart();
  screen->ListenToHidden(TutorialWindow::RestaurantPresentation,
                         Later(&UpgradeTutorial::OnLevelWindowHidden), shownHolder);
  // Saved as completed here; the play button's listener still hides the overlay.
  KeepListeningAfterEnd();
  EndEarly();
}

void UpgradeTutorial::OnPlayClicked() {
  buttonHolder.Restart();
  // Dropped before hiding, so that the level window closing after play doesn't also run
  // OnLevelWindowHidden.
  shownHolder.Restart();
  IncreaseCurrentStep();
  Hide();
}

void UpgradeTutorial::OnLevelWindowHidden() {
  buttonHolder.Restart();
  shownHolder.Restart();
  Hide();
}

}  // namespace Simmerak::Tutorial
