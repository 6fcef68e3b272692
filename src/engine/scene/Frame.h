#pragma once

#include "base/Signal.h"

namespace Engine {

class SceneManager;

/// Runs the frames of a scene manager, in a fixed order:
///
///   1. the clocks advance from `Base::Clock::Current()` (the delta capped, then scaled);
///   2. `Input`: the window's events are handed to the event system;
///   3. scene loads and unloads step;
///   4. components `Start` (on their first frame) and `Update`;
///   5. `Updated`, the host's per-frame hook;
///   6. routines resume;
///   7. components `LateUpdate`, then `LateUpdated`;
///   8. `Rendering`: layout and drawing;
///   9. routines waiting for the end of the frame resume, and what was destroyed this frame
///      is freed.
///
/// Pause, focus and quit come from the window through `SetPaused`, `SetFocused` and
/// `RequestQuit`, which raise their signals when the state changes.
class Frame {
 public:
  explicit Frame(SceneManager& scenes);
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  void Step();

  void SetPaused(bool paused);
  bool IsPaused() const { return paused; }
  void SetFocused(bool focused);
  bool IsFocused() const { return focused; }
  /// Raises `Quitting` once; the loop ends when it has seen `QuitRequested`.
  void RequestQuit();
  bool QuitRequested() const { return quitRequested; }

  Base::Signal<> Input;
  Base::Signal<> Updated;
  Base::Signal<> LateUpdated;
  Base::Signal<> Rendering;
  Base::Signal<bool> Paused;
  Base::Signal<bool> FocusChanged;
  Base::Signal<> Quitting;

 private:
  SceneManager& scenes;
  double lastRealTime = -1;
  bool paused = false;
  bool focused = true;
  bool quitRequested = false;
};

}  // namespace Engine
