/*
 * Drives the window over a running level: binding hands the current game to the top bar's
 * controls, which then redraw from that game's signals. The window binds when it is initialized
 * and again when the gameplay module reports a restaurant initialized, so a control drops the
 * previous game's connections before it takes the next pointer. A null game is accepted and means
 * that no level is running. Effects for new devices are cloned inactive, queued, and switched on
 * together by a later call.
 */
#include "game/ui/level/UIRestaurantGameHUD.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/kernel/Core.h"
#include "framework/ui/service/IUIService.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/modules/Modules.h"
#include "game/ui/common/LayoutText.h"
#include "game/ui/common/UIProgressableValueControl.h"
#include "game/ui/level/UIPauseGamePanel.h"
#include "game/ui/level/UIRestaurantDishIcon.h"
#include "game/ui/level/UIRestaurantGameHudControls.h"

namespace Simmerak::UI {

using Gameplay::Restaurants::Game;
namespace Enums = Data::Enums;

namespace {

/// The goal's star swells and settles when the target is reached.
::Engine::AnimationClip GoalAchievedPulse() {
  ::Engine::AnimationClip clip;
  // ShowProgress looks the clip up and plays it by this name, so the two must stay the same
  // constant.
  clip.name = UIRestaurantGameProgressControl::GoalAchievedState;
  clip.length = 0.6f;
  // Pairs of time and scale: 1 at the start, 1.45 at 0.2 s, 0.9 at 0.4 s. The last key sits at the
  // clip's length and returns to 1, so the star does not stay enlarged.
  const std::vector<::Engine::Keyframe> keys = {{0, 1}, {0.2f, 1.45f}, {0.4f, 0.9f}, {0.6f, 1}};
  clip.curves.push_back({"", "scale.x", ::Engine::AnimationCurve(keys)});
  clip.curves.push_back({"", "scale.y", ::Engine::AnimationCurve(keys)});
  return clip;
}

}  // namespace

// HasGame is asked before Game, since Game gives a reference and has no way to say there is none.
Game* CurrentGame() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  auto* restaurant = gameplay ? gameplay->CurrentRestaurant() : nullptr;
  return restaurant && restaurant->HasGame() ? &restaurant->Game() : nullptr;
}

void UIRestaurantGameRestrictionControl::Bind(Game* value) {
  // Ends the handlers tied to the previous game first, so a rebind neither doubles the updates nor
  // keeps listening to the old level.
  bound.Restart();
  game = value;
  if (game) {
    game->TimeLeftChanged.Connect([this](int) { RefreshRestrictionLabel(); }, bound);
    game->CustomersVisualLeftChanged.Connect([this](int) { RefreshRestrictionLabel(); }, bound);
  }
  RefreshPresentation();
}

void UIRestaurantGameRestrictionControl::RefreshPresentation() {
  RefreshRestrictionIcon();
  RefreshRestrictionLabel();
}

void UIRestaurantGameRestrictionControl::RefreshRestrictionIcon() {
  // Without a game the icons keep their last state; binding null does not hide them.
  if (!game) return;
  for (auto& record : restaurantGameRestrictionIcons)
    if (record.iconSceneObject)
      record.iconSceneObject->SetActive(record.gameRestrictionType == game->GameRestriction());
}

void UIRestaurantGameRestrictionControl::RefreshRestrictionLabel() {
  if (!game || !gameRestrictionLabel) return;
  switch (game->GameRestriction()) {
    case Enums::RestaurantGameRestriction::CustomersCount:
      gameRestrictionLabel->SetText(std::to_string(game->CustomersLeft()));
      break;
    case Enums::RestaurantGameRestriction::Time:
      // With the default format, a minutes part of 1 and a seconds part of 5 read "1:05".
      gameRestrictionLabel->SetText(LayoutFormat(gameRestrictionLabelTimeFormat,
                                                 MinutesComponent(game->TimeLeft()),
                                                 SecondsComponent(game->TimeLeft())));
      break;
    default:
      break;
  }
}

::Engine::GameObject* UIRestaurantGameRestrictionControl::GetRestrictionLabelSceneObject() const {
  return gameRestrictionLabel ? &gameRestrictionLabel->Object() : nullptr;
}

