#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace Tarvello::Engine {

/// The primary pointer in one frame, as gestures drawn across the screen read it (the corner
/// sequences that open the hidden tester menus). The mouse is touch 0 on the desktop.
struct PointerDrag {
  bool pressed = false;  // pressed in this frame: a new gesture starts
  glm::vec2 point{};     // pixels, origin at the bottom left
  glm::vec2 screen{};    // the screen's size now, so regions measured on it follow a resize
};

/// The pointer while it is down; none while it is up or before the engine is bound.
std::optional<PointerDrag> ReadPointerDrag();

}  // namespace Tarvello::Engine
