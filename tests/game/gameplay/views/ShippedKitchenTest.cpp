/*
 * Plays the shipped Hong Kong restaurants on their real configuration and scenes. One group of
 * tests leaves a first stage idle and expects a loss, one follows a steamer through a full round
 * of taps, one checks that a landmark's special customer has its skill and skeleton, and the last
 * lets a bot win the stages of both restaurants. The tests that play a stage call Play first and
 * then judge it by the devices or by the success and fail counts of the fixture's ui. A change to
 * the shipped tuning can therefore turn these tests red without any change to the code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include "game/gameplay/views/ShippedKitchenFixture.h"

#include "../LevelFixture.h"
#include "base/Clock.h"
#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "engine/animation/Tween.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "game/config/Configuration.h"
#include "game/config/Landmarks.h"
#include "game/config/LevelData.h"
#include "game/config/RegisterTypes.h"
#include "game/config/Restaurants.h"
#include "game/config/SpecialCustomersConfig.h"
#include "game/flow/LevelAdapters.h"
#include "game/gameplay/ConfigurationRecords.h"
#include "game/gameplay/customers/CustomerSkills.h"
#include "game/gameplay/devices/DeltaTimer.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/gameplay/views/RegisterTypes.h"
#include "kitchenbot/KitchenBot.h"

namespace Simmerak::Gameplay::Views {
namespace {

using namespace Restaurants::Testing;

using Testing::ShippedGame;
using Testing::ShippedKitchen;

/// A restaurant's first stage, and the device views that it shows.
class ShippedFirstStage
    : public ShippedKitchen,
      public ::testing::WithParamInterface<std::pair<std::string, std::vector<std::string>>> {};

// No view is tapped in this test, so the loss comes from time passing alone. Both counts are
// checked: a level that has not ended leaves fail at 0 and does not pass.
TEST_P(ShippedFirstStage, ShowsOnlyItsFirstDevicesAndAnIdleCookLosesIt) {
  const auto& [restaurantId, views] = GetParam();
  Play(restaurantId, 0, 0);
  EXPECT_EQ(ShownViews(), views);
  RunUntilTheLevelEnds(300);
  EXPECT_EQ(ui.success, 0);
  EXPECT_EQ(ui.fail, 1);
}

// Each pair holds a restaurant id and the exact views of its stage 0 in level 0. The names are in
// alphabetical order because ShownViews sorts its result before the comparison.
INSTANTIATE_TEST_SUITE_P(
    HongKong, ShippedFirstStage,
    ::testing::Values(
        std::pair<std::string, std::vector<std::string>>{
            "hk.r1_noodle_bar",
            {"bowls+1", "broth_pot+1", "noodle_generator+1", "noodle_pot+1", "tea_urn+1"}},
        std::pair<std::string, std::vector<std::string>>{
            "hk.r2_dimsum",
            {"cooker+1", "egg_source+1", "right_plates+1", "sausage_source+1", "tea_pot+1"}}));

// The same tap on the cooker is tried twice: with only the egg inside it starts nothing, and with
// egg and sausage it starts the timer.
TEST_F(ShippedKitchen, TheSteamerTakesAnEggAndASausageAndATapSteamsThemIntoABunOnAPlate) {
  // Devices and ingredients are looked up by ids with this prefix, while Tap takes the bare object
  // names of the scene.
  const std::string P = "hk.r2_dimsum.";
  Play("hk.r2_dimsum", 0, 0);
  auto& steamer = Get<Restaurants::AssemblerGenerator>(P + "cooker+1");
  Tap("egg_source+1");
  Tap("cooker+1");
  Run(0.5f);
  EXPECT_FALSE(steamer.GetTimer().IsActive()) << "one filling is not enough to steam";
  Tap("sausage_source+1");
  Tap("sausage_source+1");
  // Both dishes are compared in their printed form. The expected one holds dough, one egg and one
  // sausage, so a second sausage that got in would show up as a difference.
  EXPECT_EQ(
      steamer.GetDish(0)->ToString(),
      Restaurants::Dish(Restaurants::Testing::D(P + "dough@1;" + P + "egg@1," + P + "sausage@1"))
          .ToString())
      << "a second sausage does not fit";
  Tap("cooker+1");
  EXPECT_TRUE(steamer.GetTimer().IsActive());
  // Long enough for the steaming to end and for the bun to arrive on the plate without another
  // tap.
  Run(5.5f);
  auto& plates = Get<Restaurants::AssemblySpot>(P + "right_plates+1");
  ASSERT_NE(plates.GetDish(0), nullptr);
  EXPECT_TRUE(plates.GetDish(0)->ContainsComponent(P + "bao_sausage"))
      << plates.GetDish(0)->ToString();
  // The steamer does not end up without a dish: it goes back to the content that its empty spot is
  // defined to have.
  EXPECT_TRUE(steamer.GetDish(0)->Matches(steamer.EmptySpot())) << "the steamer is ready again";
}

// Follows the data from the city's landmark to the customer id, then to the customer's record, its
// skill and its skeleton file. No stage is played, so loaded is checked here and not by Play.
TEST_F(ShippedKitchen, VictoriaPeakBringsTheGeishaWhoseFigureAndSkillTheGameHas) {
  ASSERT_TRUE(shipped->loaded);
  auto landmarks = shipped->configuration.Landmarks()->GetLandmarksDataForCity("hk");
  ASSERT_EQ(landmarks.size(), 1u);
  EXPECT_EQ(landmarks[0]->SpecialCustomerID(), "geisha");
  auto geisha = shipped->configuration.SpecialCustomers()->GetSpecialCustomerData("geisha");
  ASSERT_NE(geisha, nullptr);
  // The record names its skill as text; a null result means that the game has no skill for that
  // name.
  EXPECT_NE(Restaurants::CustomerSkills::CreateSkill(geisha->SkillTypeName()), nullptr)
      << geisha->SkillTypeName();
  // The path in the record is relative to the content folder and has no extension, so .json is
  // added for the check.
  const std::string skeleton = geisha->SkelarAssetData().skeletonAssetPath;
  EXPECT_TRUE(
      std::filesystem::exists(std::filesystem::path(SIMMERAK_CONTENT) / (skeleton + ".json")))
      << skeleton;
}

/// Every shipped stage, played by the bot at a relaxed two taps a second with the devices at
/// their recommended levels and no booster.
class ShippedStage : public ShippedKitchen,
                     public ::testing::WithParamInterface<std::tuple<std::string, int, int>> {};

// The 0.5 is the pause between taps in seconds, which makes two taps a second. The number of taps
// only serves the failure message.
TEST_P(ShippedStage, TheBotWinsItAtTwoTapsASecond) {
  const auto& [restaurantId, levelIndex, stageIndex] = GetParam();
  Play(restaurantId, levelIndex, stageIndex);
  const int taps = PlayBot(0.5f, 400);
  EXPECT_EQ(ui.success, 1) << "after " << taps << " taps";
  EXPECT_EQ(ui.fail, 0);
}

// Range leaves out its end, so this covers levels 0 to 9 with stages 0 to 2, 30 tests in all. A
// level group that the configuration lacks fails in Play.
INSTANTIATE_TEST_SUITE_P(NoodleBar, ShippedStage,
                         ::testing::Combine(::testing::Values("hk.r1_noodle_bar"),
                                            ::testing::Range(0, 10), ::testing::Range(0, 3)));
// A separate instantiation gives these 30 tests their own name prefix, so either restaurant can be
// run alone with a filter.
INSTANTIATE_TEST_SUITE_P(DimSum, ShippedStage,
                         ::testing::Combine(::testing::Values("hk.r2_dimsum"),
                                            ::testing::Range(0, 10), ::testing::Range(0, 3)));

}  // namespace
}  // namespace Simmerak::Gameplay::Views
