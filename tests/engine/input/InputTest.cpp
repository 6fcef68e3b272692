/*
 * Feeds pointer and key events to Input and checks the state that a game polls, frame by frame.
 * BeginFrame marks the step between frames: it ends the one-frame states, such as a button just
 * pressed, and keeps the held ones. Later tests go through Dispatch, which offers an event to the
 * EventSystem as well as to Input, and show that a key taken by its owner reaches neither the
 * KeyPressed signal nor the polled state.
 */
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/InputEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {

TEST(Input, TouchPhasesLastAFrameAndTheMouseIsTouchZero) {
  Input input;
  input.PointerDown(0, {10, 10}, 0);
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  input.BeginFrame();
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  // Moves within one frame add up: from (10, 10) by way of (15, 30) to (20, 40) gives a delta of
  // (10, 30), where the last move alone would give (5, 10).
  input.PointerMove(0, {15, 30}, true);
  input.PointerMove(0, {20, 40}, true);
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.Touches()[0].delta, glm::vec2(10, 30));
  input.BeginFrame();
  input.PointerUp(0, {20, 40}, 0);
  // An ended touch stays listed until the next BeginFrame, so a game polling once a frame can
  // still see it.
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
  input.PointerDown(0, {1, 1}, 1);  // the right button is no touch
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_TRUE(input.GetMouseButton(1));
}

TEST(Input, MultiTouchOffKeepsTheFirstFinger) {
  Input input;
  input.PointerDown(1, {0, 0}, 0);
  input.PointerDown(2, {5, 5}, 0);
  EXPECT_EQ(input.TouchCount(), 2);
  // The switch takes effect on fingers already down: both were counted a line earlier, and now the
  // one that came first is left.
  input.multiTouchEnabled = false;
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].fingerId, 1);
}

TEST(Input, WindowEventsReachBothTheEventSystemAndThePolledState) {
  SceneManager manager;
  EventSystem events(manager);
  Input input;
  std::vector<int> keys;
  events.KeyPressed.Connect([&](int key) { keys.push_back(key); }, Base::LifetimeToken::Forever());
  InputEvent back{.type = InputEventType::KeyDown, .key = Keys::Back};
  Dispatch(back, events, input);
  back.held = true;  // a repeat is no new press
  Dispatch(back, events, input);
  Dispatch({.type = InputEventType::PointerDown, .screenPosition = {3, 4}}, events, input);
  EXPECT_EQ(keys, std::vector<int>{27});
  // No BeginFrame has run since the press, so the key still counts as newly pressed; the repeat
  // added no second entry to keys.
  EXPECT_TRUE(input.GetKeyDown(27));
  EXPECT_EQ(input.MousePosition(), glm::vec2(3, 4));
  EXPECT_FALSE(events.IsPointerOverObject(0));
}

/// Takes the keys it is given and says it has dealt with them.
struct KeyTaker : Component, KeyDownHandler {
  std::vector<int> keys;
  // Returning true claims the key, which keeps it from the signal and from Input in the test
  // below.
  bool OnKeyDown(int key) override {
    keys.push_back(key);
    return true;
  }
};

TEST(Input, AnOverlayThatOwnsTheKeysHidesThemFromEveryoneBeneath) {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
  EventSystem events(manager);
  Input input;
  std::vector<int> raised;
  events.KeyPressed.Connect([&](int key) { raised.push_back(key); },
                            Base::LifetimeToken::Forever());
  GameObject& overlay = scene.CreateUiObject("Overlay");
  auto& owner = overlay.AddComponent<KeyTaker>();
  events.SetKeyOwner(&overlay);
  Dispatch({.type = InputEventType::KeyDown, .key = Keys::Back}, events, input);
  EXPECT_EQ(owner.keys, std::vector<int>{27});
  EXPECT_TRUE(raised.empty());
  EXPECT_FALSE(input.GetKeyDown(27));  // the map's own polling sees no back key

  // Destroy ends the ownership at once, without an end of frame or a call to clear the owner.
  overlay.Destroy();  // an owner that is gone owns nothing
  input.BeginFrame();
  Dispatch({.type = InputEventType::KeyUp, .key = Keys::Back}, events, input);
  Dispatch({.type = InputEventType::KeyDown, .key = Keys::Back}, events, input);
  // A single entry shows that the press hidden earlier was not kept and delivered late.
  EXPECT_EQ(raised, std::vector<int>{27});
  EXPECT_TRUE(input.GetKeyDown(27));
}

}  // namespace
}  // namespace Engine
