/*
 * Plays scale bumps on scene objects and checks the scale each object is left with when its bump
 * runs out, is restarted, is cancelled or loses its object. A single loop shared by all bumps runs
 * on the bound host and reads the bound clock, and the tests advance both by hand, a sixtieth of a
 * second at a time. That loop is static and outlives a test, so the fixture binds its own host and
 * clock, runs the loop out and then unbinds them.
 */
#include "game/ui/common/ScaleBump.h"

#include <gtest/gtest.h>

#include "../gameplay/LevelFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Simmerak::UI {
namespace {

constexpr float Step = 1.0f / 60;

class ScaleBumpTest : public ::testing::Test {
 protected:
  ScaleBumpTest() { ScaleBump::Bind(&host, &time); }
  ~ScaleBumpTest() override {
    // Let the shared loop run out, so the next test starts from a stopped one.
    Frames(ScaleBump::IdleSecondsBeforeStop + 1);
    // The host and the clock are members and die with the fixture, so the static binding must let
    // go of them first.
    ScaleBump::Bind(nullptr, nullptr);
  }

  void Frames(float seconds) {
    // The half-step margin keeps rounding from adding a frame, so Frames(Step) runs exactly one.
    for (float t = 0; t < seconds - Step / 2; t += Step) {
      // The clock moves before the frame runs, so the loop sees the new time in that same frame.
      time.realtimeSinceStartup += Step;
      host.Frame(Step);
    }
  }
  Engine::GameObject& Object(const char* name, glm::vec3 scale) {
    Engine::GameObject& object = scene.CreateObject(name);
    object.Transform().SetLocalScale(scale);
    return object;
  }

  Engine::Time time;
  Gameplay::Restaurants::Testing::TestHost host{time};
  Engine::SceneManager manager;
  Engine::Scene& scene = manager.CreateScene("Bumps");
};

TEST_F(ScaleBumpTest, ABumpDipsAndSettlesOnItsRestScaleAndABumpAgainNeverGrowsIt) {
  Engine::GameObject& dish = Object("Dish", {2, 2, 2});
  ScaleBump::Play(dish);
  EXPECT_TRUE(ScaleBump::IsLoopRunning());
  Frames(0.09f);  // 0.3 of the bump: the curve's low key
  EXPECT_NEAR(dish.Transform().LocalScale().x, 2 * 0.95f, 0.01f);
  // Played at the low point, where the scale is about 1.9. Taking that as the rest scale would
  // leave the dish smaller for good, which the exact comparison with 2 at the end rules out.
  ScaleBump::Play(dish);  // again, from the same rest scale
  Frames(0.2f);
  EXPECT_LT(dish.Transform().LocalScale().x, 2.02f);
  Frames(0.2f);
  EXPECT_FALSE(ScaleBump::IsPlaying(dish));
  EXPECT_EQ(dish.Transform().LocalScale(), glm::vec3(2, 2, 2));
}

TEST_F(ScaleBumpTest, CancelRestoresAtOnceAndDoesNothingWithoutABump) {
  Engine::GameObject& dish = Object("Dish", {1, 1, 1});
  // With no bump running there is no stored rest scale to put back, so the object must stay
  // untouched.
  ScaleBump::Cancel(dish);
  EXPECT_EQ(dish.Transform().LocalScale(), glm::vec3(1, 1, 1));
  ScaleBump::Play(dish);
  Frames(0.1f);
  ASSERT_NE(dish.Transform().LocalScale(), glm::vec3(1, 1, 1));
  ScaleBump::Cancel(dish);
  EXPECT_EQ(dish.Transform().LocalScale(), glm::vec3(1, 1, 1));
  EXPECT_FALSE(ScaleBump::IsPlaying(dish));
  // A bump still running would overwrite this new scale within the next frames.
  dish.Transform().SetLocalScale({3, 3, 3});
  Frames(0.1f);
  EXPECT_EQ(dish.Transform().LocalScale(), glm::vec3(3, 3, 3)) << "a cancelled bump is over";
}

TEST_F(ScaleBumpTest, AHiddenObjectEndsItsBumpAndGetsItsRestScaleOnlyWhenItselfStillActive) {
  Engine::GameObject& parent = Object("Parent", {1, 1, 1});
  Engine::GameObject& underParent = parent.AddChild("UnderParent");
  Engine::GameObject& itself = Object("Itself", {1, 1, 1});
  ScaleBump::Play(underParent);
  ScaleBump::Play(itself);
  Frames(0.09f);
  // The child keeps its own active flag and is hidden only through its parent, so it gets its rest
  // scale back. The other object loses its own flag and keeps the scale it had when hidden.
  parent.SetActive(false);
  itself.SetActive(false);
  const glm::vec3 bumped = itself.Transform().LocalScale();
  ASSERT_NE(bumped, glm::vec3(1, 1, 1));
  // One frame gives the loop its turn to notice that both objects are hidden and to end their
  // bumps.
  Frames(Step);
  EXPECT_FALSE(ScaleBump::IsPlaying(underParent));
  EXPECT_FALSE(ScaleBump::IsPlaying(itself));
  EXPECT_EQ(underParent.Transform().LocalScale(), glm::vec3(1, 1, 1));
  EXPECT_EQ(itself.Transform().LocalScale(), bumped);

  Engine::GameObject& gone = Object("Gone", {1, 1, 1});
  ScaleBump::Play(gone);
  gone.Destroy();
  // Carries out the destruction before the loop runs again, so the loop meets a target that is
  // gone.
  manager.EndOfFrame();
  Frames(0.1f);  // a destroyed target is dropped without harm
  EXPECT_TRUE(ScaleBump::IsLoopRunning());
}

TEST_F(ScaleBumpTest, TheSharedLoopStopsAfterFiveIdleSecondsAndTheNextBumpStartsIt) {
  Engine::GameObject& dish = Object("Dish", {1, 1, 1});
  ScaleBump::Play(dish);
  Frames(ScaleBump::Duration + Step);  // the bump has ended
  EXPECT_FALSE(ScaleBump::IsPlaying(dish));
  // Stays just under the five idle seconds; the 0.2 seconds added below pass the limit.
  Frames(4.9f);
  EXPECT_TRUE(ScaleBump::IsLoopRunning());
  EXPECT_EQ(host.RunningRoutines(), 1u);
  Frames(0.2f);
  EXPECT_FALSE(ScaleBump::IsLoopRunning());
  EXPECT_EQ(host.RunningRoutines(), 0u);
  ScaleBump::Play(dish);
  EXPECT_TRUE(ScaleBump::IsLoopRunning());
  // One routine again, not two: the new bump starts a fresh loop in place of the one that stopped.
  EXPECT_EQ(host.RunningRoutines(), 1u);
}

}  // namespace
}  // namespace Simmerak::UI
