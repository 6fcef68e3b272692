/*
 * Plays icons that fly to the goal counter when the animations manager signals a served customer,
 * a like, a dish or earned coins. AttachToEvents of each subclass picks the signal, and the
 * signals lead to PlayAnimation, which checks the slot and starts Flight as a coroutine. Flights
 * share GoalAnimationSets, so they address a set by index and never hold a reference to it across
 * a wait.
 */
#include "game/ui/level/RestaurantGoalAnimations.h"

#include <glm/geometric.hpp>

#include "base/Math.h"
#include "base/Routine.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/engine/EngineContext.h"
#include "game/modules/Modules.h"
#include "game/ui/IUIModule.h"
#include "game/ui/common/UIAnimationsManager.h"

namespace Simmerak::UI {

namespace {

UIAnimationsManager* Animations() {
  IUIModule* ui = Modules::Modules::UI();
  return ui ? ui->AnimationsManager() : nullptr;
}

}  // namespace

void GoalAnimationSet::Initialize() {
  if (!transform) return;
  const glm::vec2 at = transform->AnchoredPosition();
  SetInitialPos(at.x, at.y);
}

void GoalAnimationSet::RevertTransform() const {
  if (transform) transform->SetAnchoredPosition({initialPosX, initialPosY});
}

void RestaurantGoalAnimationBase::Initialize() {
  // This is a working copy: start positions are written to it, while the editor's list, whose name
  // in the subclasses differs only in its first letter, stays as it was.
  GoalAnimationSets = EditorSets();
  for (GoalAnimationSet& set : GoalAnimationSets) {
    set.Initialize();
    // An icon shows only while it flies.
    if (set.sceneObject) set.sceneObject->SetActive(false);
  }
  events.Restart();
  AttachToEvents();
}

void RestaurantGoalAnimationBase::PlayAnimation(int slot) {
  if (slot < 0 || slot >= static_cast<int>(GoalAnimationSets.size())) return;
  if (!ActiveAndEnabled()) return;
  StartRoutine(Flight(slot));
}

Base::Routine RestaurantGoalAnimationBase::Flight(int slot) {
  {
    const GoalAnimationSet& set = GoalAnimationSets[slot];
    set.RevertTransform();
    if (set.sceneObject) set.sceneObject->SetActive(true);
    if (set.animation) set.animation->Play(set.animation->Controller().defaultClip, 0);
  }
  // The icon only shows what has already counted, so it flies on real time: a lesson that
  // pauses the kitchen right after a serve must not leave it standing where the dish was.
  co_await Base::WaitForRealSeconds(StartMovingTime());
  float speed = InitialSpeed();
  while (true) {
    co_await Base::EndOfFrame{};
    // The sets may have been taken again by a new initialization: look the slot up each time.
    if (slot >= static_cast<int>(GoalAnimationSets.size())) co_return;
    const GoalAnimationSet& set = GoalAnimationSets[slot];
    if (!set.transform) co_return;
    const glm::vec2 at = set.transform->AnchoredPosition();
    if (Base::Approximately(at.x, 0)) {
      if (set.sceneObject) set.sceneObject->SetActive(false);
      co_return;
    }
    const float step = speed * Manager().Time().unscaledDeltaTime;
    // An x that is not near zero also means a distance above zero, so the division below is
    // defined.
    const float distance = glm::length(at);
    // The last step is cut to land exactly on zero, which the test above sees on the next frame
    // and hides the icon. At speed 1300 and a frame of 0.02 s the step is 26, so an icon 20 away
    // lands at once, where a full step would carry it past the centre.
    set.transform->SetAnchoredPosition(distance <= step ? glm::vec2(0) : at - at / distance * step);
    speed += SpeedIncrease();
  }
}

void RestaurantGoalAnimationCustomer::AttachToEvents() {
  if (UIAnimationsManager* animations = Animations())
    animations->CustomerServed.Connect(static_cast<RestaurantGoalAnimationBase*>(this),
                                       &RestaurantGoalAnimationBase::PlayAnimation, events);
}

void RestaurantGoalAnimationLike::AttachToEvents() {
  if (UIAnimationsManager* animations = Animations())
    animations->LikeCollected.Connect(static_cast<RestaurantGoalAnimationBase*>(this),
                                      &RestaurantGoalAnimationBase::PlayAnimation, events);
}

void RestaurantGoalAnimationDish::AttachToEvents() {
  UIAnimationsManager* animations = Animations();
  if (!animations) return;
  auto& signal = coinEarnedType ? animations->CoinsEarned : animations->DishServed;
  signal.Connect(this, &RestaurantGoalAnimationDish::PlayFromPointer, events);
}

void RestaurantGoalAnimationDish::PlayFromPointer(float, float) {
  if (GoalAnimationSets.empty()) return;
  // A new initialization may have brought fewer sets, which would leave currentSlot past the end.
  if (currentSlot >= static_cast<int>(GoalAnimationSets.size())) currentSlot = 0;
  // The centre stands in when no pointer place can be found; the flight then has no way to go and
  // hides the icon right after its start delay.
  glm::vec2 local{0, 0};
  ::Engine::Input* input = Tarvello::Engine::EngineContext::GetInput();
  auto* rect = Object().GetComponent<::Engine::RectTransform>();
  auto* canvas = Object().GetComponentInParent<::Engine::Canvas>();
  if (!input || !rect || !canvas || !canvas->ScreenToLocal(input->MousePosition(), *rect, local))
    local = {0, 0};
  GoalAnimationSets[currentSlot].SetInitialPos(local.x, local.y);
  PlayAnimation(currentSlot);
  currentSlot = (currentSlot + 1) % static_cast<int>(GoalAnimationSets.size());
}

}  // namespace Simmerak::UI
