#pragma once

#include "base/Routine.h"
#include "game/addons/IAddonsModule.h"

namespace Engine {
struct Touch;
}

namespace Simmerak::City {

class DragData;

/// Follows one finger on the screen and reports its drag every frame through `DragChanged`.
/// The first touch still down is followed until it lifts; other fingers are ignored meanwhile.
/// Runs on the framework's host, so it survives scene changes while the addons live.
class InputSubmodule : public Addons::IInputSubmodule {
 public:
  ~InputSubmodule() override;
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override;

  int TrackingFingerId() const { return trackingFingerId; }

  /// One poll of the touches; the routine runs it every frame.
  void UpdateTouches();

 private:
  Base::Routine DragUpdateRoutine();
  void Report(const Engine::Touch& touch, int phase);

  Base::RoutineHandle dragUpdateRoutineHandler;
  bool hasRoutine = false;
  int trackingFingerId = -1;
  bool isInitialized = false;
};

}  // namespace Simmerak::City
