/*
 * Bridges a provider's state signal to an awaitable yes or no, and looks up the configuration node
 * that the ads code shares. A bounded prepare connects a watcher to the provider, calls Prepare,
 * then waits for the watcher's answer or a delay, whichever ends first. The watcher and the
 * coroutine share one Watch object, which outlives the coroutine if the provider reports late. The
 * provider's own IsReady decides the final answer, not the result stored in the completion.
 */
#include "framework/ads/AdvertisementsExtensions.h"

#include <fmt/format.h>

#include "base/Clock.h"
#include "base/reflection/Registry.h"
#include "framework/ads/AdvertisementsConfigNode.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/TimeTracker.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::Advertisements {

namespace {

// Weak, so this cache does not keep a node alive by itself: once the last owner lets go, the next
// ConfigNode call reads the configuration again.
std::weak_ptr<AdvertisementsConfigNode> keptNode;
// A node made from defaults when no configuration is loaded; dropped when one is.
std::shared_ptr<AdvertisementsConfigNode> defaultNode;

/// What one bounded prepare waits for: the first reportable state of the provider.
struct Watch {
  Base::TaskCompletionSource<bool> completion;
  Base::CancellationToken token;
  std::string resultName;
  std::string providerName;
  TimeTracker stopwatch;
  Base::Connection connection;
};

// Uses the registered type of the object itself, so the log names the concrete provider rather
// than the interface it is held by.
std::string ObjectName(const IAdUnitProviderBase& provider) {
  const Base::Type* type = TypeRegistry::Current().TypeOfObject(provider);
  return type ? type->Name() : "provider";
}

void OnProviderStateChanged(const std::shared_ptr<Watch>& watch, IAdUnitProviderBase& provider,
                            AdState state) {
  // Intermediate states leave the watcher connected. With Preparing followed by PrepareFailed, the
  // first call returns here and the second one settles the watch.
  if (state == AdState::Preparing || state == AdState::Default) return;
  // Disconnecting before anything else makes this a one-time answer; later state changes of the
  // same provider no longer reach this watch.
  provider.StateChanged.Disconnect(watch->connection);
  try {
    if (watch->token.IsCancellationRequested()) {
      Log::InfoFormat("[Advertisements:{0}] Cancellation requested {1}, provider: {2}",
                      "OnProviderStateChanged", watch->resultName, watch->providerName);
      watch->completion.TrySetCanceled();
    } else if (provider.IsReady()) {
      Log::InfoFormat(
          "[Advertisements:{0}] Prepare SUCCESS for {1}, provider: {2} is ready after {3} {4}",
          "PrepareOrTimeout", watch->resultName, watch->providerName, watch->stopwatch.ToString(),
          AdvertisementsExtensions::TimeSinceStartup());
      watch->completion.TrySetResult(true);
    } else {
      // Any other state that leaves the provider not ready also answers false; the two branches
      // differ only in the log text.
      if (state == AdState::PrepareFailed)
        Log::InfoFormat("[Advertisements:{0}] Prepare FAILED for {1}, state:{2} after {3} {4}.",
                        "PrepareOrTimeout", watch->providerName, StateName(state),
                        watch->stopwatch.ToString(), AdvertisementsExtensions::TimeSinceStartup());
      else
        Log::InfoFormat(
            "[Advertisements:{0}] Prepare FAILED - didn't result with provider {1}  being ready, "
            "state:{2}, returning null after {3} {4}.",
            "PrepareOrTimeout", watch->providerName, StateName(state), watch->stopwatch.ToString(),
            AdvertisementsExtensions::TimeSinceStartup());
      watch->completion.TrySetResult(false);
    }
  } catch (const Base::OperationCanceled& canceled) {
    Log::InfoFormat("[Advertisements] Prepare or timeout was cancelled. {0}", canceled.what());
    watch->completion.TrySetCanceled();
  } catch (const std::exception& error) {
    Log::Error(std::string("[AdvertisementsExtensions:OnProviderStateChanged] Exception: ") +
               error.what() + ". StackTrace: ");
    watch->completion.TrySetException(std::current_exception());
  }
}

}  // namespace

Base::Task<bool> AdvertisementsExtensions::PrepareOrTimeout(
    std::shared_ptr<IAdUnitProviderBase> provider, std::string placement,
    Base::CancellationToken token, std::type_index resultType) {
  // ConfigNode falls back to a default node instead of returning null, so the time bound can be
  // read without a check.
  return PrepareOrTimeout(std::move(provider), std::move(placement),
                          ConfigNode()->timeoutPrepareAfterMs, std::move(token), resultType);
}

