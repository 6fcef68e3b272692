/*
 * Checks when component hooks run and in what order, by logging them through Recorder and
 * comparing the log after each action. Activation hooks run inside the call that causes them,
 * while Start, Update and LateUpdate wait for the fixture's Frame. Later tests disturb that order
 * from within, by toggling objects, throwing, or adding components in the middle of a hook.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/ErrorReporter.h"
#include "engine/scene/Recorder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

using Testing::Recorder;
using Log = std::vector<std::string>;

struct LifeCycle : ::testing::Test {
  Log log;  // outlives the manager, whose shutdown still runs hooks
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");

  void Frame() {
    manager.StepLoading();
    manager.Update();
    manager.LateUpdate();
    manager.EndOfFrame();
  }
  // Returns the log and leaves it empty, so each comparison covers just what happened since the
  // last one.
  Log Take() { return std::exchange(log, {}); }
};

TEST_F(LifeCycle, RunsHooksInOrderAndNoneWhileInactive) {
  GameObject& object = scene.CreateObject("A");
  Recorder& a = object.AddComponent<Recorder>(log, "a");
  EXPECT_EQ(Take(), (Log{"a:Awake", "a:OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (Log{"a:Start", "a:Update", "a:LateUpdate"}));
  object.SetActive(false);
  EXPECT_EQ(Take(), (Log{"a:OnDisable"}));
  Frame();
  EXPECT_EQ(Take(), Log{});
  object.SetActive(true);
  EXPECT_EQ(Take(), (Log{"a:OnEnable"}));
  a.SetEnabled(false);
  Frame();
  EXPECT_EQ(Take(), (Log{"a:OnDisable"}));
  object.Destroy();
  Frame();
  // OnDisable is missing because it was already told when the component was switched off.
  EXPECT_EQ(Take(), (Log{"a:OnDestroy"}));
}

TEST_F(LifeCycle, AwakeWaitsForTheFirstActivationAndStartForTheFirstFrame) {
  GameObject& parent = scene.CreateObject("Parent");
  parent.SetActive(false);
  GameObject& child = parent.AddChild("Child");
  child.AddComponent<Recorder>(log, "c");
  parent.AddComponent<Recorder>(log, "p");
  EXPECT_EQ(Take(), Log{});
  parent.SetActive(true);
  // Parent before child, although the child's component was added first.
  EXPECT_EQ(Take(), (Log{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
  Frame();
  // A phase finishes for both objects before the next begins, so c:Start comes before p:Update.
  EXPECT_EQ(Take(),
            (Log{"p:Start", "c:Start", "p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate"}));
}

TEST_F(LifeCycle, ActivationInsideHooksSettlesToTheFinalState) {
  GameObject& panel = scene.CreateObject("Panel");
  Recorder& first = panel.AddComponent<Recorder>(log, "first");
  panel.AddComponent<Recorder>(log, "second");
  // A panel that toggles itself off and on again from its own enable hook, to force layout.
  bool toggled = false;
  first.actions["OnEnable"] = [&](Recorder& self) {
    // Without this the hook would set itself off again through SetActive(true) and recurse without
    // end.
    if (toggled) return;
    toggled = true;
    self.Object().SetActive(false);
    self.Object().SetActive(true);
  };
  panel.SetActive(false);
  Take();
  panel.SetActive(true);
  // The inner switch-off reaches first alone, since second was not yet enabled and has nothing to
  // undo. The inner switch-on then enables both, and the outer activation must notice that and not
  // enable second again.
  EXPECT_EQ(Take(),
            (Log{"first:OnEnable", "first:OnDisable", "first:OnEnable", "second:OnEnable"}));
  EXPECT_TRUE(first.ActiveAndEnabled());
  // Deactivating from a disable hook of a sibling leaves everything off, each told once.
  first.actions["OnDisable"] = [](Recorder& self) { self.Object().SetActive(false); };
  panel.SetActive(false);
  EXPECT_EQ(Take(), (Log{"first:OnDisable", "second:OnDisable"}));
  Frame();
  EXPECT_EQ(Take(), Log{});
}

TEST_F(LifeCycle, AnExceptionEndsThatHookAlone) {
  Log errors;
  Base::SetExceptionReporter([&](std::string_view context, std::exception_ptr error) {
    errors.push_back(std::string(context) + ": " + Base::DescribeException(error));
  });
  GameObject& object = scene.CreateObject("Faulty");
  Recorder& bad = object.AddComponent<Recorder>(log, "bad");
  object.AddComponent<Recorder>(log, "good");
  bad.actions["Update"] = [](Recorder&) { throw std::runtime_error("boom"); };
  Frame();
  Frame();
  // The reporter holds a reference to the local errors, so it must be taken out before the test
  // returns.
  Base::SetExceptionReporter({});
  // One for each frame: a throwing Update is called again on the next one, and LateUpdate still
  // runs for the same component.
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_NE(errors.front().find("boom"), std::string::npos);
  EXPECT_NE(errors.front().find("Update"), std::string::npos);
  EXPECT_EQ(std::count(log.begin(), log.end(), "good:LateUpdate"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "bad:LateUpdate"), 2);
}

TEST_F(LifeCycle, ComponentsEnabledDuringAFrameStartOnTheNext) {
  GameObject& object = scene.CreateObject("Spawner");
  Recorder& spawner = object.AddComponent<Recorder>(log, "s");
  spawner.actions["Update"] = [&](Recorder& self) {
    // True only while the spawner is alone, so a single component is added.
    if (self.Object().GetComponents<Recorder>().size() == 1)
      self.Object().AddComponent<Recorder>(log, "n");
  };
  Frame();
  Take();
  Frame();
  // The newcomer's Start comes ahead of the spawner's Update, even though it was added from that
  // Update one frame earlier.
  EXPECT_EQ(Take(), (Log{"n:Start", "s:Update", "n:Update", "s:LateUpdate", "n:LateUpdate"}));
}

}  // namespace
}  // namespace Engine
