/*
 * Polls whether a network is reachable, using routines driven by the engine's behaviour host, and
 * publishes the result through two signals and a list of one-time callbacks. The first check, the
 * periodic loop and explicit requests all run the same `Check` routine.
 * `internetAccessCheckRoutine` doubles as the busy mark: the trigger sets it, the end of `Check`
 * clears it, and a set handle keeps a second recorded check from starting. The service reports a
 * successful start even when there is no network.
 */
#include "game/modules/InternetAccessService.h"

#include "base/reflection/TypeBuilder.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/web/WebRequest.h"

namespace Simmerak::Modules {

void InternetAccessService::Describe(Base::TypeBuilder<InternetAccessService> type) {
  type.Named("Simmerak.Modules.InternetAccessService").Inherits<Tarvello::AsyncCoreService>();
}

InternetAccessService::InternetAccessService() = default;

InternetAccessService::~InternetAccessService() {
  // The routines work on this object's members, so none of them may be resumed once it is gone.
  if (auto* host = Tarvello::Core::EngineBehaviourHost()) {
    host->StopRoutine(initialCheck);
    host->StopRoutine(updateRoutineEnumerator);
    host->StopRoutine(internetAccessCheckRoutine);
  }
}

bool InternetAccessService::IsNetworkReachable() {
  const ::Engine::HttpClient* client = Tarvello::Web::WebClients::Client();
  // Without a client the network counts as reachable; only a client that says it is offline gives
  // false.
  return !client || !client->Offline();
}

float InternetAccessService::RealTime() {
  const ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
  // Unscaled time keeps running when game time is slowed or stopped, so the check intervals hold
  // then too.
  return scenes ? static_cast<float>(scenes->Time().unscaledTime) : 0.0f;
}

void InternetAccessService::OnInitialize(std::function<void(bool)> finished) {
  hasAnyInternetAccess = false;
  pendingInitializationCallback = std::move(finished);
  // Connected before the check starts, so its first result cannot be missed.
  OnInternetAccessStatusChecked.Connect(this, &InternetAccessService::OnFirstCheck, lifetime);
  auto* host = Tarvello::Core::EngineBehaviourHost();
  if (!host) {
    // No frames will come: answer from one look at the platform.
    OnInternetAccessStatusChecked.Disconnect(this, &InternetAccessService::OnFirstCheck);
    hasAnyInternetAccess = IsNetworkReachable();
    // True means that the service has started, not that there is access; that is read from
    // `hasAnyInternetAccess`.
    if (auto callback = std::move(pendingInitializationCallback)) callback(true);
    return;
  }
  Base::Routine first = Check(false);
  // The handle is taken before the routine is moved into the host, as the moved-from object can no
  // longer be relied on for it.
  initialCheck = first.Handle();
  host->StartRoutine(std::move(first));
  Base::Routine update = UpdateRoutine();
  updateRoutineEnumerator = update.Handle();
  host->StartRoutine(std::move(update));
}

void InternetAccessService::OnFirstCheck(bool) {
  // Disconnecting first makes this a one-time handler: later checks raise the same signal but do
  // not answer the start again.
  OnInternetAccessStatusChecked.Disconnect(this, &InternetAccessService::OnFirstCheck);
  if (auto callback = std::move(pendingInitializationCallback)) callback(true);
}

void InternetAccessService::OnDeinitialize(std::function<void()> finished) {
  if (auto* host = Tarvello::Core::EngineBehaviourHost()) {
    host->StopRoutine(updateRoutineEnumerator);
    host->StopRoutine(internetAccessCheckRoutine);
    updateRoutineEnumerator = {};
    internetAccessCheckRoutine = {};
  }
  if (finished) finished();
}

void InternetAccessService::RequestInternetAccessCheck(std::function<void(bool)> callback) {
  // An empty callback is allowed and merely asks for a check.
  if (callback) singleInvokeStatusChecked.push_back(std::move(callback));
  if (!internetAccessCheckRoutine) TriggerInternetCheckInternal();
}

void InternetAccessService::TriggerInternetCheckInternal() {
  auto* host = Tarvello::Core::EngineBehaviourHost();
  if (!host) return;
  Base::Routine check = Check(true);
  internetAccessCheckRoutine = check.Handle();
  host->StartRoutine(std::move(check));
}

// `recorded` says that the handle was stored in `internetAccessCheckRoutine`, which this routine
// must then clear itself.
Base::Routine InternetAccessService::Check(bool recorded) {
  // Noted when the check begins, not when it reports, so the interval to the next one counts from
  // here.
  lastTimeChecked = RealTime();
  const bool result = IsNetworkReachable();
  co_await Base::NextFrame{};
  // The member is updated before either signal is raised, so handlers that ask
  // `HasAnyInternetAccess` get the new value. A change is announced ahead of the general result.
  if (result != hasAnyInternetAccess) {
    hasAnyInternetAccess = result;
    OnInternetAccessStatusChanged.Raise(result);
  }
  OnInternetAccessStatusChecked.Raise(result);
  // The list is moved out before the calls, because a listener may request another check and so
  // append to the member while this loop runs.
  auto listeners = std::move(singleInvokeStatusChecked);
  singleInvokeStatusChecked.clear();
  for (auto& listener : listeners) listener(result);
  // The busy mark stays for one more frame, so a request made by a listener starts no second check
  // straight away; its callback waits in the list for the next one.
  co_await Base::NextFrame{};
  if (recorded) internetAccessCheckRoutine = {};
}

bool InternetAccessService::ShouldCheckInternetAccess() const {
  if (internetAccessCheckRoutine) return false;
  const float interval =
      hasAnyInternetAccess ? SECONDS_INTERVAL_BETWEEN_CHECK : SecondsIntervalWhileOffline;
  // With a check begun at 100 s, the next is due after 110 s when there was access and after 101 s
  // when there was none. The loop looks about once a second, so the real gap can be slightly
  // longer.
  return lastTimeChecked + interval < RealTime();
}

Base::Routine InternetAccessService::UpdateRoutine() {
  // Has no exit of its own; it ends when the host is told to stop it through the stored handle.
  while (true) {
    if (ShouldCheckInternetAccess()) TriggerInternetCheckInternal();
    co_await Base::WaitForRealSeconds{1.0};
  }
}

}  // namespace Simmerak::Modules
