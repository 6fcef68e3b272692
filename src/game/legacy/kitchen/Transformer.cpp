/*
 * Runs a cooking device as a chain of stages: a transformation cell names what an item turns into
 * and how long that takes, and the product is looked up in turn until no cell is found.
 * ShowIngredient or TransformDish starts the chain, Update counts `timer` down and moves to the
 * next stage, and a released tap hands the result over or bins it. They share
 * `currentTransformation`: while it is empty no countdown runs, and ShowIngredient reads it to
 * tell fresh food from food that has just advanced.
 */
#include "game/legacy/kitchen/Transformer.h"

#include "engine/input/Collider2D.h"
#include "engine/scene/SceneManager.h"
#include "framework/kernel/Log.h"
#include "game/config/LevelData.h"
#include "game/legacy/kitchen/Chef.h"
#include "game/legacy/kitchen/Dish.h"
#include "game/legacy/kitchen/DishEffects.h"
#include "game/legacy/kitchen/ProgressViews.h"
#include "game/legacy/kitchen/SceneWalk.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/legacy/tutorials/TutorialBase.h"
#include "game/legacy/tutorials/TutorialManager.h"

namespace Simmerak::Legacy {

namespace {

constexpr float BinFlightSeconds = 0.25f;
constexpr glm::vec3 WobbleUp{0, 0.005f, 0};
constexpr glm::vec3 WobbleSide{0.002f, 0, 0};

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

bool LevelFailed() { return LevelProgress::Instance && LevelProgress::Instance->LevelIsFailed; }

}  // namespace

void Transformer::Awake() {
  UpgradeObject::Awake();
  HideIngredients();
  for (RoundTimer* timer : FindRoundTimers()) roundTimers.push_back(timer);
  boxCollider = Object().GetComponent<Engine::BoxCollider2D>();
}

void Transformer::Start() {
  if (!description) {
    Tarvello::Log::Error("No description for " + Object().Name());
    return;
  }
  AssignTrueLevel();
  if (const UniversalDescriptionCell* own = description->GetDescriptionCell(id, level))
    descriptionCell = *own;
  else
    Tarvello::Log::Error("No propper cell found for transformer! " + Object().Name());
  if (const UniversalDescriptionCell* first = description->GetDescriptionCell(id, 1))
    transformationTimeOnFirstLevel = first->Time;
  ExtendedGfx(false);
}

void Transformer::OnDisable() { StopSound(m_inProgressSound); }

// The device holds one ingredient or one dish at a time, and refuses an id that has no
// transformation cell.
bool Transformer::GetIsAccepted(const std::string& ingredientId) const {
  if (currentIngredient || currentDish || !description) return false;
  if (ingredientId.empty() || !Object().ActiveInHierarchy()) return false;
  if (acceptDishesOnly && !Contains(ingredientId, "dish")) return false;
  return GetTransformerCell(ingredientId).has_value();
}

// Returns the first matching cell, whose Id2 is the product. No result marks the end of a chain:
// if raw turns to cooked and cooked to burnt, a lookup of burnt finds nothing, and callers treat
// that as burnt food.
std::optional<UniversalDescriptionCell> Transformer::GetTransformerCell(
    const std::string& cellId) const {
  if (!description) return std::nullopt;
  for (const UniversalDescriptionCell& cell : description->Cells)
    if (cell.Type == eCellType::Transformation && cell.Id == cellId) return cell;
  return std::nullopt;
}

// The cell's Time is a factor on the device's time: 4 with a factor of 1.5 gives 6. Stages with
// "red" in Specials use the level 1 time, so the device's level does not change them.
float Transformer::GetProperTransformationTime() const {
  if (!currentTransformation) return 0;
  const float base = Contains(currentTransformation->Specials, "red")
                         ? transformationTimeOnFirstLevel
                         : (descriptionCell ? descriptionCell->Time : 0);
  return base * currentTransformation->Time;
}

// Searches direct children and writes the asked level into the item it finds.
// GetIngredientSceneObject compares the exact level instead and changes nothing.
UpgradeObject* Transformer::GetIngredient(const std::string& ingredientId, int ingredientLevel) {
  for (Engine::GameObject* child : LiveChildren(Object()))
    for (UpgradeObject* item : child->GetComponents<UpgradeObject>())
      if (item->id == ingredientId && item->FitsLevel(ingredientLevel)) {
        item->level = ingredientLevel;
        return item;
      }
  return nullptr;
}

Engine::GameObject* Transformer::GetIngredientSceneObject(const std::string& ingredientId,
                                                          int ingredientLevel) const {
  for (Engine::GameObject* child : LiveChildren(Object()))
    for (UpgradeObject* item : child->GetComponents<UpgradeObject>())
      if (item->id == ingredientId && item->level == ingredientLevel) return child;
  return nullptr;
}

void Transformer::RegisterIngredient(const std::string& ingredientId, int ingredientLevel) {
  currentIngredient = ingredientId;
  currentIngredientLevel = ingredientLevel;
}

void Transformer::HideIngredients() {
  for (UpgradeObject* item : Object().GetComponentsInChildren<UpgradeObject>(false)) {
    // The device is an UpgradeObject too and must not switch itself off here.
    if (&item->Object() == &Object()) continue;
    if (!Contains(item->Object().Name(), "base")) item->Object().SetActive(false);
  }
  // `currentTransformation` keeps its value, because ShowIngredient reads it after this call to
  // see whether an earlier stage was running.
  currentIngredient.reset();
  HideTimer();
}

void Transformer::ToggleTouch(bool enabled) {
  if (boxCollider) boxCollider->SetEnabled(enabled);
}

void Transformer::ShowIngredient(const std::string& ingredientId) {
  ShowIngredient(ingredientId,
                 Chef::Instance ? Chef::Instance->GetIngredientLevel(ingredientId, 0) : 1, false);
}

// Empties the device first, so an id that no direct child carries leaves it with nothing shown.
// The id must not refer to `currentIngredient` or into `currentTransformation`, since both are
// overwritten while it is still needed.
void Transformer::ShowIngredient(const std::string& ingredientId, int ingredientLevel,
                                 bool playSound) {
  HideIngredients();
  LevelProgress* progress = LevelProgress::Instance.Get();
  auto level = LevelProgress::CurrentLevel();
  for (Engine::GameObject* child : LiveChildren(Object())) {
    for (UpgradeObject* item : child->GetComponents<UpgradeObject>()) {
      if (item->id != ingredientId || !item->FitsLevel(ingredientLevel)) continue;
      // Filled when food moves on from an earlier stage. It is empty for a fresh ingredient,
      // because ReleaseIngredient clears it through ExtendedGfx(false).
      const std::optional<UniversalDescriptionCell> previous = currentTransformation;
      currentTransformation = GetTransformerCell(ingredientId);
      item->level = ingredientLevel;
      if (playSound) {
        m_inProgressSound = PlaySound(transformerSfx.inProgress);
        ToggleTouch(false);
      }
      item->Object().SetActive(true);
      currentIngredient = ingredientId;
      currentIngredientLevel = ingredientLevel;
      if (Contains(ingredientId, "burn") && level && level->DontBurn() && !LevelFailed())
        LevelProgress::PreFail("Food burned!", "Second chance", "Use second chance?", "");
      HideTimer();
      if (!currentTransformation) {
        if (progress) ++progress->DishesBurned;
        if (!LevelFailed() && !(level && level->DontBin()) && TutorialManager::Instance)
          TutorialManager::Instance->CheckTutorial(TutorialKind::BurnedFoodTutorial, "", this);
        ShowBurnedGfx();
        ToggleTouch(true);
        continue;
      }
      timer = duration = GetProperTransformationTime();
      const std::string product = currentTransformation->Id2;
      // True when the product cannot change any further. For raw food it is false, as cooked can
      // still burn; for cooked food it is true, as burnt has no cell.
      const bool lastStage = !GetTransformerCell(product).has_value();
      if (progress && progress->InstantCookBoostActive && !previous) {
        // `currentTransformation` is already set, so the nested call sees a previous stage and
        // does not skip ahead again: raw food comes out cooked, not burnt.
        ShowIngredient(product);
        if (lastStage && progress->DontBurnBoostActive) {
          currentTransformation.reset();
          HideTimer();
        }
        ToggleTouch(true);
        return;
      }
      if (progress && progress->DontBurnBoostActive && lastStage) {
        // Without a transformation Update stops counting, so the food stays as it is until taken.
        currentTransformation.reset();
        HideTimer();
        ToggleTouch(true);
        return;
      }
      HideTimer();
      ShowTimer(currentTransformation->Specials);
      if (previous) {
        // Has to follow ShowTimer, which switches to the in-progress visuals.
        ShowDoneGfx();
        ToggleTouch(true);
      }
      if (currentRoundTimer) {
        currentRoundTimer->Object().SetActive(true);
        currentRoundTimer->SetProgress(1);
      }
      const float stage = currentTransformation->Time;
      // Half the stage time, cut to a whole number: 5 gives 2 cycles, and a time below 2 gives
      // none.
      const float cycles = static_cast<float>(static_cast<int>(stage * 0.5f));
      TransformEffects::SmallMotion(&item->Object(), stage, 0, WobbleUp, cycles);
      TransformEffects::SmallMotion(&item->Object(), stage, 0, WobbleSide, cycles);
    }
  }
}

void Transformer::TransformDish(Dish& dish) {
  Dish* slot = nullptr;
  for (Dish* candidate : Object().GetComponentsInChildren<Dish>(true))
    if (candidate->id == dish.id) slot = candidate;
  // Without a slot for it the dish stays as it was, on its spot.
  if (!slot) return;
  currentDish = &dish;
  // Stays false until TransformCurrentDish has run, so a tap cannot serve the dish before its
  // first stage ends.
  dishCanBeServed = false;
  Engine::GameObject& flight = Object().Scene().CreateObject("PinDish");
  Engine::GameObject* pinned = flight.AddComponent<EffectMove>().MoveDish(
      &dish, &dish.Object(), &slot->Object(), nullptr, 0, false, true);
  Dish* copy = pinned ? pinned->GetComponent<Dish>() : nullptr;
  if (copy) {
    currentDish = copy;
    copy->Object().SetParent(&Object(), true);
    copy->isOnTransformer = true;
    Dish::MoveToLayer(copy->Object(), "UnderCounter", 10);
  } else {
    currentDish.Reset();
  }
  currentTransformation = GetTransformerCell(dish.id);
  ShowTimer(currentTransformation ? currentTransformation->Specials : std::string());
  timer = duration = GetProperTransformationTime();
  dish.ClearDish(false);
}

void Transformer::TransformCurrentDish() {
  Dish* dish = currentDish.Get();
  if (!dish) return;
  dishCanBeServed = true;
  // The products are gathered first and shown after ClearDish, so the loop does not meet items
  // that were only just switched on.
  std::vector<std::pair<std::string, int>> products;
  for (UpgradeObject* item : dish->Object().GetComponentsInChildren<UpgradeObject>(false)) {
    if (item == dish) continue;
    if (auto stage = GetTransformerCell(item->id)) {
      products.emplace_back(stage->Id2, item->level);
      item->Object().SetActive(false);
    }
  }
  dish->ClearDish(true);
  for (const auto& [product, productLevel] : products) dish->ShowIngredient(product, productLevel);
  const std::string previousProduct = currentTransformation ? currentTransformation->Id2 : "";
  // The dish as a whole follows its own chain of products, apart from the chains of the items on
  // it. When that chain ends, the dish is burnt.
  currentTransformation = GetTransformerCell(previousProduct);
  if (currentTransformation) {
    // ShowTimer only replaces the handle, so the old timer has to be hidden first.
    HideTimer();
    ShowTimer(currentTransformation->Specials);
    timer = duration = GetProperTransformationTime();
    ShowDoneGfx();
    return;
  }
  dish->burned = true;
  ShowBurnedGfx();
  ToggleTouch(true);
  HideTimer();
  PlaySound(transformerSfx.burned);
}

void Transformer::Update() {
  tapTimer += Manager().Time().unscaledDeltaTime;
  if (!currentIngredient && !currentDish) return;
  if (timer > 0 && currentTransformation) {
    const std::string& product = currentTransformation->Id2;
    // InstantDish ends a stage that leads to a "done" product at once, and NoBurn freezes one that
    // leads to "burn". Otherwise the time scale applies: at 2, a stage of 6 seconds takes 3.
    if (InstantDish && Contains(product, "done"))
      timer = 0;
    else if (!(NoBurn && Contains(product, "burn")))
      timer -= Manager().Time().deltaTime * cookingTimeScale;
    if (timer <= 0) {
      if (currentDish) {
        TransformCurrentDish();
      } else {
        TutorialManager* tutorials = TutorialManager::Instance.Get();
        TutorialBase* running = tutorials ? tutorials->CurrentTutorial.Get() : nullptr;
        if (running && (running->Kind == TutorialKind::FirstTutorial ||
                        running->Kind == TutorialKind::SecondRestaurantTutorial ||
                        running->Kind == TutorialKind::FoodFestivalGameTutorial))
          running->ProceedToNextStep(nullptr);
        // `product` refers into `currentTransformation`, which the call replaces while it still
        // needs the name, hence the copy.
        ShowIngredient(std::string(product), currentIngredientLevel, false);
      }
    }
  }
  // A stage of no length shows as done.
  if (currentRoundTimer) currentRoundTimer->SetProgress(duration > 0 ? timer / duration : 0);
}

// The name comes from the cell's Specials. If no timer's object bears it, the first timer is used,
// so an empty or unknown name still shows a countdown.
void Transformer::ShowTimer(const std::string& name) {
  Base::Handle<RoundTimer> chosen;
  for (const auto& candidate : roundTimers)
    if (candidate && candidate->Object().Name() == name) {
      chosen = candidate;
      break;
    }
  if (!chosen && !roundTimers.empty()) chosen = roundTimers.front();
  currentRoundTimer = chosen;
  if (currentRoundTimer) currentRoundTimer->Object().SetActive(true);
  ExtendedGfx(true);
}

void Transformer::HideTimer() {
  if (currentRoundTimer) currentRoundTimer->Object().SetActive(false);
  currentRoundTimer.Reset();
}

// Passing false also drops the running transformation, which stops the countdown and lets the next
// ingredient count as fresh.
void Transformer::ExtendedGfx(bool inProgress) {
  if (!inProgress) currentTransformation.reset();
  if (auto* visuals = Object().GetComponent<ProgressVisuals>())
    visuals->ShowGfx(inProgress ? ProgressVisuals::eGfx::InProgress
                                : ProgressVisuals::eGfx::Normal);
}

void Transformer::ShowDoneGfx() {
  if (auto* visuals = Object().GetComponent<ProgressVisuals>())
    visuals->ShowGfx(ProgressVisuals::eGfx::Done);
}

void Transformer::ShowBurnedGfx() {
  if (auto* visuals = Object().GetComponent<ProgressVisuals>())
    visuals->ShowGfx(ProgressVisuals::eGfx::Burned);
}

void Transformer::OnPointerUp(Engine::PointerEvent&) {
  if (Manager().Time().TimeScale() == 0 && !TutorialManager::TimeIsStoppedByTutorial) return;
  if (currentIngredient) {
    ReleaseIngredient();
    return;
  }
  if (currentDish) ReleaseDish();
}

void Transformer::ReleaseIngredient() {
  const std::string ingredient = *currentIngredient;
  UpgradeObject* visual = GetIngredient(ingredient, currentIngredientLevel);
  // `tapTimer` restarts with a tap, so another within 0.33 seconds is a double tap. Food that is
  // not burnt treats it like a single one.
  const bool doubleTap = tapTimer < DoubleTapSeconds;
  if (doubleTap && Contains(ingredient, "burn")) {
    if (TutorialManager::LessonLeads() && !TutorialManager::AllowsTap(boxCollider.Get())) return;
    Chef* chef = Chef::Instance.Get();
    Engine::GameObject* bin = chef ? chef->ThrashCan() : nullptr;
    if (visual && bin) {
      // A copy flies to the bin, so the original can be hidden at once and stays with the device
      // for later use.
      Engine::GameObject& copy = Manager().Clone(visual->Object(), nullptr, true);
      Engine::GameObject& flight = Object().Scene().CreateObject("ThrashIngredient");
      flight.AddComponent<EffectMove>().MoveIngredient(
          copy.GetComponent<UpgradeObject>(), &visual->Object(), bin, BinFlightSeconds, true);
    }
    HideIngredients();
    ExtendedGfx(false);
    auto level = LevelProgress::CurrentLevel();
    if (level && level->DontBin())
      LevelProgress::PreFail("Dish binned! ", "Second chance", "Use second chance?", "");
    m_thrashSound = PlaySound(RestaurantAudioManager::Current().trashSfx);
    tapTimer = 0;
    return;
  }
  tapTimer = 0;
  if (!visual) {
    Tarvello::Log::Error("Current ingredient id is not empty, but could not find the ingredient! " +
                         ingredient + " level " + std::to_string(currentIngredientLevel));
    return;
  }
  if (!Chef::Instance || !Chef::Instance->UseIngredient(ingredient, currentIngredientLevel, this))
    return;
  if (TutorialManager::LessonLeads() && !TutorialManager::AllowsTap(boxCollider.Get())) return;
  StopSound(m_inProgressSound);
  HideIngredients();
  ExtendedGfx(false);
  if (currentRoundTimer) currentRoundTimer->Object().SetActive(false);
  PlaySound(transformerSfx.onPlateSound);
  ToggleTouch(false);
}

// Relies on OnPointerUp having checked `currentDish`. A dish that is not burnt leaves the device
// only if the chef manages to move it; otherwise it stays and can be tapped again.
void Transformer::ReleaseDish() {
  Dish* dish = currentDish.Get();
  if (dish->burned) {
    Dish::MoveToLayer(dish->Object(), "UI", 10);
    dish->ThrashDish(false);
    currentDish.Reset();
    HideTimer();
    return;
  }
  if (dishCanBeServed && Chef::Instance && Chef::Instance->MoveDishToDish(*dish)) {
    HideTimer();
    currentDish.Reset();
  }
}

}  // namespace Simmerak::Legacy
