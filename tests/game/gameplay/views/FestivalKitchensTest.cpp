/*
 * Plays levels of two shipped festival kitchens by tapping their views, then reads what the
 * devices hold. A test starts its level with Play, which must come first, and Run lets game time
 * pass so that timers can finish. Taps name a view by its short name, while devices and dish
 * components are looked up by full id, with the kitchen's prefix in front.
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
#include "game/config/LevelData.h"
#include "game/config/RegisterTypes.h"
#include "game/config/Restaurants.h"
#include "game/flow/LevelAdapters.h"
#include "game/gameplay/ConfigurationRecords.h"
#include "game/gameplay/devices/DeltaTimer.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/gameplay/views/GeneratorViews.h"
#include "game/gameplay/views/RegisterTypes.h"
#include "kitchenbot/KitchenBot.h"

namespace Simmerak::Gameplay::Views {
namespace {

using namespace Restaurants::Testing;

/// A level of a shipped festival kitchen: its records and stage come from the baked
/// configuration, its views from the baked kitchen scene.
using FestivalKitchen = Testing::ShippedKitchen;

/// A tap on a variant button of a multi-generator's view.
void TapVariant(Engine::SceneManager& manager, const std::string& view, int variant) {
  // Finds the view by object name. A wrong name throws, as does a variant out of range through
  // at(), so a mistyped tap fails the test instead of doing nothing.
  for (auto* presentation : manager.FindComponents<MultiGeneratorPresentation>())
    if (presentation->Object().Name() == view) {
      Testing::KitchenSceneTest::Click(presentation->variantSpots.at(variant)->Object());
      return;
    }
  throw std::runtime_error("no multi-generator view " + view);
}

// Put before a view's short name it gives the device's id: "ff.tropical_stand." and
// "juice_press+1" make "ff.tropical_stand.juice_press+1".
const std::string T = "ff.tropical_stand.";
const std::string C = "ff.candy_stall.";

/// Two sweets tapped into the mixer's glass, in this order, and the shake they make.
struct Shake {
  const char* first;
  const char* second;
  // A component id without its prefix, which the test adds; the two sweets above are view names to
  // tap.
  const char* shake;
};

class FestivalShake : public FestivalKitchen, public ::testing::WithParamInterface<Shake> {};

TEST_P(FestivalShake, TheMixerShakesTheSweetsInItsGlassAndTheTrayTurnsThemIntoTheirShake) {
  Play("ff.tropical_stand", 4, 0);
  auto& mixer = Get<Restaurants::AssemblerGenerator>(T + "shake_generator+1");
  Tap(GetParam().first);
  Tap("shake_generator+1");
  EXPECT_FALSE(mixer.GetTimer().IsActive()) << "one sweet is not a shake yet";
  Tap(GetParam().second);
  Tap("shake_generator+1");
  ASSERT_TRUE(mixer.GetTimer().IsActive());
  // Long enough for the mixer to finish. The next tap sends the shake to the tray, which needs a
  // moment of its own to turn it into the finished drink.
  Run(3.5f);
  Tap("shake_generator+1");
  Run(1.5f);
  auto& tray = Get<Restaurants::AssemblySpot>(T + "shake_plates+1");
  ASSERT_NE(tray.GetDish(0), nullptr);
  EXPECT_TRUE(tray.GetDish(0)->ContainsComponent(T + GetParam().shake))
      << tray.GetDish(0)->ToString();
  // An emptied mixer holds its empty-spot dish, not null, so the glass is compared with EmptySpot.
  EXPECT_TRUE(mixer.GetDish(0)->Matches(mixer.EmptySpot())) << "a clean glass is back";
}

// The first two cases use the same sweets in opposite order and expect the same shake, so order
// must not matter.
INSTANTIATE_TEST_SUITE_P(
    TropicalStand, FestivalShake,
    ::testing::Values(Shake{"brown_sweets_source+1", "white_sweets_source+1", "shake_choco"},
                      Shake{"white_sweets_source+1", "brown_sweets_source+1", "shake_choco"},
                      Shake{"mango_source+1", "white_sweets_source+1", "shake_mango"}));

TEST_F(FestivalKitchen, ChocolateAndMangoDoNotGoIntoOneGlass) {
  Play("ff.tropical_stand", 4, 0);
  auto& mixer = Get<Restaurants::AssemblerGenerator>(T + "shake_generator+1");
  Tap("brown_sweets_source+1");
  Tap("mango_source+1");
  // Neither the mango nor this second brown sweet may go in: the glass must still read as one
  // glass and one brown sweet.
  Tap("brown_sweets_source+1");
  EXPECT_EQ(mixer.GetDish(0)->ToString(),
            Restaurants::Dish(D(T + "glass@1;" + T + "brown_sweets@1")).ToString());
  Tap("shake_generator+1");
  EXPECT_FALSE(mixer.GetTimer().IsActive());
}

TEST_F(FestivalKitchen, EachJuiceButtonPressesItsOwnJuice) {
  Play("ff.tropical_stand", 4, 0);
  auto& press = Get<Restaurants::MultiGenerator>(T + "juice_press+1");
  // Button 1 is tapped half a second before button 0, yet the juices are checked by slot: melon in
  // slot 0 and pineapple in slot 1.
  TapVariant(manager, "juice_press+1", 1);
  Run(0.5f);
  EXPECT_EQ(press.GetDish(0), nullptr) << "pressing takes a moment";
  TapVariant(manager, "juice_press+1", 0);
  Run(3.5f);
  ASSERT_NE(press.GetDish(0), nullptr);
  ASSERT_NE(press.GetDish(1), nullptr);
  EXPECT_TRUE(press.GetDish(0)->ContainsComponent(T + "juice_melon"));
  EXPECT_TRUE(press.GetDish(1)->ContainsComponent(T + "juice_pineapple"));
}

TEST_F(FestivalKitchen, TheCaramelPotCoatsThreeApplesPerBatchOfSugar) {
  Play("ff.candy_stall", 0, 0);
  auto& pot = Get<Restaurants::TransformerRefillable>(C + "caramel_pot+1");
  auto& stand = Get<Restaurants::AssemblySpot>(C + "candy_plates+1");
  const Restaurants::Dish caramel(D(C + "doily@0;" + C + "apple_caramel@1"));
  EXPECT_EQ(pot.CurrentFillAmount(), 0) << "the stall opens with an empty pot";
  Tap("apple_generator+1");
  Run(0.5f);
  // This tap must leave the apple bare. The apple stays on the stand and becomes the first of the
  // three coated later.
  Tap("caramel_pot+1");
  ASSERT_NE(stand.GetDish(0), nullptr);
  EXPECT_FALSE(stand.GetDish(0)->Matches(caramel)) << "an empty pot coats nothing";
  Tap("sugar_sack+1");
  Run(2.5f);
  EXPECT_EQ(pot.CurrentFillAmount(), 3);
  // Two more apples join the bare one, which makes three for a fill of 3.
  for (int i = 0; i < 2; ++i) {
    Tap("apple_generator+1");
    Run(0.5f);
  }
  // One tap more than there is caramel: three taps take the fill from 3 to 0, and the fourth must
  // leave it at 0.
  for (int i = 0; i < 4; ++i) Tap("caramel_pot+1");
  EXPECT_EQ(pot.CurrentFillAmount(), 0);
  for (int spot = 0; spot < 3; ++spot) {
    ASSERT_NE(stand.GetDish(spot), nullptr);
    EXPECT_TRUE(stand.GetDish(spot)->Matches(caramel)) << stand.GetDish(spot)->ToString();
  }
}

TEST_F(FestivalKitchen, SprinklesLandOnACaramelAppleAMomentAfterTheTap) {
  Play("ff.candy_stall", 3, 0);
  auto& stand = Get<Restaurants::AssemblySpot>(C + "candy_plates+1");
  // The pot has to be filled first, since an empty one would leave the apple without the caramel
  // that the sprinkles go on.
  Tap("sugar_sack+1");
  Run(2.5f);
  Tap("apple_generator+1");
  Run(0.5f);
  Tap("caramel_pot+1");
  Tap("sprinkle_shaker+1");
  // No time has run since the shaker was tapped, so sprinkles showing here would mean that they
  // land at once.
  EXPECT_FALSE(stand.GetDish(0)->ContainsComponent(C + "apple_sprinkles"));
  Run(2.5f);
  EXPECT_TRUE(stand.GetDish(0)->ContainsComponent(C + "apple_sprinkles"))
      << stand.GetDish(0)->ToString();
}

}  // namespace
}  // namespace Simmerak::Gameplay::Views
