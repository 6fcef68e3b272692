/*
 * Fills the stage description from a level's data: its limit, its goal and the rules that forbid
 * something. PresentFor first hides every control, then switches on those whose type matches the
 * level, so nothing from the previous stage remains. Limit and goal controls receive a number,
 * while rule controls receive a slot to move into. The slots come from an arrangement chosen by
 * how many rules apply.
 */
#include "game/ui/level/UILevelInformationPresentation.h"

#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/Label.h"
#include "game/config/LevelData.h"
#include "game/ui/common/LayoutText.h"
#include "game/ui/level/UIRestaurantDishIcon.h"

namespace Simmerak::UI {

using Data::Enums::RestaurantGameGoal;

namespace {

/// Shows the number; `tooltipValue`, when given, becomes the first value of the tooltip text.
void ShowCount(const Base::Handle<::Engine::GameObject>& object,
               const Base::Handle<::Engine::Label>& label, const std::string& text,
               const Base::Handle<Tarvello::Localization::Label>& tooltip,
               const std::optional<std::string>& tooltipValue) {
  // The picture is switched on even when there is no label; the tooltip, however, is filled only
  // when the label exists.
  if (object) object->SetActive(true);
  if (!label) return;
  label->Object().SetActive(true);
  label->SetText(text);
  if (tooltip && tooltipValue) tooltip->SetParameter(0, *tooltipValue);
}

// The label is switched off separately because it need not sit under the picture's object.
void HideCount(const Base::Handle<::Engine::GameObject>& object,
               const Base::Handle<::Engine::Label>& label) {
  if (object) object->SetActive(false);
  if (label) label->Object().SetActive(false);
}

}  // namespace

void UILevelInformationPresentationGoalControl::Show(int count) {
  // The same number goes to the label and to the tooltip's first value.
  ShowCount(goalSceneObject, goalCountLabel, std::to_string(count), goalTooltipLabel,
            std::to_string(count));
}

void UILevelInformationPresentationGoalControl::Hide() {
  HideCount(goalSceneObject, goalCountLabel);
}

void UILevelInformationPresentationRestrictionControl::Show(int count) {
  // D2 pads the seconds to two digits, so 2 minutes and 5 seconds read 2:05. A time passes
  // nullopt, which leaves the tooltip's values untouched.
  ShowCount(goalSceneObject, goalCountLabel,
            countValueIsTime
                ? LayoutFormat("{0}:{1:D2}", MinutesComponent(count), SecondsComponent(count))
                : std::to_string(count),
            goalTooltipLabel,
            countValueIsTime ? std::nullopt : std::optional<std::string>(std::to_string(count)));
}

void UILevelInformationPresentationRestrictionControl::Hide() {
  HideCount(goalSceneObject, goalCountLabel);
}

// A null `position` still shows the rule, but leaves it where it stands.
void UILevelInformationPresentationDontGoalControl::Show(::Engine::RectTransform* position) {
  if (goalSceneObject) goalSceneObject->SetActive(true);
  if (!positionRectTransform || !position) return;
  // Besides the position, the anchored position and both anchors are copied, so the rule is tied
  // to its parent in the same way as the slot.
  positionRectTransform->Object().Transform().SetPosition(
      position->Object().Transform().Position());
  positionRectTransform->SetAnchoredPosition(position->AnchoredPosition());
  positionRectTransform->SetAnchorMin(position->AnchorMin());
  positionRectTransform->SetAnchorMax(position->AnchorMax());
}

void UILevelInformationPresentationDontGoalControl::Hide() {
  if (goalSceneObject) goalSceneObject->SetActive(false);
}

void UILevelInformationPresentation::HideAll() {
  for (auto& control : levelRestrictionControlCollection)
    if (control) control->Hide();
  for (auto& control : levelGoalControlCollection)
    if (control) control->Hide();
  for (auto& control : levelDontGoalControlCollection)
    if (control) control->Hide();
}

void UILevelInformationPresentation::PresentFor(const std::shared_ptr<Data::LevelData>& level) {
  // Hiding comes before the null check, so a missing level leaves no limit, goal or rule control
  // showing.
  HideAll();
  if (!level) return;
  // A level has one limit: the time limit wins when it is in use, otherwise the number of
  // customers is shown. The type and the number are chosen by the same test and must stay paired.
  const LevelRestrictionType restriction =
      level->UseTimeLimit() ? LevelRestrictionType::TIME : LevelRestrictionType::CUSTOMER_COUNT;
  const int restrictionCount = level->UseTimeLimit() ? level->PlayTime() : level->CustomersCount();
  // Every control of the matching type is shown, not just the first.
  for (auto& control : levelRestrictionControlCollection)
    if (control && control->typeOfLevelRestriction == restriction) control->Show(restrictionCount);

  // The goal stays empty for a goal type without a case below, and then no goal control is shown
  // at all.
  std::optional<LevelGoalType> goal;
  int goalCount = 0;
  switch (level->GoalType()) {
    case RestaurantGameGoal::ServeCustomers:
      goal = LevelGoalType::CUSTOMER_SERVE, goalCount = level->CustomersToWin();
      break;
    case RestaurantGameGoal::ServeDishes:
      goal = LevelGoalType::DISH_SERVE, goalCount = level->DishesToWin();
      break;
    case RestaurantGameGoal::CollectMoney:
      goal = LevelGoalType::CASH_COLLECT, goalCount = level->CashToWin();
      break;
    case RestaurantGameGoal::CollectLikes:
      goal = LevelGoalType::LIKE_COLLECT, goalCount = level->LikesToWin();
      break;
    default:
      break;
  }
  if (goal)
    for (auto& control : levelGoalControlCollection)
      if (control && control->typeOfLevelGoal == *goal) {
        // The dish belongs to the level's restaurant, not to the goal, so it is set on the
        // control's object apart from the count.
        control->Show(goalCount);
        ShowRestaurantDish(&control->Object(), level->RestaurantId());
      }

  // The order of these checks is the order of the slots. A level that forbids binning and burning
  // gives two rules, with DONT_BIN in slot 0 and DONT_BURN in slot 1.
  std::vector<LevelDontGoalType> rules;
  if (level->NoCanceledOrders()) rules.push_back(LevelDontGoalType::DONT_CANCEL_ORDER);
  if (level->DontBin()) rules.push_back(LevelDontGoalType::DONT_BIN);
  if (level->DontBurn()) rules.push_back(LevelDontGoalType::DONT_BURN);
  // The holder is updated before the early return, so a level without rules also hides the frame
  // around them.
  if (dontGoalsHolder) dontGoalsHolder->SetActive(!rules.empty());
  if (rules.empty() || levelDontGoalPositionSetupCollection.empty()) return;
  // The first arrangement is the fallback when none is made for this number of rules. The
  // collection was checked for being empty just above, so front() is valid.
  const LevelDontGoalPositionSetup* arrangement = &levelDontGoalPositionSetupCollection.front();
  for (const auto& setup : levelDontGoalPositionSetupCollection)
    if (setup.levelDontGoalCount == static_cast<int>(rules.size())) {
      arrangement = &setup;
      break;
    }
  // A fallback arrangement may have fewer slots than there are rules. With 3 rules and 2 slots
  // only the first two rules are shown, and the index never runs past the slots.
  const std::size_t shown =
      std::min(rules.size(), arrangement->levelDontGoalPositionCollection.size());
  for (std::size_t i = 0; i < shown; ++i)
    for (auto& control : levelDontGoalControlCollection)
      if (control && control->typeOfLevelDontGoal == rules[i]) {
        control->Show(arrangement->levelDontGoalPositionCollection[i].Get());
        // A slot holds one control, so the search stops at the first match, unlike the goal and
        // limit loops.
        break;
      }
}

}  // namespace Simmerak::UI
