/*
 * Swaps the sprite of dish-goal images to match a restaurant: a call on a root object reaches the
 * icons beneath it, and each icon looks the id up in its own table.
 */
#include "game/ui/level/UIRestaurantDishIcon.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Simmerak::UI {

const ::Engine::Sprite* FindRestaurantDishIcon(const std::vector<RestaurantDishIconRecord>& icons,
                                               std::string_view restaurantId) {
  if (restaurantId.empty()) return nullptr;
  for (const auto& record : icons)
    if (record.restaurantId == restaurantId && record.sprite) return &record.sprite;
  return nullptr;
}

void UIRestaurantDishIcon::Show(std::string_view restaurantId) {
  ::Engine::Image* target = image.Get();
  if (!target) return;
  // The scene's sprite is saved before the first overwrite; saved later, a restaurant's dish would
  // become the fallback.
  if (!genericKept) {
    generic = target->sprite;
    genericKept = true;
  }
  const ::Engine::Sprite* own = FindRestaurantDishIcon(restaurantDishIcons, restaurantId);
  target->sprite = own ? *own : generic;
}

void ShowRestaurantDish(::Engine::GameObject* root, std::string_view restaurantId) {
  if (!root) return;
  for (auto* icon : root->GetComponentsInChildren<UIRestaurantDishIcon>(true))
    icon->Show(restaurantId);
}

}  // namespace Simmerak::UI
