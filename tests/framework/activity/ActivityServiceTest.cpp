/*
 * Drives ActivityService through a fake state machine and a fake window, both handed over through
 * the static ActivitySeams. An enter first asks for the activity state, then for the window, and
 * is answered when the window answers. FakeStates raises its changes inside the call, while
 * FakeWindow holds a request until Answer, which lets a test look at the service halfway. The
 * fixture's log holds the answers callers got, the one in FakeStates the orders the state machine
 * got. The last tests cover the input service and creation by type name.
 */
#include "framework/activity/ActivityService.h"

#include <gtest/gtest.h>

#include "base/reflection/Registry.h"
#include "framework/activity/ActivityTypes.h"
#include "framework/input/InputService.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello {
namespace {

using Log = std::vector<std::string>;

class FakeState : public IActivityState {
 public:
  explicit FakeState(std::string id) : id(std::move(id)) {}
  const std::string& Identifier() const override { return id; }

 private:
  std::string id;
};

/// A state machine that enters states when told and reports them as the real one would.
class FakeStates : public IActivityStateMachine {
 public:
  bool IsStarted() const override { return started; }
  bool IsShuttingDown() const override { return false; }
  bool IsSwitchingState() const override { return switching; }
  // The entry is logged before the change is raised, so whatever the listeners cause is logged
  // after it. The state sits behind a unique_ptr and stays in the vector after ExitState, so a
  // reference given to a listener holds while the vector grows.
  void EnterStateOnTop(const std::string& key) override {
    log.push_back("enter " + key);
    states.push_back(std::make_unique<FakeState>(key));
    ActiveStateChanged.Raise(*states.back(), "Game");
  }
  void ExitState(IActivityState& state) override { log.push_back("exit " + state.Identifier()); }
  void Start() {
    // Set before the event, so that a listener asking IsStarted while it runs gets true.
    started = true;
    StartSucceeded.Raise();
  }
  void EndSwitch() {
    // The flag falls before the event for the same reason: a listener must find the switch over.
    switching = false;
    ActiveStateChanged.Raise(other, "Loading");
  }

  bool started = true;
  bool switching = false;
  Log log;
  std::vector<std::unique_ptr<FakeState>> states;
  FakeState other{"Game"};
};

/// A window whose show and hide wait for `Answer`.
class FakeWindow : public IActivityWindow {
 public:
  bool IsVisible() const override { return visible; }
  // Nothing is shown yet: both outcomes wait in pending, and visible changes when they are
  // answered. There is room for one request, so a second one replaces the first together with its
  // callbacks.
  void Show(bool, std::function<void()> shown, std::function<void()> cancelled) override {
    pending = [this, shown, cancelled](bool ok) {
      visible = ok;
      ok ? shown() : cancelled();
    };
  }
  void Hide(bool, std::function<void()> hidden, std::function<void()> cancelled) override {
    pending = [this, hidden, cancelled](bool ok) {
      // A cancelled hide leaves visible as it was, whereas a cancelled show sets it to false.
      if (ok) visible = false;
      ok ? hidden() : cancelled();
    };
  }
  void Answer(bool ok = true) {
    // The request leaves pending before it runs, because its callback may lead to a new Show or
    // Hide that needs the slot. The explicit reset is there since a moved-from std::function has
    // an unspecified value.
    auto answer = std::move(pending);
    pending = {};
    ASSERT_TRUE(answer) << "nothing asked of the window";
    answer(ok);
  }
  bool visible = false;
  std::function<void(bool)> pending;
};

class ActivityTest : public ::testing::Test {
 protected:
  ActivityTest() {
    ActivitySeams::SetStateMachine(&states);
    ActivitySeams::SetWindow(&window);
    activity.Initialize();
  }
  ~ActivityTest() override {
    // The seams outlast the fixture; cleared here, they do not point at doubles that are destroyed
    // with it.
    ActivitySeams::SetStateMachine(nullptr);
    ActivitySeams::SetWindow(nullptr);
  }
  IActivityService::Callback Record(std::string name) {
    return [this, name](bool ok) { log.push_back(name + (ok ? " true" : " false")); };
  }

