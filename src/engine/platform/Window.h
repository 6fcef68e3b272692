#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "base/Signal.h"
#include "engine/platform/InputEvent.h"

struct SDL_Window;

namespace Engine {

struct WindowSettings {
  std::string title = "Ember Banquet";
  glm::ivec2 size{1280, 720};
  bool fullscreen = false;
  /// No window and no display: drawing goes to an offscreen target of `size`, and input comes
  /// only from `Inject`. For the scripted driver and for tests.
  bool headless = false;
};

/// The game's window and its event pump. Pumping turns the platform's events into
/// `InputEvent`s, read from `Events` until the next pump, and raises the lifecycle signals:
/// closing the window is a quit request, minimising pauses and restoring resumes. The window
/// keeps its aspect between 4:3 and 21:9 and works in drawing pixels, so it is sharp on
/// high-density screens. Opening it without any display throws `std::runtime_error` with a
/// message saying so; a headless window needs no display at all.
class Window {
 public:
  static constexpr float MinAspect = 4.0f / 3.0f;
  /// "21:9" screens are 2560x1080 (64:27), a little wider than 21:9 itself.
  static constexpr float MaxAspect = 64.0f / 27.0f;

  /// Reads "WxH" (positive whole numbers, at most 16384 each).
  static std::optional<glm::ivec2> ParseSize(std::string_view text);
  /// The nearest size with the same height whose aspect lies between 4:3 and 21:9.
  static glm::ivec2 ClampAspect(glm::ivec2 size);

  explicit Window(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Reads every pending platform event; `Events` then holds this pump's input, injected
  /// events first.
  void PumpEvents();
  std::span<const InputEvent> Events() const { return events; }
  /// Queues an event for the next pump, as if the platform had sent it. Fills in
  /// `screenPosition` from `position`.
  void Inject(InputEvent event);

  bool Headless() const { return native == nullptr; }
  /// Size in drawing pixels.
  glm::ivec2 PixelSize() const { return pixelSize; }
  /// Drawing pixels per window point (above 1 on high-density screens).
  float PixelDensity() const { return density; }
  bool Paused() const { return paused; }
  bool Focused() const { return focused; }
  bool Fullscreen() const { return fullscreen; }
  void SetFullscreen(bool on);
  void SetTitle(std::string_view title);

  std::string Clipboard() const;
  void SetClipboard(std::string_view text);
  /// Where the system's input-method window should appear: below a text caret whose top left
  /// and height are given in drawing pixels from the window's top left.
  void SetTextInputRect(glm::vec2 topLeft, float height);
  /// The last caret given to `SetTextInputRect`, in drawing pixels: x, y, width, height.
  glm::vec4 TextInputRect() const { return textInputRect; }

  SDL_Window* Native() const { return native; }

  Base::Signal<> QuitRequested;
  Base::Signal<bool> PauseChanged;  // true on minimise, false on restore
  Base::Signal<bool> FocusChanged;
  Base::Signal<glm::ivec2> Resized;  // new size in drawing pixels

 private:
  void HandleWindowEvent(const void* event);
  void UpdatePixelSize();
  void SetPaused(bool on);
  void RequestQuit();
  void Push(InputEvent event);

  SDL_Window* native = nullptr;
  glm::ivec2 pixelSize{0, 0};
  float density = 1;
  bool paused = false;
  bool focused = true;
  bool fullscreen = false;
  bool quitThisPump = false;
  std::string headlessClipboard;
  glm::vec4 textInputRect{0, 0, 0, 0};
  std::vector<InputEvent> events;
  std::vector<InputEvent> injected;
};

}  // namespace Engine
