#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Routine.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "game/config/ConfigFixture.h"
#include "game/flow/CityState.h"
#include "game/flow/FakeStates.h"
#include "game/flow/GameplayModule.h"
#include "game/modules/assets/IAssets.h"
#include "game/support/FakeAssets.h"
#include "game/support/GameFixture.h"

#include "engine/scene/GameObject.h"
#include "framework/ui/service/UIService.h"
#include "game/ui/city/UICityHUD.h"
#include "game/ui/events/UIFoodFestivalPanels.h"

namespace Simmerak::Testing {
namespace {

/// The city state's loading over two cities with two and one bundles.
class CityStateTest : public HostedConfigTest {
 protected:
  CityStateTest() {
    Start(R"({"CitiesConfig": {"citiesData": [{"id": "sf", "sceneName": "City_sf"},
        {"id": "nap", "unlockedByCity": "sf", "sceneName": "City_nap"}]},
      "sf.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
        "cityId": "sf", "restaurantsData": [{"id": "sf.r1", "upgradesSceneName": "Upgrades_lanXX"},
          {"id": "sf.r2"}]},
      "CityAssetBundlesConfig": {"cityAssetBundles": [
        {"id": "sf", "assetBundleNames": ["sf_map", "sf_kitchens"]},
        {"id": "nap", "assetBundleNames": ["nap_map"]}]},
      "FoodFestivalsBasicConfig": {"foodFestivalsData": [{"foodFestivalId": "GrillParty",
        "restaurantId": "ff.grill_party", "bundleId": "festival_grill_party", "orderId": 0}]},
      "ff.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
        "cityId": "ff", "restaurantsData": [{"id": "ff.grill_party"}]},
      "LevelsConfig": {"dataVersion": "1", "levels": [
        {"restaurantId": "ff.grill_party", "levelIndex": 0, "stageIndex": 0},
        {"restaurantId": "ff.grill_party", "levelIndex": 1, "stageIndex": 0}]}})");
    Modules::ModulesTestAccess::SetData(data);
    Modules::ModulesTestAccess::SetGameplay(gameplay);
    Tarvello::Core::SetSlot("Tarvello.States.IStateService",
                            static_cast<Tarvello::States::IStateService*>(&states));
  }
  ~CityStateTest() override {
    Tarvello::Core::SetSlot("Tarvello.States.IStateService", nullptr);
    Modules::ModulesTestAccess::Clear();
  }

  /// Builds the city as the flow would and runs the state's load to its end.
  void Enter(const std::string& cityId) {
    gameplay->TransitionToCity(cityId);
    Flow::CityState state;
    host->StartRoutine(state.ProcessLoad());
    for (int frame = 0; frame < 10; ++frame) Step(0.1);
    states.Complete();
  }

  FakeStates states;
  std::shared_ptr<AssetsDataModule> data = std::make_shared<AssetsDataModule>();
  std::shared_ptr<Flow::GameplayModule> gameplay = std::make_shared<Flow::GameplayModule>();
  FakeAssets& assets = *data->assets;
};

TEST_F(CityStateTest, KeepsTheCityBundlesAndSwapsThemOnlyForAnotherCity) {
  Enter("sf");
  EXPECT_EQ(assets.calls, (std::vector<std::string>{"load sf_map", "load sf_kitchens",
                                                    "scene City_sf", "scene Upgrades_en"}));
  assets.calls.clear();
  assets.loaded.erase("sf_kitchens");
  Enter("sf");  // back from a level: only the missing bundle
  EXPECT_EQ(assets.calls,
            (std::vector<std::string>{"load sf_kitchens", "scene City_sf", "scene Upgrades_en"}));
  assets.calls.clear();
  Enter("nap");
  EXPECT_EQ(assets.calls, (std::vector<std::string>{"unload sf_map", "unload sf_kitchens",
                                                    "load nap_map", "scene City_nap"}));
  EXPECT_EQ(Flow::CityState::LastLoadedCityId(), "nap");
}

