/*
 * Runs the lessons played outside the kitchen: on the city and world maps, in the shop and on the
 * upgrade screen. A typical step lets one button through with AllowButtonToProceedInTutorial, and
 * the next step or the ending takes that back with ReleaseButtonFromTutorial, passing the same
 * flag both times. Places on the map are fixed numbers for a CameraRatio of about 1 and are worked
 * out from the ratio otherwise. Where a scene load, a frame's delay or the player's scrolling has
 * to come first, the rest of the work waits in an event handler or a routine.
 */
#include "game/legacy/tutorials/MapTutorials.h"

#include <cmath>
#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "framework/kernel/Log.h"
#include "game/legacy/kitchen/UpgradeObject.h"
#include "game/legacy/ui/GUIManager.h"
#include "game/ui/level/UIRestaurantPresentationPanel.h"
#include "game/ui/shop/UIShopItems.h"
#include "game/ui/shop/UIShopPanelController.h"

namespace Simmerak::Legacy {

namespace {

constexpr const char* FirstRestaurantId = "sanfrancisco01";
constexpr float MapButtonScale = 0.29f;
const glm::vec2 FirstRestaurantRowPosition{-348.5476f, -543.2054f};
const glm::vec2 LandmarkCanvasPosition{-348.5476f, -916.1564f};
const glm::vec2 SecondRestaurantCanvasPosition{406.6296f, 198.4982f};

TutorialManager* Lessons() { return TutorialManager::Instance.Get(); }

void Shade(bool on, bool blockOnly) {
  if (Lessons()) Lessons()->SetShadeActivity(on, blockOnly);
}

/// A ratio this close to 1 means the layout the fixed places were made for.
bool NearOne(float ratio) { return std::abs(ratio - 1) < 0.01f; }
// Uses the same tolerance against a chosen value: 1.78 matches 1.7777778, while 1.75 is about
// 0.028 away and does not.
bool Near(float value, float wanted) { return std::abs(value - wanted) < 0.01f; }

Engine::RectTransform* RectOf(Engine::Transform* transform) {
  return dynamic_cast<Engine::RectTransform*>(transform);
}
Engine::RectTransform* RectOf(Engine::Button* button) {
  return button ? RectOf(&button->GetTransform()) : nullptr;
}

/// The first café's leveled item at a level `fits`, searched among every loaded object; its
/// button, or null.
template <typename Fits>
Engine::Button* FirstRestaurantButton(const Engine::SceneManager& scenes, Fits fits,
                                      bool* found = nullptr) {
  // Null alone is ambiguous, as it comes back both when no item fits and when the fitting item has
  // no button; `found` tells the two apart. The first item that fits decides, and later ones are
  // not tried.
  for (UpgradeObject* item : scenes.FindComponents<UpgradeObject>(true)) {
    if (item->Id() != FirstRestaurantId || !fits(item->Level())) continue;
    if (found) *found = true;
    return item->Object().GetComponentInChildren<Engine::Button>(true);
  }
  if (found) *found = false;
  return nullptr;
}

/// Runs what a click runs, whatever state the button is in.
void InvokeClick(Engine::Button& button) {
  // Loops over a copy, so an action may change the button's own list while it runs. Listeners of
  // Clicked hear of the click after the bound actions.
  const std::vector<Base::Delegate<void()>> actions = button.boundActions;
  for (const auto& action : actions)
    if (action) action();
  button.Clicked.Raise();
}

void SetScale(Engine::Transform& transform, float scale) {
  transform.SetLocalScale(glm::vec3(scale));
}

void OutlineAt(const TutorialBase::Step* step, glm::vec3 world) {
  if (step && step->Outline) step->Outline->SetPosition(world);
}
// Copies local coordinates, which agree only while outline and button have matching parents.
// OutlineAt is the one to use for a world position.
void OutlineAtLocal(const TutorialBase::Step* step, const Engine::Button* button) {
  if (step && step->Outline && button)
    step->Outline->SetLocalPosition(button->GetTransform().LocalPosition());
}

/// Puts the café button let through where the frame expects it and frames it.
void FrameRestaurantButton(const TutorialBase::Step* step, Engine::Button& button, float ratio,
                           float y) {
  if (Engine::RectTransform* rect = RectOf(&button)) rect->SetAnchoredPosition({-7.1f, y});
  // A ratio of 1 gives a scale of 0.29 and a ratio of 0.8 gives 0.232. The lessons that call this
  // set the scale back to 1 when they release the button.
  SetScale(button.GetTransform(), ratio * MapButtonScale);
  if (!step || !step->Outline) return;
  SetScale(*step->Outline, ratio);
  // The position is read back after the button was moved above, so the frame lands on its new
  // place.
  if (Engine::RectTransform* rect = RectOf(&button))
    step->Outline->SetAnchoredPosition(rect->AnchoredPosition());
}

}  // namespace

// Leads through two purchases, the coffee machine and then the donut generator, each confirmed in
// a step of its own. Steps 2 to 6 begin by releasing the button that the step before let through.
// The result is false in the two cases where the lesson ends itself.
bool UpgradeTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  const Step* step = CurrentStep();
  switch (currentIndex + 1) {
    case 1: {
      bool found = false;
      // Any level but 0 will do here, whereas the map lessons look for exactly level 1.
      Engine::Button* button = FirstRestaurantButton(
          Manager(), [](int level) { return level != 0; }, &found);
      // Only a missing café ends the lesson. One without a button still goes on, and just the
      // click is skipped.
      if (!found) {
        Tarvello::Log::Error("Couldn't find first restaurant of SF!");
        if (step) step->SetActive(false);
        TutorialBase::EndingAction();
        return false;
      }
      // The café is opened by code and not by the player, and this comes before its panel is
      // looked up.
      if (button) InvokeClick(*button);
      if (auto* panel = GUIManager::GetPanel<UI::UIRestaurantPresentationPanel>())
        AllowButtonToProceedInTutorial(panel->showRestaurantUpgradesButton.Get(), false);
      break;
    }
    case 2:
      ReleaseButtonFromTutorial(openUpgradeScreenButton.Get(), false);
      // While the next scene loads, the step is hidden by a scale of 0 and an invisible mask. It
      // stays the current step, and OnSceneLoaded restores both.
      if (step && step->Visuals) step->Visuals->Transform().SetLocalScale(glm::vec3(0));
      if (Lessons()) Lessons()->SetMaskVisibility(false);
      // Disconnecting first keeps a single connection even if this step is entered again.
      Manager().SceneLoaded.Disconnect(this, &UpgradeTutorial::OnSceneLoaded);
      Manager().SceneLoaded.Connect(this, &UpgradeTutorial::OnSceneLoaded, Life());
      break;
    case 3:
      ReleaseButtonFromTutorial(upgradeObjectToBuy.Get(), true);
      StartRoutine(LetConfirmThroughAt({3.449925f, 253.3596f}));
      break;
    case 4:
      ReleaseButtonFromTutorial(confirmUpgradeButton.Get(), true);
      LetUpgradeObjectThrough("sf01_donut_generator");
      break;
    case 5:
      ReleaseButtonFromTutorial(upgradeObjectToBuy.Get(), true);
      StartRoutine(LetConfirmThroughAt({3.449925f, 353.3585f}));
      break;
    case 6:
      ReleaseButtonFromTutorial(confirmUpgradeButton.Get(), true);
      // Steps 3 and 5 moved this button for the lesson, so it is given another place once it has
      // been released.
      if (Engine::RectTransform* rect = RectOf(confirmUpgradeButton.Get()))
        rect->SetAnchoredPosition({0, -415.5911f});
      if (restaurantProgressBar) OutlineAt(step, restaurantProgressBar->Position());
      if (step) step->SetActive(false);
      TutorialBase::EndingAction();
      return false;
    default:
      break;
  }
  return true;
}

