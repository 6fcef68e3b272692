#pragma once

#include <map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/Handle.h"
#include "base/Signal.h"
#include "engine/input/PointerEvents.h"

namespace Engine {

class Canvas;
class GameObject;
class SceneManager;

/// One thing under a screen point.
struct RaycastHit {
  Base::Handle<GameObject> object;
  const Camera* camera = nullptr;  // null for an overlay canvas
  bool ui = false;
  int sortingOrder = 0;  // of the canvas, or of the sprite on a world hit
  float distance = 0;    // from the camera, for world hits
  glm::vec3 worldPosition{0, 0, 0};
};

/// Routes pointer and key input to the objects that take it. A point is tested against the UI
/// first (canvases from the top, overlay above camera and world canvases, then by sorting order;
/// within a canvas the element drawn last is on top) and then against the 2D colliders that
/// the enabled cameras see, nearest first and, at one distance, as drawn (the higher sprite
/// sorting order, then the later in the scene, on top). Only the first hit gets the event; from
/// there it goes to the nearest object up the hierarchy that handles it. A UI element takes the
/// pointer when it is an active raycast target inside the masks above it, under no canvas group
/// that lets rays through, and every raycast filter on it agrees. A transparent element still takes
/// the pointer.
///
/// A press goes to its pointer-down handler; the release goes back to it, and it gets the click
/// when the release lands on the same click handler and the pointer has not been dragged off to
/// another handler. A drag begins once the pointer moves `dragThreshold` pixels from where it went
/// down; a drag handler other than the pressed object then cancels the press. Handlers may
/// destroy anything, the objects involved included; an exception escaping one is logged.
///
/// The wheel goes to the nearest scroll handler over the pointer, pressed or not.
///
/// Keys go to the selected object's key handler; arrow keys then move the selection to the
/// nearest control that way; the rest go to `KeyPressed` (Escape, 27, is the back key).
class EventSystem {
 public:
  explicit EventSystem(SceneManager& scenes);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  float dragThreshold = 10;
  /// Switched off, it drops pointer and key input (while a tool overlay is in charge).
  bool enabled = true;

  /// Everything under a screen point (pixels from the bottom left), topmost first.
  std::vector<RaycastHit> RaycastAll(glm::vec2 screen) const;
  /// Only the UI part of `RaycastAll`.
  std::vector<RaycastHit> RaycastUi(glm::vec2 screen) const;

  void PointerDown(int pointer, glm::vec2 screen, int button = 0);
  void PointerMove(int pointer, glm::vec2 screen);
  void PointerUp(int pointer, glm::vec2 screen, int button = 0);
  /// A wheel turned by `notches` over a screen point: it goes to the nearest scroll handler.
  void Scroll(int pointer, glm::vec2 screen, glm::vec2 notches);
  void KeyDown(int key);
  void Submit();

  /// Whether the pointer was over a UI element or a world collider when it last moved.
  bool IsPointerOverObject(int pointer) const;
  bool IsPointerOverUi(int pointer) const;
  GameObject* Selected() const { return selected.Get(); }
  void SetSelected(GameObject* object);

  /// While an owner is set (a tool overlay over the game), keys are its alone: the selected
  /// object gets a key first when it lies inside the owner, then the owner's key handler; a key
  /// goes no further, to navigation, to `KeyPressed` or (see `Dispatch`) to the polled input.
  void SetKeyOwner(GameObject* owner);
  GameObject* KeyOwner() const { return keyOwner.Get(); }
  bool KeysOwned() const { return keyOwner.Get() != nullptr; }

  /// Keys that no selected object took.
  Base::Signal<int> KeyPressed;

 private:
  struct Pointer {
    PointerEvent event;
    bool down = false;
    bool overUi = false;
    Base::Handle<GameObject> hovered;
  };

  void Aim(Pointer& pointer, glm::vec2 screen);
  void Hover(Pointer& pointer, GameObject* target);
  bool Navigate(int key);
  void RaycastCanvas(Canvas& canvas, glm::vec2 screen, std::vector<RaycastHit>& hits) const;

  SceneManager& scenes;
  std::map<int, Pointer> pointers;
  Base::Handle<GameObject> selected;
  Base::Handle<GameObject> keyOwner;
};

}  // namespace Engine
