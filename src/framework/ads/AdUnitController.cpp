/*
 * Runs one ad unit from provider discovery through prepare and show to a finished result. A
 * prepare lets the selector choose a provider, listens to its states and loads it when it is not
 * ready; a show then uses that provider. State changes go through StateChangedHandler, which
 * raises the signals, answers waiting callbacks and plans retries. HandleFinish lets go of the
 * provider, so the next request begins with a new selection. The waiting steps are coroutines
 * spawned on the controller's lifetime.
 */
#include "framework/ads/AdUnitController.h"

#include <algorithm>
#include <exception>

#include "framework/ads/AdvertisementsConfigNode.h"
#include "framework/ads/AdvertisementsExtensions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/TimeTracker.h"

namespace Tarvello::Advertisements {

AdUnitControllerBase::AdUnitControllerBase() = default;
AdUnitControllerBase::~AdUnitControllerBase() = default;

std::string AdUnitControllerBase::TypeNameOf(const Base::Type* type) {
  return type ? type->Name() : "null";
}

std::string AdUnitControllerBase::ClassName() const {
  return TypeNameOf(TypeRegistry::Current().TypeOfObject(*this));
}

std::string AdUnitControllerBase::ProviderName(const IAdUnitProviderBase* provider) const {
  return provider ? TypeNameOf(TypeRegistry::Current().TypeOfObject(*provider)) : "null";
}

void AdUnitControllerBase::LogShowWithCallback() const {
  Log::InfoFormat("[{0}:{1}] Received Show with callback", Advertisements, ClassName());
}

void AdUnitControllerBase::LogNullSelector() const {
  Log::ErrorFormat("[{0}:{1}:{2}] Selector returned from service was null.", Advertisements,
                   ClassName(), "Initialize");
}

void AdUnitControllerBase::Initialize() {
  DiscoverProviders();
  TakeSelectorFromService();
}

// Creates and initializes one provider for each registered type that implements the contract, and
// reads the unit's automatic prepare settings. A result type unknown to the registry gets a
// default configuration.
void AdUnitControllerBase::DiscoverProviders() {
  std::vector<ErasedProvider> list;
  const Base::Registry& registry = TypeRegistry::Current();
  const Base::Type* contract = ProviderContract();
  const Base::Type* result = registry.Of(ResultType());
  auto config = AdvertisementsExtensions::ConfigNode();
  const AdvertisementsAdUnitConfiguration unit =
      result ? config->GetConfigForAdUnit(*result) : AdvertisementsAdUnitConfiguration{};
  prepareOnFinished = unit.AutoPrepareOnFinished();
  retryPrepareOnFailed = unit.AutoPrepareOnPrepareFailed();
  const Base::Type* dummy = registry.Of<IDummyProvider>();
  // Dummy providers take part only when at least one is registered and the configuration allows
  // them. If the marker type itself is not registered, nothing is filtered out.
  const bool useDummies =
      dummy && !registry.InheritingTypes(*dummy).empty() && config->useDummyProvidersOnDevice;
  if (contract) {
    for (const Base::Type* type : registry.InheritingTypes(*contract)) {
      if (!useDummies && dummy && type->IsAssignableTo(*dummy)) continue;
      try {
        ErasedProvider provider = CreateProvider(*type);
        if (!provider) {
          Log::ErrorFormat(
              "[{0}:{1}]: Failed to create instance of {2} (Possibly not implementing "
              "IAdsProviderAsync<{3}>).",
              Advertisements, "AdUnitController", type->FullName(),
              AdvertisementsExtensions::TypeName(ResultType()));
          continue;
        }
        // A provider joins the list only after Initialize has returned. One that throws is dropped
        // and the loop goes on with the next type.
        provider->Initialize();
        list.push_back(std::move(provider));
      } catch (const std::exception&) {
        // A provider that cannot be made or started is left out.
      }
    }
  }
  providers = std::move(list);
  // The delayed form yields before it prepares, which gives Initialize the chance to take the
  // selector first.
  if (unit.autoPrepare) Base::Spawn(DelayedPrepare("initialPlacement", true), lifetime);
}

void AdUnitControllerBase::Deinitialize() {
  for (const ErasedProvider& provider : providers) {
    // Caught per provider, so one that fails to stop does not keep the others from being stopped.
    try {
      provider->Deinitialize();
    } catch (const std::exception& error) {
      Log::ErrorFormat("[{0}:{1}] Exception {2}", Advertisements, "Deinitialize", error.what());
    }
  }
  if (currentProvider) DetachStateHandler(*currentProvider);
  providers.clear();
  // The cancelled token and the emptied list each keep a later PrepareFailed from planning a
  // retry; clearing the flag below does the same for the prepare that follows a finished ad.
  if (cancelTokenSource) cancelTokenSource->Cancel();
  prepareOnFinished = false;
}

bool AdUnitControllerBase::IsReady() const {
  if (!currentProvider) {
    Log::InfoFormat(
        "[{0}] isReady returning false, as there is no provider (Selector not called? Or "
        "Prepare() not called with auto prepare off, or no providers)",
        ClassName());
    return false;
  }
  return currentProvider->IsReady();
}

AdState AdUnitControllerBase::State() const {
  return currentProvider ? currentProvider->State() : AdState::Default;
}

void AdUnitControllerBase::SetCurrentProvider(ErasedProvider provider) {
  // Logged before the assignment, because the move leaves the parameter empty. Setting the same
  // provider again prints nothing.
  if (provider != currentProvider &&
      AdvertisementsExtensions::ConfigNode()->debugProviderStateChanges) {
    if (provider)
      Log::InfoFormat("[{0}] Changing current provider to {1} isReady={2}", ClassName(),
                      ProviderName(provider.get()), provider->IsReady());
    else
      Log::Info("[" + ClassName() + "] Changing current provider to null");
  }
  currentProvider = std::move(provider);
}

void AdUnitControllerBase::AttachStateHandler(IAdUnitProviderBase& provider) {
  // Disconnecting first keeps a single connection however often the same provider is attached;
  // with two, each state would be handled twice.
  provider.StateChanged.Disconnect(this, &AdUnitControllerBase::OnProviderStateChanged);
  provider.StateChanged.Connect(this, &AdUnitControllerBase::OnProviderStateChanged, lifetime);
}

void AdUnitControllerBase::DetachStateHandler(IAdUnitProviderBase& provider) {
  provider.StateChanged.Disconnect(this, &AdUnitControllerBase::OnProviderStateChanged);
}

void AdUnitControllerBase::AddPrepareCallback(std::function<void(bool)> callback) {
  if (callback) prepareResultCallbacks.push_back(std::move(callback));
}

void AdUnitControllerBase::AddResultCallback(std::function<void(ErasedResult)> callback) {
  if (callback) finishedCallbacks.push_back(std::move(callback));
}

void AdUnitControllerBase::SendPrepareCallback(bool result) {
  // The list is taken out before anything is called. A callback that asks for another prepare adds
  // to the emptied member list and waits for the next outcome, without disturbing this loop.
  // AvailabilityChanged is raised even when nobody was waiting.
  auto pending = std::move(prepareResultCallbacks);
  prepareResultCallbacks.clear();
  for (auto& callback : pending) callback(result);
  AvailabilityChanged.Raise(result);
}

void AdUnitControllerBase::SendResultCallback(const ErasedResult& result) {
  // Same pattern as for prepare callbacks: one added during the loop belongs to the next request
  // and does not receive this result.
  auto pending = std::move(finishedCallbacks);
  finishedCallbacks.clear();
  for (auto& callback : pending) callback(result);
}

AdUnitControllerBase::ErasedResult AdUnitControllerBase::GetFailedResult(
    const std::string& reason) {
  // GetDefaultResult must return an object here, since it is used without a null check.
  ErasedResult result = GetDefaultResult();
  result->SetWasSuccess(false);
  result->SetErrorDescription(reason);
  return result;
}

// Cancels whatever still holds the previous token before a new source replaces it, so at most one
// token of this controller is live.
void AdUnitControllerBase::RenewCancellation() {
  if (cancelTokenSource) cancelTokenSource->Cancel();
  cancelTokenSource = std::make_unique<Base::CancellationSource>();
}

bool AdUnitControllerBase::CancellationAlive() const {
  // Before the first prepare there is no source, and that counts as alive.
  return !cancelTokenSource || !cancelTokenSource->IsCancellationRequested();
}

Base::Task<> AdUnitControllerBase::DelayedPrepare(std::string placement, bool delay) {
  try {
    if (delay) co_await Base::Yield();
    // Checked after the yield, so a prepare started in the meantime goes ahead and this one does
    // nothing.
    if (!prepareTask.IsValid() || prepareTask.IsCompleted())
      co_await PrepareInternal(placement, false);
  } catch (const std::exception& error) {
    Log::ErrorFormat("[{0}:DelayedPrepare] Exception {1}).", ClassName(), error.what());
  }
}

void AdUnitControllerBase::Prepare(const std::string& placement) {
  if (isCurrentlyShowing) {
    Log::InfoFormat("[{0}:{1}:Prepare] Prepare was called while showing, is not allowed",
                    Advertisements, ClassName());
    return;
  }
  // Remembered even when a prepare is already running. That prepare goes on with its own
  // placement, but a retry uses the latest: with "a" loading and Prepare("b") called, a failure is
  // retried for "b".
  currentPlacement = placement;
  if (prepareTask.IsValid() && !prepareTask.IsCompleted()) {
    Log::InfoFormat("[{0}:{1}:Prepare] Prepare() was already running, doing nothing",
                    Advertisements, ClassName());
    return;
  }
  prepareTask = PrepareInternal(placement, false);
  Base::Spawn(RunPrepare(placement), lifetime);
}

Base::Task<> AdUnitControllerBase::RunPrepare(std::string) {
  // Awaits its own copy of the task, so it does not depend on the member keeping the same one. The
  // catch turns a failure into a log line instead of letting it leave the spawned coroutine.
  Base::Task<> running = prepareTask;
  try {
    co_await running;
  } catch (const std::exception& error) {
    Log::ErrorFormat("[{0}:{1}]: Exception while preparing:{2}. Stack:{3}", Advertisements,
                     ClassName(), error.what(), "");
  }
}

// The placement is taken by value because the coroutine outlives the caller's string. With
// `immediate` a show follows directly, so Preparing, Ready and the closing PrepareFailed are not
// announced; a missing provider is still reported as PrepareFailed.
Base::Task<> AdUnitControllerBase::PrepareInternal(std::string placement, bool immediate) {
  constexpr const char* Step = "PrepareInternal";
  if (providers.empty()) {
    Log::InfoFormat("[{0}:{1}:{2}] No providers were found.", Advertisements, ClassName(), Step);
    StateChangedHandler(AdState::PrepareFailed);
    co_return;
  }
  TimeTracker stopwatch;
  currentPlacement = placement;
  RenewCancellation();
  if (currentProvider) DetachStateHandler(*currentProvider);
  const AdState state = State();
  // Preparing is announced only from a state of rest. After a finished ad there is no provider,
  // State() reads Default and the signal is raised; a repeated prepare over a provider that is
  // Ready raises nothing.
  if (!immediate && (state == AdState::PreInitialization || state == AdState::Finished ||
                     state == AdState::Default))
    StateChangedHandler(AdState::Preparing);
  try {
    ErasedProvider chosen = co_await SelectErased(placement, immediate, cancelTokenSource->Token());
    SetCurrentProvider(std::move(chosen));
  } catch (const std::exception& error) {
    Log::ErrorFormat("[{0}:{1}] SelectProvider on {2} threw an exception {3}", Advertisements,
                     ClassName(), SelectorName(), error.what());
  }
  if (!currentProvider) {
    Log::InfoFormat("[{0}:{1}:{2}] Selector {3} returned null after {4}.", Advertisements,
                    ClassName(), Step, SelectorName(), stopwatch.ToString());
    StateChangedHandler(AdState::PrepareFailed);
    co_return;
  }
  // The local copy keeps this provider alive across the awaits below, even if the current one is
  // changed meanwhile.
  ErasedProvider provider = currentProvider;
  Log::InfoFormat("[{0}:{1}:{2}] Selector {3} returned {4}, it's state is {5} after {6}.",
                  Advertisements, ClassName(), Step, SelectorName(), ProviderName(provider.get()),
                  StateName(provider->State()), stopwatch.ToString());
  // Attached before loading starts, so that the states the provider reports while it prepares
  // reach the controller.
  AttachStateHandler(*provider);
  if (!provider->IsReady()) {
    Log::InfoFormat(
        "[{0}:{1}:{2}] Provider was not ready, trying to prepare async from Controller.",
        Advertisements, ClassName(), Step);
    // Loading gets a token of its own; the one handed to the selector is cancelled here.
    RenewCancellation();
    try {
      co_await AdvertisementsExtensions::PrepareOrTimeout(provider, placement,
                                                          cancelTokenSource->Token(), ResultType());
    } catch (const std::exception& error) {
      Log::ErrorFormat("[{0}:{1}:{2}] Provider {3} threw an exception on prepare {4}. Stack:{5}",
                       Advertisements, ClassName(), Step, ProviderName(provider.get()),
                       error.what(), "");
    }
    if (!immediate)
      Log::InfoFormat(
          "[{0}:{1}:{2}] Finished awaiting prepare, state is {3}, isReady={4} after {5}.",
          Advertisements, ClassName(), Step, StateName(provider->State()), provider->IsReady(),
          stopwatch.ToString());
  }
  if (immediate) co_return;
  // Readiness is asked again because the await above also ends by timeout or by a logged
  // exception.
  if (provider->IsReady()) {
    StateChangedHandler(AdState::Ready);
    co_return;
  }
  Log::InfoFormat("[{0}:{1}:{2} Provider {3} failed to get ready after {4}.", Advertisements,
                  ClassName(), Step, ProviderName(provider.get()), stopwatch.ToString());
  // A provider already in PrepareFailed is not reported again; another pass through the handler
  // could plan another retry.
  if (provider->State() != AdState::PrepareFailed) StateChangedHandler(AdState::PrepareFailed);
}

void AdUnitControllerBase::ReadyStep() {
  SendPrepareCallback(true);
  Ready.Raise();
}

// Does the controller's own work for a state first and raises StateChanged last, so those
// listeners run after the specific signals and callbacks. States without a case, such as WillShow
// and Hidden, only reach StateChanged.
void AdUnitControllerBase::StateChangedHandler(AdState newState) {
  switch (newState) {
    case AdState::Preparing:
      if (!isCurrentlyShowing) Preparing.Raise();
      break;
    case AdState::PrepareFailed:
      PrepareFailed.Raise();
      SendPrepareCallback(false);
      // No retry is planned once the token is cancelled or when there are no providers, as a new
      // attempt could not succeed without one.
      if (retryPrepareOnFailed && CancellationAlive() && !providers.empty())
        Base::Spawn(DelayedPrepareCall(currentPlacement), lifetime);
      break;
    case AdState::Ready:
      // A success ends the series of failures, so the next retry starts again from the shortest
      // wait.
      retryDelayInterval = RetryDelayMinimum;
      if (isCurrentlyShowing)
        readyQueued = true;  // queued once, run after the ad has finished
      else
        ReadyStep();
      break;
    case AdState::Showing:
      isCurrentlyShowing = true;
      Showing.Raise();
      break;
    case AdState::ShowFailed:
      HandleShowFailed("Show Failed");
      break;
    case AdState::Clicked:
      Clicked.Raise();
      break;
    case AdState::Finished:
      // The result is fetched before HandleFinish lets go of the provider. A null one is replaced
      // there by a default result.
      HandleFinish(currentProvider ? currentProvider->CurrentResultBase() : nullptr);
      break;
    default:
      break;
  }
  StateChanged.Raise(newState);
  if (logStateEvents)
    Log::InfoFormat("[{0}:{1}] Received controller state: {2}.", Advertisements, ClassName(),
                    StateName(newState));
}

Base::Task<> AdUnitControllerBase::DelayedPrepareCall(std::string placement) {
  try {
    co_await Base::Delay(retryDelayInterval);
    // The wait doubles only while the doubled value still fits under the ceiling. With an interval
    // of 1000 and a ceiling of 3000 the waits would be 1000, 2000, 2000, because 4000 no longer
    // fits.
    if (RetryDelayCeiling >= 2 * retryDelayInterval) {
      Log::InfoFormat("[{0}:{1}] Retrying prepare after {2} ms, increasing time to {3}",
                      Advertisements, ClassName(), retryDelayInterval, 2 * retryDelayInterval);
      retryDelayInterval *= 2;
    } else {
      Log::InfoFormat("[{0}:{1}] Retrying prepare after {2} ms.", Advertisements, ClassName(),
                      retryDelayInterval);
    }
    Prepare(placement);
  } catch (const std::exception& error) {
    Log::ErrorFormat("[{0}:{1}] Exception {2}", Advertisements, "DelayedPrepareCall", error.what());
  }
}

void AdUnitControllerBase::Show(const std::string& placement) {
  if (MustRefuseShow()) {
    Log::ErrorFormat("[{0}] Show called while an ad is showing; refused until it ends.",
                     ClassName());
    return;
  }
  currentPlacement = placement;
  // Only one show task runs at a time; a second call changes the remembered placement and returns.
  if (showTask.IsValid() && !showTask.IsCompleted()) {
    Log::ErrorFormat("[{0}] Show called while another Show was running. This error can be ignored.",
                     ClassName());
    return;
  }
  showTask = ShowAsync(placement);
  Base::Spawn(RunShow(placement), lifetime);
}

Base::Task<> AdUnitControllerBase::RunShow(std::string) {
  Base::Task<> running = showTask;
  try {
    co_await running;
  } catch (const std::exception& error) {
    Log::ErrorFormat("[{0}] Exception when calling Show {1}", ClassName(), error.what());
  }
}

Base::Task<> AdUnitControllerBase::ShowAsync(std::string placement) {
  try {
    // With no prepare under way, a new selection is run just before the show. A running prepare is
    // left to complete, and this coroutine checks it again after each yield instead of starting a
    // second one. A failure in either is logged, and ShowInternal still runs so that the request
    // gets an outcome.
    if (!prepareTask.IsValid() || prepareTask.IsCompleted()) {
      prepareTask = PrepareInternal(placement, true);
      Base::Task<> running = prepareTask;
      co_await running;
    } else {
      while (!prepareTask.IsCompleted()) co_await Base::Yield();
    }
  } catch (const std::exception& error) {
    Log::ErrorFormat("[{0}:{1}:{2}]: Exception while preparing {3}. Stack {4}", Advertisements,
                     ClassName(), "Show", error.what(), "");
  }
  ShowInternal(placement);
}

void AdUnitControllerBase::ShowInternal(std::string placement) {
  constexpr const char* Step = "ShowInternal";
  if (!currentProvider) {
    Log::InfoFormat(
        "[{0}:{1}:{2}] Current provider is null (returned from selector {3}), cannot show.",
        Advertisements, Step, ClassName(), SelectorName());
    HandleShowFailed("No provider available");
    return;
  }
  // HandleFinish may clear the current provider while Show is still on the stack; this copy keeps
  // the object alive until the call returns. A provider that is not ready only causes a warning
  // and is asked to show anyway.
  ErasedProvider provider = currentProvider;
  if (provider->IsReady())
    Log::InfoFormat("[{0}:{1}:{2}] Calling Show() using provider '{3}'.", Advertisements,
                    ClassName(), Step, ProviderName(provider.get()));
  else
    Log::InfoFormat(
        "[{0}:{1}:{2}] Warning: Calling Show() when provider '{3}' is not ready. Please check "
        ".IsReady or use Prepare callback before calling Show().",
        Advertisements, ClassName(), Step, ProviderName(provider.get()));
  // Marks the request as open. HandleFinish clears it, so if the provider reports its end from
  // inside Show and then throws, the catch below does not finish the same request twice.
  showStarted = true;
  WillShow.Raise();
  try {
    provider->Show(placement);
  } catch (const std::exception& error) {
    Log::ErrorFormat("[{0}:{1}:{2}] Exception while showing {3}. Stack {4}", Advertisements,
                     ClassName(), Step, error.what(), "");
    // The request still ends, with a failure, so the screen and the callers are freed.
    if (showStarted) HandleShowFailed(std::string("Show threw: ") + error.what());
  }
}

void AdUnitControllerBase::HandleFinish(ErasedResult result) {
  // Cleared before any callback runs, so a Prepare called from one of them is not refused as being
  // during a show.
  isCurrentlyShowing = false;
  showStarted = false;
  if (!result) result = GetDefaultResult();
  if (currentProvider)
    result->SetProviderType(TypeRegistry::Current().TypeOfObject(*currentProvider));
  Log::InfoFormat("[{0}:{1}] Finished state reached with result :{2}", Advertisements, ClassName(),
                  result->ToString());
  // The provider's type has been recorded by now, and its later states no longer reach this
  // controller. The selector hears of the result first, then the Finished listeners, then the
  // callbacks of the callers.
  if (currentProvider) DetachStateHandler(*currentProvider);
  SetCurrentProvider(nullptr);
  SelectorFinished(result);
  InvokeFinished(result);
  SendResultCallback(result);
  StateChanged.Raise(AdState::Finished);
  Base::Spawn(RunDelayedExecutions(), lifetime);
}

// Runs what had to wait for the end of the ad, after a yield, so that the finish callbacks can
// return first. However many Ready states came during the show, the flag yields one ReadyStep.
Base::Task<> AdUnitControllerBase::RunDelayedExecutions() {
  try {
    co_await Base::Yield();
    if (readyQueued) {
      // Reset before the step, so that a Ready queued by one of its listeners is not lost.
      readyQueued = false;
      ReadyStep();
    }
    co_await Base::Yield();
    // Checked after both yields, so a Deinitialize in between stops it. The next prepare also
    // waits the current retry interval, because it goes through DelayedPrepareCall.
    if (prepareOnFinished && CancellationAlive())
      Base::Spawn(DelayedPrepareCall(currentPlacement), lifetime);
  } catch (const std::exception& error) {
    Log::ErrorFormat("[{0}:{1}:{2}] Exception while executing delayed events {3}", Advertisements,
                     ClassName(), "RunDelayedExecutions", error.what());
  }
}

// Turns a failed show into a finished request: ShowFailed is raised first, then HandleFinish
// delivers the failed result, so callers waiting for a result are answered on this path too.
void AdUnitControllerBase::HandleShowFailed(const std::string& reason) {
  isCurrentlyShowing = false;
  ShowFailed.Raise();
  ErasedResult result;
  if (currentProvider) {
    result = currentProvider->CurrentResultBase();
    if (!result) result = GetDefaultResult();
    result->SetWasSuccess(false);
    // The reason is added to the text the provider left. With an empty text, "Show Failed" and a
    // provider X this gives "Show Failed Provider was: X".
    result->SetErrorDescription(result->ErrorDescription() + reason +
                                " Provider was: " + ProviderName(currentProvider.get()));
  } else {
    Log::InfoFormat("[{0}:{1}] Show failed with reason: {2}", Advertisements, ClassName(), reason);
    result = GetFailedResult(reason);
  }
  HandleFinish(result);
}

void AdUnitControllerBase::RaiseFullscreenAdShown() {
  // Without a registered ads service the event is dropped; the hidden event below behaves alike.
  if (auto* service = Core::GetService<AdvertisementsService>())
    service->RaiseEvent<FullscreenAdShownEvent>();
}

void AdUnitControllerBase::RaiseFullscreenAdHidden() {
  if (auto* service = Core::GetService<AdvertisementsService>())
    service->RaiseEvent<FullscreenAdHiddenEvent>();
}

}  // namespace Tarvello::Advertisements
