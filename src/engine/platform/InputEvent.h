#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace Engine {

/// Key codes: printable keys are their lower-case character, others follow the platform's
/// numbering. Escape (27) is the back key.
using KeyCode = std::int32_t;
namespace Keys {
inline constexpr KeyCode None = 0;
inline constexpr KeyCode Backspace = 8;
inline constexpr KeyCode Tab = 9;
inline constexpr KeyCode Return = 13;
inline constexpr KeyCode Escape = 27;
inline constexpr KeyCode Back = Escape;
inline constexpr KeyCode Space = 32;
inline constexpr KeyCode BackQuote = 96;
inline constexpr KeyCode Delete = 127;
inline constexpr KeyCode Right = 0x4000004F;
inline constexpr KeyCode Left = 0x40000050;
inline constexpr KeyCode Down = 0x40000051;
inline constexpr KeyCode Up = 0x40000052;
}  // namespace Keys

/// The key's name as the platform spells it ("Escape", "Return", "A", "Left"); empty if unknown.
std::string KeyName(KeyCode key);
/// The key of a name, in any case ("back" and "esc" are Escape); `Keys::None` if there is none.
KeyCode KeyFromName(std::string_view name);

enum class InputEventType : std::uint8_t {
  PointerDown,
  PointerUp,
  PointerMove,
  KeyDown,
  KeyUp,
  Wheel
};

/// One input event from the window (or injected by a driver). Pointer positions are in drawing
/// pixels with the origin at the top left (`position`) and, for code that wants y up, at the
/// bottom left (`screenPosition`). The mouse is touch 0; `button` is 0 left, 1 right, 2 middle.
struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  int pointer = 0;
  int button = 0;
  bool held = false;  // a pointer move with a button down, or a repeated key
  glm::vec2 position{0, 0};
  glm::vec2 screenPosition{0, 0};
  glm::vec2 wheel{0, 0};
  KeyCode key = Keys::None;
  char text[32] = {};  // UTF-8, zero-terminated, for `Text`

  bool IsPointer() const { return type <= InputEventType::PointerMove; }
};

}  // namespace Engine