TEST_F(CityStateTest, StopsWaitingForABundleThatFailedToLoad) {
  Enter("nap");  // whatever an earlier test left loaded goes first
  assets.calls.clear();
  assets.failing.insert("sf_map");
  Enter("sf");
  EXPECT_EQ(assets.calls, (std::vector<std::string>{"unload nap_map", "load sf_map"}));
  EXPECT_TRUE(Logged("Stopped waiting for bundle sf_map, whose load failed."));
}

// Back from a festival level not yet won, the map opens the festival panel through the entry that
// the city HUD names; an entry elsewhere in the HUD's objects is not the one it uses.
TEST_F(CityStateTest, BackFromAnUnfinishedFestivalOpensTheFestivalThroughTheHudsEntry) {
  Tarvello::UI::UIService ui;
  ui.configNode.mainCanvas.renderMode = 0;
  ui.Initialize();
  Tarvello::Core::SetSlot("Tarvello.UI.IUIService", static_cast<Tarvello::UI::IUIService*>(&ui));
  ::Engine::GameObject& hudObject = scene.CreateUiObject("UICityHUD");
  auto& hud = hudObject.AddComponent<UI::UICityHUD>();
  hud.key = "UICityHUD";
  ui.RegisterWindow(&hud);
  // An open entry among the HUD's children that the field does not name is never used.
  ::Engine::GameObject& stray = hudObject.AddChild("Stray");
  auto& strayEntry = stray.AddComponent<UI::UIFoodFestivalIndicator>();
  strayEntry.container = &stray.AddChild("Container");
  ::Engine::GameObject& named = scene.CreateUiObject("FoodFestival");
  auto& entry = named.AddComponent<UI::UIFoodFestivalIndicator>();
  entry.container = &named.AddChild("Container");

  for (const bool wired : {false, true}) {
    SCOPED_TRACE(wired ? "the HUD names the entry" : "the HUD names no entry");
    hud.foodFestivalIndicator = wired ? &entry : nullptr;
    gameplay->SetLastFoodFestivalId("GrillParty");
    gameplay->SetLastGameExited(Flow::LastGameExitType::FoodFestival);
    Flow::CityState state;
    state.OnEntered(nullptr);
    EXPECT_TRUE(gameplay->ForceOpenFoodFestivalBlockCity());
    // Opening the panel clears the marks of the festival exit.
    EXPECT_EQ(gameplay->LastGameExited(),
              wired ? Flow::LastGameExitType::None : Flow::LastGameExitType::FoodFestival);
    EXPECT_EQ(gameplay->LastFoodFestivalId(), wired ? "" : "GrillParty");
  }
  ui.UnregisterWindow(&hud);
  ui.Deinitialize();
  Tarvello::Core::SetSlot("Tarvello.UI.IUIService", nullptr);
}

// Back from a festival level, the city's own greetings (a new city, the welcome back, the rate-us
// question, a live offer) hold back for this entry, whether the map then opens the festival's
// road or, after its last level, says the festival is done; the exit marks clear once used.
TEST_F(CityStateTest, BackFromAFestivalLevelHoldsTheCitysGreetingsBack) {
  for (const bool last : {false, true}) {
    SCOPED_TRACE(last ? "its last level won" : "a level still to win");
    state->completed.clear();
    state->Complete("ff.grill_party", 0, 0);
    if (last) state->Complete("ff.grill_party", 1, 0);
    gameplay->SetForceOpenFoodFestivalBlockCity(false);
    gameplay->SetLastFoodFestivalId("GrillParty");
    gameplay->SetLastGameExited(Flow::LastGameExitType::FoodFestival);
    Flow::CityState city;
    city.OnEntered(nullptr);
    EXPECT_TRUE(gameplay->ForceOpenFoodFestivalBlockCity());
    if (last) {
      EXPECT_EQ(gameplay->LastGameExited(), Flow::LastGameExitType::None);
      EXPECT_EQ(gameplay->LastFoodFestivalId(), "");
    }
  }
}

}  // namespace
}  // namespace Simmerak::Testing