::Engine::GameObject* UIRestaurantGameRestrictionControl::GetGameRestrictionIconSceneObject(
    Enums::RestaurantGameRestriction type) const {
  for (const auto& record : restaurantGameRestrictionIcons)
    if (record.gameRestrictionType == type) return record.iconSceneObject.Get();
  return nullptr;
}

void UIRestaurantGameProgressControl::Bind(Game* value) {
  bound.Restart();
  game = value;
  if (game)
    game->progress.ProgressChanged.Connect([this](int) { RefreshProgressControl(); }, bound);
  // Cleared before the refresh, because the refresh may already celebrate: a game bound with its
  // goal met plays the effect at once, whatever the previous game did.
  wonAnimPlayed = false;
  RefreshPresentation();
}

void UIRestaurantGameProgressControl::RefreshPresentation() {
  if (!game) return;
  // ShowProgress compares with this copy and not with the game, so it has to be taken before the
  // redraw below.
  progressToWin = game->progress.ProgressToWin;
  if (progressableValueControl) progressableValueControl->ResetControl(float(progressToWin));
  RefreshGameGoalIcon();
  RefreshProgressControl();
}

void UIRestaurantGameProgressControl::RefreshGameGoalIcon() {
  if (!game) return;
  for (auto& record : restaurantGameGoalIconCollection)
    if (record.iconSceneObject)
      record.iconSceneObject->SetActive(record.gameGoalType == game->GameGoal());
  // The dish goal wears the kitchen's own dish, and so do the dishes that fly into it.
  if (game->LevelData) ShowRestaurantDish(&Object(), game->LevelData->RestaurantId());
}

void UIRestaurantGameProgressControl::RefreshProgressControl() {
  if (game) ShowProgress(game->progress.CurrentProgress());
}

void UIRestaurantGameProgressControl::ShowProgress(int current) {
  // A level goes on after its goal is met; the counter stops at the goal ("4/4", not "5/4").
  const int shown = progressToWin > 0 ? std::min(current, progressToWin) : current;
  if (progressableValueControl) progressableValueControl->SetValue(float(shown));
  // Tests the real progress, not the capped one. With a target of 4, 3 arms the celebration, 4
  // plays it and 5 returns early; falling back to 3 arms it again for the next 4.
  if (current < progressToWin) {
    wonAnimPlayed = false;
    return;
  }
  if (wonAnimPlayed) return;
  if (animator) {
    // A clip the scene supplies under this name wins over the built-in pulse, and a later
    // celebration finds the pulse already added.
    if (!animator->HasClip(GoalAchievedState)) animator->AddClip(GoalAchievedPulse());
    animator->Play(GoalAchievedState, 0);
  }
  if (particles) {
    // Restarting the object replays its effect from the start.
    particles->SetActive(false);
    particles->SetActive(true);
  }
  wonAnimPlayed = true;
}

void UIRestaurantGameHUDTopBar::Initialize() {
  Game* game = CurrentGame();
  // ShowBonusHolder activates this object again when there is a bonus to show.
  if (specialCustomerBonusControl) specialCustomerBonusControl->Object().SetActive(false);
  if (gameProgressControl) gameProgressControl->Bind(game);
  if (gameRestrictionControl) gameRestrictionControl->Bind(game);
  bound.Restart();
  if (gameComboControl) gameComboControl->Bind(game);
  RefreshGameFailConditionIcon();
}

void UIRestaurantGameHUDTopBar::RefreshGameFailConditionIcon() {
  Game* game = CurrentGame();
  // The conditions are a bit mask: for a value of 5, icons of type 1 and 4 show and one of type 2
  // hides. No game gives 0, which hides every linked icon.
  const auto conditions = game ? static_cast<int>(game->GameFailConditions()) : 0;
  for (auto& record : restaurantGameFailConditionIcons)
    if (record.iconSceneObject)
      record.iconSceneObject->SetActive((conditions & static_cast<int>(record.failConditionType)) !=
                                        0);
}

