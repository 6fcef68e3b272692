/*
 * Checks how a restaurant id picks its dish picture, first in the table lookup alone and then
 * through an icon in a window. Both tests use the same small table, which includes an entry
 * without a usable sprite. The window test reuses one icon for several restaurants, so a picture
 * left over from the one before would show.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/support/EngineFixture.h"
#include "game/ui/level/UIRestaurantDishIcon.h"

namespace Simmerak::UI {
namespace {

::Engine::Sprite Named(const std::string& name) {
  ::Engine::Sprite sprite;
  sprite.name = name;
  sprite.size = {100, 100};
  return sprite;
}

std::vector<RestaurantDishIconRecord> Table() {
  // The last entry has a default sprite, which the lookup must treat like a missing entry.
  return {{"sf.r1_pancakes_cafe", Named("icons/dish-sf-r1")},
          {"hk.r2_dimsum", Named("icons/dish-hk-r2")},
          {"hk.r1_noodle_bar", ::Engine::Sprite{}}};
}

TEST(RestaurantDishIcon, TheTableGivesARestaurantItsOwnDishAndNothingForOneItLacks) {
  const auto table = Table();
  struct Case {
    const char* restaurant;
    const char* sprite;  // null: the table has no usable dish for it
  };
  // "hk.r2" is only the beginning of a listed id and finds nothing, so ids are compared whole.
  for (const Case& c :
       {Case{"hk.r2_dimsum", "icons/dish-hk-r2"}, Case{"sf.r1_pancakes_cafe", "icons/dish-sf-r1"},
        Case{"hk.r2", nullptr}, Case{"", nullptr}, Case{"hk.r1_noodle_bar", nullptr}}) {
    const ::Engine::Sprite* found = FindRestaurantDishIcon(table, c.restaurant);
    if (c.sprite) {
      ASSERT_NE(found, nullptr) << c.restaurant;
      EXPECT_EQ(found->name, c.sprite);
    } else {
      EXPECT_EQ(found, nullptr) << c.restaurant;
    }
  }
}

class DishIcon : public Tarvello::Testing::EngineFixture {};

TEST_F(DishIcon, AHiddenIconWearsEachRestaurantsDishInTurnAndTheGenericOneForAnUnknownRestaurant) {
  ::Engine::GameObject& window = scene.CreateUiObject("Goal");
  ::Engine::GameObject& picture = window.AddChild("Dish");
  auto& image = picture.AddComponent<::Engine::Image>();
  // The icon has no other source for the generic dish, so this sprite must be set before the first
  // restaurant replaces it.
  image.sprite = Named("icons/dish");
  auto& icon = picture.AddComponent<UIRestaurantDishIcon>();
  icon.image = &image;
  icon.restaurantDishIcons = Table();
  // Switched off first, so the search from the window has to reach inactive children too.
  picture.SetActive(false);

  // The unknown restaurants each follow a known one, so the generic dish has to be put back and
  // not merely left alone.
  for (const auto& [restaurant, sprite] :
       std::vector<std::pair<std::string, std::string>>{{"hk.r2_dimsum", "icons/dish-hk-r2"},
                                                        {"nap.r1_pizzeria", "icons/dish"},
                                                        {"sf.r1_pancakes_cafe", "icons/dish-sf-r1"},
                                                        {"", "icons/dish"}}) {
    ShowRestaurantDish(&window, restaurant);
    EXPECT_EQ(image.sprite.name, sprite) << restaurant;
  }
}

}  // namespace
}  // namespace Simmerak::UI
