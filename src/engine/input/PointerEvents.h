#pragma once

#include <glm/vec2.hpp>

#include "base/Handle.h"

namespace Engine {

class Camera;
class GameObject;

/// What one pointer is doing, as handlers see it. Positions are screen pixels from the bottom
/// left, y up. `pressed` is the object that took the press (a click goes to it), `dragged` the
/// one that takes the drag. `value` is free for handlers to mark; it starts at zero with each
/// press. A handler may destroy anything, the event's targets included.
struct PointerEvent {
  int pointerId = 0;
  int button = 0;  // 0 left, 1 right, 2 middle
  glm::vec2 position{0, 0};
  glm::vec2 pressPosition{0, 0};
  glm::vec2 delta{0, 0};
  /// The object under the pointer when the event was raised, and the camera that saw it (null
  /// for an overlay canvas).
  Base::Handle<GameObject> target;
  Camera* camera = nullptr;
  Base::Handle<GameObject> pressed;
  Base::Handle<GameObject> dragged;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  glm::vec2 value{0, 0};
  /// A wheel's turn, in notches: y away from the user, x to the right.
  glm::vec2 scrollDelta{0, 0};
  /// Set by a handler to say the event was dealt with.
  bool used = false;
};

/// Handlers, implemented by components that take pointer or navigation events. An event goes to
/// the nearest object, from the one hit up through its parents, that has a handler of its kind,
/// and to every such handler on that object.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEvent& event) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEvent& event) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEvent& event) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEvent& event) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEvent& event) = 0;
};
/// A drag begins once the pointer has moved past the event system's threshold while pressed.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEvent&) {}
  virtual void OnBeginDrag(PointerEvent&) {}
  virtual void OnDrag(PointerEvent& event) = 0;
  virtual void OnEndDrag(PointerEvent&) {}
};
/// Takes the mouse wheel turned over it.
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEvent& event) = 0;
};
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
};
class SubmitHandler {
 public:
  virtual ~SubmitHandler() = default;
  virtual void OnSubmit() = 0;
};
/// Gets key presses while its object is selected (before the global key signal).
class KeyDownHandler {
 public:
  virtual ~KeyDownHandler() = default;
  /// True when the key was dealt with.
  virtual bool OnKeyDown(int key) = 0;
};
/// Lets a pointer through a graphic or collider at some points (a shaped button).
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* camera) const = 0;
};

}  // namespace Engine
