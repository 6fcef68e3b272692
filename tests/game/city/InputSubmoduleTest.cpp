#include <gtest/gtest.h>

#include <vector>

#include "base/reflection/Registry.h"
#include "engine/input/Input.h"
#include "framework/engine/EngineContext.h"
#include "game/addons/AddonsModule.h"
#include "game/city/DragData.h"
#include "game/city/InputSubmodule.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Testing {
namespace {

using City::DragPhase;

/// The drag input over the engine's polled input, one poll a frame.
class InputSubmoduleTest : public ::testing::Test {
 protected:
  InputSubmoduleTest() {
    Tarvello::Engine::EngineContext::BindInput(&input);
    drags.DragChanged.Connect(
        [this](const City::DragData& drag) {
          phases.push_back(drag.Phase());
          deltas.push_back(drag.PositionDelta().x);
        },
        life);
  }
  ~InputSubmoduleTest() override { Tarvello::Engine::EngineContext::BindInput(nullptr); }
  void Poll() {
    drags.UpdateTouches();
    input.BeginFrame();
  }
  ::Engine::Input input;
  City::InputSubmodule drags;
  std::vector<DragPhase> phases;
  std::vector<float> deltas;
  Base::Lifetime life;
};

TEST_F(InputSubmoduleTest, FollowsOneFingerFromDownToUp) {
  input.PointerDown(0, {100, 100}, 0);
  Poll();  // two reports in the first frame: tracking starts, then the touch itself
  input.PointerMove(0, {130, 100}, true);
  Poll();
  Poll();  // standing still is still an active drag
  input.PointerUp(0, {130, 100}, 0);
  Poll();
  Poll();  // nothing is tracked any more
  EXPECT_EQ(phases, (std::vector<DragPhase>{DragPhase::Began, DragPhase::Began, DragPhase::Active,
                                            DragPhase::Active, DragPhase::Ended}));
  EXPECT_FLOAT_EQ(deltas[2], 30);
  EXPECT_FLOAT_EQ(deltas[3], 0);
  EXPECT_EQ(drags.TrackingFingerId(), -1);
}

TEST_F(InputSubmoduleTest, ATouchAlreadyEndingStartsNoDrag) {
  input.PointerDown(0, {10, 10}, 0);
  input.PointerUp(0, {10, 10}, 0);
  Poll();
  EXPECT_TRUE(phases.empty());
  City::InputSubmodule idle;
  idle.Deinitialize();  // before any start: nothing runs
  EXPECT_FALSE(idle.IsInitialized());
}

// The addons module makes its drag input by name from the game's types; without that name
// registered it has none, and the map never pans.
TEST(DragInputType, TheAddonsModuleFindsTheMapsDragInputAmongTheGamesTypes) {
  RegisterAllTypes();
  const auto made = Base::Registry::Global().Create<Addons::IInputSubmodule>(
      Addons::AddonsModule::InputSubmoduleTypeName);
  EXPECT_NE(dynamic_cast<City::InputSubmodule*>(made.get()), nullptr);
}

}  // namespace
}  // namespace Simmerak::Testing
