/*
 * Keeps the pointer and key state that code polls during a frame. Dispatch feeds it window events,
 * updating Input before EventSystem where both take the event; wheel turns go only to EventSystem
 * and key releases only to Input. BeginFrame has to run before a frame's events, because it clears
 * the one-frame sets while the held sets carry over.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/platform/InputEvent.h"

namespace Engine {

void Input::BeginFrame() {
  // Finished touches go first: the loop below would turn an Ended touch back into Stationary and
  // keep it.
  std::erase_if(touches, [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  });
  for (Touch& touch : touches) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = {0, 0};
  }
  buttonsDown.clear();
  buttonsUp.clear();
  keysDown.clear();
}

Touch* Input::Find(int finger) {
  // Skipping Ended touches lets a finger lifted and pressed again within one frame start a second
  // touch.
  for (Touch& touch : touches)
    if (touch.fingerId == finger && touch.phase != TouchPhase::Ended) return &touch;
  return nullptr;
}

void Input::PointerDown(int pointer, glm::vec2 screen, int button) {
  if (pointer == 0) {
    mousePosition = screen;
    buttonsHeld.insert(button);
    buttonsDown.insert(button);
    if (button != 0) return;
  }
  if (Find(pointer)) return;
  touches.push_back({pointer, TouchPhase::Began, screen, {0, 0}});
}

void Input::PointerMove(int pointer, glm::vec2 screen, bool held) {
  if (pointer == 0) mousePosition = screen;
  Touch* touch = Find(pointer);
  if (!touch || (pointer == 0 && !held && !GetMouseButton(0))) return;
  // Moves within a frame add up: from x 10 to 14 to 20 gives a delta of 10.
  touch->delta += screen - touch->position;
  touch->position = screen;
  // A touch that began this frame stays Began even if it moves, so pollers still see the press.
  if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
}

void Input::PointerUp(int pointer, glm::vec2 screen, int button) {
  if (pointer == 0) {
    mousePosition = screen;
    buttonsHeld.erase(button);
    buttonsUp.insert(button);
    if (button != 0) return;
  }
  if (Touch* touch = Find(pointer)) {
    touch->delta += screen - touch->position;
    touch->position = screen;
    touch->phase = TouchPhase::Ended;
  }
}

void Input::KeyDown(int key) {
  // Tested before the insert below, so a repeat of a held key is not a new press.
  if (!GetKey(key)) keysDown.insert(key);
  keysHeld.insert(key);
}

void Input::KeyUp(int key) { keysHeld.erase(key); }

std::vector<Touch> Input::Touches() const {
  if (multiTouchEnabled || touches.size() <= 1) return touches;
  return {touches.front()};
}

void Dispatch(const InputEvent& event, EventSystem& events, Input& input) {
  const glm::vec2 at = event.screenPosition;
  switch (event.type) {
    case InputEventType::PointerDown:
      input.PointerDown(event.pointer, at, event.button);
      events.PointerDown(event.pointer, at, event.button);
      break;
    case InputEventType::PointerMove:
      input.PointerMove(event.pointer, at, event.held);
      events.PointerMove(event.pointer, at);
      break;
    case InputEventType::PointerUp:
      input.PointerUp(event.pointer, at, event.button);
      events.PointerUp(event.pointer, at, event.button);
      break;
    case InputEventType::KeyDown:
      input.KeyDown(event.key);
      // Must follow KeyDown, which records the press; the key still counts as held.
      if (events.KeysOwned()) input.ForgetKeyDown(event.key);
      if (!event.held) events.KeyDown(event.key);
      break;
    case InputEventType::KeyUp:
      input.KeyUp(event.key);
      break;
    case InputEventType::Wheel:
      events.Scroll(event.pointer, at, event.wheel);
      break;
  }
}

}  // namespace Engine
