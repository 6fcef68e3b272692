/*
 * Start-up modules that set a flag and, except for the listener, report success through their
 * callback. The version check reports a frame later through a host routine, or at once when there
 * is no host.
 */
#include "game/modules/SmallModules.h"

#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"

namespace Simmerak::Modules {

VersionCheckModule::~VersionCheckModule() {
  if (auto* host = Tarvello::Core::EngineBehaviourHost(); host && routine)
    host->StopRoutine(routine);
}

void VersionCheckModule::Initialize(Callback callback) {
  auto* host = Tarvello::Core::EngineBehaviourHost();
  if (!host) {
    initialized = true;
    if (callback) callback(true);
    return;
  }
  Base::Routine wait = WaitAFrame(std::move(callback));
  // The handle is taken before the routine moves into the host; the destructor uses it to stop a
  // wait that would otherwise resume on a destroyed module.
  routine = wait.Handle();
  host->StartRoutine(std::move(wait));
}

Base::Routine VersionCheckModule::WaitAFrame(Callback callback) {
  co_await Base::NextFrame{};
  // Cleared because the wait is over and the destructor has nothing left to stop.
  routine = {};
  initialized = true;
  if (callback) callback(true);
}

void FlagsAccessModule::Initialize(Callback callback) {
  initialized = true;
  if (callback) callback(true);
}

void ApplicationListenerModule::Initialize(Callback) { initialized = true; }

void ApplicationListenerModule::Deinitialize() { initialized = false; }

}  // namespace Simmerak::Modules