// Disconnects itself at once, so only the first scene loaded after step 2 began is acted on.
void UpgradeTutorial::OnSceneLoaded(Engine::Scene&) {
  Manager().SceneLoaded.Disconnect(this, &UpgradeTutorial::OnSceneLoaded);
  const Step* step = CurrentStep();
  if (step && step->Visuals) step->Visuals->Transform().SetLocalScale(glm::vec3(1));
  // The step is off while its button is let through and on again afterwards. The current step is
  // asked for anew, not taken from the pointer above.
  if (step) step->SetActive(false);
  LetUpgradeObjectThrough("sf01_coffee_machine");
  if (const Step* shown = CurrentStep()) shown->SetActive(true);
  if (Lessons()) Lessons()->SetMaskVisibility(true);
}

// Searches by name among the objects now in the scene, so it has to run after that scene has
// loaded. The button is stored because the following step releases it through the same handle.
void UpgradeTutorial::LetUpgradeObjectThrough(const char* objectName) {
  Engine::GameObject* object = Manager().Find(objectName);
  upgradeObjectToBuy = object ? object->GetComponent<Engine::Button>() : nullptr;
  AllowButtonToProceedInTutorial(upgradeObjectToBuy.Get(), true);
}

// Lets a frame pass after the purchase button was released. The position is set after the button
// is let through, so it is the one that holds.
Base::Routine UpgradeTutorial::LetConfirmThroughAt(glm::vec2 anchoredPosition) {
  co_await Base::NextFrame{};
  AllowButtonToProceedInTutorial(confirmUpgradeButton.Get(), true);
  if (Engine::RectTransform* rect = RectOf(confirmUpgradeButton.Get()))
    rect->SetAnchoredPosition(anchoredPosition);
}

