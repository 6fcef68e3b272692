/*
 * Drives the state service through starting, switching, reloading and shutting down, and checks
 * the order in which scenes and state hooks follow one another. Requests only begin an operation,
 * so the tests call Settle to let it finish, or act before that to see how overlapping requests
 * are treated. Tests that look at a later step clear the journal and scene events first, so the
 * start does not show up in them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/states/StateFixture.h"

namespace Tarvello::States::Testing {
namespace {

using Names = std::vector<std::string>;

int CountOf(const Names& names, const std::string& name) {
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// A name that is absent gives names.size(). In the "less than" checks below, the left name
// therefore has to be present, while an absent right name counts as coming last.
std::size_t IndexOf(const Names& names, const std::string& name) {
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

TEST_F(StateFixture, StartsInTheInitialStateWithItsScenesLoadedAdditively) {
  Names changes;
  // Connected before the start, since the change from CoreInit to Menu takes place inside
  // StartWith.
  service.ActiveStateChanged.Connect(
      [&](IState* from, IState* to) {
        changes.push_back(from->Identifier() + ">" + to->Identifier());
      },
      owner);
  int completed = 0;
  service.OperationCompleted.Connect([&] { ++completed; }, owner);
  StartWith(DefaultNode());

  EXPECT_TRUE(service.IsStarted());
  ASSERT_NE(service.Active(), nullptr);
  EXPECT_EQ(service.Active()->Identifier(), "Menu");
  EXPECT_EQ(service.CurrentState(), service.Active());
  // "Main" and "Core" belong to no configured state and stay loaded beneath the state's scenes.
  EXPECT_EQ(Loaded(), (Names{"Main", "Core", "A", "Shared"}));
  EXPECT_EQ(changes, (Names{"CoreInit>Menu"}));
  EXPECT_EQ(completed, 1);
  // Progress goes back to zero once the operation has ended; it does not rest at one.
  EXPECT_EQ(service.Progress(), 0);
  EXPECT_EQ(Journal(),
            (Names{"Menu.created", "Menu.load", "Menu.loaded", "Menu.entered", "Menu.activated"}));
  EXPECT_EQ(windows.shows, 1);
  EXPECT_EQ(windows.hides, 1);
}

TEST_F(StateFixture, ASwitchKeepsSharedScenesAndUnloadsBeforeItLoads) {
  StartWith(DefaultNode());
  sceneEvents.clear();
  Journal().clear();
  IState* entered = nullptr;
  service.SwitchState("Game", [&](IState* state) { entered = state; });
  Settle();

  ASSERT_NE(entered, nullptr);
  EXPECT_EQ(entered->Identifier(), "Game");
  // "Shared" is missing from the events because both states list it. It also explains the order
  // below, where the kept scene stands before the new "B".
  EXPECT_EQ(sceneEvents, (Names{"-A", "+B"}));
  EXPECT_EQ(Loaded(), (Names{"Main", "Core", "Shared", "B"}));
  // Without a separate unload pass the old state is destroyed before it counts as unloaded.
  EXPECT_LT(IndexOf(Journal(), "Menu.destroyed"), IndexOf(Journal(), "Menu.unloaded"));
  EXPECT_LT(IndexOf(Journal(), "Menu.deactivated"), IndexOf(Journal(), "Menu.exited"));
  // Menu is not marked for reuse, so the service keeps no object for it after the switch.
  EXPECT_EQ(service.LoadedState("Menu"), nullptr);
}

TEST_F(StateFixture, ReleasingScenesFirstUnloadsEvenSharedOnesInAPassOfTheirOwn) {
  StatesConfigNode node = DefaultNode();
  // With this flag the old state gives up all its scenes first, so "Shared" is unloaded and then
  // loaded again for Game.
  node.states[0].releaseScenesBeforeLoadingNewState = true;
  node.states[0].reuseInstanceObject = true;
  StartWith(node);
  sceneEvents.clear();
  Journal().clear();
  service.SwitchState("Game");
  Settle();

  EXPECT_EQ(sceneEvents, (Names{"-A", "-Shared", "+B", "+Shared"}));
  EXPECT_EQ(CountOf(Journal(), "Menu.destroyed"), 0);  // reused
  EXPECT_NE(service.LoadedState("Menu"), nullptr);
  // The separate unload pass is over before Game starts to load.
  EXPECT_LT(IndexOf(Journal(), "Menu.unloaded"), IndexOf(Journal(), "Game.load"));
}

TEST_F(StateFixture, ASwitchDuringASwitchIsRefusedAndItsCallbackNeverRuns) {
  StartWith(DefaultNode());
  bool secondCalled = false;
  service.SwitchState("Game");
  ASSERT_TRUE(service.IsSwitchingState());
  // While the switch runs, a built-in transition state is the active one, so code that reads
  // Active meanwhile sees neither Menu nor Game.
  EXPECT_EQ(service.Active()->Identifier(), "CoreTransition");
  // The second request is dropped, not queued: Game is still the active state after settling.
  service.SwitchState("Menu", [&](IState*) { secondCalled = true; });
  Settle();
  EXPECT_TRUE(console.Has("Can't switch state to 'Menu', because is currently in state switching"));
  EXPECT_FALSE(secondCalled);
  EXPECT_EQ(service.Active()->Identifier(), "Game");
}

TEST_F(StateFixture, AnUnknownInitialStateStartsButSaysSo) {
  StatesConfigNode node = DefaultNode();
  node.initialState = "Nowhere";
  int started = 0;
  service.StartSucceeded.Connect([&] { ++started; }, owner);
  StartWith(node);
  // The start counts as succeeded although the state could not be entered; the service stays in
  // CoreInit and only the console tells of it.
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(console.Has("Can't find state with key in StateConfig ('Nowhere')"));
  EXPECT_TRUE(console.Has("The initial state 'Nowhere' could not be entered"));
  EXPECT_EQ(service.Active()->Identifier(), "CoreInit");
}

TEST_F(StateFixture, WithoutAnInitialStateTheMachineIdles) {
  StatesConfigNode node = DefaultNode();
  // An empty key is a valid choice, unlike an unknown one: the service moves on to CoreIdle.
  node.initialState = "";
  Names changes;
  service.ActiveStateChanged.Connect(
      [&](IState* from, IState* to) {
        changes.push_back(from->Identifier() + ">" + to->Identifier());
      },
      owner);
  StartWith(node);
  EXPECT_EQ(service.Active()->Identifier(), "CoreIdle");
  EXPECT_EQ(changes, (Names{"CoreInit>CoreIdle"}));
}

TEST_F(StateFixture, StartingTwiceOrShuttingDownTwiceRunsOneOperation) {
  StartWith(DefaultNode());
  service.StartUp();
  EXPECT_TRUE(console.Has("States Service already started. Redundant StartUp call."));
  int done = 0;
  service.ShutDown([&] { ++done; });
  service.ShutDown([&] { ++done; });
  EXPECT_TRUE(console.Has("State machine is already shutting down. Redundant call."));
  Settle();
  // Both callbacks run although only one shutdown took place, so a redundant caller is still told
  // when it ends.
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(service.IsStarted());
  EXPECT_EQ(Loaded(), (Names{"Main", "Core"}));
  // Once the service has stopped, a further request throws; a repeat while it was still stopping
  // only gave a warning.
  EXPECT_THROW(service.ShutDown({}), std::invalid_argument);
}

TEST_F(StateFixture, AShutDownDuringASwitchWaitsForIt) {
  StartWith(DefaultNode());
  Journal().clear();
  bool entered = false;
  bool stopped = false;
  service.SwitchState("Game", [&](IState*) { entered = true; });
  service.ShutDown([&] {
    // Checked inside the callback, because after Settle both flags are set and would no longer
    // show which came first.
    EXPECT_TRUE(entered);
    stopped = true;
  });
  Settle();
  EXPECT_TRUE(entered);
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(console.Has("is incorrect"));
  // The pending switch is carried through to activation before Game is taken down again.
  EXPECT_LT(IndexOf(Journal(), "Game.activated"), IndexOf(Journal(), "Game.exited"));
  EXPECT_EQ(Loaded(), (Names{"Main", "Core"}));
  // The machine can start again.
  service.StartUp();
  Settle();
  EXPECT_EQ(service.Active()->Identifier(), "Menu");
}

TEST_F(StateFixture, ReloadRunsAFullSwitchIntoANewObject) {
  StartWith(DefaultNode());
  IState* before = service.Active();
  sceneEvents.clear();
  bool reloaded = false;
  service.ReloadCurrentState([&] { reloaded = true; });
  Settle();
  EXPECT_TRUE(reloaded);
  // A reload drops every scene of the state, "Shared" included, whereas a plain switch would keep
  // a scene the next state also needs.
  EXPECT_EQ(sceneEvents, (Names{"-A", "-Shared", "+A", "+Shared"}));
  EXPECT_EQ(service.Active()->Identifier(), "Menu");
  // The reload reuses the destroyed object as written; the next switch by key makes a new one.
  EXPECT_EQ(service.Active(), before);
  EXPECT_EQ(service.LoadedState("Menu"), nullptr);
}

TEST_F(StateFixture, BackRequestsReachOnlyARealState) {
  StartWith(DefaultNode());
  service.SwitchState("Game");
  service.ProcessBackRequest();  // the transition state ignores it
  Settle();
  Journal().clear();
  service.ProcessBackRequest();
  // The journal was cleared after the switch, so this single entry comes from the second request.
  EXPECT_EQ(Journal(), (Names{"Game.back"}));
}

TEST_F(StateFixture, AnActiveSceneIndexBeyondTheListKeepsTheActiveScene) {
  StatesConfigNode node = DefaultNode();
  node.states[0].activeSceneIndex = 5;
  StartWith(node);
  // An index of 5 with two scenes costs only a warning: the state is still entered and "Core"
  // remains the active scene.
  EXPECT_TRUE(console.Has("Active scene index 5 is beyond the state's 2 scenes"));
  EXPECT_EQ(service.Active()->Identifier(), "Menu");
  ASSERT_NE(scenes.ActiveScene(), nullptr);
  EXPECT_EQ(scenes.ActiveScene()->Name(), "Core");
}

TEST_F(StateFixture, TheActiveSceneIndexPicksTheActiveScene) {
  StatesConfigNode node = DefaultNode();
  node.states[0].activeSceneIndex = 1;
  StartWith(node);
  ASSERT_NE(scenes.ActiveScene(), nullptr);
  // Indexes count from zero, so 1 picks the second of "A" and "Shared".
  EXPECT_EQ(scenes.ActiveScene()->Name(), "Shared");
}

TEST_F(StateFixture, TypedFormsFindTheKeyByTheRegisteredClass) {
  StartWith(DefaultNode());
  // The typed form hands back the target state at once, before the switch has finished; only after
  // Settle is it the active one.
  GameState* game = service.SwitchState<GameState>();
  ASSERT_NE(game, nullptr);
  Settle();
  EXPECT_EQ(service.Active(), game);
  // The class must match a configured type exactly. RecordingState is registered and is the base
  // of both states, but no entry names it, so nothing is switched.
  EXPECT_EQ(service.SwitchState<RecordingState>(), nullptr);
  EXPECT_TRUE(console.Has("Can't find state key corresponding type ('Tests.RecordingState')"));
}

}  // namespace
}  // namespace Tarvello::States::Testing
