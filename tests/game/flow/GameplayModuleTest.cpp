/*
 * Drives the gameplay module through city and restaurant transitions on a fake state service. Each
 * transition is checked in two steps: what the module did at the request, and what followed once
 * states.Complete() ended the switch. The module's signals are collected in events and the
 * switches it asked for in states.requests, so the tests compare order as well as content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/Core.h"
#include "framework/states/IStateService.h"
#include "game/city/City.h"
#include "game/config/Cities.h"
#include "game/config/ConfigFixture.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/flow/CityState.h"
#include "game/flow/FakeStates.h"
#include "game/flow/GameplayModule.h"
#include "game/flow/RestaurantState.h"
#include "game/gameplay/ConfigurationRecords.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/RestaurantSettings.h"

namespace Simmerak::Testing {
namespace {

/// The game flow over two cities, one of them not finished, on a fake state machine.
class GameplayModuleTest : public HostedConfigTest {
 protected:
  GameplayModuleTest() {
    Start(R"({"CitiesConfig": {"citiesData": [{"id": "sf", "sceneName": "City_sf"},
        {"id": "nap", "unlockedByCity": "sf", "sceneName": "City_nap"},
        {"id": "wip", "unlockedByCity": "sf", "workInProgress": true}]},
      "sf.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
        "cityId": "sf", "restaurantsData": [{"id": "sf.r1"}]}})");
    Tarvello::Core::SetSlot("Tarvello.States.IStateService", static_cast<IStateService*>(&states));
    module.Initialize({});
    // The three signals share one list, which makes their relative order visible: "+" marks a city
    // initialized, "-" a city about to go and "-r:" a restaurant about to go.
    module.CityInitialized.Connect([this](std::string id) { events.push_back("+" + id); }, life);
    module.CityWillDeinitialize.Connect([this](std::string id) { events.push_back("-" + id); },
                                        life);
    module.RestaurantWillDeinitialize.Connect(
        [this](std::string id) { events.push_back("-r:" + id); }, life);
  }
  ~GameplayModuleTest() override {
    // The destructor body runs before the members are destroyed, so the slot stops pointing at
    // states while that object still exists.
    Tarvello::Core::SetSlot("Tarvello.States.IStateService", nullptr);
  }

  FakeStates states;
  Flow::GameplayModule module;
  std::vector<std::string> events;
  // Declared last and so destroyed first, while events, which the connected handlers write to, is
  // still there.
  Base::Lifetime life;
};

TEST_F(GameplayModuleTest, EntersASavedCityOnlyWhenItIsPlayable) {
  struct Case {
    const char* saved;
    const char* entered;
  };
  // "wip" is configured but marked as work in progress, and "gone" is not configured at all; both
  // fall back to "sf".
  for (const Case& c : {Case{"nap", "nap"}, Case{"wip", "sf"}, Case{"gone", "sf"}, Case{"", "sf"}})
    EXPECT_EQ(Flow::GameplayModule::PlayableCityId(c.saved), c.entered) << c.saved;
}

TEST_F(GameplayModuleTest, BuildsTheCityBeforeTheSwitchAndReleasesTheOldOneAfterIt) {
  module.TransitionToCity("sf");
  // Checked before Complete: the city already exists and has been announced while the switch is
  // still pending.
  ASSERT_NE(module.CurrentCity(), nullptr);
  EXPECT_EQ(states.requests, std::vector<std::string>{"city"});
  EXPECT_EQ(events, std::vector<std::string>{"+sf"});
  states.Complete();
  // Entering from the init state releases no restaurant, but says so with an empty id.
  EXPECT_EQ(events, (std::vector<std::string>{"+sf", "-r:"}));
  EXPECT_EQ(module.CurrentCityId(), "sf");
  EXPECT_TRUE(module.IsCityLoaded("sf"));

  events.clear();
  module.TransitionToCity("nap");  // the city state is current: a reload
  EXPECT_EQ(states.requests, (std::vector<std::string>{"city", "reload"}));
  // In a reload the old city goes before the new one is built, and both happen at the request,
  // without waiting for Complete.
  EXPECT_EQ(events, (std::vector<std::string>{"-sf", "+nap"}));
  states.Complete();
  EXPECT_EQ(module.CurrentCityId(), "nap");
}

TEST_F(GameplayModuleTest, RefusesATransitionWhileTheStateIsSwitching) {
  module.TransitionToCity("sf");
  // Kept to show by address that the refused transition neither rebuilt nor replaced the city.
  City::City* first = module.CurrentCity();
  module.TransitionToCity("nap");  // the first switch still runs
  EXPECT_EQ(module.CurrentCity(), first);
  EXPECT_EQ(states.requests, std::vector<std::string>{"city"});
  EXPECT_EQ(events, std::vector<std::string>{"+sf"});
  states.Complete();
  EXPECT_EQ(module.CurrentCityId(), "sf");
  EXPECT_TRUE(Logged("Cannot enter city nap while the state is being switched."));
}

TEST_F(GameplayModuleTest, InstallsEveryServiceALevelNeedsAndTakesThemAwayWhenGone) {
  namespace Rules = Gameplay::Restaurants;
  Rules::LevelServices* services = Rules::TryServices();
  ASSERT_NE(services, nullptr);
  EXPECT_TRUE(services->config && services->save && services->flow && services->ui &&
              services->tutorial && services->animations && services->host);
  {
    // A second module takes over the installed services while the fixture's own module is still
    // alive. When it goes, nothing is installed: the earlier set is not put back.
    Flow::GameplayModule second;
    second.Initialize({});
    EXPECT_NE(Rules::TryServices(), services);
  }
  // The module that is gone no longer speaks for the level.
  EXPECT_EQ(Rules::TryServices(), nullptr);
}

TEST_F(GameplayModuleTest, RefusesALevelThatCannotRunAndKeepsTheMap) {
  // Has to follow the fixture's constructor, since initializing the module installs the services.
  // Entering a city still works without them.
  Gameplay::Restaurants::InstallServices(nullptr);
  module.TransitionToCity("sf");
  states.Complete();
  auto restaurant = configuration.Restaurants()->GetRestaurantData("sf.r1");
  ASSERT_NE(restaurant, nullptr);
  // Relies on the configuration supplying a level group with at least one stage for sf.r1, though
  // the JSON given to Start lists no levels.
  auto stage = restaurant->LevelGroupsData().at(0)->Levels().front();
  module.TransitionToRestaurant(restaurant,
                                std::make_shared<Gameplay::Restaurants::RestaurantSettings>(
                                    stage, std::string(), std::vector<std::string>{},
                                    Gameplay::Restaurants::RestaurantProcessorsSettings()),
                                Flow::TransitionType::LevelSelect);
  // The refusal comes before anything is torn down or requested: the city stays and requests still
  // holds only the first switch.
  EXPECT_EQ(module.CurrentRestaurant(), nullptr);
  EXPECT_NE(module.CurrentCity(), nullptr);
  EXPECT_EQ(states.requests, std::vector<std::string>{"city"});
  EXPECT_TRUE(Logged("Cannot enter restaurant sf.r1: no level services are installed."));
}

}  // namespace
}  // namespace Simmerak::Testing