  Testing::ConsoleCapture console;
  FakeStates states;
  FakeWindow window;
  Log log;
  // Declared last and so destroyed first, while the doubles it works with still exist.
  ActivityService activity;
};

// Three enters need three exits. Enter 1 and enter 2 are answered together, in call order, once
// the window has shown; enter 3 comes later and needs nothing more from the window. On the way
// out, exit 1 and exit 2 also stay unanswered until exit 3 has started the hide and the window has
// confirmed it.
TEST_F(ActivityTest, NestedUsersEndTheModeWithTheLastExit) {
  activity.Enter(Record("enter 1"));
  EXPECT_EQ(states.log, (Log{"enter activity"}));
  activity.Enter(Record("enter 2"));
  EXPECT_TRUE(log.empty()) << "the second waits for the first to finish";
  window.Answer();
  EXPECT_EQ(log, (Log{"enter 1 true", "enter 2 true"}));
  activity.Enter(Record("enter 3"));
  EXPECT_EQ(log.back(), "enter 3 true") << "answered at once once entered";

  log.clear();
  activity.Exit(Record("exit 1"));
  activity.Exit(Record("exit 2"));
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(window.visible);
  activity.Exit(Record("exit 3"));
  window.Answer();
  EXPECT_EQ(log, (Log{"exit 1 true", "exit 2 true", "exit 3 true"}));
  EXPECT_EQ(states.log.back(), "exit activity");
  EXPECT_FALSE(activity.IsEntered());
}

TEST_F(ActivityTest, ExitingWhenNotEnteredFails) {
  activity.Exit(Record("exit"));
  EXPECT_EQ(log, (Log{"exit false"}));
  EXPECT_TRUE(console.Has("Trying to exit Activity when it was not entered."));
}

TEST_F(ActivityTest, EnteringWaitsForTheStateMachineToStart) {
  states.started = false;
  activity.Enter(Record("enter"));
  EXPECT_TRUE(states.log.empty());
  states.Start();
  EXPECT_EQ(states.log, (Log{"enter activity"}));
  window.Answer();
  EXPECT_EQ(log, (Log{"enter true"}));
}

// While the switch runs no state has been entered, so the exit has nothing to undo: the waiting
// enter is answered false first, then the exit true.
TEST_F(ActivityTest, AnExitDuringATransitionEndsThePendingEnter) {
  states.switching = true;
  activity.Enter(Record("enter"));
  activity.Exit(Record("exit"));
  EXPECT_EQ(log, (Log{"enter false", "exit true"}));
  EXPECT_TRUE(states.log.empty());
}

TEST_F(ActivityTest, AfterATransitionTheActivityStateIsEntered) {
  states.switching = true;
  activity.Enter(Record("enter"));
  states.EndSwitch();
  EXPECT_EQ(states.log, (Log{"enter activity"}));
  window.Answer();
  EXPECT_EQ(log, (Log{"enter true"}));
}

// The state is already entered when the show is cancelled, so failing the enter must also leave
// that state again.
TEST_F(ActivityTest, ACancelledShowFailsTheEnterAndLeavesTheState) {
  activity.Enter(Record("enter"));
  window.Answer(false);
  EXPECT_EQ(log, (Log{"enter false"}));
  EXPECT_EQ(states.log, (Log{"enter activity", "exit activity"}));
  EXPECT_TRUE(console.Has("Something is interfering with ActivityWindow"));
}

TEST(Activity, AnEmptyStateKeyAnswersFalse) {
  Testing::ConsoleCapture console;
  FakeStates states;
  ActivitySeams::SetStateMachine(&states);
  ActivityService activity(ActivityConfig{""});
  activity.Initialize();
  // Optional, so that a callback that was not called differs from one called with false.
  std::optional<bool> answer;
  activity.Enter([&](bool ok) { answer = ok; });
  ActivitySeams::SetStateMachine(nullptr);
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(console.Has("Activity State in activity config is not configured."));
}

// Neither seam is set here, so both answers arrive inside the calls, with no Answer step between.
TEST(Activity, WithoutStateMachineOrWindowEnteringSucceeds) {
  Testing::ConsoleCapture console;
  ActivityService activity;
  activity.Initialize();
  std::vector<bool> answers;
  activity.Enter([&](bool ok) { answers.push_back(ok); });
  activity.Exit([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_TRUE(console.Has("Reporting successful show anyways."));
}

// Both signals are static and reach the service between Initialize and Deinitialize. With no state
// machine or window set, one raise enters or leaves the mode before it returns.
TEST(Activity, ThePlatformCanAskForTheBusyMode) {
  Testing::ConsoleCapture console;
  ActivityService activity;
  activity.Initialize();
  ActivitySeams::DisableAllTouches().Raise();
  EXPECT_TRUE(activity.IsEntered());
  ActivitySeams::EnableAllTouches().Raise();
  EXPECT_FALSE(activity.IsEntered());
  activity.Deinitialize();
  ActivitySeams::DisableAllTouches().Raise();
  EXPECT_FALSE(activity.IsEntered()) << "not listening once deinitialized";
}

class InputTest : public Testing::EngineFixture {};

// Deinitialize must take the object out of the scenes as well as forget the pointer, hence the
// search by name. That search also shows that the second service begins without a leftover object.
TEST_F(InputTest, CreatesTheEventSystemUnlessConfiguredNotTo) {
  Input::InputService input(scenes, nullptr);
  input.Initialize();
  ASSERT_NE(input.EventSystem(), nullptr);
  EXPECT_EQ(&input.EventSystem()->Object().Scene(), &scenes.PersistentScene());
  EXPECT_EQ(input.EventSystem()->Object().Name(), "Event System");
  input.Deinitialize();
  EXPECT_EQ(input.EventSystem(), nullptr);
  EXPECT_EQ(scenes.Find("Event System"), nullptr);

  Input::InputService without(scenes, nullptr, Input::InputConfig{false});
  without.Initialize();
  EXPECT_EQ(without.EventSystem(), nullptr);
  EXPECT_EQ(scenes.Find("Event System"), nullptr);
}

TEST(ActivityTypes, ServicesAreMadeByName) {
  Base::Registry registry;
  RegisterKernelTypes(registry);
  RegisterActivityTypes(registry);
  auto activity = registry.Create<ICoreService>("Tarvello.ActivityService");
  ASSERT_NE(activity, nullptr);
  // The registry hands out an ICoreService, so the cast shows that the object behind the name is
  // an activity service too.
  EXPECT_NE(dynamic_cast<IActivityService*>(activity.get()), nullptr);
  EXPECT_NE(registry.Find("Tarvello.Input.InputService"), nullptr);
}

}  // namespace
}  // namespace Tarvello