bool MapTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  switch (currentIndex + 1) {
    case 1:
      Shade(true, true);
      break;
    case 2:
      Shade(true, false);
      break;
    case 4: {
      restaurantButton = FirstRestaurantButton(Manager(), [](int level) { return level == 1; });
      if (!restaurantButton) break;
      // Climbs from the button to its parent and on to the row, and moves the row as a whole. If a
      // link is missing, the row stays where it is.
      if (Engine::GameObject* parent = restaurantButton->Object().Parent())
        if (Engine::GameObject* row = parent->Parent())
          if (Engine::RectTransform* rect = RectOf(&row->Transform()))
            rect->SetAnchoredPosition(FirstRestaurantRowPosition);
      AllowButtonToProceedInTutorial(restaurantButton.Get(), true);
      // A ratio of about 1 takes the measured height of 131.3; any other is scaled, so 0.8 gives
      // 0.8 * 65 = 52.
      FrameRestaurantButton(CurrentStep(), *restaurantButton, CameraRatio,
                            NearOne(CameraRatio) ? 131.3f : CameraRatio * 65);
      break;
    }
    default:
      break;
  }
  return true;
}

void MapTutorial::EndingAction() {
  TutorialBase::EndingAction();
  ReleaseButtonFromTutorial(restaurantButton.Get(), true);
  // Undoes the scale set in step 4. If the lesson ended before that step, the handle is still
  // empty.
  if (restaurantButton) SetScale(restaurantButton->GetTransform(), 1);
}

bool UnlockingRestaurantMapTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  if (currentIndex != 0) return true;
  SetCityCanvasPosition(SecondRestaurantCanvasPosition);
  if (const Step* step = CurrentStep(); step && step->Outline) {
    // Only the height follows the ratio: at 0.8, an outline at (10, 200) moves to (10, 160).
    const glm::vec2 at = step->Outline->AnchoredPosition();
    step->Outline->SetAnchoredPosition({at.x, at.y * CameraRatio});
    SetScale(*step->Outline, CameraRatio);
  }
  return true;
}

bool LandmarkTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  const Step* step = CurrentStep();
  const bool fixed = NearOne(CameraRatio);
  const float r = CameraRatio;
  switch (currentIndex + 1) {
    case 1:
      SetCityCanvasPosition(LandmarkCanvasPosition);
      if (step && step->Outline) {
        // At a ratio of 0.8 the frame goes to (180, 252), as 0.8 * -60 + 300 = 252, and its size
        // becomes 328 by 480.
        step->Outline->SetAnchoredPosition(fixed ? glm::vec2(230, 300)
                                                 : glm::vec2(r * 225, r * -60 + 300));
        step->Outline->SetSizeDelta(fixed ? glm::vec2(406.6f, 632.8f)
                                          : glm::vec2(r * 410, r * 600));
      }
      break;
    case 2:
      restaurantButton = FirstRestaurantButton(Manager(), [](int level) { return level == 1; });
      if (!restaurantButton) break;
      AllowButtonToProceedInTutorial(restaurantButton.Get(), true);
      // Uses another height formula than MapTutorial, because the canvas has been moved: a ratio
      // of 0.8 gives 0.8 * -384 + 518 = 210.8.
      FrameRestaurantButton(step, *restaurantButton, r, fixed ? 131.3f : r * -384 + 518);
      break;
    case 3:
      ReleaseButtonFromTutorial(restaurantButton.Get(), true);
      // The scale is restored here and not in the ending, which deals only with the customer
      // button.
      if (restaurantButton) SetScale(restaurantButton->GetTransform(), 1);
      AllowButtonToProceedInTutorial(customerButton.Get(), false);
      break;
    default:
      break;
  }
  return true;
}

