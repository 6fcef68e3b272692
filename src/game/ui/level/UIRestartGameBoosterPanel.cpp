/*
 * Holds a level at its start while the player picks boosters, and supplies the booster and level
 * text helpers that the pause panel shares. `OnWillShow` pauses the game and fills in the level's
 * number, goal, rules and booster tiles. `ConfirmBoostStart` applies the picks and hides the
 * window, and `OnHidden` then unpauses the game, releases its held start and unlocks the tutorial
 * start window.
 */
#include "game/ui/level/UIRestartGameBoosterPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/utility/TextUtility.h"
#include "game/config/ContentState.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/modules/Modules.h"
#include "game/store/IStoreModule.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/ui/common/LayoutText.h"
#include "game/ui/level/BoosterActivation.h"
#include "game/ui/level/UIBoosterSelection.h"
#include "game/ui/level/UIRestaurantDishIcon.h"
#include "game/ui/level/UIRestaurantGameHUD.h"

namespace Simmerak::UI {

namespace Rules = Gameplay::Restaurants;
using Data::Enums::RestaurantGameGoal;

namespace {

Rules::Restaurant* CurrentRestaurant() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  return gameplay ? gameplay->CurrentRestaurant() : nullptr;
}

void SetActive(const Base::Handle<::Engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void ShowGoalObject(const Base::Handle<::Engine::GameObject>& object,
                    const Base::Handle<::Engine::Label>& amount, int value) {
  SetActive(object, true);
  SetLabel(amount.Get(), std::to_string(value));
}

}  // namespace

// The indexes count from zero and the text from one: level index 2 with stage index 1 gives "3-2".
std::string LevelAndStageText(int levelIndex, int stageIndex) {
  return std::to_string(levelIndex + 1) + "-" + std::to_string(stageIndex + 1);
}

std::string KeepLevelNumberInOrder(const std::string& text, const std::string& number) {
  static constexpr const char* LeftToRightMark = "\u200e";
  // The search runs from the end, so if the number occurs more than once the last occurrence gets
  // the mark. An empty number counts as not found, and the text then comes back unchanged.
  const std::size_t at = number.empty() ? std::string::npos : text.rfind(number);
  if (at == std::string::npos || !Tarvello::TextUtility::IsAnyCharacterRightToLeft(text))
    return text;
  return text.substr(0, at) + LeftToRightMark + text.substr(at);
}

std::vector<std::string> ApplySelectedBoosters(
    const std::vector<Base::Handle<UIBoosterSelection>>& tiles, bool raiseBoosterUsed) {
  Rules::Restaurant* restaurant = CurrentRestaurant();
  Store::IStoreModule* store = Modules::Modules::Store();
  // Without a restaurant or a store nothing is spent, and the empty result says that no booster
  // was applied.
  if (!restaurant || !store) return {};
  std::vector<std::string> chosen;
  for (const auto& tile : tiles)
    if (tile && tile->IsBoostSelected()) chosen.push_back(tile->boosterId);
  // The activation works only through these functions, each booster costing one item from the
  // store. They hold plain pointers to the restaurant and the store, so `steps` must not be kept
  // longer than those two live.
  BoosterActivationSteps steps;
  steps.isActive = [restaurant](const std::string& id) { return restaurant->IsBoostActive(id); };
  steps.tryConsume = [store](const std::string& id) { return store->TryConsumeItem(id, 1); };
  steps.trySetActive = [restaurant](const std::string& id) {
    return restaurant->TrySetBoostActive(id, true);
  };
  // `boosterUsed` stays unset unless the caller asks for it and a game exists, because it reaches
  // for the game when it is called.
  if (raiseBoosterUsed && restaurant->HasGame())
    steps.boosterUsed = [restaurant] { restaurant->Game().InvokeBoosterUsed(); };
  return ActivateChosenBoosters(chosen, steps);
}

void UIRestartGameBoosterPanel::Initialize() {
  UIBaseModalPanel::Initialize();
  lifetime.Restart();
  if (startButton)
    startButton->Clicked.Connect(this, &UIRestartGameBoosterPanel::ConfirmBoostStart, lifetime);
}

void UIRestartGameBoosterPanel::OnWillShow() {
  UIBaseModalPanel::OnWillShow();
  Rules::Restaurant* restaurant = CurrentRestaurant();
  // With no game to describe, the window still opens, but nothing is paused and its labels and
  // objects stay as they were.
  if (!restaurant || !restaurant->HasGame()) return;
  Rules::Game& game = restaurant->Game();
  game.PauseGame();
  const Data::LevelData& level = *game.LevelData;
  if (currentLevelLabel) {
    const std::string number = LevelAndStageText(level.LevelIndex(), level.StageIndex());
    currentLevelLabel->SetText(KeepLevelNumberInOrder(
        LocalizedFormat(levelLabelLocalizationKey, std::vector<std::string>{number}), number));
  }
  // `ShowGoal` switches one goal object on and none off, so all four are cleared first. Otherwise
  // the goal of an earlier level would stay visible beside the new one.
  for (const auto* goal : {&levelGoalServeCustomers, &levelGoalCollectMoney, &levelGoalServeDishes,
                           &levelGoalCollectLikes})
    SetActive(*goal, false);
  ShowGoal(level);
  // The rules do not depend on the goal or on each other, so none, some or all of them may show.
  // Each is set both ways, which also clears what an earlier level left.
  SetActive(levelDontGoalNoCanceledOrders, level.NoCanceledOrders());
  SetActive(levelDontGoalDontBin, level.DontBin());
  SetActive(levelDontGoalDontBurn, level.DontBurn());
  Data::IContentState& content = Data::ContentState::Current();
  for (const auto& tile : uiBoosterRestartSelections)
    if (tile) tile->Object().SetActive(content.IsUnlocked(tile->boosterId));
}

void UIRestartGameBoosterPanel::ShowGoal(const Data::LevelData& level) {
  switch (level.GoalType()) {
    case RestaurantGameGoal::ServeCustomers:
      ShowGoalObject(levelGoalServeCustomers, levelGoalServeCustomersAmount,
                     level.CustomersToWin());
      break;
    case RestaurantGameGoal::ServeDishes:
      ShowGoalObject(levelGoalServeDishes, levelGoalServeDishesAmount, level.DishesToWin());
      // The dish goal alone also needs the restaurant's id, since its picture goes by the
      // restaurant.
      ShowRestaurantDish(levelGoalServeDishes.Get(), level.RestaurantId());
      break;
    case RestaurantGameGoal::CollectMoney:
      ShowGoalObject(levelGoalCollectMoney, levelGoalCollectMoneyAmount, level.CashToWin());
      break;
    case RestaurantGameGoal::CollectLikes:
      ShowGoalObject(levelGoalCollectLikes, levelGoalCollectLikesAmount, level.LikesToWin());
      break;
    // A goal type without a case leaves all four goal objects hidden.
    default:
      break;
  }
}

void UIRestartGameBoosterPanel::ConfirmBoostStart() {
  // The picks are applied before `Hide`, while the game is still paused, and true lets the game
  // announce the boosters used.
  ApplySelectedBoosters(uiBoosterRestartSelections, true);
  Tarvello::UI::UIElement::Hide();
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* hud = ui ? ui->GetWindow<UIRestaurantGameHUD>() : nullptr) hud->PlayParticles();
}

void UIRestartGameBoosterPanel::OnHidden() {
  UIBaseModalPanel::OnHidden();
  // The restaurant and its game are looked up again, not kept from `OnWillShow`, as they may be
  // gone once the window has closed. The tutorial start window is unlocked even then.
  if (Rules::Restaurant* restaurant = CurrentRestaurant(); restaurant && restaurant->HasGame()) {
    restaurant->Game().UnpauseGame();
    restaurant->Game().HoldStart(false);
  }
  if (Tutorial::ITutorialModule* tutorials = Modules::Modules::Tutorial())
    tutorials->UnlockTutorialStartWindow();
}

}  // namespace Simmerak::UI
