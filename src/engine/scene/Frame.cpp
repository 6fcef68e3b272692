/*
 * Moves the shared clocks forward and then drives routines, signals and the scene manager in a
 * fixed sequence per Step, while the pause, focus and quit calls raise a signal only on a change
 * of state.
 */
#include "engine/scene/Frame.h"

#include <algorithm>

#include "base/Clock.h"
#include "base/Routine.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

Frame::Frame(SceneManager& scenes) : scenes(scenes) {}

void Frame::Step() {
  Time& time = scenes.Time();
  const double now = Base::Clock::Current().RealTimeSinceStart();
  // A negative last time means no frame has run yet, so the first delta is 0 and not the whole
  // time since startup. A clock that goes backwards also gives 0.
  const double real = lastRealTime < 0 ? 0 : std::max(0.0, now - lastRealTime);
  lastRealTime = now;
  time.realtimeSinceStartup = now;
  time.unscaledDeltaTime = static_cast<float>(std::min<double>(real, time.maximumDelta));
  time.deltaTime = time.unscaledDeltaTime * time.TimeScale();
  time.unscaledTime += time.unscaledDeltaTime;
  time.time += time.deltaTime;
  time.sceneTime += time.deltaTime;
  ++time.frameCount;

  Base::RoutineRunner& routines = scenes.Routines();
  routines.BeginFrame(time.deltaTime, time.unscaledDeltaTime);
  Input.Raise();
  scenes.StepLoading();
  scenes.Update();
  Updated.Raise();
  routines.Update();
  scenes.LateUpdate();
  LateUpdated.Raise();
  Rendering.Raise();
  routines.EndOfFrame();
  scenes.EndOfFrame();
}

void Frame::SetPaused(bool value) {
  if (paused == value) return;
  // Stored before raising, so a handler reads the new state.
  paused = value;
  Paused.Raise(value);
}

void Frame::SetFocused(bool value) {
  if (focused == value) return;
  focused = value;
  FocusChanged.Raise(value);
}

void Frame::RequestQuit() {
  if (quitRequested) return;
  quitRequested = true;
  Quitting.Raise();
}

}  // namespace Engine