void LandmarkTutorial::EndingAction() {
  TutorialBase::EndingAction();
  ReleaseButtonFromTutorial(customerButton.Get(), false);
}

bool SpecialCustomerAlbumTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  if (currentIndex == 0) {
    AllowButtonToProceedInTutorial(albumButton.Get(), true);
    OutlineAtLocal(CurrentStep(), albumButton.Get());
  } else if (currentIndex == 1) {
    ReleaseButtonFromTutorial(albumButton.Get(), true);
  }
  return true;
}

bool SecondRestaurantMapTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  if (currentIndex == 0) SetCityCanvasPosition(SecondRestaurantCanvasPosition);
  const Step* step = CurrentStep();
  if (!step || !step->Outline) return true;
  const Engine::Camera* camera = Engine::Camera::Main(Manager());
  const float aspect = camera ? camera->Aspect() : 0;
  // An aspect of 2 gives 219.46 and 16:9 gives 205.6. Everything else gets 165.7, including the 0
  // that stands for a missing camera.
  const float y = Near(aspect, 2) ? 219.46f : Near(aspect, 1.7777778f) ? 205.6f : 165.7f;
  step->Outline->SetAnchoredPosition({-5.09f, y});
  SetScale(*step->Outline, CameraRatio);
  return true;
}

bool DailyMissionsTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  if (currentIndex == 0 && popup) OutlineAt(CurrentStep(), popup->Position());
  return true;
}

// Keeps the button together with its flag, so the ending can release the right one whichever step
// the lesson ends in.
void BoosterTutorial::Remember(Engine::Button* button, bool worldPositionStays) {
  lastlyAllowedButton = button;
  lastAdmissionMode = worldPositionStays;
}

// The pack is found by going up from its buy button, and nothing happens if either is missing.
// Steps 2 and 3 and the ending all call this.
void BoosterTutorial::PrepareBoosterItem() {
  if (!buyCustomersButton) return;
  auto* item = buyCustomersButton->Object().GetComponentInParent<UI::UIShopBooster>(true);
  if (!item) return;
  // The pack adds its buy handler each time it is initialized: take the one it has away
  // first, so that a press buys once.
  item->Deinitialize();
  item->Initialize();
}

bool BoosterTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  switch (currentIndex + 1) {
    case 1:
      if (GUIManager::Instance())
        if (auto* shop = GUIManager::GetModalPanel<UI::UIShopPanelController>())
          shop->ShowBoostsView();
      AllowButtonToProceedInTutorial(shopButton.Get(), true);
      Remember(shopButton.Get(), true);
      OutlineAtLocal(CurrentStep(), shopButton.Get());
      break;
    case 2:
      PrepareBoosterItem();
      ReleaseButtonFromTutorial(shopButton.Get(), true);
      AllowButtonToProceedInTutorial(buyCustomersButton.Get(), false);
      // Placed after the button is let through, so this position is the one that stays.
      if (buyCustomersButton)
        buyCustomersButton->GetTransform().SetLocalPosition({-114.4619f, -4.563747f, 0});
      Remember(buyCustomersButton.Get(), false);
      break;
    case 3:
      PrepareBoosterItem();
      ReleaseButtonFromTutorial(buyCustomersButton.Get(), false);
      AllowButtonToProceedInTutorial(gemsButton.Get(), true);
      Remember(gemsButton.Get(), true);
      break;
    default:
      break;
  }
  return true;
}

