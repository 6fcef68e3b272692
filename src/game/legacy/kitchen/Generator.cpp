/*
 * Ingredient sources and coal fires both run on a float timer here, but in opposite directions. A
 * generator reads its description cell in Start; a tap, or a free place for an automatic one, sets
 * the timer, Update counts it down, and at 0 CreateIngredient offers the products to fixed dishes,
 * fixed devices or the chef. Without a cell, taps and updates do nothing. A heater's timer grows
 * as the fire cools, moved by one routine per heater, and a tap on the coal lowers it through the
 * OnCoalMouseUp signal.
 */
#include "game/legacy/kitchen/Generator.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/input/Collider2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "framework/kernel/Log.h"
#include "game/legacy/kitchen/Chef.h"
#include "game/legacy/kitchen/Dish.h"
#include "game/legacy/kitchen/ProgressViews.h"
#include "game/legacy/kitchen/RestaurantAudio.h"
#include "game/legacy/kitchen/Transformer.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/legacy/tutorials/TutorialManager.h"

namespace Simmerak::Legacy {

namespace {

// The share of the remaining way that the pouring animator covers in one update.
constexpr float PourApproach = 0.1f;

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Splits a list at its semicolons and skips empty pieces, so "rice;;salt;" gives rice and salt. At
// the last piece `find` returns npos, which `min` turns into the list's size; `start` then passes
// the size and ends the loop.
std::vector<std::string> Products(const std::string& list) {
  std::vector<std::string> products;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    if (end > start) products.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return products;
}

}  // namespace

bool Generator::IsAutomatic() const { return generatorType == eGeneratorType::Auto; }

// Stores the resting place and sorting layer that HandlePouringAnimation returns to, so it must
// run before any pouring. Without an animator the generator works as usual, only with nothing to
// pour.
void Generator::InitializeAnimator() {
  animator = Object().GetComponentInChildren<Engine::Animator>(true);
  if (!animator) return;
  originalAnimatorPosition = animatorDestination = animator->GetTransform().Position();
  animatorsSpriteRenderer = animator->Object().GetComponent<Engine::SpriteRenderer>();
  if (animatorsSpriteRenderer) originalSortingLayer = animatorsSpriteRenderer->sortingLayerName;
}

void Generator::Start() {
  InitializeAnimator();
  AssignTrueLevel();
  for (RoundTimer* found : FindRoundTimers()) roundTimers.push_back(found);
  // Both early returns below leave `descriptionCell` empty, and Update, OnPointerUp and
  // ShouldGenerate test for that before they do anything.
  if (!description) {
    Tarvello::Log::Error("No description for " + Object().Name());
    return;
  }
  if (const UniversalDescriptionCell* own = description->GetDescriptionCell(id, level)) {
    descriptionCell = *own;
  } else {
    Tarvello::Log::Error("No propper cell found for generator! " + Object().Name());
    return;
  }
  ingredientId = descriptionCell->Id2;
  generatorType =
      Contains(descriptionCell->Specials, "auto") ? eGeneratorType::Auto : eGeneratorType::Tap;
  ingredientLevel = Chef::Instance ? Chef::Instance->GetIngredientLevel(ingredientId, 0) : 1;
  timer = 0;
  // This must follow the reading of the cell, since ExtendedGfx looks there to see whether the
  // generator is automatic.
  ExtendedGfx(false);
  if (!IsAutomatic() && !Object().GetComponent<Engine::Collider2D>())
    Tarvello::Log::Error(id + " level " + std::to_string(level) + " is missing a collider!!!");
  // An override made for this level moves the whole generator to its marker; if several match, the
  // last one found decides.
  for (auto* positionOverride : Object().GetComponentsInChildren<DishPositionOverride>(true))
    if (positionOverride->OverrideLevel == level && positionOverride->Positioner)
      GetTransform().SetPosition(positionOverride->Positioner->Transform().Position());
}

void Generator::ExtendedGfx(bool inProgress) {
  // A tap generator loses its collider while it works and gets it back afterwards. An automatic
  // one has its collider switched off with its first run and not on again here, as it needs no
  // taps.
  if (auto* collider = Object().GetComponent<Engine::Collider2D>())
    if (inProgress || !(descriptionCell && Contains(descriptionCell->Specials, "auto")))
      collider->SetEnabled(!inProgress);
  if (auto* visuals = Object().GetComponent<ProgressVisuals>())
    visuals->ShowGfx(inProgress ? ProgressVisuals::eGfx::InProgress
                                : ProgressVisuals::eGfx::Normal);
}

// During a lesson only the taps that the tutorial allows count. A tap is also ignored while time
// is stopped, on an automatic generator, and while the timer is still running, so tapping again
// does not restart the work.
void Generator::OnPointerUp(Engine::PointerEvent&) {
  if (TutorialManager::LessonLeads() &&
      !TutorialManager::AllowsTap(Object().GetComponent<Engine::BoxCollider2D>()))
    return;
  if (Manager().Time().TimeScale() == 0 || IsAutomatic() || !descriptionCell) return;
  if (CellTime() <= 0)
    CreateIngredient();
  else if (timer <= 0)
    StartTimer();
}

void Generator::StartTimer() {
  timer = CellTime();
  ShowTimer("");
  if (currentRoundTimer) {
    // An instant dish is finished by the next UpdateTimer, so its round timer stays hidden instead
    // of flashing up full.
    if (InstantDish) {
      currentRoundTimer->Object().SetActive(false);
    } else {
      currentRoundTimer->SetProgress(1);
      currentRoundTimer->Object().SetActive(true);
    }
  }
  ExtendedGfx(true);
}

void Generator::ShowTimer(const std::string& name) {
  if (roundTimers.empty()) {
    Tarvello::Log::Error("There is no round timer for " + name);
    return;
  }
  // The first timer is the fallback when no name matches.
  Base::Handle<RoundTimer> chosen = roundTimers.front();
  for (const auto& candidate : roundTimers)
    if (candidate && candidate->Object().Name() == name) {
      chosen = candidate;
      break;
    }
  currentRoundTimer = chosen;
  if (currentRoundTimer) currentRoundTimer->Object().SetActive(true);
}

// Also forgets the timer, so Update stops setting its progress; UpdateTimer only hides it and
// keeps the handle.
void Generator::HideTimer() {
  if (currentRoundTimer) currentRoundTimer->Object().SetActive(false);
  currentRoundTimer.Reset();
}

void Generator::Update() {
  if (!descriptionCell) return;
  const float time = CellTime();
  // The view shows the share of time left: 3 of 4 seconds remaining gives 0.75, and it runs down
  // to 0.
  if (currentRoundTimer) currentRoundTimer->SetProgress(time > 0 ? timer / time : 0);
  // An idle automatic generator asks again on each update until there is a place for its product.
  // A timer started here first counts down in the next update.
  if (IsAutomatic() && timer <= 0) {
    if (ShouldGenerate()) StartTimer();
  } else if (timer > 0) {
    UpdateTimer();
  }
  HandlePouringAnimation();
}

void Generator::UpdateTimer() {
  // An instant dish or the active cooking boost finishes the work even when the timer is stopped.
  LevelProgress* progress = LevelProgress::Instance.Get();
  if (InstantDish || (progress && progress->InstantCookBoostActive))
    timer = 0;
  else if (!TimerIsStopped)
    timer -= Manager().Time().deltaTime;
  if (timer > 0) return;
  if (currentRoundTimer) currentRoundTimer->Object().SetActive(false);
  timer = 0;
  PlaySound(doneSfx);
  ExtendedGfx(false);
  CreateIngredient();
}

// Offers each product once to the fixed dishes if there are any, else to the fixed devices, else
// to the chef. With a fixed list, the first entry that accepts the product takes it and `count`
// plays no part. A product that finds no place is not kept for later.
void Generator::CreateIngredient() {
  Chef* chef = Chef::Instance.Get();
  if (!chef) return;
  const int count = descriptionCell ? std::max(descriptionCell->Count, 1) : 1;
  for (const std::string& product : Products(ingredientId)) {
    // The level is looked up at the moment of making, so it may differ from the one read in Start;
    // the field ends up with the level of the last product.
    ingredientLevel = chef->GetIngredientLevel(product, 0);
    bool placed = false;
    if (!serveOnlyTheseDishes.empty()) {
      for (const auto& dish : serveOnlyTheseDishes)
        if (dish && dish->GetIsAccepted(product)) {
          chef->UseIngredientOnSpecificDish(product, ingredientLevel, *dish, this);
          placed = true;
          break;
        }
    } else if (!serveOnlyTheseTransformers.empty()) {
      for (const auto& transformer : serveOnlyTheseTransformers)
        if (transformer && transformer->GetIsAccepted(product)) {
          chef->UseIngredientOnSpecificTransformer(product, ingredientLevel, *transformer, this);
          placed = true;
          break;
        }
    } else {
      for (int offer = 0; offer < count; ++offer)
        placed = chef->UseIngredient(product, ingredientLevel, this) || placed;
    }
    if (placed) PlaySound(doneSfx);
  }
}

// Asks in the same order as CreateIngredient: fixed dishes, then fixed devices, then the chef. A
// fixed list is final, so the chef is not asked when none of its entries accepts.
bool Generator::ShouldGenerate() const {
  if (!descriptionCell) return false;
  const std::string& products = descriptionCell->Id2;
  if (!serveOnlyTheseDishes.empty())
    return std::any_of(serveOnlyTheseDishes.begin(), serveOnlyTheseDishes.end(),
                       [&](const auto& dish) { return dish && dish->GetIsAccepted(products); });
  if (!serveOnlyTheseTransformers.empty())
    return std::any_of(
        serveOnlyTheseTransformers.begin(), serveOnlyTheseTransformers.end(),
        [&](const auto& device) { return device && device->GetIsAccepted(products); });
  Chef* chef = Chef::Instance.Get();
  // The method is const while the chef is handed a non-const generator, hence the casts.
  return chef && (chef->CanUseIngredientTransformer(products, const_cast<Generator*>(this)) ||
                  chef->CanUseIngredientDish(products, const_cast<Generator*>(this)));
}

void Generator::HandlePouringAnimation() {
  if (!animator) return;
  if (timer > 0) {
    if (Chef* chef = Chef::Instance.Get())
      for (const auto& spot : chef->dishSpots)
        if (spot && spot->description == description && spot->ingredients.empty() &&
            spot->Object().ActiveInHierarchy()) {
          animatorDestination = spot->GetTransform().Position() + animationOffset;
          animator->ResetTrigger("End");
          animator->SetTrigger("Start");
          animationIsPlaying = true;
          if (animatorsSpriteRenderer) animatorsSpriteRenderer->sortingLayerName = "Default";
        }
  } else if (animationIsPlaying) {
    animator->ResetTrigger("Start");
    animator->SetTrigger("End");
    animationIsPlaying = false;
    animatorDestination = originalAnimatorPosition;
    if (animatorsSpriteRenderer) animatorsSpriteRenderer->sortingLayerName = originalSortingLayer;
  }
  // Only the gliding stops here; the triggers and the sorting layer above still change.
  if (disableAnimations) return;
  Engine::Transform& moved = animator->GetTransform();
  const glm::vec3 at = moved.Position();
  // Each update covers a tenth of what is left: a distance of 10 becomes 9, then 8.1, so the
  // movement slows as it nears the target.
  moved.SetPosition(at + (animatorDestination - at) * PourApproach);
}

// Starts the fire cold: a timer equal to the full cooling time means heat 0, and the devices stand
// still until coal is tapped.
void Heater::InitTimer() {
  timer = decreaseTimeTemperature;
  for (const auto& transformer : transformers)
    if (transformer) transformer->SetCookingTimeScale(0);
}

// Takes a share of the cooling time off the timer, where 0 is full heat. With the defaults 10 and
// 0.5, one tap on a cold fire brings the timer from 10 to 5, which is heat 0.5, and a second
// brings it to full.
void Heater::IncreaseTimer() {
  timer = std::max(0.0f, timer - decreaseTimeTemperature * temperatureChangerValue);
}

void Heater::Init() { InitTimer(); }

void Heater::Disable() {}

void Heater::ChangeVisual(float value) {
  if (stateVisual.empty()) return;
  for (const auto& visual : stateVisual)
    if (visual) visual->SetActive(false);
  // The curve may reach past either end: the nearest stage shows.
  const int count = static_cast<int>(stateVisual.size());
  // The curve's value picks the stage: with 3 stages, 0.5 gives 1.5 and so index 1, while 1.0
  // gives 3 and is held at index 2.
  const int index = std::clamp(
      static_cast<int>(visualCurve.Evaluate(value) * static_cast<float>(count)), 0, count - 1);
  if (const auto& chosen = stateVisual[static_cast<std::size_t>(index)]) chosen->SetActive(true);
}

void Heater::Tick(float deltaTime) {
  timer += deltaTime;
  // A cooling time of 0 would divide by zero, so 1 stands in for it.
  const float span = decreaseTimeTemperature == 0 ? 1.0f : decreaseTimeTemperature;
  // Heat runs from 1 at timer 0 down to 0 at the full cooling time. With a span of 10 and a timer
  // of 4 it is 0.6: the round timer shows 0.4 and the devices cook at a scale of 0.6.
  temperatureValue = (decreaseTimeTemperature - timer) / span;
  if (temperatureValue < 0) return;
  if (roundTimer) roundTimer->SetProgress(1 - temperatureValue);
  ChangeVisual(temperatureValue);
  for (const auto& transformer : transformers)
    if (transformer) transformer->SetCookingTimeScale(temperatureValue);
}

// Each enabling starts the fires cold again and gives each heater in the list its own routine. A
// heater added later has none until the next enabling.
void HeatersManager::OnEnable() {
  Instance = this;
  OnCoalMouseUp.Connect(this, &HeatersManager::IncreaseAll, Life());
  for (std::size_t index = 0; index < heaters.size(); ++index) {
    heaters[index].Init();
    StartRoutine(UpdateTime(index));
  }
}

// Stopping the routines and disconnecting here keeps a second enabling from cooling the fires
// twice per step or counting one tap double.
void HeatersManager::OnDisable() {
  StopAllRoutines();
  OnCoalMouseUp.Disconnect(this, &HeatersManager::IncreaseAll);
  for (Heater& heater : heaters) heater.Disable();
}

void HeatersManager::IncreaseAll() {
  for (Heater& heater : heaters) heater.IncreaseTimer();
}

// Takes an index and not a reference, because a change to the vector could move the heaters while
// the routine waits. The bounds check covers a list that has become shorter.
Base::Routine HeatersManager::UpdateTime(std::size_t heater) {
  bool update = false;
  while (true) {
    co_await Base::EndOfFrame{};
    // The heat moves on every second end of frame.
    if (update && heater < heaters.size()) heaters[heater].Tick(Manager().Time().deltaTime);
    update = !update;
  }
}

// With no listener connected, as after OnDisable when nobody else listens, the tap does nothing
// and the lesson does not advance. Otherwise the heat rises first and the tutorial is told
// afterwards.
void HeatersManager::OnPointerUp(Engine::PointerEvent&) {
  if (OnCoalMouseUp.Empty()) return;
  OnCoalMouseUp.Raise();
  if (TutorialManager::LessonLeads())
    TutorialManager::Instance->TryToProceedToNextStep(
        Object().GetComponent<Engine::BoxCollider2D>());
}

}  // namespace Simmerak::Legacy