Base::Task<bool> AdvertisementsExtensions::PrepareOrTimeout(
    std::shared_ptr<IAdUnitProviderBase> provider, std::string placement, std::int64_t timeoutMs,
    Base::CancellationToken token, std::type_index resultType) {
  if (!provider) co_return false;
  // Leaves before a watcher is connected or Prepare is called, so a provider that is already ready
  // is not asked to prepare again.
  if (provider->IsReady()) co_return true;
  auto watch = std::make_shared<Watch>();
  watch->token = token;
  watch->resultName = TypeName(resultType);
  watch->providerName = ObjectName(*provider);
  Log::InfoFormat("[Advertisements : {0}] Calling Prepare on {1} with timeout={2} {3}",
                  "PrepareOrTimeout", watch->providerName, timeoutMs, TimeSinceStartup());
  try {
    // A raw pointer on purpose: the callback is stored in the provider's own signal, and a shared
    // pointer captured there would make the provider own itself.
    IAdUnitProviderBase* watched = provider.get();
    // The watcher lives on the provider's signal until the provider's next reportable state,
    // also when the bound has already answered; it holds the provider only by the call.
    watch->connection = provider->StateChanged.Connect(
        [watch, watched](AdState state) { OnProviderStateChanged(watch, *watched, state); },
        Base::LifetimeToken::Forever());
    // Called after Connect because a provider may change state inside Prepare; that change would
    // be missed if the watcher came later.
    provider->Prepare(placement);
    Base::Task<> bound = Base::Delay(static_cast<int>(timeoutMs), token);
    Base::Task<bool> answered = watch->completion.GetTask();
    // The delay takes the token as well, so cancellation can end the wait early. The loser of the
    // race is not awaited.
    co_await Base::WhenAny(answered, bound);
    // Readiness is tested before cancellation and time-out, so a provider that became ready in the
    // meantime counts as a success even if the token was cancelled.
    if (provider->IsReady()) co_return true;
    if (token.IsCancellationRequested()) {
      Log::InfoFormat("[Advertisements : {0}] Cancellation requested  {1}, provider: {2} {3}",
                      "PrepareOrTimeout", watch->resultName, watch->providerName,
                      TimeSinceStartup());
      co_return false;
    }
    if (!answered.IsCompleted() || answered.IsFaulted()) {
      // The placeholders are numbered out of order: {4} near the start of the text is timeoutMs,
      // the fifth value after the format. Keep the argument order when editing the text.
      Log::InfoFormat(
          "[Advertisements:{0}] Prepare TIMEOUT {4}ms passed for {1}, provider: {2} {3} "
          "IsReady=false (took {5})",
          "PrepareOrTimeout", watch->resultName, watch->providerName, TimeSinceStartup(), timeoutMs,
          watch->stopwatch.ToString());
      co_return false;
    }
  } catch (const Base::OperationCanceled& canceled) {
    Log::InfoFormat("[Advertisements] Prepare or timeout was cancelled. {0}", canceled.what());
    // The Try form is used because the watcher may have settled the completion already.
    watch->completion.TrySetCanceled();
  } catch (const std::exception& error) {
    Log::Error(std::string("[Advertisements:PrepareOrTimeout] Exception: ") + error.what() +
               ". StackTrace: ");
    watch->completion.TrySetException(std::current_exception());
  }
  // Reached when the watcher answered within the bound, or after a caught exception. The provider
  // is asked once more, so a failed prepare gives false here.
  co_return provider->IsReady();
}

std::shared_ptr<AdvertisementsConfigNode> AdvertisementsExtensions::ConfigNode() {
  if (auto node = keptNode.lock()) return node;
  Config* config = Core::GetConfig();
  std::shared_ptr<AdvertisementsConfigNode> node =
      config ? config->GetConfigNode<AdvertisementsConfigNode>(AdvertisementsConfigNode::ConfigKey)
             : nullptr;
  if (!node) {
    // Held by a strong pointer because nobody else owns this node. It is not put in keptNode, so
    // later calls keep asking for the configuration and switch over once it offers a node.
    if (!defaultNode) defaultNode = std::make_shared<AdvertisementsConfigNode>();
    return defaultNode;
  }
  defaultNode.reset();
  keptNode = node;
  return node;
}

// Dropping the weak pointer matters while someone still holds the old node, as
// AdvertisementsService does: lock would go on returning it after the configuration changed.
// Existing holders keep their copy.
void AdvertisementsExtensions::ResetConfigNode() {
  keptNode.reset();
  defaultNode.reset();
}

std::string AdvertisementsExtensions::TimeSinceStartup() {
  return fmt::format("(Realtime={:.2f}s)", Base::Clock::Current().RealTimeSinceStart());
}

std::string AdvertisementsExtensions::TypeName(std::type_index type) {
  const Base::Type* registered = TypeRegistry::Current().Of(type);
  // The fallback is the compiler's own name for the type, which differs between platforms and may
  // be mangled; use it for logs, not as a key.
  return registered ? registered->Name() : std::string(type.name());
}

}  // namespace Tarvello::Advertisements
