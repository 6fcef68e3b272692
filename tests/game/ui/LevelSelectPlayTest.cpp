/*
 * Checks which special customer the level select panel passes on when a level is played, depending
 * on which landmark is built. The fixture loads a configuration of one restaurant, installs fake
 * level services and a gameplay module that keeps the settings it receives. The test plays twice
 * on the same panel, changes a landmark in between and reads the kept settings.
 */
#include <gtest/gtest.h>

// The fixture first: the data module's header reads its names before the module registry.
#include "game/support/GameFixture.h"

#include "../gameplay/LevelFixture.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/modules/ModuleDoubles.h"
#include "game/ui/level/UIRestaurantPresentationPanel.h"

namespace Simmerak::UI {
namespace {

namespace R = Gameplay::Restaurants;

/// Keeps the settings of the level it is asked to enter.
class EnteringGameplay : public Testing::TestGameplayModule {
 public:
  void TransitionToRestaurant(std::shared_ptr<Data::RestaurantData>,
                              std::shared_ptr<R::RestaurantSettings> settings,
                              Flow::TransitionType) override {
    // Each call replaces the last settings, so a check sees those of the latest play.
    entered = std::move(settings);
  }
  std::shared_ptr<R::RestaurantSettings> entered;
};

class LevelSelectPlay : public Testing::GameTest {
 protected:
  LevelSelectPlay() {
    LoadConfiguration(R"({
      "CitiesConfig": {"citiesData": [{"id": "sf", "sceneName": "sf"}]},
      "GlobalExternalConfigNode": {"maximumPlayerLivesCount": 5},
      "sf.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
        "cityId": "sf", "restaurantsData": [{"id": "sf.r1"}]}})");
    StartSave();
    Modules::ModulesTestAccess::SetGameplay(gameplay);
    services.config = &config;
    services.save = &levelSave;
    services.flow = &flow;
    R::InstallServices(&services);
    // The id has to match the configuration above; the test's first assertion guards this lookup.
    panel.CurrentRestaurantData =
        dataModule->configuration->Restaurants()->GetRestaurantData("sf.r1");
    auto stage = std::make_shared<Data::LevelDataExternal>();
    stage->restaurantId = "sf.r1";
    panel.CurrentLevelData = std::make_shared<Data::LevelData>(stage);
  }
  ~LevelSelectPlay() override {
    // The installed pointer refers to the services member, so it is withdrawn here, before the
    // members are destroyed.
    R::InstallServices(nullptr);
    Modules::ModulesTestAccess::SetGameplay(nullptr);
  }

  std::shared_ptr<EnteringGameplay> gameplay = std::make_shared<EnteringGameplay>();
  R::Testing::FakeConfig config;
  R::Testing::FakeSave levelSave;
  R::Testing::FakeFlow flow;
  R::LevelServices services;
  UIRestaurantPresentationPanel& panel =
      scene.CreateUiObject("LevelSelect").AddComponent<UIRestaurantPresentationPanel>();
};

TEST_F(LevelSelectPlay, PlayBringsTheSpecialCustomerOfABuiltLandmarkAndNoneWithout) {
  ASSERT_NE(panel.CurrentRestaurantData, nullptr);
  config.landmarks = {{"sf.l1", "surfer", 0}, {"sf.l2", "dragon", 0}};
  panel.PlayCurrentRestaurantLevel();
  ASSERT_NE(gameplay->entered, nullptr);
  EXPECT_EQ(gameplay->entered->SpecialClientId(), "none");

  // Only the second landmark is raised, so "dragon" shows that the choice follows what is built
  // and not the first entry in the list.
  config.landmarks[1].CurrentLevel = 1;
  panel.PlayCurrentRestaurantLevel();
  ASSERT_NE(gameplay->entered, nullptr);
  EXPECT_EQ(gameplay->entered->specialClientId, "dragon");
  EXPECT_TRUE(gameplay->entered->activeBoosters.empty()) << "boosters are chosen afterwards";
}

}  // namespace
}  // namespace Simmerak::UI
