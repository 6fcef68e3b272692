/*
 * Plays one restaurant level through its kitchen scene: the constructor describes devices and
 * recipes in code, Load() starts the level and builds the scene on top, and taps then go to the
 * views as a player's would. One test follows a burger from the raw patty to the board and checks
 * the devices behind the views; the other lets a bot play the level to its end.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/gameplay/views/KitchenSceneFixture.h"

namespace Simmerak::Gameplay::Views {
namespace {

using namespace Restaurants::Testing;
using Restaurants::Records::DishTransitionType;

// Prefix shared by the dish and device ids of this restaurant.
const std::string P = "sf.r2_burger_truck.";

/// The burger truck's first level: buns, patties, the cooker, the boards and soda, with the baked
/// kitchen scene loaded over them.
class BurgerTruckScene : public Testing::KitchenSceneTest {
 protected:
  BurgerTruckScene() : KitchenSceneTest("Restaurant_sf_r2_burger_truck") {
    config.startOffset = 1;
    // Unlocks go by the plain id, while the devices below are added with "+1" behind it.
    for (const char* id :
         {"burger_meat", "burger_meat_done", "burger_meat_burn", "burger_bun", "soda",
          "buns_generator", "meat_generator", "burger_cooker", "burger_plates", "soda_machine"})
      save.unlockedLevels[P + id] = 1;
    config.recipes = {D(P + "burger_bun;" + P + "burger_meat_done"), D(P + "soda@1")};
    config.trash = {D(P + "burger_meat_burn")};
    auto buns = AddDevice<Data::GeneratorDataContainer>(P + "buns_generator+1");
    buns->generatedDish = D(P + "burger_bun@1");
    buns->requireInput = true;
    auto meat = AddDevice<Data::GeneratorDataContainer>(P + "meat_generator+1");
    meat->generatedDish = D(P + "burger_meat@1");
    meat->requireInput = true;
    auto cooker = AddDevice<Data::TemporalTransformerDataContainer>(P + "burger_cooker+1");
    cooker->capacity = 2;
    cooker->time = 5;
    cooker->validInputs = {D(P + "burger_meat")};
    // The same cooker first cooks the patty and then, if it is left there, burns it into the dish
    // listed as trash.
    cooker->transitions = {
        {DishTransitionType::Default, D(P + "burger_meat"), D(P + "burger_meat_done")},
        {DishTransitionType::Burning, D(P + "burger_meat_done"), D(P + "burger_meat_burn")}};
    auto boards = AddDevice<Data::AssemblySpotDataContainer>(P + "burger_plates+1");
    boards->capacity = 2;
    boards->emptySpot = D("none");
    // A board takes the bun first and the patty second. In the second step "keep" retains what
    // already lies there, so the result is bun and cooked patty together; a patty has no step for
    // an empty board.
    boards->assembliesData = {
        {D("none"), D(P + "burger_bun"), D(P + "burger_bun")},
        {D(P + "burger_bun;none"), D(P + "burger_meat_done"), D("keep;" + P + "burger_meat_done")}};
    auto soda = AddDevice<Data::GeneratorDataContainer>(P + "soda_machine+1");
    soda->generatedDish = D(P + "soda@1");
    soda->requireInput = false;
    soda->capacity = 1;
    soda->time = 5;
    soda->generationType = Data::GenerationType::Parallel;
    // Six dishes for five customers, so at least one order holds two.
    stage->customersCount = 5;
    stage->ordersPlaced = 6;
    stage->dishesToWin = 5;
  }
  // Must come before the first tap: TapView() searches the scene built here, over a level that is
  // already running.
  void Load() {
    Start();
    BuildScene("Restaurant_sf_r2_burger_truck.scene.json");
  }
  /// Taps a shown device view, or its spot `spot` when that is not negative.
  void TapView(const std::string& name, int spot = -1) {
    for (Engine::GameObject* root : scene.RootObjects())
      if (root->Name() == "Kitchen")
        for (auto* view : root->GetComponentsInChildren<ProcessorPresentationBase>(true))
          if (view->Object().Name() == name && view->Object().ActiveInHierarchy()) {
            Engine::GameObject* target = &view->Object();
            if (spot >= 0) {
              // Spots are numbered in the order the search returns them, and a number past the
              // last one throws rather than tapping something else.
              auto spots = target->GetComponentsInChildren<DishSpot>(true);
              if (spot >= int(spots.size())) throw std::runtime_error("no such spot on " + name);
              target = &spots[spot]->Object();
            }
            Click(*target);
            return;
          }
    // Also reached when the view exists but is hidden, so a tap that a player could not make fails
    // the test.
    throw std::runtime_error("no shown view " + name);
  }
};

TEST_F(BurgerTruckScene, ABunWaitsOnABoardUntilTheCookedPattyFliesOntoIt) {
  Load();
  auto& cooker = Get<Restaurants::TemporalTransformer>(P + "burger_cooker+1");
  auto& boards = Get<Restaurants::AssemblySpot>(P + "burger_plates+1");
  TapView("meat_generator+1");
  // The 5 s of cooking and half a second to spare for the patty to reach the cooker.
  Run(5.5f);
  ASSERT_NE(cooker.GetDish(0), nullptr);
  EXPECT_TRUE(cooker.GetDish(0)->ContainsComponent(P + "burger_meat_done")) << "cooked in 5 s";
  // The boards are still empty, so this tap finds nowhere to put the patty and must leave it on
  // the cooker.
  TapView("burger_cooker+1", 0);
  Run(0.5f);
  ASSERT_NE(cooker.GetDish(0), nullptr) << "without a bun on a board the patty stays put";
  TapView("buns_generator+1");
  Run(0.5f);
  ASSERT_NE(boards.GetDish(0), nullptr);
  EXPECT_TRUE(boards.GetDish(0)->ContainsComponent(P + "burger_bun"));
  EXPECT_FALSE(boards.GetDish(0)->ContainsComponent(P + "burger_meat_done"));
  // The same tap as before, now with a bun waiting; the second that follows gives the patty time
  // to fly over.
  TapView("burger_cooker+1", 0);
  Run(1.0f);
  EXPECT_EQ(cooker.GetDish(0), nullptr) << "the patty left the cooker";
  ASSERT_NE(boards.GetDish(0), nullptr);
  EXPECT_TRUE(boards.GetDish(0)->Matches(*MakeDish(P + "burger_bun;" + P + "burger_meat_done")))
      << boards.GetDish(0)->ToString();
}

TEST_F(BurgerTruckScene, TheBotWinsTheFirstLevelAtTwoTapsASecond) {
  Load();
  // Half a second between taps. The number of taps returned serves just the failure message.
  const int taps = PlayBot(0.5f, 300);
  EXPECT_EQ(ui.success, 1) << "after " << taps << " taps";
  EXPECT_EQ(ui.fail, 0);
}

}  // namespace
}  // namespace Simmerak::Gameplay::Views
