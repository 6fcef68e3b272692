#pragma once

#include <set>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

struct InputEvent;
class EventSystem;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, in screen pixels from the bottom left. `delta` is its movement
/// since the last frame.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0, 0};
  glm::vec2 delta{0, 0};
};

/// The pointer and the keys as code polls them during a frame. The left mouse button is also
/// touch 0, so code that reads only touches works with a mouse. Phases hold for the frame in
/// which they happened: a touch that went down this frame is `Began`, one that moved is `Moved`,
/// one that stayed is `Stationary`, one lifted is `Ended` and is gone the frame after. With
/// multi-touch off, only the first finger counts.
class Input {
 public:
  bool multiTouchEnabled = true;

  /// Called by the frame loop before the frame's events arrive.
  void BeginFrame();
  void PointerDown(int pointer, glm::vec2 screen, int button);
  void PointerMove(int pointer, glm::vec2 screen, bool held);
  void PointerUp(int pointer, glm::vec2 screen, int button);
  void KeyDown(int key);
  void KeyUp(int key);
  /// Hides this frame's press of `key` from code that polls (an overlay took it).
  void ForgetKeyDown(int key) { keysDown.erase(key); }

  std::vector<Touch> Touches() const;
  int TouchCount() const { return static_cast<int>(Touches().size()); }
  glm::vec2 MousePosition() const { return mousePosition; }
  bool GetMouseButton(int button) const { return Has(buttonsHeld, button); }
  bool GetMouseButtonDown(int button) const { return Has(buttonsDown, button); }
  bool GetMouseButtonUp(int button) const { return Has(buttonsUp, button); }
  bool GetKey(int key) const { return Has(keysHeld, key); }
  bool GetKeyDown(int key) const { return Has(keysDown, key); }

 private:
  static bool Has(const std::set<int>& set, int value) { return set.count(value) != 0; }
  Touch* Find(int finger);

  std::vector<Touch> touches;
  glm::vec2 mousePosition{0, 0};
  std::set<int> buttonsHeld, buttonsDown, buttonsUp, keysHeld, keysDown;
};

/// Hands one window event to the event system (routing) and to the polled input.
void Dispatch(const InputEvent& event, EventSystem& events, Input& input);

}  // namespace Engine
