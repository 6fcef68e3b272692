/*
 * Drives windows of the different kinds through shows, hides, removals and destruction, and checks
 * what the hierarchy does around them. A request normally goes through the hierarchy's worker
 * queue, runs a transition over several frames and then calls its success or failure callback.
 * Meanwhile the hierarchy keeps shared state: a count of modal locks, the focused window, the
 * history of standard windows and the order of visible windows. The tests stop part way with
 * single steps of 0.05 s, interfere, then settle and check that this state has been given back.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/ui/Canvas.h"
#include "framework/ui/windows/WindowFixture.h"

namespace Tarvello::UI::Testing {
namespace {

using WindowKinds = WindowFixture;

// The object is active from the start of the show, but the window counts as visible and enabled
// only after the transition. Settle(10) gives it half a second, ten frames of 0.05 s.
TEST_F(WindowKinds, ShowRunsTheTransitionThenEnablesAndHideDeactivates) {
  auto& window = Make<ModalWindow>("modal");
  EXPECT_TRUE(window.IsHidden());
  EXPECT_FALSE(window.Object().ActiveSelf());
  int shown = 0;
  window.Show([&] { ++shown; });
  Step(0.05);
  EXPECT_TRUE(window.IsShowing());
  EXPECT_TRUE(window.Object().ActiveSelf());
  Settle(10);
  EXPECT_TRUE(window.IsVisible());
  EXPECT_TRUE(window.IsEnabled());
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(window.CanvasGroup()->interactable);

  window.Hide();
  Settle(10);
  EXPECT_TRUE(window.IsHidden());
  EXPECT_FALSE(window.IsEnabled());
  EXPECT_FALSE(window.Object().ActiveSelf());
  EXPECT_FALSE(hierarchy->IsLockedByModal());
}

TEST_F(WindowKinds, ShowOnAShownWindowFailsAndChangesNothing) {
  auto& window = Make<ModalWindow>("modal");
  window.ShowWithoutTransition();
  ASSERT_TRUE(window.IsVisible());
  int failed = 0;
  window.Show({}, [&] { ++failed; });
  Settle(3);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(window.IsVisible());
  // The refused show must not take a second lock, or one hide would no longer release the modal.
  EXPECT_EQ(hierarchy->ModalLockCount(), 1);
}

TEST_F(WindowKinds, TransitionTimesHaveAFloorAndHideMayFollowShow) {
  struct Case {
    float show, hide;
    bool equal;
    float expectShow, expectHide;
  };
  // With equal times the hide takes the show's 0.3 and its own 1 is ignored. Otherwise each time
  // stands alone, and a 0 is raised to 0.05.
  for (Case c : {Case{0.3f, 1, true, 0.3f, 0.3f}, Case{0, 1, false, 0.05f, 1},
                 Case{0.3f, 0, false, 0.3f, 0.05f}}) {
    auto& window = Make<ModalWindow>(fmt::format("w{}_{}", c.show, c.hide));
    window.showTransitionTime = c.show;
    window.hideTransitionTime = c.hide;
    window.equalTransitionTime = c.equal;
    EXPECT_FLOAT_EQ(window.ShowTransitionTime(), c.expectShow);
    EXPECT_FLOAT_EQ(window.HideTransitionTime(), c.expectHide);
  }
}

TEST_F(WindowKinds, HideDuringAShowRunsAtOnceAndFailsTheShow) {
  auto& window = Make<ModalWindow>("modal");
  int showFailed = 0, hidden = 0;
  window.Show({}, [&] { ++showFailed; });
  Step(0.05);
  Step(0.05);
  ASSERT_TRUE(window.IsShowing());
  window.Hide([&] { ++hidden; });
  // Checked with no step in between: the hide does not wait in the queue behind the show it
  // interrupts, and the show's failure is reported before Hide returns.
  EXPECT_EQ(showFailed, 1);
  EXPECT_TRUE(window.IsHiding());
  Settle(10);
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(window.IsHidden());
  EXPECT_FALSE(hierarchy->IsLockedByModal());
  EXPECT_FALSE(hierarchy->Worker().IsLocked());
}

TEST_F(WindowKinds, ShowWithoutTransitionDuringAHideFailsTheHideAndStaysShown) {
  auto& window = Make<ModalWindow>("modal");
  window.ShowWithoutTransition();
  int hideDone = 0, hideFailed = 0;
  window.Hide([&] { ++hideDone; }, [&] { ++hideFailed; });
  Step(0.05);
  ASSERT_TRUE(window.IsHiding());
  window.ShowWithoutTransition();
  // The interrupted hide answers within the call through its failure callback, so the caller gets
  // exactly one answer.
  EXPECT_EQ(hideFailed, 1);
  EXPECT_EQ(hideDone, 0);
  EXPECT_TRUE(window.IsVisible());
  EXPECT_TRUE(window.IsEnabled());
  EXPECT_TRUE(window.Object().ActiveSelf());
  // These extra frames prove that the abandoned hide does not finish later, deactivate the object
  // or release the modal lock, which stays at 1.
  Settle(10);
  EXPECT_TRUE(window.IsVisible());
  EXPECT_TRUE(window.Object().ActiveSelf());
  EXPECT_EQ(hierarchy->ModalLockCount(), 1);
}

// A window on its way out must not take input again, so Enable has no effect during a hide and the
// Enabled signal stays silent.
TEST_F(WindowKinds, EnableDuringAHideLeavesTheWindowDisabled) {
  auto& window = Make<ModalWindow>("modal");
  window.ShowWithoutTransition();
  window.Hide();
  Step(0.05);
  ASSERT_TRUE(window.IsHiding());
  int enabled = 0;
  window.Enabled.Connect([&] { ++enabled; }, Base::LifetimeToken::Forever());
  window.Enable();
  EXPECT_FALSE(window.IsEnabled());
  EXPECT_EQ(enabled, 0);
}

TEST_F(WindowKinds, StandardWindowsReplaceEachOtherThroughTheHistory) {
  auto& a = Make<StandardWindow>("a");
  auto& b = Make<StandardWindow>("b");
  a.Show();
  Settle(10);
  b.Show();
  Step(0.05);
  Step(0.05);
  // Not simultaneous: A hides first, B waits for it.
  EXPECT_TRUE(a.IsHiding());
  EXPECT_FALSE(b.IsShowing());
  Settle(20);
  EXPECT_TRUE(a.IsHidden());
  EXPECT_TRUE(b.IsVisible());
  // A hidden standard window stays in the history beneath the one that replaced it. That entry is
  // what lets b's hide bring a back below.
  EXPECT_EQ(hierarchy->WindowsHistory(), (std::vector<StandardWindow*>{&a, &b}));
  EXPECT_EQ(hierarchy->CurrentFocusedWindow(), &b);

  b.Hide();
  Settle(20);
  EXPECT_TRUE(b.IsHidden());
  EXPECT_TRUE(a.IsVisible());
  EXPECT_TRUE(a.IsEnabled());
  EXPECT_EQ(hierarchy->WindowsHistory(), (std::vector<StandardWindow*>{&a}));
  EXPECT_FALSE(hierarchy->IsHistoryInTransition());
}

TEST_F(WindowKinds, SimultaneousStandardWindowsSwapInOneFrame) {
  auto& a = Make<StandardWindow>("a");
  auto& b = Make<StandardWindow>("b");
  // Both windows carry the flag here. With it, one step is enough to find a hiding and b showing,
  // where the default makes b wait for a to be hidden.
  a.supportsSimultaneousTransition = b.supportsSimultaneousTransition = true;
  a.Show();
  Settle(10);
  b.Show();
  Step(0.05);
  EXPECT_TRUE(a.IsHiding());
  EXPECT_TRUE(b.IsShowing());
  Settle(10);
  EXPECT_TRUE(a.IsHidden());
  EXPECT_TRUE(b.IsVisible());
}

// Disabling follows layers: a HUD on the default layer is disabled with the standard window under
// a modal, while one on OverModal stays enabled.
TEST_F(WindowKinds, ModalsDisableWhatLiesBelowAndGiveItBack) {
  auto& standard = Make<StandardWindow>("standard");
  auto& lower = Make<ModalWindow>("lower");
  auto& upper = Make<ModalWindow>("upper");
  auto& hud = Make<HudWindow>("hud");
  auto& overModal = Make<HudWindow>("overModal");
  overModal.hudLayer = HudLayer::OverModal;
  standard.Show();
  hud.Show();
  overModal.Show();
  Settle(10);
  ASSERT_TRUE(standard.IsEnabled());
  lower.Show();
  Settle(10);
  EXPECT_FALSE(standard.IsEnabled());
  EXPECT_FALSE(hud.IsEnabled());
  EXPECT_TRUE(overModal.IsEnabled());
  EXPECT_TRUE(lower.IsEnabled());
  upper.Show();
  Settle(10);
  EXPECT_FALSE(lower.IsEnabled());
  EXPECT_TRUE(upper.IsEnabled());
  // Each of the two shown modals holds its own lock, so hiding the upper one leaves the lower
  // one's lock in place and enables the lower window again.
  EXPECT_EQ(hierarchy->ModalLockCount(), 2);
  upper.Hide();
  Settle(10);
  EXPECT_TRUE(lower.IsEnabled());
  lower.Hide();
  Settle(10);
  EXPECT_FALSE(hierarchy->IsLockedByModal());
  EXPECT_TRUE(standard.IsEnabled());
  EXPECT_TRUE(hud.IsEnabled());
  EXPECT_EQ(hierarchy->CurrentFocusedWindow(), &standard);
}

TEST_F(WindowKinds, RenderOrderFollowsLayersAndHudSkipsTheQueue) {
  auto& standard = Make<StandardWindow>("standard");
  auto& modal = Make<ModalWindow>("modal");
  auto& hud = Make<HudWindow>("hud");
  hud.hudLayer = HudLayer::OverModal;
  modal.Show();
  standard.Show();  // queued behind the modal's show
  hud.Show();       // outside the queue: starts at once
  EXPECT_TRUE(hud.IsShowing());
  EXPECT_FALSE(standard.IsShowing());
  EXPECT_TRUE(standard.IsRegisteredInShowQueue());
  Settle(20);
  // The order comes from the layers and not from the calls: the modal was shown first, yet the
  // standard window lies below it. The HUD's sibling index 2 matches its place in this list.
  EXPECT_EQ(hierarchy->VisibleWindows(), (std::vector<Window*>{&standard, &modal, &hud}));
  EXPECT_EQ(hud.Object().SiblingIndex(), 2);
  // Power decides the focus: the standard window stays below the modal.
  EXPECT_EQ(hierarchy->CurrentFocusedWindow(), &modal);
  EXPECT_FALSE(standard.IsFocused());
}

// While the blocker runs, both requests stay queued and both flags are set. Once the queue moves
// on, the pair is dropped without running, so none of the four callbacks is called.
TEST_F(WindowKinds, QueuedShowAndHideCancelOutAndClearTheirFlags) {
  auto& blocker = Make<ModalWindow>("blocker");
  auto& window = Make<ModalWindow>("window");
  blocker.Show();  // runs, and holds the queue
  int calls = 0;
  window.Show([&] { ++calls; }, [&] { ++calls; });
  window.Hide([&] { ++calls; }, [&] { ++calls; });
  EXPECT_TRUE(window.IsRegisteredInShowQueue());
  EXPECT_TRUE(window.IsRegisteredInHideQueue());
  Settle(20);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(window.IsRegisteredInShowQueue());
  EXPECT_FALSE(window.IsRegisteredInHideQueue());
  EXPECT_TRUE(window.IsHidden());
}

TEST_F(WindowKinds, QueuedRequestsCancelOutBeforeRepeatsGiveWay) {
  auto& blocker = Make<ModalWindow>("blocker");
  auto& a = Make<ModalWindow>("a");
  auto& b = Make<ModalWindow>("b");
  blocker.Show();  // runs, and holds the queue
  int bShown = 0;
  int bFailed = 0;
  a.Show();
  b.Show([&] { ++bShown; }, [&] { ++bFailed; });
  a.Show();
  // The queue holds show a, show b, show a, hide a. Cancelling the last two first leaves a and b
  // to be shown. Merging the two shows of a first would leave a single show for the hide to undo,
  // and a would end up hidden.
  a.Hide();  // undoes the show just before it, which leaves show a, show b
  Settle(40);
  EXPECT_TRUE(a.IsVisible());
  EXPECT_TRUE(b.IsVisible());
  // Rearranging the queue around b must neither lose its request nor answer it twice.
  EXPECT_EQ(bShown, 1);
  EXPECT_EQ(bFailed, 0);
  EXPECT_EQ(hierarchy->Worker().QueuedCount(), 0u);
}

TEST_F(WindowKinds, RemovingAModalMidTransitionReleasesItsLockAndTheQueue) {
  for (bool midHide : {false, true}) {
    auto& modal = Make<ModalWindow>(midHide ? "hiding" : "showing");
    auto& next = Make<ModalWindow>(midHide ? "next1" : "next2");
    // A modal holds its lock both while showing and while hiding, so the removal is tried in each
    // phase.
    if (midHide) {
      modal.ShowWithoutTransition();
      modal.Hide();
    } else {
      modal.Show();
    }
    Step(0.05);
    ASSERT_TRUE(modal.IsInTransition());
    next.Show();  // waits for the running request
    hierarchy->RemoveWindow(modal.key);
    // Read before another frame runs: the removal itself gives the lock back, and the waiting show
    // has not taken one yet.
    EXPECT_EQ(hierarchy->ModalLockCount(), 0) << midHide;
    Settle(10);
    EXPECT_TRUE(next.IsVisible()) << midHide;
    EXPECT_TRUE(next.IsEnabled()) << midHide;
    // The second round expects a lock count of 0 after its removal, so this modal must give up its
    // lock first.
    next.HideWithoutTransition();
    EXPECT_FALSE(hierarchy->IsLockedByModal());
    EXPECT_FALSE(hierarchy->IsFocusInTransition());
  }
}

// A standard window's show waits for the one below to hide. When both go away meanwhile, their
// objects destroyed without leaving the hierarchy, the waiting show has failed and the queue
// goes on; when only the one shown is destroyed, the hiding one still hides.
TEST_F(WindowKinds, AShowWhoseWindowsAreDestroyedMidWayFreesTheQueue) {
  for (bool belowToo : {true, false}) {
    auto& below = Make<StandardWindow>(belowToo ? "below1" : "below2");
    auto& above = Make<StandardWindow>(belowToo ? "above1" : "above2");
    auto& next = Make<ModalWindow>(belowToo ? "next1" : "next2");
    below.ShowWithoutTransition();
    Settle(10);
    bool failed = false;
    // By default the standard window below hides before this show can start, which leaves a
    // stretch where the request is running but its own window has not begun to show.
    above.Show({}, [&] { failed = true; });
    Step(0.05);
    ASSERT_TRUE(below.IsHiding()) << belowToo;
    next.Show();  // waits for the running show
    // Destroying the object skips RemoveWindow, so the hierarchy has to cope with a window that
    // vanished while its show was waiting.
    above.Object().Destroy();
    if (belowToo) below.Object().Destroy();
    Settle(10);
    EXPECT_TRUE(failed) << belowToo;
    EXPECT_TRUE(next.IsVisible()) << belowToo;
    if (!belowToo) {
      EXPECT_TRUE(below.IsHidden());
    }
    next.HideWithoutTransition();
    hierarchy->Validate();
    EXPECT_FALSE(hierarchy->IsLockedByModal()) << belowToo;
    EXPECT_EQ(hierarchy->Worker().QueuedCount(), 0u) << belowToo;
    if (!belowToo) below.Object().Destroy();
    hierarchy->RemoveWindow(next.key);
    next.Object().Destroy();
    Step();
  }
}

// A window under a parent of its own, below the windows root.
struct HeldWindow {
  Window* window;
  ::Engine::GameObject* holder;
};

class HeldWindows : public WindowFixture {
 protected:
  HeldWindow MakeHeld(bool modal, const std::string& key) {
    // The cast gives both branches the common type Window&, as a modal and a standard window
    // reference do not convert to each other.
    Window& window =
        modal ? static_cast<Window&>(Make<ModalWindow>(key)) : Make<StandardWindow>(key);
    ::Engine::GameObject& holder = hierarchy->Root()->AddChild(key + " holder");
    // The holder stands between the window and the root, so a test can switch the window off
    // through its parent without touching the window's own active flag.
    window.Object().SetParent(&holder, false);
    return {&window, &holder};
  }

  // Holds only when no modal is shown and no request is pending, so hide the windows and settle
  // the frames before calling it.
  void ExpectNothingHeld() {
    EXPECT_FALSE(hierarchy->IsLockedByModal());
    EXPECT_FALSE(hierarchy->IsFocusInTransition());
    EXPECT_FALSE(hierarchy->IsHistoryInTransition());
    EXPECT_FALSE(hierarchy->Worker().IsLocked());
    EXPECT_EQ(hierarchy->Worker().QueuedCount(), 0u);
  }
};

// Switching a parent off mid-way ends the transition's routine: the request fails, and what
// waited on it (the next queued request, the modal lock, the focus and history transitions)
// goes on. Switched on again, the window shows and hides as before.
TEST_F(HeldWindows, ATransitionCutShortByItsParentGoingOffFailsAndFreesItsWaiters) {
  struct Case {
    bool modal, midHide;
  };
  // The four cases pair each kind with each direction: modals have a lock to release, standard
  // windows a history transition to end.
  for (Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
    const std::string key =
        fmt::format("{}{}", c.modal ? "modal" : "standard", c.midHide ? "Hiding" : "Showing");
    SCOPED_TRACE(key);
    auto [window, holder] = MakeHeld(c.modal, key);
    auto& next = Make<ModalWindow>(key + "Next");
    int failed = 0;
    if (c.midHide) {
      window->ShowWithoutTransition();
      window->Hide({}, [&] { ++failed; });
    } else {
      window->Show({}, [&] { ++failed; });
    }
    Step(0.05);
    ASSERT_TRUE(window->IsInTransition());
    next.Show();  // waits for the running request
    holder->SetActive(false);
    // The failure arrives inside SetActive, before another frame. No later frame could report it,
    // because the routine has ended.
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(window->IsInTransition());
    Settle(10);
    EXPECT_TRUE(next.IsVisible());
    EXPECT_EQ(hierarchy->ModalLockCount(), 1);  // the next modal's alone
    next.Hide();
    Settle(10);
    ExpectNothingHeld();

    // The failed request must leave the window usable, so a full show and hide follow once the
    // parent is on again.
    holder->SetActive(true);
    window->Show();
    Settle(10);
    EXPECT_TRUE(window->IsVisible());
    window->Hide();
    Settle(10);
    EXPECT_TRUE(window->IsHidden());
    ExpectNothingHeld();
    hierarchy->RemoveWindow(window->key);
    hierarchy->RemoveWindow(next.key);
    holder->Destroy();
    next.Object().Destroy();
    Step();
  }
}

// No routine runs under a switched-off parent, and nothing would show the transition: a show
// or a hide asked for there runs without transition and answers.
TEST_F(HeldWindows, ARequestUnderASwitchedOffParentRunsWithoutTransition) {
  for (bool modal : {true, false}) {
    SCOPED_TRACE(modal ? "modal" : "standard");
    auto [window, holder] = MakeHeld(modal, modal ? "modal" : "standard");
    holder->SetActive(false);
    int shown = 0, hidden = 0;
    window->Show([&] { ++shown; });
    // Two frames are enough for the answer, as there is no transition to wait for.
    Settle(2);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(window->IsVisible());
    // Skipping the transition does not skip the bookkeeping: a modal still takes its lock, while a
    // standard window takes none.
    EXPECT_EQ(hierarchy->ModalLockCount(), modal ? 1 : 0);
    window->Hide([&] { ++hidden; });
    Settle(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(window->IsHidden());
    ExpectNothingHeld();
  }
}

// Each history transition ends once its own step does: a hide turned around by a show of the
// same window, and a show whose window left the history while the one below hid.
TEST_F(WindowKinds, HistoryTransitionsEndWhenTheirStepsTurnOutOtherwise) {
  auto& a = Make<StandardWindow>("a");
  auto& b = Make<StandardWindow>("b");
  int ended = 0;
  hierarchy->HistoryTransitionEnded.Connect([&](StandardWindow*, StandardWindow*) { ++ended; },
                                            Base::LifetimeToken::Forever());
  a.Show();
  Settle(10);
  a.Hide();
  Step(0.05);
  ASSERT_TRUE(a.IsHiding());
  a.Show();  // turns the hide around
  Settle(10);
  EXPECT_TRUE(a.IsVisible());
  EXPECT_FALSE(hierarchy->IsHistoryInTransition());
  // Three requests, a show, a hide and the show that reverses it, give two ends between them. The
  // show of b that is dropped later must still end its transition and brings the count to 3.
  EXPECT_EQ(ended, 2);

  b.Show();
  Step(0.05);
  ASSERT_TRUE(a.IsHiding());
  // The running show is still waiting for a to hide, so it has to notice that its window is gone
  // and let go of the queue.
  b.Drop();  // out of the history before its show could start
  Settle(20);
  EXPECT_FALSE(b.IsVisible());
  EXPECT_FALSE(hierarchy->IsHistoryInTransition());
  EXPECT_FALSE(hierarchy->Worker().IsLocked());
  EXPECT_EQ(ended, 3);
}

TEST_F(WindowKinds, ClickingAnIdleUnfocusedWindowFocusesAndRaisesIt) {
  auto& first = Make<FreeWindow>("first");
  auto& second = Make<FreeWindow>("second");
  first.Show();
  second.Show();
  Settle(20);
  ASSERT_TRUE(second.IsFocused());
  // Focus and order change within the click itself, with no frame in between. The last entry of
  // VisibleWindows is the topmost window.
  first.HandleClick();
  EXPECT_TRUE(first.IsFocused());
  EXPECT_FALSE(second.IsFocused());
  EXPECT_EQ(hierarchy->VisibleWindows().back(), &first);
}

TEST_F(WindowKinds, KeysMoveWithTheirWindows) {
  auto& window = Make<ModalWindow>("old");
  window.SetKey("new");
  EXPECT_EQ(hierarchy->GetWindow("new"), &window);
  EXPECT_EQ(hierarchy->GetWindow("old"), nullptr);
  Make<ModalWindow>("other");
  // A refused key leaves the window registered as "new" and is reported on the console, so two
  // windows never share a key.
  window.SetKey("other");  // taken: refused
  EXPECT_EQ(window.key, "new");
  EXPECT_TRUE(console.Has("already registered in hierarchy"));
}

}  // namespace
}  // namespace Tarvello::UI::Testing