::Engine::GameObject* UIRestaurantGameHUDTopBar::GetGameFailConditionIconSceneObject(
    Enums::RestaurantGameFailCondition type) const {
  for (const auto& record : restaurantGameFailConditionIcons)
    if (record.failConditionType == type) return record.iconSceneObject.Get();
  return nullptr;
}

void UIRestaurantGameHUDTopBar::OnBoostUsagePress(const std::string& boosterId) {
  if (Game* game = CurrentGame()) game->InGameBoostTryUse(boosterId);
}

void UIRestaurantGameHUD::Initialize() {
  UIBaseHUDPanel::Initialize();
  // Ends connections left from an earlier initialization, so one click cannot open the pause
  // window twice.
  lifetime.Restart();
  if (pauseGameButton)
    pauseGameButton->Clicked.Connect(this, &UIRestaurantGameHUD::ShowPauseGamePanel, lifetime);
  if (Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay())
    gameplay->RestaurantInitialized.Connect([this](const std::string&) { BindLevel(); }, lifetime);
  // The signal above reports only restaurants initialized from now on; this call picks up a level
  // that is already running.
  BindLevel();
  if (inGameBoostsNode) inGameBoostsNode->SetActive(false);
}

void UIRestaurantGameHUD::Deinitialize() {
  UIBaseHUDPanel::Deinitialize();
  lifetime.Restart();
  levelLife.Restart();
  particleSystemsToPlayOnStart.clear();
  if (hudTopBar) hudTopBar->Deinitialize();
}

void UIRestaurantGameHUD::BindLevel() {
  levelLife.Restart();
  // Effects queued for the previous level must not start in this one. For the same reason
  // CreateParticleForPresentation has to run after the bind, or its effect is dropped from the
  // queue.
  particleSystemsToPlayOnStart.clear();
  if (hudTopBar) hudTopBar->Initialize();
}

void UIRestaurantGameHUD::ShowPauseGamePanel() {
  // The clones are children of the holder, so this hides queued and playing effects alike. Nothing
  // in this method shows the holder again; that takes a call with true.
  SetStartParticlesVisible(false);
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* pause = ui ? ui->GetWindow<UIPauseGamePanel>() : nullptr)
    pause->Tarvello::UI::UIElement::Show();
}

void UIRestaurantGameHUD::SetStartParticlesVisible(bool visible) {
  if (newItemParticlesHolder) newItemParticlesHolder->SetActive(visible);
}

void UIRestaurantGameHUD::CreateParticleForPresentation(const ::Engine::GameObject& processor) {
  if (!newItemParticles || !newItemParticlesHolder) return;
  glm::vec3 point = processor.Transform().Position();
  ::Engine::Camera* main = ::Engine::Camera::Main(Manager());
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  ::Engine::Camera* uiCamera = ui ? ui->Camera() : nullptr;
  // Goes through the screen: from the kitchen's world to a screen point by the main camera, then
  // into the world of the camera that draws the UI. If either camera is missing, the device's
  // world position is used unchanged.
  if (main && uiCamera) point = uiCamera->ScreenToWorldPoint(main->WorldToScreenPoint(point));
  ::Engine::GameObject& copy =
      Manager().Clone(*newItemParticles, newItemParticlesHolder.Get(), false);
  copy.Transform().SetPosition({point.x, point.y, 0});
  // Kept inactive so the effect does not play before PlayParticles switches the queue on.
  copy.SetActive(false);
  particleSystemsToPlayOnStart.emplace_back(&copy);
}

void UIRestaurantGameHUD::PlayParticles() {
  for (auto& particle : particleSystemsToPlayOnStart)
    if (particle) particle->SetActive(true);
  // A second call then has nothing to start.
  particleSystemsToPlayOnStart.clear();
}

void UIRestaurantGameHUD::SetGameplayHelperText(const std::string& text) {
  SetLabel(activeGameplayHelperBonusLabel.Get(), text);
}

void UIRestaurantGameHUD::SetEarningBoosterText(const std::string& text) {
  SetLabel(activeEarningBoosterBonusLabel.Get(), text);
}

}  // namespace Simmerak::UI
