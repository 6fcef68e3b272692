#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Engine {
namespace {

struct Controls : ::testing::Test {
  SceneManager manager;
  Scene& scene = manager.CreateScene("Main");
  EventSystem events{manager};
  GameObject& root = scene.CreateUiObject("Canvas");

  Controls() {
    manager.Screen().width = 1920;
    manager.Screen().height = 1080;
    root.AddComponent<Canvas>().Place();
  }
  RectTransform& Box(GameObject& parent, const std::string& name, Rect rect) {
    auto& transform = static_cast<RectTransform&>(parent.AddChild(name).Transform());
    transform.SetAnchors({0, 0}, {0, 0});
    transform.SetPivot({0, 0});
    transform.SetAnchoredPosition(rect.Min());
    transform.SetSizeDelta(rect.Size());
    transform.Object().AddComponent<Image>();
    return transform;
  }
  /// Runs one frame of `dt` real seconds (and `scaled` game seconds, by default the same).
  void Frame(float dt, float scaled = -1) {
    manager.Time().unscaledDeltaTime = dt;
    manager.Time().deltaTime = scaled < 0 ? dt : scaled;
    manager.Update();
    manager.LateUpdate();
    manager.EndOfFrame();
  }
};

TEST_F(Controls, ScrollViewDragsWithElasticEdgesAndCoasts) {
  // A 400x400 viewport at (100, 100) with a 400x1200 column of content, top edges aligned.
  RectTransform& view = Box(root, "Viewport", {100, 100, 400, 400});
  view.Object().AddComponent<RectMask2D>();
  RectTransform& content =
      static_cast<RectTransform&>(view.Object().AddChild("Content").Transform());
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0, 1});
  content.SetSizeDelta({0, 1200});
  content.SetAnchoredPosition({0, 0});
  ScrollRect& scroll = view.Object().AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = false;
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1, 1e-4f);

  // Drag up by 300 pixels over a few frames: the content follows the pointer from where the
  // drag began, one step (past the threshold) after the press.
  events.PointerDown(0, {300, 200});
  for (int step = 1; step <= 3; ++step) {
    events.PointerMove(0, {300, 200 + 100.0f * step});
    Frame(1 / 60.0f);
  }
  EXPECT_NEAR(content.AnchoredPosition().y, 200, 1e-3f);
  EXPECT_TRUE(scroll.Dragging());
  events.PointerUp(0, {300, 500});
  EXPECT_GT(scroll.Velocity().y, 0);

  // Let go: it coasts on, slowing down, and stops within the content.
  float last = content.AnchoredPosition().y;
  for (int frame = 0; frame < 600; ++frame) Frame(1 / 60.0f);
  EXPECT_GT(content.AnchoredPosition().y, last);
  EXPECT_LE(content.AnchoredPosition().y, 800.01f);
  EXPECT_EQ(scroll.Velocity(), glm::vec2(0, 0));

  // Pulled past the top, it gives way less than the pointer moves, then springs back.
  scroll.SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(content.AnchoredPosition().y, 0, 1e-3f);
  events.PointerDown(0, {300, 400});
  events.PointerMove(0, {300, 300});
  events.PointerMove(0, {300, 200});
  const float pulled = content.AnchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -200);
  events.PointerUp(0, {300, 200});
  for (int frame = 0; frame < 120; ++frame) Frame(1 / 60.0f);
  EXPECT_NEAR(content.AnchoredPosition().y, 0, 0.5f);
}

TEST_F(Controls, AScrollbarShowsAndMovesTheScrollView) {
  RectTransform& view = Box(root, "Viewport", {0, 0, 400, 400});
  RectTransform& content =
      static_cast<RectTransform&>(view.Object().AddChild("Content").Transform());
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0, 1});
  content.SetSizeDelta({0, 1600});
  RectTransform& track = Box(root, "Track", {400, 0, 20, 400});
  RectTransform& handle = Box(track.Object(), "Handle", {0, 0, 0, 0});
  Scrollbar& bar = track.Object().AddComponent<Scrollbar>();
  bar.handleRect = &handle;
  bar.direction = Scrollbar::Direction::BottomToTop;
  ScrollRect& scroll = view.Object().AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.verticalScrollbar = &bar;
  scroll.SetEnabled(false);
  scroll.SetEnabled(true);  // takes the bar up
  EXPECT_NEAR(bar.Size(), 0.25f, 1e-4f);
  EXPECT_NEAR(bar.Value(), 1, 1e-4f);
  EXPECT_NEAR(handle.AnchorMin().y, 0.75f, 1e-4f);

  bar.SetValue(0);  // to the bottom of the content
  EXPECT_NEAR(content.AnchoredPosition().y, 1200, 1e-3f);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 1e-4f);
  events.PointerDown(0, {410, 350});  // above the handle: a page up
  events.PointerUp(0, {410, 350});
  EXPECT_NEAR(bar.Value(), 0.25f, 1e-4f);
  EXPECT_NEAR(content.AnchoredPosition().y, 900, 1e-3f);
}

