#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

namespace Simmerak::UI {

/// One restaurant's own dish, drawn where a window shows the goal "serve N dishes".
struct RestaurantDishIconRecord {
  std::string restaurantId;
  ::Engine::Sprite sprite;
};

/// The sprite the table gives the restaurant; none for a restaurant it does not name.
const ::Engine::Sprite* FindRestaurantDishIcon(const std::vector<RestaurantDishIconRecord>& icons,
                                               std::string_view restaurantId);

/// The dish-goal icon: wears the dish of the restaurant being played or chosen, and the
/// scene's own generic dish for a restaurant its table does not name.
class UIRestaurantDishIcon : public ::Engine::Component {
 public:
  Base::Handle<::Engine::Image> image;
  std::vector<RestaurantDishIconRecord> restaurantDishIcons;

  void Show(std::string_view restaurantId);

 private:
  ::Engine::Sprite generic;
  bool genericKept = false;
};

/// Shows `restaurantId`'s dish on every dish-goal icon at or below `root`, shown or hidden.
void ShowRestaurantDish(::Engine::GameObject* root, std::string_view restaurantId);

}  // namespace Simmerak::UI
