#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/config/ConfigFixture.h"
#include "game/config/ConfigNodeBases.h"
#include "game/config/Configuration.h"
#include "game/config/DishesConfig.h"
#include "game/config/TutorialsConfig.h"
#include "game/tutorial/SpecificTutorialBase.h"

namespace Simmerak::Testing {
namespace {

/// The shipped configuration, hosted as the game reads it.
class ShippedTutorialDishes : public HostedConfigTest {
 protected:
  ShippedTutorialDishes() {
    std::ifstream file(std::filesystem::path(SIMMERAK_CONTENT) / "Core" / "config.json");
    std::stringstream text;
    text << file.rdbuf();
    Start(text.str());
  }
};

// A lesson seats a customer of its own, ordering the dish its step record names. A name that no
// kitchen makes seats a customer whose bubble shows nothing and whom no dish can serve, so the
// lesson never lets go of the level.
TEST_F(ShippedTutorialDishes, EveryDishALessonOrdersIsARecipeOfAKitchen) {
  const char* restaurants[] = {"sf.r1_pancakes_cafe", "sf.r2_burger_truck", "nap.r1_pizzeria",
                               "hk.r1_noodle_bar",    "hk.r2_dimsum",       "ff.grill_party",
                               "ff.tropical_stand",   "ff.candy_stall"};
  auto node = Data::ConfigNodes::ReadNode<Data::ConfigNodes::TutorialsConfigNode>(
      Data::ConfigNodes::TutorialsConfigNode::ConfigKey);
  ASSERT_TRUE(node);
  int checked = 0;
  for (const Data::TutorialData& tutorial : node->tutorialsData)
    for (const Data::TutorialStepData& step : tutorial.stepsData)
      for (const Data::TutorialStepAdditionalData& pair : step.additionalDatas) {
        if (!pair.Key.starts_with("dish")) continue;
        ++checked;
        bool made = false;
        for (const char* restaurant : restaurants) {
          const Tutorial::DishDefinition ordered =
              Tutorial::SpecificTutorialBase::DishCreatorFromString(restaurant, pair.Value);
          for (const Data::DishData& recipe :
               configuration.Dishes()->GetRecipesForRestaurant(restaurant)) {
            Tutorial::DishDefinition known;
            for (const Data::DishLayerData& layer : recipe.layers) {
              known.layers.emplace_back();
              for (const Data::DishComponentData& component : layer.components)
                known.layers.back().push_back(component.id);
            }
            made = made || known == ordered;
          }
        }
        EXPECT_TRUE(made) << Data::TutorialTypeName(tutorial.id) << " orders \"" << pair.Value
                          << "\", which no kitchen makes";
      }
  EXPECT_GT(checked, 5);
}

}  // namespace
}  // namespace Simmerak::Testing
