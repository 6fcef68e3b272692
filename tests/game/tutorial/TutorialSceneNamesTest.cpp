#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/tutorial/CityMapTutorials.h"
#include "game/tutorial/FoodFestivalTutorials.h"

namespace Simmerak::Tutorial {
namespace {

std::string BakedCity(const std::string& city) {
  const std::filesystem::path file = std::filesystem::path(SIMMERAK_CONTENT) / "bundled" /
                                     "scenes" / "city" / ("City_" + city + ".scene.json");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Whether the baked scene holds an object named `name`, however the baker spaces its JSON.
bool HasObjectNamed(const std::string& scene, const std::string& name) {
  for (const char* colon : {":", ": "})
    if (scene.find("\"name\"" + std::string(colon) + "\"" + name + "\"") != std::string::npos)
      return true;
  return false;
}

// The map lessons find these controls by their object names; a control the city screens name
// otherwise makes its lesson stop half-way in play, which no scripted test of the lessons sees.
TEST(TutorialSceneNames, EveryControlAMapLessonNamesIsOnEachCityScreen) {
  const std::string naples = WorldMapTutorial::NaplesButton;
  const std::string card = naples.substr(0, naples.find('/'));
  const std::string button = naples.substr(naples.find('/') + 1);
  for (const char* city : {"sf", "nap", "hk"}) {
    const std::string scene = BakedCity(city);
    ASSERT_FALSE(scene.empty()) << "no baked city screen for " << city;
    for (const std::string& name :
         {std::string(WorldMapTutorial::TravelButton), card, button,
          std::string(FoodFestivalUnlockTutorial::IndicatorButton),
          std::string("SoftCurrencyIndicator"), std::string("ButtonSpecialCustomers"),
          std::string("DailyQuestsButton")})
      EXPECT_TRUE(HasObjectNamed(scene, name)) << city << " has no object named " << name;
  }
}

}  // namespace
}  // namespace Simmerak::Tutorial
