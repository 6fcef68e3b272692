/*
 * Passes the engine's callbacks on as signals and, once per update, runs the work queued for the
 * main thread.
 */
#include "framework/engine/HostEngineBehaviour.h"

#include "engine/scene/Frame.h"
#include "framework/engine/ThreadUtility.h"

namespace Tarvello::Engine {

void HostEngineBehaviour::ListenTo(::Engine::Frame* frame) {
  if (!frame) return;
  frame->Paused.Connect(this, &HostEngineBehaviour::OnPaused, Life());
  frame->FocusChanged.Connect(this, &HostEngineBehaviour::OnFocusChanged, Life());
  frame->Quitting.Connect(this, &HostEngineBehaviour::OnQuitting, Life());
}

void HostEngineBehaviour::Update() {
  UpdateEvent.Raise();
  // Raised after the subscribers, so work that one of them queues still runs in the same frame.
  ThreadUtility::InvokeAwaitingCallbacks();
}

void HostEngineBehaviour::LateUpdate() { LateUpdateEvent.Raise(); }

void HostEngineBehaviour::OnDisable() { DisableEvent.Raise(); }

}  // namespace Tarvello::Engine