void BoosterTutorial::EndingAction() {
  TutorialBase::EndingAction();
  ReleaseButtonFromTutorial(lastlyAllowedButton.Get(), lastAdmissionMode);
  PrepareBoosterItem();
}

bool FoodFestivalButtonTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  if (currentIndex != 0 || !foodFestivalButton) return true;
  AllowButtonToProceedInTutorial(foodFestivalButton->Object().GetComponent<Engine::Button>(), true);
  OutlineAt(CurrentStep(), foodFestivalButton->Position());
  return true;
}

void FoodFestivalButtonTutorial::EndingAction() {
  TutorialBase::EndingAction();
  if (!foodFestivalButton) return;
  ReleaseButtonFromTutorial(foodFestivalButton->Object().GetComponent<Engine::Button>(), true);
  // The button is released first and then put under its own place on the map. Without such a place
  // it keeps its parent.
  if (foodFestivalButtonPosition)
    foodFestivalButton->Object().SetParent(&foodFestivalButtonPosition->Object());
}

bool FoodFestivalWindowTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  if (currentIndex != 0) return true;
  AllowButtonToProceedInTutorial(foodFestivalLastStageButton.Get(), true);
  // Button and flag are kept for the ending, in the same way as in BoosterTutorial.
  lastlyAllowedButton = foodFestivalLastStageButton;
  lastAdmissionMode = true;
  OutlineAtLocal(CurrentStep(), foodFestivalLastStageButton.Get());
  return true;
}

void FoodFestivalWindowTutorial::EndingAction() {
  TutorialBase::EndingAction();
  ReleaseButtonFromTutorial(lastlyAllowedButton.Get(), lastAdmissionMode);
}

// The shade is off while the player reads the first step and while they scroll, and on again when
// a choice is wanted or the lesson closes. Step 3 has no button to press: WatchScroll moves the
// lesson on.
bool WorldMapTutorial::ExecuteSpecialActionsAtTheBeginningOfStep(int currentIndex) {
  switch (currentIndex + 1) {
    case 1:
      Shade(false, false);
      AllowButtonToProceedInTutorialWithDelay(buttonOK.Get(), true);
      break;
    case 2:
      Shade(true, false);
      ReleaseButtonFromTutorial(buttonOK.Get(), true);
      StartRoutine(LetTravelThrough());
      break;
    case 3:
      ReleaseButtonFromTutorial(buttonTravel.Get(), true);
      Shade(false, false);
      // San Francisco cannot be pressed from here on; step 5 makes it usable again, along with the
      // scrolling.
      if (sanFranciscoButton) sanFranciscoButton->SetInteractable(false);
      StartRoutine(WatchScroll());
      break;
    case 4:
      AllowButtonToProceedInTutorial(naplesButton.Get(), true);
      break;
    case 5:
      ReleaseButtonFromTutorial(naplesButton.Get(), true);
      Shade(true, false);
      if (sanFranciscoButton) sanFranciscoButton->SetInteractable(true);
      if (scrollRect) scrollRect->SetEnabled(true);
      break;
    default:
      break;
  }
  return true;
}

// Waits twice: once before the travel button is let through, and once more before its position is
// read, so that the frame goes to where the button then stands.
Base::Routine WorldMapTutorial::LetTravelThrough() {
  co_await Base::NextFrame{};
  AllowButtonToProceedInTutorial(buttonTravel.Get(), true);
  co_await Base::NextFrame{};
  if (buttonTravel) OutlineAt(CurrentStep(), buttonTravel->GetTransform().Position());
}

Base::Routine WorldMapTutorial::WatchScroll() {
  while (true) {
    co_await Base::EndOfFrame{};
    // Exactly 0.5 keeps waiting, while 0.51 goes on. A missing scrollbar also keeps the loop
    // waiting.
    if (scrollbar && scrollbar->Value() > 0.5f) break;
  }
  // Scrolling stops before the next step begins, so the map stays still while the Naples button is
  // offered. Step 5 turns it on again.
  if (scrollRect) scrollRect->SetEnabled(false);
  ProceedToNextStep();
}

}  // namespace Simmerak::Legacy
