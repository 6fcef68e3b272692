/*
 * Draws a dish by switching on prebuilt graphics inside a pooled view instead of creating objects.
 * A clone is indexed once by component id and level; each update then switches off the previous
 * graphics, looks up one per dish component and records it as active. Sorting, bounds and the
 * empty-cup look work from that active set, so they only make sense after a dish has been shown.
 * To fit a dish into a box, the scale is computed first, which caches the offset that the later
 * move uses.
 */
#include "game/gameplay/views/DishPresentation.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "framework/kernel/Log.h"
#include "game/config/ContentState.h"
#include "game/config/IdUtility.h"
#include "game/gameplay/dishes/Dish.h"
#include "game/ui/common/ScaleBump.h"

namespace Simmerak::Gameplay::Views {

using Data::IdUtility;
using Tarvello::Log;

void DishComponentPresentation::Enable(const Restaurants::Dish&) { Object().SetActive(true); }

void DishComponentPresentation::Disable() { Object().SetActive(false); }

void FillableDishComponentPresentation::Enable(const Restaurants::Dish& dish) {
  // Both children are set on each call because the view may have last shown the empty container;
  // Disable leaves them as they are.
  if (auto* full = dishObject.Get()) full->SetActive(true);
  if (auto* empty = emptyContainerObject.Get()) empty->SetActive(false);
  DishComponentPresentation::Enable(dish);
}

void FillableDishComponentPresentation::Disable() { DishComponentPresentation::Disable(); }

void FillableDishComponentPresentation::EnableEmpty(const Restaurants::Dish& dish) {
  if (auto* full = dishObject.Get()) full->SetActive(false);
  if (auto* empty = emptyContainerObject.Get()) empty->SetActive(true);
  DishComponentPresentation::Enable(dish);
}

void FillableDishComponentPresentation::RemapReferences(const Engine::CloneMap& map) {
  // Without remapping, a cloned view would keep toggling the prototype's children instead of its
  // own.
  dishObject = map.Remap(dishObject);
  emptyContainerObject = map.Remap(emptyContainerObject);
}

void OffsetDishComponentPresentation::RemapReferences(const Engine::CloneMap& map) {
  offsetObject = map.Remap(offsetObject);
}

void OffsetDishComponentPresentation::Enable(const Restaurants::Dish& dish) {
  Engine::GameObject* moved = offsetObject.Get();
  if (moved) {
    // Taken only once: a second Enable without a Disable in between would otherwise record the
    // shifted place as the rest.
    if (!baseSaved) {
      basePosition = moved->Transform().LocalPosition();
      baseSaved = true;
    }
    const OffsetFactorDefinition* farthest = nullptr;
    // Starts below zero so that a matching factor at distance 0 still beats having no match.
    float farthestDistance = -1;
    for (const OffsetFactorDefinition& factor : offsetFactors) {
      if (!dish.ContainsComponent(factor.componentId)) continue;
      const float distance =
          std::hypot(factor.offset.x - basePosition.x, factor.offset.y - basePosition.y);
      // Offsets replace each other and are never summed. With rest (0,0) and held components
      // offering (0,1) and (0,3), the part goes to (0,3); on a tie the factor listed first stays.
      if (distance > farthestDistance) {
        farthest = &factor;
        farthestDistance = distance;
      }
    }
    moved->Transform().SetLocalPosition(farthest ? glm::vec3(farthest->offset, basePosition.z)
                                                 : basePosition);
  }
  DishComponentPresentation::Enable(dish);
}

void OffsetDishComponentPresentation::Disable() {
  // Until the first move basePosition is still zero, so restoring it then would pull the part away
  // from its authored place.
  if (Engine::GameObject* moved = offsetObject.Get(); moved && baseSaved)
    moved->Transform().SetLocalPosition(basePosition);
  DishComponentPresentation::Disable();
}

void DishPresentation::Initialize() {
  defaultScale = GetTransform().LocalScale();
  componentsDictionary.clear();
  activeObjectsDictionary.clear();
  for (DishComponentPresentation* graphic :
       Object().GetComponentsInChildren<DishComponentPresentation>(true)) {
    const std::string key =
        IdUtility::AppendItemLevel(graphic->componentId, graphic->componentLevel);
    // The first graphic found for a key is kept; a later duplicate is logged and never shown.
    if (!componentsDictionary.emplace(key, graphic).second)
      Log::Error("Dish prototype " + Object().Name() + " has two graphics for " + key + ".");
  }
}

void DishPresentation::DisableAll() {
  for (auto& [key, graphic] : activeObjectsDictionary) graphic->Disable();
  activeObjectsDictionary.clear();
}

// Each component tries its own level, then the highest unlocked level, then level 0. A level 2
// component with graphics only for levels 0 and 3 gets level 3 if that is the highest unlocked,
// otherwise level 0. One without a match is logged and skipped, and the rest of the dish still
// shows.
void DishPresentation::ShowDishElements(const Restaurants::Dish& dish) {
  for (const auto& layer : dish.Layers) {
    if (!layer) continue;
    for (const auto& component : layer->Components()) {
      const std::string own = IdUtility::AppendItemLevel(component.Id(), component.Level);
      std::string key = own;
      auto found = componentsDictionary.find(key);
      if (found == componentsDictionary.end()) {
        key = IdUtility::AppendItemLevel(
            component.Id(), Data::ContentState::Current().HighestUnlockedLevel(component.Id()));
        found = componentsDictionary.find(key);
      }
      if (found == componentsDictionary.end()) {
        key = IdUtility::AppendItemLevel(component.Id(), 0);
        found = componentsDictionary.find(key);
      }
      if (found == componentsDictionary.end()) {
        Log::Error("Dish has component with ID " + own + ", but no graphic is defined for it.");
        continue;
      }
      found->second->Enable(dish);
      // Filed under the key that matched, so two components falling back to the same graphic share
      // one entry.
      activeObjectsDictionary.emplace(key, found->second);
    }
  }
}

void DishPresentation::UpdateVisuals(const Restaurants::Dish& dish, glm::vec3 localScale,
                                     bool triggerEffect, int sortingOrder) {
  // Must come before showing the new dish: it hides leftovers and returns shifted parts to rest.
  DisableAll();
  ShowDishElements(dish);
  GetTransform().SetLocalScale(localScale);
  if (triggerEffect) UI::ScaleBump::Play(Object());
  // Runs after the graphics are chosen because it reaches only active ones; a negative order
  // leaves sorting untouched.
  if (sortingOrder >= 0) SetSortingOrder(sortingOrder);
}

void DishPresentation::UpdateVisualsEmpty(const Restaurants::Dish& dish, glm::vec3 localScale,
                                          bool triggerEffect) {
  // Shows the full dish first, then turns fillable graphics to their empty look and hides the
  // others, which stay listed as active.
  UpdateVisuals(dish, localScale, triggerEffect, -1);
  for (auto& [key, graphic] : activeObjectsDictionary) {
    if (auto* fillable = dynamic_cast<FillableDishComponentPresentation*>(graphic))
      fillable->EnableEmpty(dish);
    else
      graphic->Disable();
  }
}

// Answers by really showing the dish, so its graphics stay enabled and listed until the next
// DisableAll.
bool DishPresentation::IsEmptyVersionAvailable(const Restaurants::Dish& dish) {
  ShowDishElements(dish);
  for (auto& [key, graphic] : activeObjectsDictionary)
    if (dynamic_cast<FillableDishComponentPresentation*>(graphic)) return true;
  return false;
}

void DishPresentation::SetSortingOrder(int sortingOrder) {
  for (auto& [key, graphic] : activeObjectsDictionary)
    for (Engine::SpriteRenderer* sprite :
         graphic->Object().GetComponentsInChildren<Engine::SpriteRenderer>(false))
      sprite->sortingOrder = sortingOrder;
}

void DishPresentation::ResetScaleAndOffset() {
  GetTransform().SetLocalScale(defaultScale);
  cachedBoundsOffset = {0, 0, 0};
  SetSortingOrder(0);
}

glm::vec3 DishPresentation::GetScaleToFitDimensionsAndCacheOffset(glm::vec2 dimensions) {
  if (activeObjectsDictionary.empty()) return {1, 1, 1};
  const glm::vec3 origin = GetTransform().Position();
  // Starting both corners at zero keeps the view's own origin inside the box, even when all
  // sprites lie to one side.
  glm::vec2 low{0, 0}, high{0, 0};
  auto add = [&](const Engine::SpriteRenderer& sprite) {
    glm::vec2 center, extents;
    sprite.Bounds(center, extents);
    center -= glm::vec2(origin);
    low = glm::min(low, center - extents);
    high = glm::max(high, center + extents);
  };
  for (auto& [key, graphic] : activeObjectsDictionary)
    for (Engine::SpriteRenderer* sprite :
         graphic->Object().GetComponentsInChildren<Engine::SpriteRenderer>(false))
      add(*sprite);
  const glm::vec2 centre = (low + high) * 0.5f;
  cachedBoundsOffset = {centre.x, centre.y, 0};
  const glm::vec2 size = high - low;
  // A box without width or height has no ratio to fit: the dish keeps its own size.
  if (size.x <= 0 || size.y <= 0) return defaultScale;
  // The tighter axis decides, which keeps the proportions: graphics of 4 by 4 in a box of 2 by 1
  // give min(0.5, 0.25), a quarter of the default scale.
  return defaultScale * std::min(dimensions.x / size.x, dimensions.y / size.y);
}

void DishPresentation::MoveToLocalPositionWithCachedOffset(glm::vec3 position) {
  const glm::vec3 scale = GetTransform().LocalScale();
  // The offset is multiplied by the current scale, so the final scale has to be set before this
  // call.
  GetTransform().SetLocalPosition({position.x - cachedBoundsOffset.x * scale.x,
                                   position.y - cachedBoundsOffset.y * scale.y, position.z});
  SetSortingOrder(1);
}

DishPresentation& DishPool::Make() {
  Engine::GameObject& copy = Manager().Clone(dishPresentation->Object(), InstancesParent(), false);
  auto* view = copy.GetComponent<DishPresentation>();
  // Run on the copy so that its index points at its own graphics and its default scale is read
  // before any dish changes it.
  view->Initialize();
  copy.SetActive(false);
  ++made;
  return *view;
}

void DishPool::OnReturn(DishPresentation& item) {
  // A bump still running on a returned view would give its old rest scale to the next dish.
  UI::ScaleBump::Cancel(item.Object());
  item.ResetScaleAndOffset();
}

}  // namespace Simmerak::Gameplay::Views
