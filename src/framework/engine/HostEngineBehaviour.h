#pragma once

#include "base/Signal.h"
#include "engine/scene/Component.h"

namespace Engine {
class Frame;
}

namespace Tarvello::Engine {

/// The component on the framework's persistent host object. It turns the engine's per-frame,
/// late per-frame, pause, focus, quit and disable callbacks into plain events, and pumps the
/// main-thread queue of `ThreadUtility` right after the frame's update subscribers.
class HostEngineBehaviour : public ::Engine::Component {
 public:
  Base::Signal<> UpdateEvent;
  Base::Signal<> LateUpdateEvent;
  Base::Signal<bool> ApplicationPauseEvent;
  Base::Signal<bool> ApplicationFocusEvent;
  Base::Signal<> ApplicationQuitEvent;
  Base::Signal<> DisableEvent;

  /// Listens to the frame's pause, focus and quit reports; null listens to nothing.
  void ListenTo(::Engine::Frame* frame);

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void OnPaused(bool paused) { ApplicationPauseEvent.Raise(paused); }
  void OnFocusChanged(bool focused) { ApplicationFocusEvent.Raise(focused); }
  void OnQuitting() { ApplicationQuitEvent.Raise(); }
};

}  // namespace Tarvello::Engine
