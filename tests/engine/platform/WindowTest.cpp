/*
 * Tests the window's pure helpers (size parsing, aspect limits, key names) and then real Window
 * objects, both headless and under SDL drivers. Input is injected, moved into Events() by
 * PumpEvents() and read there until the next pump. Two tests change SDL's environment variables,
 * which the whole process shares, so their order and clean-up matter.
 */
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace Engine {
namespace {

TEST(Window, ReadsSizesAndKeepsTheAspectBetweenFourThirdsAndUltraWide) {
  struct Case {
    const char* text;
    std::optional<glm::ivec2> size;
  };
  for (const Case& test :
       {Case{"1920x1080", glm::ivec2{1920, 1080}}, Case{"800X600", glm::ivec2{800, 600}},
        Case{"1920", std::nullopt}, Case{"x1080", std::nullopt}, Case{"-5x10", std::nullopt},
        Case{"0x10", std::nullopt}, Case{"10x10x10", std::nullopt}, Case{"99999x10", std::nullopt},
        Case{"12ax10", std::nullopt}})
    EXPECT_EQ(Window::ParseSize(test.text), test.size) << test.text;
  // The height is kept and the width moves to the nearest limit. 4:3 at height 1000 is 1333.3,
  // rounded up to 1334 so the result is not narrower than 4:3; 2560/1080 at height 1000 is 2370.4,
  // rounded down to 2370.
  EXPECT_EQ(Window::ClampAspect({1000, 1000}), (glm::ivec2{1334, 1000}));
  EXPECT_EQ(Window::ClampAspect({4000, 1000}), (glm::ivec2{2370, 1000}));
  EXPECT_EQ(Window::ClampAspect({2560, 1080}), (glm::ivec2{2560, 1080}));
  EXPECT_EQ(Window::ClampAspect({1920, 1080}), (glm::ivec2{1920, 1080}));
}

TEST(Window, AHeadlessWindowDeliversInjectedInputOnThePump) {
  Window window(WindowSettings{.size = {1920, 1080}, .headless = true});
  EXPECT_TRUE(window.Headless());
  EXPECT_EQ(window.PixelSize(), (glm::ivec2{1920, 1080}));
  window.Inject(InputEvent{.type = InputEventType::PointerDown, .position = {100, 80}});
  window.Inject(InputEvent{.type = InputEventType::KeyDown, .key = KeyFromName("back")});
  // Injected input waits in a queue, so nothing shows before the pump.
  EXPECT_TRUE(window.Events().empty());
  window.PumpEvents();
  ASSERT_EQ(window.Events().size(), 2u);
  // Screen positions count y from the bottom edge: 1080 - 80 = 1000.
  EXPECT_EQ(window.Events()[0].screenPosition, (glm::vec2{100, 1000}));
  EXPECT_EQ(window.Events()[1].key, Keys::Escape);
  // Events last for one pump; a second one with nothing injected leaves the list empty.
  window.PumpEvents();
  EXPECT_TRUE(window.Events().empty());
  window.SetClipboard("12 coins");
  EXPECT_EQ(window.Clipboard(), "12 coins");
  EXPECT_THROW(Window(WindowSettings{.size = {0, 10}, .headless = true}), std::runtime_error);
}

TEST(Window, NamesKeysBothWays) {
  struct Case {
    const char* name;
    KeyCode key;
  };
  for (const Case& test :
       {Case{"Escape", Keys::Escape}, Case{"esc", Keys::Escape}, Case{"Back", Keys::Back},
        Case{"return", Keys::Return}, Case{"Left", Keys::Left}, Case{"a", 'a'}, Case{"A", 'a'},
        Case{"0", '0'}, Case{"`", Keys::BackQuote}, Case{"no such key", Keys::None},
        Case{"", Keys::None}})
    EXPECT_EQ(KeyFromName(test.name), test.key) << test.name;
  EXPECT_EQ(KeyName(Keys::Escape), "Escape");
  EXPECT_EQ(KeyName(Keys::None), "");
}

TEST(Window, WithoutAnyDisplaySaysSoInsteadOfCrashing) {
  // Copies the value into a string, because the pointer from getenv may not survive the setenv and
  // unsetenv calls below. An unset variable stays distinct from an empty one.
  const auto keep = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto driver = keep("SDL_VIDEODRIVER"), display = keep("DISPLAY"),
             wayland = keep("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  try {
    Window window(WindowSettings{});
    ADD_FAILURE() << "a window opened without a display";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("No display"), std::string::npos) << error.what();
  }
  const auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  };
  // Without this the "x11" setting would stay behind, and the offscreen test, which does not
  // overwrite an existing driver, would run with it.
  restore("SDL_VIDEODRIVER", driver);
  restore("DISPLAY", display);
  restore("WAYLAND_DISPLAY", wayland);
}

TEST(Window, OpensUnderTheOffscreenDriverAndPumpsItsEvents) {
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Window window(WindowSettings{.size = {640, 360}});
  EXPECT_FALSE(window.Headless());
  EXPECT_EQ(window.PixelSize(), (glm::ivec2{640, 360}));
  window.Inject(InputEvent{.type = InputEventType::PointerUp, .position = {1, 2}});
  window.PumpEvents();
  // Not an exact count, since the driver may report events of its own; the injected one must still
  // come first.
  ASSERT_FALSE(window.Events().empty());
  EXPECT_EQ(window.Events()[0].type, InputEventType::PointerUp);
  window.SetFullscreen(true);
  EXPECT_TRUE(window.Fullscreen());
  window.PumpEvents();
  window.SetFullscreen(false);
  EXPECT_FALSE(window.Paused());
}

}  // namespace
}  // namespace Engine
