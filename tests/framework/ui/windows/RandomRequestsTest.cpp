#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Random.h"
#include "framework/ui/windows/WindowFixture.h"

namespace Tarvello::UI::Testing {
namespace {

using RandomRequests = WindowFixture;

// Random shows, hides, drops, back-key hides, removals, destructions (a window's object gone
// without leaving the hierarchy) and switching off (a window's object, or for a few frames the
// windows root) of every window kind, at random moments of their transitions: once every window
// is asked to hide and the frames run out, nothing may be left holding the modal lock, the
// command queue, a focus transition or a history transition.
TEST_F(RandomRequests, NeverLeaveInputLocked) {
  for (int seed = 1; seed <= 40; ++seed) {
    Base::Random random(seed);
    std::vector<Window*> windows;
    int made = 0;
    auto add = [&] {
      const std::string key = fmt::format("w{}_{}", seed, made++);
      switch (random.Range(0, 4)) {
        case 0:
          windows.push_back(&Make<StandardWindow>(key));
          break;
        case 1:
          windows.push_back(&Make<ModalWindow>(key));
          break;
        case 2: {
          auto& hud = Make<HudWindow>(key);
          hud.hudLayer = static_cast<HudLayer>(random.Range(0, 3));
          hud.useQueue = random.Range(0, 2) == 1;
          windows.push_back(&hud);
          break;
        }
        default:
          windows.push_back(&Make<FreeWindow>(key));
      }
    };
    for (int i = 0; i < 5; ++i) add();
    for (int step = 0; step < 120; ++step) {
      Window* window = random.Pick(windows);
      switch (random.Range(0, 13)) {
        case 12:
          window->Object().SetActive(false);
          break;
        case 11:
          hierarchy->Root()->SetActive(false);
          for (int frames = random.Range(0, 4); frames > 0; --frames)
            Step(random.Range(0.01f, 0.2f));
          hierarchy->Root()->SetActive(true);
          break;
        case 10:
          window->Object().Destroy();
          std::erase(windows, window);
          add();
          break;
        case 7:
          window->Drop();
          break;
        case 8:
          hierarchy->HideCurrentFocusedWindow();
          break;
        case 9:
          window->Show();
          window->Hide();
          break;
        case 0:
        case 1:
          window->Show();
          break;
        case 2:
        case 3:
          window->Hide();
          break;
        case 4:
          window->ShowWithoutTransition();
          break;
        case 5:
          window->HideWithoutTransition();
          break;
        default:
          hierarchy->RemoveWindow(window->key);
          window->Object().Destroy();
          std::erase(windows, window);
          add();
      }
      for (int frames = random.Range(0, 4); frames > 0; --frames) Step(random.Range(0.01f, 0.2f));
    }
    for (int round = 0; round < 3; ++round) {
      for (Window* window : windows) window->Hide();
      Settle(40);
    }
    for (Window* window : windows) EXPECT_TRUE(window->IsHidden()) << seed << " " << window->key;
    EXPECT_FALSE(hierarchy->IsLockedByModal()) << seed;
    EXPECT_FALSE(hierarchy->Worker().IsLocked()) << seed;
    EXPECT_EQ(hierarchy->Worker().QueuedCount(), 0u) << seed;
    EXPECT_FALSE(hierarchy->IsFocusInTransition()) << seed;
    EXPECT_FALSE(hierarchy->IsHistoryInTransition()) << seed;
    for (Window* window : windows) {
      EXPECT_FALSE(window->IsRegisteredInShowQueue()) << seed;
      EXPECT_FALSE(window->IsRegisteredInHideQueue()) << seed;
      hierarchy->RemoveWindow(window->key);
      window->Object().Destroy();
    }
    Step();
  }
}

}  // namespace
}  // namespace Tarvello::UI::Testing