TEST_F(Controls, TheWheelScrollsTheViewUnderThePointerWithinItsContent) {
  // A column (400x400 view, 1200 of content) and a row (400x200 view, 1000 of content) side
  // by side; the wheel is turned over a button in the column, then over the row.
  RectTransform& column = Box(root, "Column", {0, 0, 400, 400});
  column.Object().AddComponent<RectMask2D>();
  RectTransform& tall = Box(column.Object(), "Content", {0, -800, 400, 1200});
  Box(tall.Object(), "Button", {0, 800, 400, 100}).Object().AddComponent<Button>();
  ScrollRect& down = column.Object().AddComponent<ScrollRect>();
  down.content = &tall;
  down.horizontal = false;
  RectTransform& row = Box(root, "Row", {600, 0, 400, 200});
  row.Object().AddComponent<RectMask2D>();
  RectTransform& wide = Box(row.Object(), "Content", {0, 0, 1000, 200});
  ScrollRect& across = row.Object().AddComponent<ScrollRect>();
  across.content = &wide;
  across.vertical = false;

  struct Case {
    glm::vec2 at, notches, column, row;
  };
  for (const Case& c : {
           // Towards the user: the column's content moves up, a notch at a time.
           Case{{200, 50}, {0, -2}, {0, -620}, {0, 0}},
           // Far on, it stops at the content's bottom edge; away again, at its top.
           Case{{200, 350}, {0, -40}, {0, 0}, {0, 0}},
           Case{{200, 350}, {0, 40}, {0, -800}, {0, 0}},
           // A sideways tilt over the column still scrolls it, right being down.
           Case{{200, 350}, {1, 0}, {0, -710}, {0, 0}},
           // Over the row, towards the user goes right: the content moves left, and stops.
           Case{{800, 100}, {0, -1}, {0, -710}, {-90, 0}},
           Case{{800, 100}, {0, -40}, {0, -710}, {-600, 0}},
           // Between them, over content scrolled out of its view, nothing moves.
           Case{{500, 100}, {0, 3}, {0, -710}, {-600, 0}},
       }) {
    events.Scroll(0, c.at, c.notches);
    EXPECT_NEAR(tall.AnchoredPosition().y, c.column.y, 1e-3f) << c.notches.x << "," << c.notches.y;
    EXPECT_NEAR(wide.AnchoredPosition().x, c.row.x, 1e-3f) << c.notches.x << "," << c.notches.y;
  }
}

TEST_F(Controls, ADragOnAButtonInsideAScrollViewCancelsTheClick) {
  RectTransform& view = Box(root, "Viewport", {0, 0, 400, 400});
  RectTransform& content = Box(view.Object(), "Content", {0, 0, 400, 1200});
  ScrollRect& scroll = view.Object().AddComponent<ScrollRect>();
  scroll.content = &content;
  Toggle& toggle =
      Box(content.Object(), "Toggle", {0, 0, 100, 100}).Object().AddComponent<Toggle>();
  toggle.SetIsOnWithoutNotify(false);
  events.PointerDown(0, {50, 50});
  events.PointerMove(0, {50, 59});  // under the threshold: still a tap
  events.PointerUp(0, {50, 59});
  EXPECT_TRUE(toggle.IsOn());
  events.PointerDown(0, {50, 50});
  events.PointerMove(0, {50, 80});
  events.PointerMove(0, {50, 40});
  events.PointerUp(0, {50, 40});
  EXPECT_TRUE(toggle.IsOn());
}

