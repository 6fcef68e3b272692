/*
 * Copies the running level's figures into the in-level HUD, once per LateUpdate. Feed looks up the
 * level and the HUD's top bar, then passes both to one helper each for the restriction, the
 * progress and the fail conditions. The helpers only read the level and only write to the
 * controls, so no state is kept here between frames.
 */
#include "game/legacy/ui/LegacyHudFeed.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/legacy/ui/GUIManager.h"
#include "game/ui/common/LayoutText.h"
#include "game/ui/common/UIProgressableValueControl.h"
#include "game/ui/level/UIRestaurantGameHUD.h"

namespace Simmerak::Legacy {

namespace {

void FeedRestriction(UI::UIRestaurantGameRestrictionControl& control, const LevelProgress& level) {
  for (auto& record : control.restaurantGameRestrictionIcons)
    if (record.iconSceneObject)
      record.iconSceneObject->SetActive(record.gameRestrictionType == level.CurrentGameRestriction);
  // The label is optional, and the icons above are already set by the time it is found missing.
  if (!control.gameRestrictionLabel) return;
  switch (level.CurrentGameRestriction) {
    case LevelProgress::Restriction::CustomersCount:
      control.gameRestrictionLabel->SetText(std::to_string(level.CurrentGameCustomers));
      break;
    case LevelProgress::Restriction::Time:
      control.gameRestrictionLabel->SetText(UI::LayoutFormat(
          control.gameRestrictionLabelTimeFormat, UI::MinutesComponent(level.CurrentGameTime),
          UI::SecondsComponent(level.CurrentGameTime)));
      break;
    // With no restriction the label keeps its last text; only the icons change.
    case LevelProgress::Restriction::None:
      break;
  }
}

void FeedProgress(UI::UIRestaurantGameProgressControl& control, const LevelProgress& level) {
  for (auto& record : control.restaurantGameGoalIconCollection)
    if (record.iconSceneObject)
      record.iconSceneObject->SetActive(record.gameGoalType == level.CurrentGameGoal);
  // A new goal starts the bar empty; the same goal only moves it on.
  if (control.progressToWin != level.ProgressToWin ||
      (control.progressableValueControl &&
       control.progressableValueControl->MaxValue != static_cast<float>(level.ProgressToWin))) {
    // Reached when either the stored goal or the bar's own maximum differs from the level's. With
    // a stored goal of 20 and a bar set to 50, a level goal of 20 still resets the bar to 20.
    control.progressToWin = level.ProgressToWin;
    if (control.progressableValueControl)
      control.progressableValueControl->ResetControl(static_cast<float>(level.ProgressToWin));
  }
  // Runs after any reset, so the progress is shown against the current goal.
  control.ShowProgress(level.CurrentProgress);
}

void FeedFailConditions(UI::UIRestaurantGameHUDTopBar& bar, const LevelProgress& level) {
  // The conditions are bit flags, so several icons can be lit together. A value of 5 lights the
  // records of type 1 and 4 and turns off the one of type 2.
  const int conditions = static_cast<int>(level.CurrentGameFailConditions);
  for (auto& record : bar.restaurantGameFailConditionIcons)
    if (record.iconSceneObject)
      record.iconSceneObject->SetActive((conditions & static_cast<int>(record.failConditionType)) !=
                                        0);
}

}  // namespace

void LegacyHudFeed::Feed(UI::UIRestaurantGameHUD& hud) {
  const LevelProgress* level = LevelProgress::Instance.Get();
  UI::UIRestaurantGameHUDTopBar* bar = hud.HUDTopBar();
  if (!level || !bar) return;
  // Each control is checked by itself, so a bar without one of them still gets the rest.
  if (bar->gameRestrictionControl) FeedRestriction(*bar->gameRestrictionControl, *level);
  if (bar->gameProgressControl) FeedProgress(*bar->gameProgressControl, *level);
  FeedFailConditions(*bar, *level);
}

void LegacyHudFeed::LateUpdate() {
  if (auto* hud = GUIManager::GetHUDPanel<UI::UIRestaurantGameHUD>()) Feed(*hud);
}

}  // namespace Simmerak::Legacy
