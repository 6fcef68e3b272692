#pragma once

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "game/modules/IAsyncInit.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Simmerak::Modules {

/// The first module of the start-up: it waits one frame.
class VersionCheckModule : public IAsyncInit {
 public:
  ~VersionCheckModule() override;
  bool IsInitialized() const override { return initialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override {}

 private:
  Base::Routine WaitAFrame(Callback callback);
  Base::RoutineHandle routine;
  bool initialized = false;
};

/// Whether real-money purchases are switched off; they never are.
class FlagsAccessModule : public IAsyncInit {
 public:
  bool IsIapDisabled() const { return false; }
  bool IsInitialized() const override { return initialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override {}

 private:
  bool initialized = false;
};

/// The last module of the start-up. The desktop gives no low-memory warning, and the engine
/// frees an asset as soon as nothing holds it, so there is nothing for it to listen to: it only
/// marks the end of the start-up queue.
class ApplicationListenerModule : public IAsyncInit {
 public:
  bool IsInitialized() const override { return initialized; }
  /// Does not call back.
  void Initialize(Callback callback) override;
  void Deinitialize() override;

 private:
  bool initialized = false;
};

}  // namespace Simmerak::Modules