TEST_F(Controls, ButtonStatesTintInUnscaledTimeOrSwapSprites) {
  Image& image = *Box(root, "Play", {0, 0, 100, 100}).Object().GetComponent<Image>();
  Button& button = image.Object().AddComponent<Button>();
  button.colors.fadeDuration = 0.1f;
  Frame(0);  // starts, and shows the normal state
  events.PointerDown(0, {50, 50});
  Frame(0.05f, 0);  // the game is paused
  const Color pressed = button.colors.pressed;
  EXPECT_NEAR(image.Tint().r, (1 + pressed.r) / 2, 1e-3f);  // halfway all the same
  Frame(0.05f, 0);
  EXPECT_NEAR(image.Tint().r, pressed.r, 1e-3f);
  events.PointerUp(0, {50, 50});

  button.transition = Selectable::Transition::SpriteSwap;
  image.sprite.name = "normal";
  button.spriteState.pressed.name = "pressed";
  button.spriteState.pressed.size = {1, 1};
  events.PointerDown(0, {50, 50});
  EXPECT_EQ(image.sprite.name, "pressed");
  events.PointerMove(0, {500, 500});  // dragged off: no longer pressed
  EXPECT_EQ(image.sprite.name, "normal");
  events.PointerUp(0, {500, 500});
}

TEST_F(Controls, ToggleGroupKeepsOneOnAndNotifiesChanges) {
  ToggleGroup& group = root.AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    Toggle& toggle = Box(root, "Tab" + std::to_string(i), {i * 100.0f, 0, 100, 100})
                         .Object()
                         .AddComponent<Toggle>();
    toggle.SetIsOnWithoutNotify(i == 0);
    toggle.SetGroup(&group);
    toggle.ValueChanged.Connect(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); },
        toggle.Life());
    toggles.push_back(&toggle);
  }
  events.PointerDown(0, {150, 50});
  events.PointerUp(0, {150, 50});
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{toggles[1]});
  toggles[1]->SetIsOn(false);  // the last one on stays on
  EXPECT_TRUE(toggles[1]->IsOn());
  group.allowSwitchOff = true;
  toggles[1]->SetIsOn(false);
  EXPECT_FALSE(group.AnyTogglesOn());
  EXPECT_EQ(changes.back(), "1-");
}

TEST_F(Controls, AToggleSetWithoutCallbacksStillTellsItsState) {
  Toggle& toggle = Box(root, "Switch", {0, 0, 100, 100}).Object().AddComponent<Toggle>();
  std::vector<std::string> heard;
  toggle.onValueChanged.Connect(
      [&](bool on) { heard.push_back(std::string("callback ") + (on ? "on" : "off")); },
      toggle.Life());
  toggle.ValueChanged.Connect(
      [&](bool on) { heard.push_back(std::string("state ") + (on ? "on" : "off")); },
      toggle.Life());
  toggle.SetIsOnWithoutNotify(false);
  toggle.SetIsOn(true);
  toggle.SetIsOn(true);  // unchanged: nothing
  EXPECT_EQ(heard, (std::vector<std::string>{"state off", "callback on", "state on"}));
}

TEST_F(Controls, AWholeNumberSliderRoundsHalvesToEven) {
  Slider& slider = Box(root, "Steps", {0, 0, 400, 40}).Object().AddComponent<Slider>();
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  for (auto [input, stored] : {std::pair{2.5f, 2.0f}, std::pair{3.5f, 4.0f}, std::pair{2.4f, 2.0f},
                               std::pair{2.6f, 3.0f}}) {
    slider.SetValueWithoutNotify(input);
    EXPECT_EQ(slider.Value(), stored) << input;
  }
}

TEST_F(Controls, SliderFollowsThePointerAndClampsItsValue) {
  RectTransform& track = Box(root, "Slider", {100, 100, 400, 40});
  RectTransform& fill = Box(track.Object(), "Fill", {0, 0, 0, 0});
  Slider& slider = track.Object().AddComponent<Slider>();
  slider.fillRect = &fill;
  std::vector<float> values;
  slider.ValueChanged.Connect([&](float value) { values.push_back(value); }, slider.Life());
  events.PointerDown(0, {200, 120});
  EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
  EXPECT_NEAR(fill.AnchorMax().x, 0.25f, 1e-4f);
  events.PointerMove(0, {900, 120});  // past the end
  EXPECT_EQ(slider.Value(), 1.0f);
  events.PointerUp(0, {900, 120});
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  slider.SetValue(3.6f);
  EXPECT_EQ(slider.Value(), 4.0f);
  slider.SetValue(-5);
  EXPECT_EQ(slider.Value(), 0.0f);
  slider.SetValue(0);  // unchanged: no notice
  EXPECT_EQ(values, (std::vector<float>{0.25f, 1, 4, 0}));
}

}  // namespace
}  // namespace Engine
