/*
 * Keeps a dish in two linked forms: the id lists `ingredients` and `groups`, which decide what it
 * may still take, and the child items of its scene object, which are switched on to show them.
 * Adding an ingredient normally takes RegisterIngredient for the lists, then ShowIngredient for
 * the visual. Clearing empties the lists, hides the visuals and, unless a full clear is asked,
 * puts the base ingredients back. Orders are built the same way on clones of a template, which are
 * cleared first and then filled. Taps lead to serving, to the Chef's devices or to the bin, and
 * `isEmpty` decides whether there is anything to bin.
 */
#include "game/legacy/kitchen/Dish.h"

#include <algorithm>

#include "base/Random.h"
#include "engine/input/Collider2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "framework/kernel/Log.h"
#include "game/config/LevelData.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Restaurant.h"
#include "game/legacy/customers/CustomersManager.h"
#include "game/legacy/kitchen/Chef.h"
#include "game/legacy/kitchen/DishEffects.h"
#include "game/legacy/kitchen/RestaurantAudio.h"
#include "game/legacy/kitchen/SceneWalk.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/legacy/scene/SceneHelpers.h"
#include "game/legacy/tutorials/TutorialManager.h"
#include "game/modules/Modules.h"

namespace Simmerak::Legacy {

namespace {

constexpr float BinFlightSeconds = 0.75f;

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

bool Holds(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Without a Chef in the scene each ingredient counts as level 1, so a dish can still show its
// visuals.
int IngredientLevel(const std::string& id) {
  return Chef::Instance ? Chef::Instance->GetIngredientLevel(id, 0) : 1;
}

// Gives an empty id when there is no gameplay module or no current restaurant;
// GetIngredientPreparationTime then applies its general rule.
std::string CurrentRestaurantId() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  Gameplay::Restaurants::Restaurant* restaurant =
      gameplay ? gameplay->CurrentRestaurant() : nullptr;
  return restaurant ? restaurant->Id() : std::string();
}

}  // namespace

Engine::BoxCollider2D* Dish::TouchCollider() const {
  return Object().GetComponent<Engine::BoxCollider2D>();
}

// A dish without a collider is left as it is, so showing and hiding ingredients also works on one
// that cannot be tapped.
void Dish::SetTouch(bool enabled) {
  if (Engine::BoxCollider2D* collider = TouchCollider()) collider->SetEnabled(enabled);
}

const UniversalDescriptionCell* Dish::RecipeCell(const std::string& id) const {
  if (!description) return nullptr;
  for (const UniversalDescriptionCell& cell : description->Cells)
    if (cell.Type == eCellType::Recipe && cell.Id == id) return &cell;
  return nullptr;
}

// An ingredient is refused if it is already on the dish, has no recipe line, or shares its
// `Specials` group with one already there. "dont_order" is exempt from the group test, so several
// of those can sit together. What remains is the prerequisite in `Id2`: none, an ingredient id
// that must be present, or a group.
bool Dish::GetIsAccepted(const std::string& ingredient) const {
  if (!description || onlyAcceptDishCopy || !Object().ActiveInHierarchy()) return false;
  if (Holds(ingredients, ingredient)) return false;
  const UniversalDescriptionCell* cell = RecipeCell(ingredient);
  if (!cell) return false;
  if (cell->Specials != "dont_order" && Holds(groups, cell->Specials)) return false;
  if (cell->Id2.empty() || Holds(ingredients, cell->Id2)) return true;
  // With `Id2` "g:sauce", substr(2) gives "sauce", and any registered ingredient of that group
  // meets the condition.
  if (Contains(cell->Id2, "g:")) return Holds(groups, cell->Id2.substr(2));
  return false;
}

// Registering an id twice lists it once in `ingredients` but adds its group again, which does not
// change the membership tests. Recipe lines with empty `Specials` add no group, so ordinary
// ingredients do not exclude each other.
void Dish::RegisterIngredient(const std::string& id) {
  if (!Holds(ingredients, id)) ingredients.push_back(id);
  if (!description) return;
  for (const UniversalDescriptionCell& cell : description->Cells)
    if (cell.Type == eCellType::Recipe && cell.Id == id && !cell.Specials.empty()) {
      groups.push_back(cell.Specials);
      return;
    }
}

void Dish::ShowIngredient(const std::string& id) { ShowIngredient(id, IngredientLevel(id)); }

void Dish::ShowIngredient(const std::string& id, int ingredientLevel) {
  ShowIngredientRecursive(id, ingredientLevel, GetTransform());
}

// Adds the id to `ingredients` even when no visual matches, but leaves `groups` alone, so
// exclusive groups work only if RegisterIngredient is called too. The walk goes down only through
// children that are UpgradeObjects and does not enter an item it has just shown.
void Dish::ShowIngredientRecursive(const std::string& id, int ingredientLevel,
                                   Engine::Transform& t) {
  if (!Holds(ingredients, id)) ingredients.push_back(id);
  for (Engine::GameObject* child : LiveChildren(t.Object())) {
    if (auto* item = child->GetComponent<UpgradeObject>()) {
      Engine::GameObject* parent = child->Parent();
      // An item under a hidden parent is not switched on, so `isEmpty` and the touch state change
      // only for a visual that can really appear.
      if (item->id == id && item->FitsLevel(ingredientLevel) && parent &&
          parent->ActiveInHierarchy()) {
        child->SetActive(true);
        isEmpty = false;
        item->level = ingredientLevel;
        SetTouch(true);
      } else {
        ShowIngredientRecursive(id, ingredientLevel, child->Transform());
      }
    }
    // Stacking is worked out again on each pass, since showing one item can change what lies
    // beneath another. With a shown item at y 0.5 and a `yOffset` of 0.2 the topping goes to y
    // 0.7, keeping its x and getting z 0.
    if (auto* offseter = child->GetComponent<IngredientOffseter>()) {
      for (const OffsetCell& cell : offseter->offsets)
        for (const auto& below : cell.Objects)
          if (below && below->Object().ActiveInHierarchy()) {
            const glm::vec3 own = child->Transform().LocalPosition();
            child->Transform().SetLocalPosition(
                {own.x, below->GetTransform().LocalPosition().y + cell.yOffset, 0});
          }
    }
  }
}

// Depth-first search that returns the first match, shown or hidden, and writes the asked level
// into it, so a lookup also changes the item.
UpgradeObject* Dish::GetIngredientRecursive(const std::string& id, int ingredientLevel,
                                            Engine::GameObject& under) {
  for (Engine::GameObject* child : LiveChildren(under)) {
    auto* item = child->GetComponent<UpgradeObject>();
    if (!item) continue;
    if (item->id == id && item->FitsLevel(ingredientLevel)) {
      item->level = ingredientLevel;
      return item;
    }
    if (UpgradeObject* found = GetIngredientRecursive(id, ingredientLevel, *child)) return found;
  }
  return nullptr;
}

UpgradeObject* Dish::GetIngredient(const std::string& id, int ingredientLevel) {
  return GetIngredientRecursive(id, ingredientLevel, Object());
}

// Needs a description even for `baseIngredientsOverride`, because the early return skips both
// loops. Showing a base visual sets `isEmpty` to false, so callers that want the dish to count as
// empty must set the flag afterwards.
void Dish::LookForBaseIngredients() {
  if (!description) {
    Tarvello::Log::Error(Object().Name() + " does not have a description!");
    return;
  }
  const std::vector<UniversalDescriptionCell> cells = description->Cells;
  for (const UniversalDescriptionCell& cell : cells)
    if (Contains(cell.Specials, "base")) {
      RegisterIngredient(cell.Id);
      ShowIngredient(cell.Id, 1);
    }
  for (const std::string& id : baseIngredientsOverride) {
    RegisterIngredient(id);
    ShowIngredient(id, 1);
  }
}

void Dish::HideAllIngredients() {
  for (UpgradeObject* item : Object().GetComponentsInChildren<UpgradeObject>(false)) {
    // The dish is itself an UpgradeObject; without this test it could switch off its own object
    // along with its ingredients.
    if (item == this || &item->Object() == &Object()) continue;
    if (!Contains(item->Object().Name(), "base")) item->Object().SetActive(false);
  }
  SetTouch(false);
}

// `isEmpty` has to be set last, because showing the base ingredients clears it. A dish holding
// only its base therefore counts as empty, and ThrashDish ignores it.
void Dish::ClearDish(bool forceFullClear) {
  leftTransformer = false;
  ingredients.clear();
  groups.clear();
  HideAllIngredients();
  if (!forceFullClear) LookForBaseIngredients();
  isEmpty = true;
}

// Base ingredients are in the list and count towards the minimum. With no required ids and a
// minimum of 0, even a bare dish passes.
bool Dish::CanBeServed() const {
  for (const std::string& id : ingredientsRequiredBeforeCanBeServed)
    if (!Holds(ingredients, id)) return false;
  return static_cast<int>(ingredients.size()) >= numberOfIngredientsRequiredBeforeCanBeServed;
}

// Compares the ids in both directions, so neither extra nor lacking ingredients pass; their order
// and levels play no part.
bool Dish::IsTheSame(const Dish* other) const {
  if (!other) return false;
  for (const std::string& id : ingredients)
    if (!Holds(other->ingredients, id)) return false;
  for (const std::string& id : other->ingredients)
    if (!Holds(ingredients, id)) return false;
  return true;
}

bool Dish::IsDrink() const {
  if (!description) return false;
  return std::any_of(description->Cells.begin(), description->Cells.end(),
                     [](const UniversalDescriptionCell& cell) { return cell.Specials == "auto"; });
}

// Levels are asked from the Chef again rather than read from the visuals shown. The result is 0
// without a Chef.
int Dish::GetDishValue() const {
  if (!Chef::Instance) return 0;
  int value = 0;
  for (const std::string& id : ingredients)
    value += Chef::Instance->GetIngredientValue(id, Chef::Instance->GetIngredientLevel(id, 0));
  return value;
}

int Dish::GetDishPreparationTime() const {
  int time = 0;
  for (const std::string& id : ingredients) time += GetIngredientPreparationTime(id);
  return time;
}

// Tries the sources in turn: a timed generator, then a device that transforms, then a flat 1 for
// an ordinary recipe ingredient. The first one that applies decides.
int Dish::GetIngredientPreparationTime(const std::string& id) const {
  if (!description) return 0;
  const auto& cells = description->Cells;
  const UniversalDescriptionCell* recipe = RecipeCell(id);
  auto first = [&](auto&& matches) -> const UniversalDescriptionCell* {
    for (const UniversalDescriptionCell& cell : cells)
      if (matches(cell)) return &cell;
    return nullptr;
  };
  // Ingredient ids are matched as parts of a generator's or a stage's product list.
  const UniversalDescriptionCell* generator = first([&](const UniversalDescriptionCell& cell) {
    return cell.Type == eCellType::Generator && Contains(cell.Id2, id.c_str());
  });
  // An ingredient without a recipe line of its own counts as an ordinary one.
  const bool required = recipe && recipe->Specials == "required";
  // The matching line only proves that the generator takes time; the value comes from its level 1
  // line. If the match has time 3 and level 1 has time 5, the result is 5, so upgrades do not
  // alter it.
  if (generator && generator->Time > 0 && !required) {
    const UniversalDescriptionCell* levelOne = first([&](const UniversalDescriptionCell& cell) {
      return cell.Id == generator->Id && cell.Level == 1;
    });
    return levelOne ? static_cast<int>(levelOne->Time) : 0;
  }
  const UniversalDescriptionCell* stage = first([&](const UniversalDescriptionCell& cell) {
    return cell.Type == eCellType::Transformation && Contains(cell.Id2, id.c_str());
  });
  // In "naples02" only "nap02_pizza_well" takes the device's time; the other ingredients there
  // fall through to the flat value.
  if (stage && (CurrentRestaurantId() != "naples02" || id == "nap02_pizza_well")) {
    const UniversalDescriptionCell* device = first([](const UniversalDescriptionCell& cell) {
      return cell.Type == eCellType::Transformer && cell.Level == 1;
    });
    if (device && device->Time > 0) return static_cast<int>(device->Time);
  }
  // Base and required ingredients give 0, and so does an id without a recipe line.
  return recipe && !Contains(recipe->Specials, "base") && recipe->Specials != "required" ? 1 : 0;
}

// An ordinary ingredient or one without a recipe line adds 1, a required or base one adds 0, and
// one from a group adds the number of recipe lines in that group. A base, an ordinary topping and
// one of three "sauce" choices make 0 + 1 + 3 = 4.
int Dish::GetComplexity() const {
  if (!description) return static_cast<int>(ingredients.size());
  const auto& cells = description->Cells;
  int complexity = 0;
  for (const std::string& id : ingredients) {
    bool matched = false;
    for (const UniversalDescriptionCell& cell : cells) {
      if (cell.Type != eCellType::Recipe || cell.Id != id) continue;
      matched = true;
      if (Contains(cell.Specials, "required") || Contains(cell.Specials, "base")) continue;
      if (cell.Specials.empty()) {
        complexity += 1;
        continue;
      }
      complexity += static_cast<int>(
          std::count_if(cells.begin(), cells.end(), [&](const UniversalDescriptionCell& other) {
            return other.Type == eCellType::Recipe && other.Specials == cell.Specials;
          }));
    }
    if (!matched) complexity += 1;
  }
  return complexity;
}

Dish* Dish::Instantiate() {
  Engine::GameObject& copy = Manager().Clone(Object(), nullptr, true);
  return copy.GetComponent<Dish>();
}

// Shows the active direct children again at their own levels, then removes the collider, so the
// copy takes no taps. The collider goes last because ShowIngredient may enable it.
Dish* Dish::GetCopy() {
  Dish* copy = Instantiate();
  if (!copy) return nullptr;
  for (Engine::GameObject* child : LiveChildren(Object())) {
    auto* item = child->GetComponent<UpgradeObject>();
    if (item && child->ActiveInHierarchy() && Holds(ingredients, item->id))
      copy->ShowIngredient(item->id, item->level);
  }
  if (Engine::BoxCollider2D* collider = copy->TouchCollider())
    copy->Object().DestroyComponent(*collider);
  return copy;
}

// Replaces this dish's ingredients instead of merging them, and destroys the source, so callers
// must not use it afterwards. The visuals are read first, since they belong to the source.
void Dish::CopyDish(Dish& source) {
  ingredients = source.ingredients;
  for (UpgradeObject* item : source.Object().GetComponentsInChildren<UpgradeObject>(false))
    if (item != &source) ShowIngredient(item->id, item->level);
  SetTouch(true);
  source.Object().Destroy();
  isEmpty = false;
}

// With `copy` true the dish stays in place and is cleared for reuse. An empty dish returns at
// once: no sound, no count in DishesTrashed and no failure in a level that forbids binning.
void Dish::ThrashDish(bool copy) {
  if (isEmpty) return;
  Chef* chef = Chef::Instance.Get();
  Engine::GameObject* bin = chef ? chef->ThrashCan() : nullptr;
  if (bin) {
    // The flight is set up before ClearDish, while the ingredients are still shown.
    Engine::GameObject& flight = Manager().ActiveScene()->CreateObject("ThrashDish");
    flight.AddComponent<EffectMove>().MoveDish(this, &Object(), bin, nullptr, BinFlightSeconds,
                                               true, copy);
  } else {
    Tarvello::Log::Error("The kitchen has no bin: " + Object().Name() + " is emptied in place");
    if (!copy) Object().Destroy();
  }
  if (copy) ClearDish(false);
  auto level = LevelProgress::CurrentLevel();
  if (level && level->DontBin())
    LevelProgress::PreFail("Dish binned! ", "Second chance", "Use second chance?", "");
  PlaySound(RestaurantAudioManager::Current().trashSfx);
  if (LevelProgress::Instance) ++LevelProgress::Instance->DishesTrashed;
}

// Shifts the dish so that its helper lands where the dish's origin was: a helper at x 0.5 with
// scale 2 moves it by -1. The scale is read at this moment, and a second call shifts it again.
void Dish::OrderFrameCenterFix() {
  auto* helper = Object().GetComponentInChildren<CenterHelper>(true);
  if (!helper) return;
  Engine::Transform& transform = GetTransform();
  transform.SetLocalPosition(transform.LocalPosition() -
                             helper->GetTransform().LocalPosition() * transform.LocalScale());
}

// Both 0 and 1 mean no override. The factor multiplies the current scale, so calling twice with
// 0.8 gives 0.64.
void Dish::UpdateScaleForOrder() {
  if (OrderScaleOverride == 0 || OrderScaleOverride == 1) return;
  GetTransform().SetLocalScale(GetTransform().LocalScale() * OrderScaleOverride);
}

// Adds random accepted ingredients until the budget is spent or nothing more fits. The loop ends
// even with a huge budget, because GetIsAccepted refuses what the dish already holds.
Dish* Dish::GenerateDish(Dish& dishTemplate, int budget) {
  Dish* copy = dishTemplate.Instantiate();
  if (!copy) return nullptr;
  copy->ClearDish(false);
  std::vector<UniversalDescriptionCell> recipe;
  if (copy->description) recipe = copy->description->GetCells(eCellType::Recipe);
  std::vector<int> order(recipe.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  int complexity = 0;
  while (budget > 0) {
    // The indices are shuffled anew each round, so taking the first accepted one is a random pick
    // among those that fit now, including ones the last pick unlocked.
    RandomizeOrder(order, 10 * static_cast<int>(order.size()));
    const UniversalDescriptionCell* chosen = nullptr;
    for (int index : order) {
      const UniversalDescriptionCell& cell = recipe[static_cast<std::size_t>(index)];
      if (!Contains(cell.Specials, "dont_order") && copy->GetIsAccepted(cell.Id)) {
        chosen = &cell;
        break;
      }
    }
    if (!chosen) break;
    copy->RegisterIngredient(chosen->Id);
    copy->ShowIngredient(chosen->Id, IngredientLevel(chosen->Id));
    const int required = Contains(chosen->Specials, "required") ? 1 : 0;
    const int base = Contains(chosen->Specials, "base") ? 1 : 0;
    // An ordinary pick costs 1 of the budget and adds 1 to the complexity; a required or a base
    // pick is free. With budget 2, a required bun and two toppings leave 2, 1, 0 and give a
    // complexity of 2.
    complexity += (1 - required) - base;
    budget += required + base - 1;
  }
  copy->LevelOfDish = complexity;
  return copy;
}

// Takes the ids as given, without GetIsAccepted, on top of the base ingredients that ClearDish
// restores. `LevelOfDish` is not worked out here.
Dish* Dish::GenerateSpecificDish(Dish& dishTemplate, const std::vector<std::string>& ids) {
  Dish* copy = dishTemplate.Instantiate();
  if (!copy) return nullptr;
  copy->ClearDish(false);
  for (const std::string& id : ids) {
    copy->RegisterIngredient(id);
    copy->ShowIngredient(id, IngredientLevel(id));
  }
  return copy;
}

// Swaps random pairs, which may be the same position twice. An empty list must return early, as
// there is no index to draw.
void Dish::RandomizeOrder(std::vector<int>& list, int steps) {
  if (steps < 1 || list.empty()) return;
  for (int step = 0; step < steps; ++step)
    std::swap(list[Base::Random::Default().Index(list.size())],
              list[Base::Random::Default().Index(list.size())]);
}

void Dish::RandomizeList(std::vector<std::string>& list, int steps) {
  if (steps < 1 || list.empty()) return;
  for (int step = 0; step < steps; ++step)
    std::swap(list[Base::Random::Default().Index(list.size())],
              list[Base::Random::Default().Index(list.size())]);
}

// Raises each order by the same amount, so the parts keep their stacking: 3 and 5 raised by 100
// become 103 and 105. Repeated calls add up.
void Dish::MoveToLayer(Engine::GameObject& object, const std::string& layerId,
                       int orderingIncrease) {
  for (auto* renderer : object.GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
    renderer->sortingLayerName = layerId;
    renderer->sortingOrder += orderingIncrease;
  }
}

void Dish::Start() {
  AssignTrueLevel();
  tapTimer = 0;
  LookForBaseIngredients();
  for (auto* positionOverride : Object().GetComponentsInChildren<DishPositionOverride>(true))
    if (positionOverride->OverrideLevel == level && positionOverride->Positioner)
      GetTransform().SetPosition(positionOverride->Positioner->Transform().Position());
  // Set after LookForBaseIngredients, which clears the flag when it shows a base visual.
  isEmpty = true;
}

// OnPointerUp resets the timer, so it holds the time since the last handled release.
void Dish::Update() { tapTimer += Manager().Time().deltaTime; }

// The order matters: a burnt dish is binned before it can be offered to a guest, and only a dish
// no guest takes goes on to the Chef.
void Dish::OnPointerDown(Engine::PointerEvent&) {
  if (Manager().Time().TimeScale() == 0) return;
  if (!TutorialManager::AllowsTap(TouchCollider())) return;
  if (burned) {
    ThrashDish(true);
    return;
  }
  if (CustomersManager::Instance && CustomersManager::Instance->GiveOutOrder(*this)) {
    PlaySound(RestaurantAudioManager::Current().servingSfx);
    ClearDish(false);
    return;
  }
  if (Chef::Instance) Chef::Instance->TransformDish(*this);
}

void Dish::OnPointerUp(Engine::PointerEvent&) {
  if (Manager().Time().TimeScale() == 0 || TutorialManager::LessonLeads()) return;
  // Two releases 0.25 s apart are under 0.33 s and bin the dish. OnPointerDown of the second tap
  // has already run; if it served the dish, ClearDish left it empty and ThrashDish does nothing.
  if (tapTimer < DoubleTapSeconds && !isOnTransformer && !cantBeThrashed) ThrashDish(true);
  tapTimer = 0;
}

}  // namespace Simmerak::Legacy
