/*
 * Checks routines that suspend until a window has been shown or hidden. Each routine records its
 * progress through a pointer into the test's locals, and the test steps the frames and reads it
 * back.
 */
#include <gtest/gtest.h>

#include "framework/ui/windows/WindowFixture.h"
#include "framework/ui/windows/WindowWaits.h"

namespace Tarvello::UI::Testing {
namespace {

using WindowWaits = WindowFixture;

Base::Routine ShowThenHide(Window* window, int* step) {
  co_await WaitForWindowShow(window);
  *step = 1;
  co_await WaitForWindowHide(window);
  *step = 2;
}

Base::Routine WaitForShow(Window* window, bool* done) {
  co_await WaitForWindowShow(window);
  *done = true;
}

TEST_F(WindowWaits, ARoutineWaitsForTheShowAndTheHide) {
  auto& window = Make<ModalWindow>("modal");
  int step = 0;
  // Nothing in this test calls Show or Hide, so the awaited helpers must request the change as
  // well as wait for it.
  canvas->StartRoutine(ShowThenHide(&window, &step));
  Step(0.05);
  EXPECT_EQ(step, 0);
  Settle(30);
  EXPECT_EQ(step, 2);
  EXPECT_TRUE(window.IsHidden());
}

TEST_F(WindowWaits, AShowThatCancelsOutEndsTheWait) {
  auto& blocker = Make<ModalWindow>("blocker");
  auto& window = Make<ModalWindow>("window");
  blocker.Show();  // holds the queue, so the next show waits in it
  bool done = false;
  canvas->StartRoutine(WaitForShow(&window, &done));
  window.Hide();  // a queued hide right after the queued show: both go
  Settle(20);
  // The wait ends although the window finishes hidden; otherwise the routine would stay suspended
  // for good.
  EXPECT_TRUE(done);
  EXPECT_TRUE(window.IsHidden());
}

TEST_F(WindowWaits, AMissingWindowEndsTheWaitAtOnce) {
  bool done = false;
  canvas->StartRoutine(WaitForShow(nullptr, &done));
  Step(0.05);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace Tarvello::UI::Testing
