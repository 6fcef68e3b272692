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

const std::string P = "sf.r2_burger_truck.";

/// The burger truck's first level: patties, the grill, the boards, buns and soda, with the baked
/// kitchen scene loaded over them.
class BurgerTruckScene : public Testing::KitchenSceneTest {
 protected:
  BurgerTruckScene() : KitchenSceneTest("Restaurant_sf_r2_burger_truck") {
    config.startOffset = 1;
    for (const char* id :
         {"burger_meat", "burger_meat_done", "burger_meat_burn", "burger_bun", "soda",
          "patty_generator", "grill", "plates", "bun_generator", "soda_machine"})
      save.unlockedLevels[P + id] = 1;
    config.recipes = {D(P + "burger_meat_done;" + P + "burger_bun@1"), D(P + "soda@1")};
    config.trash = {D(P + "burger_meat_burn")};
    auto cooler = AddDevice<Data::GeneratorDataContainer>(P + "patty_generator+1");
    cooler->generatedDish = D(P + "burger_meat@1");
    cooler->requireInput = true;
    auto grill = AddDevice<Data::TemporalTransformerDataContainer>(P + "grill+1");
    grill->capacity = 2;
    grill->time = 5;
    grill->validInputs = {D(P + "burger_meat")};
    grill->transitions = {
        {DishTransitionType::Default, D(P + "burger_meat"), D(P + "burger_meat_done")},
        {DishTransitionType::Burning, D(P + "burger_meat_done"), D(P + "burger_meat_burn")}};
    auto boards = AddDevice<Data::ContainerDataContainer>(P + "plates+1");
    boards->capacity = 2;
    boards->requirement = D(P + "burger_meat_done;optional;optional");
    auto buns = AddDevice<Data::TransformerDataContainer>(P + "bun_generator+1");
    buns->transitions = {{DishTransitionType::Default, D(P + "burger_meat_done;none"),
                          D("keep;" + P + "burger_bun@1")}};
    auto soda = AddDevice<Data::GeneratorDataContainer>(P + "soda_machine+1");
    soda->generatedDish = D(P + "soda@1");
    soda->requireInput = false;
    soda->capacity = 1;
    soda->time = 5;
    soda->generationType = Data::GenerationType::Parallel;
    stage->customersCount = 5;
    stage->ordersPlaced = 6;
    stage->dishesToWin = 5;
  }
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
              auto spots = target->GetComponentsInChildren<DishSpot>(true);
              if (spot >= int(spots.size())) throw std::runtime_error("no such spot on " + name);
              target = &spots[spot]->Object();
            }
            Click(*target);
            return;
          }
    throw std::runtime_error("no shown view " + name);
  }
};

TEST_F(BurgerTruckScene, APattyGoesFromTheCoolerOverTheGrillOntoABoardAndIntoABun) {
  Load();
  TapView("patty_generator+1");
  Run(0.5f);
  auto& grill = Get<Restaurants::TemporalTransformer>(P + "grill+1");
  ASSERT_NE(grill.GetDish(0), nullptr) << "the raw patty lies on the grill";
  EXPECT_TRUE(grill.GetDish(0)->ContainsComponent(P + "burger_meat"));
  Run(5.5f);
  ASSERT_NE(grill.GetDish(0), nullptr);
  EXPECT_TRUE(grill.GetDish(0)->ContainsComponent(P + "burger_meat_done")) << "grilled in 5 s";
  TapView("grill+1", 0);
  Run(0.5f);
  auto& boards = Get<Restaurants::Container>(P + "plates+1");
  ASSERT_NE(boards.GetDish(0), nullptr) << "the grilled patty moved onto a board";
  TapView("bun_generator+1");
  Run(0.5f);
  ASSERT_NE(boards.GetDish(0), nullptr);
  EXPECT_TRUE(boards.GetDish(0)->ContainsComponent(P + "burger_bun"))
      << boards.GetDish(0)->ToString();
}

TEST_F(BurgerTruckScene, TheBotWinsTheFirstLevelAtTwoTapsASecond) {
  Load();
  const int taps = PlayBot(0.5f, 300);
  EXPECT_EQ(ui.success, 1) << "after " << taps << " taps";
  EXPECT_EQ(ui.fail, 0);
}

}  // namespace
}  // namespace Simmerak::Gameplay::Views
