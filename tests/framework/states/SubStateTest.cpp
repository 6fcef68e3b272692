/*
 * Exercises the life of a sub-state that is stacked on top of a full state: entering, leaving,
 * being aborted by a switch, and unloading. The fixture starts its service from the default node,
 * and the tests then send requests and check the stack, the console and two recordings. Journal()
 * holds the order of life-cycle calls, and sceneEvents holds scene loads as "+name" and unloads as
 * "-name". Entering and switching take several steps, so Settle() or a stepping loop comes before
 * their results are checked, while Leave() is mostly checked straight after the call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/activity/ActivityService.h"
#include "framework/states/StateFixture.h"

namespace Tarvello::States::Testing {
namespace {

using Names = std::vector<std::string>;

class SubStateTest : public StateFixture {
 protected:
  SubStateTest() { StartWith(DefaultNode()); }

  // The key is "sub_" plus the name passed to EnterSubstate. The result is null when the sub-state
  // is not loaded, since a dynamic_cast of a null pointer gives null. The pointer is borrowed from
  // the service, so fetch it again after anything that may unload it.
  DialogSubState* Dialog() const {
    return dynamic_cast<DialogSubState*>(service.LoadedState("sub_Dialog").get());
  }
};

TEST_F(SubStateTest, EnteringAgainAfterLeavingLoadsTheScenesOnlyOnce) {
  sceneEvents.clear();
  int leaves = 0;
  service.EnterSubstate("Dialog", [&](ISubState*) { ++leaves; });
  Settle();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(service.Active(), Dialog());
  EXPECT_EQ(service.CurrentState()->Identifier(), "Menu");
  // Menu stays underneath: CurrentState() still names the full state while Active() names the top
  // of the stack.
  EXPECT_EQ(service.StateStack().size(), 2u);

  Journal().clear();
  Dialog()->Leave();
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(service.Active()->Identifier(), "Menu");
  // No Settle() comes before this check, so leaving must finish within the call, with the state
  // beneath activated last.
  EXPECT_EQ(Journal(), (Names{"Dialog.exited", "Dialog.deactivated", "Menu.activated"}));

  // This entry passes no callback. If the first one were still held, the next Leave() would raise
  // the count to 2.
  service.EnterSubstate("Dialog");
  Settle();
  Dialog()->Leave();
  EXPECT_EQ(leaves, 1);  // one-shot
  // One load over two entries and no "-Popup": leaving takes the sub-state off the stack but keeps
  // its scene loaded.
  EXPECT_EQ(sceneEvents, (Names{"+Popup"}));
}

TEST_F(SubStateTest, ASwitchAbortsSubStatesWithoutDeactivatingThemAndUnloadsTheirScenes) {
  service.EnterSubstate("Dialog");
  Settle();
  Journal().clear();
  sceneEvents.clear();
  service.SwitchState("Game");
  Settle();
  // Guards the three indexed reads below; whatever the journal holds after them is left open.
  ASSERT_GE(Journal().size(), 3u);
  // The new state is created before the old stack is taken down.
  EXPECT_EQ(Journal()[0], "Game.created");
  EXPECT_EQ(Journal()[1], "Dialog.aborted");
  EXPECT_EQ(Journal()[2], "Dialog.exited");
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Dialog.deactivated"), 0);
  EXPECT_EQ(service.LoadedState("sub_Dialog"), nullptr);
  EXPECT_EQ(std::count(sceneEvents.begin(), sceneEvents.end(), "-Popup"), 1);
  EXPECT_EQ(service.StateStack().size(), 1u);
}

TEST_F(SubStateTest, AnAbortedSubStatesLeaveCallbackIsDropped) {
  // The new state keeps the sub-state, so the same object is left later.
  StatesConfigNode node = DefaultNode();
  // Listing Dialog as a preloaded sub-state of the state being entered is what lets it outlive the
  // switch. With the unchanged default node, the test above sees it unloaded.
  node.states[1].substatesConfig = {PreloadedSubstateInfo{"Dialog"}};
  StateService keeping;
  keeping.SetConfigNode(node);
  keeping.Initialize();
  keeping.StartUp();
  Settle();
  // Polls the flag of this second service, not the fixture's own. The limit turns a switch that
  // never ends into a failed check instead of a hang.
  for (int i = 0; i < 50 && keeping.IsSwitchingState(); ++i) Step();

  int leaves = 0;
  keeping.EnterSubstate("Dialog", [&](ISubState*) { ++leaves; });
  for (int i = 0; i < 50 && keeping.IsSwitchingState(); ++i) Step();
  keeping.SwitchState("Game");
  for (int i = 0; i < 100 && keeping.IsSwitchingState(); ++i) Step();
  ASSERT_EQ(keeping.Active()->Identifier(), "Game");
  auto dialog = std::dynamic_pointer_cast<SubState>(keeping.LoadedState("sub_Dialog"));
  ASSERT_NE(dialog, nullptr);  // survived the switch, still loaded

  sceneEvents.clear();
  // Entered without a callback, so the zero at the end shows that the abort discarded the first
  // one instead of keeping it for this Leave().
  keeping.EnterSubstate("Dialog");
  for (int i = 0; i < 50 && keeping.IsSwitchingState(); ++i) Step();
  EXPECT_TRUE(sceneEvents.empty());  // entered without loading
  dialog->Leave();
  EXPECT_EQ(leaves, 0);
}

TEST_F(SubStateTest, ExitingRulesFollowTheTopOfTheStack) {
  service.ExitState("Dialog");
  EXPECT_TRUE(console.Has("Cannot exit inactive State 'Dialog'"));
  service.EnterSubstate("Dialog");
  Settle();
  // Menu is on the stack but covered by Dialog, and it is refused just like a state that was never
  // entered.
  service.ExitState<MenuState>();
  EXPECT_TRUE(console.Has("Cannot exit inactive State 'Menu'"));
  service.ExitState<DialogSubState>();
  EXPECT_EQ(service.Active()->Identifier(), "Menu");

  // The last full state gives way to the idle state, with the loading window forced on.
  const int shows = windows.shows;
  service.ExitCurrentState();
  Settle();
  EXPECT_EQ(service.Active()->Identifier(), "CoreIdle");
  EXPECT_EQ(windows.shows, shows + 1);
}

TEST_F(SubStateTest, EnterStateDispatchesByKind) {
  service.EnterState("Dialog");
  Settle();
  EXPECT_EQ(service.Active(), Dialog());
  Dialog()->Leave();
  service.EnterState("Game");
  Settle();
  EXPECT_EQ(service.Active()->Identifier(), "Game");
  // The call succeeds and still logs this line once, so the message alone does not mean that
  // EnterState failed.
  EXPECT_EQ(console.Count("Can't find substate with key in StateConfig ('Game')"), 1);
}

TEST_F(SubStateTest, EnteringDuringASwitchIsRefused) {
  service.SwitchState("Game");
  // There must be no Settle() before this call: the switch has to be in progress when the request
  // arrives.
  service.EnterSubstate("Dialog");
  EXPECT_TRUE(
      console.Has("Can't enter substate, because is currently in state switching progress"));
  Settle();
  // The refused request is not queued either, or Dialog would be a second entry once the switch is
  // over.
  EXPECT_EQ(service.StateStack().size(), 1u);
}

TEST_F(SubStateTest, UnloadingASubStateReleasesItsScenesWithoutTouchingTheStack) {
  service.EnterSubstate("Dialog");
  Settle();
  Dialog()->Leave();
  sceneEvents.clear();
  service.UnloadSubstate("Dialog");
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(sceneEvents, (Names{"-Popup"}));
  EXPECT_EQ(service.LoadedState("sub_Dialog"), nullptr);
  EXPECT_EQ(service.Active()->Identifier(), "Menu");
}

TEST_F(SubStateTest, LeavingALoneSubStateIdlesTheMachine) {
  service.EnterSubstate("Dialog");
  Settle();
  // This shared pointer keeps the sub-state alive for the Leave() below, whatever the service
  // releases meanwhile.
  auto dialog = service.LoadedState("sub_Dialog");
  // A leave while the full state beneath is gone (taken off the stack by a switch's abort is
  // the usual way; here it is removed by hand) must not act on an empty stack.
  std::vector<std::shared_ptr<State>>& stack =
      const_cast<std::vector<std::shared_ptr<State>>&>(service.StateStack());
  // Only Dialog remains now. Leaving it empties the stack, and the idle state then comes in as the
  // single entry.
  stack.erase(stack.begin());
  dynamic_cast<SubState&>(*dialog).Leave();
  Settle();
  EXPECT_EQ(service.Active()->Identifier(), "CoreIdle");
  EXPECT_EQ(service.StateStack().size(), 1u);
}

// The busy mode pushes its sub-state over the current state and leaves it when it ends.
TEST_F(SubStateTest, TheActivityModeEntersItsSubStateOnTopAndLeavesIt) {
  ActivityService activity(ActivityConfig{"Dialog"});
  activity.Initialize();
  std::vector<bool> answers;
  activity.Enter([&](bool ok) { answers.push_back(ok); });
  Settle();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(service.Active(), Dialog());
  // Each request adds one answer: one `true` after Enter and a second after Exit, so a callback
  // run twice would show up here.
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_TRUE(console.Has("ActivityState became active over 'Menu'"));
  activity.Exit([&](bool ok) { answers.push_back(ok); });
  Settle();
  EXPECT_EQ(service.Active()->Identifier(), "Menu");
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  activity.Deinitialize();
}

// A plain TEST without the fixture, so no state service has been given to this sub-state.
// WillLeave is still raised once before the missing service is reported.
TEST(SubStateAlone, LeaveWithoutAServiceSaysSoAndStillWarns) {
  Tarvello::Testing::ConsoleCapture console;
  DialogSubState dialog;
  Base::Lifetime owner;
  int willLeave = 0;
  dialog.WillLeave.Connect([&](ISubState*) { ++willLeave; }, owner);
  dialog.Leave();
  EXPECT_EQ(willLeave, 1);
  EXPECT_TRUE(console.Has("This substate was not initialised yet, but Leave was called!"));
}

}  // namespace
}  // namespace Tarvello::States::Testing
