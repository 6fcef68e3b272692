/*
 * Switches scene objects on and off so that a component on a dish is drawn to suit that dish: by
 * its layer, its place in the layer, the filled layers counted before it, another layer's count,
 * or the other ingredients present. Enable takes a dish, hides old looks, works out a key and
 * shows the matching object. Disable hides the looks again, and the classes derived from
 * DishComponentPresentation then hand both calls on to that base. The choice is made only inside
 * Enable, so a changed dish needs another Enable call before its look follows. RemapReferences
 * repoints the stored handles when the view is cloned.
 */
#include "game/gameplay/views/DishVariants.h"

#include <algorithm>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/dishes/Dish.h"

namespace Simmerak::Gameplay::Views {

namespace {

// An empty handle is skipped, so a look with no object assigned simply draws nothing.
void Show(const Base::Handle<Engine::GameObject>& object, bool shown) {
  if (Engine::GameObject* found = object.Get()) found->SetActive(shown);
}

// Works on every variant struct that has a layerObject member, which is why the layer-based
// classes below share that field name.
template <typename Variants>
void HideAll(const Variants& variants) {
  for (const auto& variant : variants) Show(variant.layerObject, false);
}

template <typename Variants>
void RemapLayers(Variants& variants, const Engine::CloneMap& map) {
  for (auto& variant : variants) variant.layerObject = map.Remap(variant.layerObject);
}

/// Shows the first variant whose key equals `key`.
template <typename Variants, typename Key>
void ShowFirst(const Variants& variants, Key key, int value) {
  // Keys must match exactly, and with duplicate keys the earliest in the list wins. Without a
  // match nothing is switched on, so after HideAll the component has no variant look.
  for (const auto& variant : variants)
    if (variant.*key == value) {
      Show(variant.layerObject, true);
      return;
    }
}

}  // namespace

// --- ingredient variation ---

void IngredientVariationPresentation::Enable(const Restaurants::Dish& dish) {
  // Hiding goes through this list and not through the variants, so a variant's object must be
  // listed here too or it stays visible once shown.
  for (const auto& look : allVariationsSceneObjects) Show(look, false);
  // Sorts the member list itself. Stability matters for ties: id counts 1, 3, 1, 0 become 3, 1, 1,
  // 0 with the two single-id variants still in their listed order, so list order decides between
  // equally specific looks.
  std::stable_sort(presentationVariants.begin(), presentationVariants.end(),
                   [](const PresentationVariant& a, const PresentationVariant& b) {
                     return a.componentId.size() > b.componentId.size();
                   });
  for (const PresentationVariant& variant : presentationVariants)
    if (std::all_of(variant.componentId.begin(), variant.componentId.end(),
                    [&](const std::string& id) { return dish.ContainsComponent(id); })) {
      Show(variant.variantObject, true);
      return;
    }
}

void IngredientVariationPresentation::Disable() {
  for (const auto& look : allVariationsSceneObjects) Show(look, false);
}

// Both lists can hold handles to the same objects, so both are remapped; otherwise a clone would
// switch the looks of the view it was copied from.
void IngredientVariationPresentation::RemapReferences(const Engine::CloneMap& map) {
  for (auto& look : allVariationsSceneObjects) look = map.Remap(look);
  for (auto& variant : presentationVariants)
    variant.variantObject = map.Remap(variant.variantObject);
}

// --- by layer ---

void DishComponentLayerPresentation::Enable(const Restaurants::Dish& dish) {
  HideAll(presentationVariants);
  // The search does not stop at the first hit: a component in layers 0 and 2 shows the variants
  // for both. Null layers are skipped but still use up an index, so layerId is the position in
  // Layers and not a count of filled ones.
  for (std::size_t i = 0; i < dish.Layers.size(); ++i)
    if (dish.Layers[i] && dish.Layers[i]->ContainsComponent(componentId))
      ShowFirst(presentationVariants, &PresentationLayerVariant::layerId, int(i));
  DishComponentPresentation::Enable(dish);
}

void DishComponentLayerPresentation::Disable() {
  HideAll(presentationVariants);
  DishComponentPresentation::Disable();
}

void DishComponentLayerPresentation::RemapReferences(const Engine::CloneMap& map) {
  RemapLayers(presentationVariants, map);
}

// --- by place in its layer ---

void DishComponentOrderLayerPresentation::Enable(const Restaurants::Dish& dish) {
  HideAll(presentationVariants);
  for (const auto& layer : dish.Layers) {
    if (!layer) continue;
    const auto& components = layer->Components();
    // The place is counted from 0 at the component's first occurrence: in a layer holding A, B, B,
    // component B gets order 1. Each layer is looked at separately, so a component lying in two
    // layers can show two variants.
    const auto found =
        std::find_if(components.begin(), components.end(),
                     [&](const auto& component) { return component.Id() == componentId; });
    if (found != components.end())
      ShowFirst(presentationVariants, &PresentationLayerOrderVariant::order,
                int(found - components.begin()));
  }
  DishComponentPresentation::Enable(dish);
}

void DishComponentOrderLayerPresentation::Disable() {
  HideAll(presentationVariants);
  DishComponentPresentation::Disable();
}

void DishComponentOrderLayerPresentation::RemapReferences(const Engine::CloneMap& map) {
  RemapLayers(presentationVariants, map);
}

// --- by filled layers below ---

void DishComponentCountNotEmptyLayerPresentation::Enable(const Restaurants::Dish& dish) {
  HideAll(presentationVariants);
  int count = 0;
  for (const auto& layer : dish.Layers) {
    // Tested before counting, so the component's own layer is not included. With a filled layer, a
    // null one, another filled one and then the component's layer, count ends at 2. If no layer
    // holds the component, the loop runs through and counts all filled layers.
    if (layer && layer->ContainsComponent(componentId)) break;
    if (!Restaurants::DishLayer::IsNullOrEmpty(layer.get())) ++count;
  }
  ShowFirst(presentationVariants, &PresentationNotEmptyLayerVariant::notEmptyCount, count);
  DishComponentPresentation::Enable(dish);
}

void DishComponentCountNotEmptyLayerPresentation::Disable() {
  HideAll(presentationVariants);
  DishComponentPresentation::Disable();
}

void DishComponentCountNotEmptyLayerPresentation::RemapReferences(const Engine::CloneMap& map) {
  RemapLayers(presentationVariants, map);
}

// --- by another layer's count ---

void DishComponentOtherLayerCountDependPresentation::Enable(const Restaurants::Dish& dish) {
  HideAll(presentationVariants);
  // A layerId outside the dish or a null layer shows no variant, while an existing empty layer has
  // count 0 and can match a variant for 0.
  if (layerId >= 0 && layerId < int(dish.Layers.size()) && dish.Layers[layerId])
    ShowFirst(presentationVariants, &PresentationLayerCountDependVariant::count,
              int(dish.Layers[layerId]->Components().size()));
  DishComponentPresentation::Enable(dish);
}

void DishComponentOtherLayerCountDependPresentation::Disable() {
  HideAll(presentationVariants);
  DishComponentPresentation::Disable();
}

void DishComponentOtherLayerCountDependPresentation::RemapReferences(const Engine::CloneMap& map) {
  RemapLayers(presentationVariants, map);
}

// --- by other ingredients ---

void VariantDishComponentPresentation::Enable(const Restaurants::Dish& dish) {
  bool shown = false;
  // List order is priority. If the dish holds only the second listed id, the first object is
  // hidden, the second shown, and the loop ends with the default hidden below.
  for (const PresentationVariant& variant : presentationVariants) {
    const bool fits = dish.ContainsComponent(variant.componentId);
    Show(variant.variantObject, fits);
    if (fits) {
      shown = true;
      break;
    }
  }
  Show(defaultPresentation, !shown);
  DishComponentPresentation::Enable(dish);
}

void VariantDishComponentPresentation::Disable() {
  for (const PresentationVariant& variant : presentationVariants)
    Show(variant.variantObject, false);
  Show(defaultPresentation, false);
  DishComponentPresentation::Disable();
}

void VariantDishComponentPresentation::RemapReferences(const Engine::CloneMap& map) {
  defaultPresentation = map.Remap(defaultPresentation);
  for (auto& variant : presentationVariants)
    variant.variantObject = map.Remap(variant.variantObject);
}

void VariantWithIngredientDependencyDishComponentPresentation::Enable(
    const Restaurants::Dish& dish) {
  bool shown = false;
  for (const PresentationVariant& variant : presentationVariants) {
    const bool fits = dish.ContainsComponent(variant.componentId);
    Show(variant.variantObject, fits);
    // The nested look is chosen for each variant tried, whether or not it fits, and the default's
    // nested look below is set even when a variant won.
    if (IngredientVariationPresentation* looks = variant.ingredientVariationPresentation.Get())
      looks->Enable(dish);
    if (fits) {
      shown = true;
      break;
    }
  }
  Show(defaultPresentation, !shown);
  if (IngredientVariationPresentation* looks = defaultIngredientVariationPresentation.Get())
    looks->Enable(dish);
  DishComponentPresentation::Enable(dish);
}

void VariantWithIngredientDependencyDishComponentPresentation::Disable() {
  for (const PresentationVariant& variant : presentationVariants)
    Show(variant.variantObject, false);
  Show(defaultPresentation, false);
  DishComponentPresentation::Disable();
}

void VariantWithIngredientDependencyDishComponentPresentation::RemapReferences(
    const Engine::CloneMap& map) {
  defaultPresentation = map.Remap(defaultPresentation);
  defaultIngredientVariationPresentation = map.Remap(defaultIngredientVariationPresentation);
  for (auto& variant : presentationVariants) {
    variant.variantObject = map.Remap(variant.variantObject);
    variant.ingredientVariationPresentation = map.Remap(variant.ingredientVariationPresentation);
  }
}

}  // namespace Simmerak::Gameplay::Views
