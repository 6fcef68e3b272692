/*
 * Opens one SDL window, or none in headless mode, and turns SDL's event queue into input events
 * and signals. PumpEvents drives it: it starts a fresh list, adds the injected events, then drains
 * SDL, sending window events to HandleWindowEvent and pointer, wheel and key events through Push.
 * The pixel size and density, refreshed by UpdatePixelSize, convert SDL's window points to drawing
 * pixels. A null `native` marks headless mode, and the public methods check it before touching the
 * window or the clipboard.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

namespace Engine {
namespace {

constexpr int MaxSide = 16384;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // This form of `std::equal` also compares lengths, so a prefix does not match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // `std::tolower` is undefined for negative values, which a plain `char` can hold; hence the
    // cast.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Right is 1 and middle is 2; the left button and any extra ones count as 0.
int MouseButton(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

std::string KeyName(KeyCode key) {
  if (key == Keys::None) return {};
  const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(key));
  return name ? name : "";
}

KeyCode KeyFromName(std::string_view name) {
  // Two extra names for Escape, tested before SDL's own key names.
  if (EqualsIgnoringCase(name, "back") || EqualsIgnoringCase(name, "esc")) return Keys::Escape;
  if (name.empty()) return Keys::None;
  // SDL needs a terminated string, which a view does not promise.
  const std::string text(name);
  const SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
  if (key != SDLK_UNKNOWN) return static_cast<KeyCode>(key);
  return Keys::None;
}

// Splits at the first "x" or "X", and each side must be a number to its last character. "1280x720"
// gives {1280, 720}; "1280x720x2" fails because parsing the second part stops at the "x".
std::optional<glm::ivec2> Window::ParseSize(std::string_view text) {
  const auto cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return std::nullopt;
  glm::ivec2 size{0, 0};
  const auto parse = [](std::string_view part, int& value) {
    if (part.empty()) return false;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() && value > 0 &&
           value <= MaxSide;
  };
  if (!parse(text.substr(0, cross), size.x) || !parse(text.substr(cross + 1), size.y))
    return std::nullopt;
  return size;
}

// Only the width changes. Rounding goes inwards so the result stays within the limits: 1000x1000
// becomes 1334x1000 (up from 1333.3), and 3000x1000 becomes 2370x1000 (down from 2370.4). A height
// of zero or less is returned as is, which avoids dividing by zero.
glm::ivec2 Window::ClampAspect(glm::ivec2 size) {
  if (size.y <= 0) return size;
  const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  if (aspect < MinAspect) size.x = static_cast<int>(std::ceil(size.y * MinAspect));
  if (aspect > MaxAspect) size.x = static_cast<int>(std::floor(size.y * MaxAspect));
  return size;
}

Window::Window(const WindowSettings& settings) : fullscreen(settings.fullscreen) {
  if (settings.size.x <= 0 || settings.size.y <= 0 || settings.size.x > MaxSide ||
      settings.size.y > MaxSide)
    throw std::runtime_error(
        fmt::format("Window size {}x{} is out of range", settings.size.x, settings.size.y));
  const glm::ivec2 size = ClampAspect(settings.size);
  // Returns before any SDL call, leaving `native` null and the density at 1, so points and pixels
  // are the same.
  if (settings.headless) {
    pixelSize = size;
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(
        fmt::format("No display to open a window on ({}). Run it on a desktop, under Xvfb, or with "
                    "SDL_VIDEODRIVER=offscreen.",
                    SDL_GetError()));
  // Without a display the video layer may fall back to a driver that shows nothing; a player
  // would face an invisible game. Only an explicit SDL_VIDEODRIVER may choose such a driver.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
      !SDL_getenv("SDL_VIDEODRIVER")) {
    // The destructor does not run when a constructor throws, so the video subsystem is released
    // here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(
        "No display to open a window on. Run it on a desktop, under Xvfb, or with "
        "SDL_VIDEODRIVER=offscreen.");
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  native = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            size.x, size.y, flags);
  if (!native) {
    // Copied first, because shutting the subsystem down may change SDL's error text.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(fmt::format("Could not open the window: {}", error));
  }
  SDL_SetWindowMinimumSize(native, 320, 240);
  UpdatePixelSize();
}

Window::~Window() {
  if (!native) return;
  SDL_DestroyWindow(native);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A window 1280 points wide with 2560 drawing pixels gets a density of 2. If SDL reports no
// drawable size, points stand in for pixels.
void Window::UpdatePixelSize() {
  int pointsWidth = 0, pointsHeight = 0;
  SDL_GetWindowSize(native, &pointsWidth, &pointsHeight);
  SDL_GL_GetDrawableSize(native, &pixelSize.x, &pixelSize.y);
  if (pixelSize.x <= 0 || pixelSize.y <= 0) pixelSize = {pointsWidth, pointsHeight};
  density = pointsWidth > 0 ? static_cast<float>(pixelSize.x) / static_cast<float>(pointsWidth) : 1;
}

// Adds an event to this pump's list with a second position measured from the bottom edge: at a
// height of 720, y = 20 becomes 700.
void Window::Push(InputEvent event) {
  event.screenPosition = {event.position.x, static_cast<float>(pixelSize.y) - event.position.y};
  events.push_back(event);
}

void Window::Inject(InputEvent event) { injected.push_back(event); }

void Window::SetPaused(bool on) {
  // Several window events can report the same state, so the signal is raised only on a real
  // change.
  if (paused == on) return;
  paused = on;
  PauseChanged.Raise(on);
}

void Window::HandleWindowEvent(const void* raw) {
  // The parameter is a plain pointer so that the header need not include SDL; it must point to an
  // SDL_WindowEvent.
  const auto& event = *static_cast<const SDL_WindowEvent*>(raw);
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      QuitRequested.Raise();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      SetPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      SetPaused(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused = true;
      FocusChanged.Raise(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused = false;
      FocusChanged.Raise(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      const glm::ivec2 points{event.data1, event.data2};
      const glm::ivec2 clamped = ClampAspect(points);
      // The event's size is in points, as SDL_SetWindowSize expects. A corrected size leads to a
      // further size event, which passes unchanged because clamping a clamped size does nothing.
      // Fullscreen windows keep the screen's shape.
      if (clamped != points && !fullscreen) SDL_SetWindowSize(native, clamped.x, clamped.y);
      const glm::ivec2 before = pixelSize;
      UpdatePixelSize();
      // Listeners hear only about changes in drawing pixels, after `pixelSize` and the density are
      // up to date.
      if (pixelSize != before) Resized.Raise(pixelSize);
      break;
    }
    default:
      break;
  }
}

void Window::RequestQuit() {
  // Closing the last window also sends a general quit; the game hears one request.
  if (quitThisPump) return;
  quitThisPump = true;
  QuitRequested.Raise();
}

// A touch screen's first finger arrives as the mouse (the platform turns it into mouse events),
// so it is pointer 0 like the mouse; the finger events themselves are not read.
void Window::PumpEvents() {
  // Invalidates spans obtained earlier from `Events`.
  events.clear();
  quitThisPump = false;
  for (const InputEvent& event : injected) Push(event);
  // Emptied before SDL is read, so an event injected by a signal handler during this pump waits
  // for the next one.
  injected.clear();
  if (!native) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    InputEvent input;
    switch (event.type) {
      case SDL_QUIT:
        QuitRequested.Raise();
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(&event.window);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        input.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                       : InputEventType::PointerUp;
        input.button = MouseButton(event.button.button);
        // SDL gives the mouse in window points; input events carry drawing pixels.
        input.position = glm::vec2{event.button.x, event.button.y} * density;
        Push(input);
        break;
      case SDL_MOUSEMOTION:
        input.type = InputEventType::PointerMove;
        // For moves, `held` means the left button is down; for keys, below, it marks an automatic
        // repeat.
        input.held = (event.motion.state & SDL_BUTTON_LMASK) != 0;
        input.position = glm::vec2{event.motion.x, event.motion.y} * density;
        Push(input);
        break;
      case SDL_MOUSEWHEEL:
        input.type = InputEventType::Wheel;
        input.wheel = {event.wheel.preciseX, event.wheel.preciseY};
        // SDL marks reversed scrolling as flipped; negating it gives the same sign on every
        // system.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) input.wheel = -input.wheel;
        {
          int x = 0, y = 0;
          // The wheel's position is taken from the mouse state instead of the event.
          SDL_GetMouseState(&x, &y);
          input.position = glm::vec2{x, y} * density;
        }
        Push(input);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        input.type = event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        input.key = static_cast<KeyCode>(event.key.keysym.sym);
        input.held = event.key.repeat != 0;
        Push(input);
        break;
      default:
        break;
    }
  }
}

void Window::SetFullscreen(bool on) {
  // Recorded even when headless; with a window it also decides whether resizing enforces the
  // aspect.
  fullscreen = on;
  if (native) SDL_SetWindowFullscreen(native, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetTitle(std::string_view title) {
  if (native) SDL_SetWindowTitle(native, std::string(title).c_str());
}

std::string Window::Clipboard() const {
  if (!native) return headlessClipboard;
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  // SDL allocates the text, so it must be freed with SDL_free after copying.
  SDL_free(text);
  return result;
}

void Window::SetClipboard(std::string_view text) {
  if (!native) {
    headlessClipboard = text;
    return;
  }
  SDL_SetClipboardText(std::string(text).c_str());
}

void Window::SetTextInputRect(glm::vec2 topLeft, float height) {
  // Stored before the headless check, so the caret can be read back without a window.
  textInputRect = {topLeft.x, topLeft.y, 1, height};
  if (!native) return;
  // SDL counts window points, which are larger than drawing pixels on a high-density screen.
  const float perPoint = density > 0 ? density : 1;
  // At a density of 2, a caret 30 pixels high becomes 15 points. The height is kept at 1 or more
  // so that rounding down cannot empty the rectangle.
  SDL_Rect rect{static_cast<int>(topLeft.x / perPoint), static_cast<int>(topLeft.y / perPoint), 1,
                std::max(1, static_cast<int>(height / perPoint))};
  SDL_SetTextInputRect(&rect);
}

}  // namespace Engine
