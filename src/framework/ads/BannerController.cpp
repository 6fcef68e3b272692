/*
 * Keeps a banner on screen with a coroutine loop that selects a provider, shows it, hides the
 * others and sleeps before the next pass. ShowInternal starts the loop and cancels the one before
 * it through `cts`, so at most one loop holds a live token; Hide, Destroy and CancelAndUnsubscribe
 * cancel it as well. The full-screen events share two flags with it: `isFullscrenAdShown` keeps a
 * new loop from starting, and `wasBannerShown` remembers that a banner must come back afterwards.
 */
#include "framework/ads/BannerController.h"

#include <exception>

#include "base/reflection/TypeBuilder.h"
#include "framework/ads/AdvertisementsConfigNode.h"
#include "framework/ads/AdvertisementsExtensions.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Advertisements {

void BannerController::Describe(Base::TypeBuilder<BannerController> type) {
  type.Named("Tarvello.Advertisements.BannerController")
      .Inherits<AdUnitController<IBannerAdResult>>()
      .Implements<IBannerController>()
      .Implements<IAdUnitControllerBase>();
}

BannerController::BannerController() {
  if (Core::IsInitialized())
    OnCoreInitialized();
  else
    Core::InitializationSucceeded().Connect(this, &BannerController::OnCoreInitialized, banner);
  Core::Deinitialized().Connect(this, &BannerController::CancelAndUnsubscribe, banner);
  auto node = AdvertisementsExtensions::ConfigNode();
  refreshTime = node->bannerRefreshTimeMs;
  destroyBannersOnFocusLost = node->destroyBannersOnFocusLost;
}

BannerController::~BannerController() { CancelAndUnsubscribe(); }

void BannerController::OnCoreInitialized() {
  auto* host = Core::GetService<Engine::IEngineBehaviourHostService>();
  if (!host) return;
  host->ApplicationQuit().Connect(this, &BannerController::CancelAndUnsubscribe, hostHandlers);
  if (destroyBannersOnFocusLost)
    host->ApplicationFocus().Connect(this, &BannerController::OnApplicationFocus, hostHandlers);
}

// Runs from the destructor, when the core is deinitialized and when the application quits, so it
// has to bear repeated calls: a later one finds `cts` null and cancels nothing.
void BannerController::CancelAndUnsubscribe() {
  hostHandlers.Restart();
  if (cts) cts->Cancel();
  cts.reset();
}

void BannerController::Prepare(const std::string& placement) { currentPlacement = placement; }

AdUnitControllerBase::ErasedResult BannerController::GetDefaultResult() {
  return std::make_shared<BannerAdResult>(currentPlacement);
}

void BannerController::ShowInternal(std::string placement) {
  // Set before the full-screen check, so a show asked for during a full-screen ad is not lost: the
  // call returns below, and the hidden event later sees the flag and calls ShowInternal again.
  wasBannerShown = true;
  isCurrentlyShowing = true;
  if (isFullscrenAdShown) {
    Log::Info(
        "[Advertisements:BannerController:ShowInternal] Not showing banner because "
        "isFullscreenAdShown is true");
    return;
  }
  if (cts) cts->Cancel();
  cts = std::make_unique<Base::CancellationSource>();
  Base::Spawn(SwapTimer(placement, cts->Token()), banner);
}

// Takes its arguments by value because the coroutine outlives the call that spawned it; references
// could dangle after the first suspension.
Base::Task<> BannerController::SwapTimer(std::string placement, Base::CancellationToken token) {
  while (true) {
    if (token.IsCancellationRequested()) {
      Log::InfoFormat("{0} {1} Swap timer cancelled", LogPreamble, "SwapTimer");
      co_return;
    }
    try {
      Log::InfoFormat("{0} {1} Calling {2}", LogPreamble, "SwapTimer", "ShowBannerAsync");
      co_await ShowBannerAsync(placement, token);
      // Also reached when ShowBannerAsync gave up for want of a selector or provider, since it
      // returns normally then; an exception skips it.
      StateChangedHandler(AdState::Finished);
    } catch (const std::exception& error) {
      Log::ErrorFormat("{0} Exception while performing {1} in {2}: {3}", LogPreamble,
                       "ShowInternal", "SwapTimer", error.what());
    }
    Log::InfoFormat("{0} {1} Starting delay of {2} ms", LogPreamble, "SwapTimer", refreshTime);
    // Outside the try block, so a failing pass waits too and cannot spin the loop. The delay does
    // not take the token: a loop cancelled 5000 ms into a 25000 ms delay wakes 20000 ms later and
    // ends at the check above.
    co_await Base::Delay(refreshTime);
  }
}

Base::Task<> BannerController::ShowBannerAsync(std::string placement,
                                               Base::CancellationToken token) {
  if (!HasSelector()) {
    Log::InfoFormat("[{0}:{1}] Current selector is nul ", Advertisements, "ShowBannerAsync");
    co_return;
  }
  ErasedProvider provider = co_await SelectErased(placement, false, token);
  if (!provider) {
    Log::InfoFormat("[{0}:{1}] Current provider is null (returned from selector {2}), cannot show.",
                    Advertisements, "ShowBannerAsync", SelectorName());
    co_return;
  }
  if (!provider->IsReady())
    co_await AdvertisementsExtensions::PrepareOrTimeout(provider, placement, token, ResultType());
  Log::InfoFormat("[{0}:{1}] Selector {2} returned {3}, isReady = {4}", Advertisements,
                  "ShowBannerAsync", SelectorName(), ProviderName(provider.get()),
                  provider->IsReady());
  SetCurrentProvider(provider);
  // Successive passes can select the same provider; without the disconnect its states would be
  // forwarded once more after every refresh.
  provider->StateChanged.Disconnect(this, &BannerController::ForwardBannerState);
  provider->StateChanged.Connect(this, &BannerController::ForwardBannerState, banner);
  Log::InfoFormat("[{0}:{1}] Calling Show() using provider '{2}'.", Advertisements,
                  "ShowBannerAsync", ProviderName(provider.get()));
  try {
    provider->Show(placement);
    // Hidden after the new banner was shown; when Show throws, this is skipped and the other
    // providers are left as they were.
    HideExcluding(provider.get());
  } catch (const std::exception& error) {
    Log::ErrorFormat("[{0}:{1}:{2}] Exception while showing {3}.", Advertisements, ClassName(),
                     "ShowInternal", error.what());
  }
}

void BannerController::ForwardBannerState(AdState state) {
  // SwapTimer reports Finished itself after a pass, so a provider's own Finished is dropped here
  // with the remaining states.
  if (state == AdState::WillShow || state == AdState::Showing || state == AdState::ShowFailed ||
      state == AdState::Clicked)
    StateChangedHandler(state);
}

void BannerController::HandleFinish(ErasedResult result) {
  const ErasedProvider& provider = CurrentProviderBase();
  if (!result) result = GetDefaultResult();
  if (provider) {
    result->SetProviderType(TypeRegistry::Current().TypeOfObject(*provider));
    DetachStateHandler(*provider);
  }
  SelectorFinished(result);
  InvokeFinished(result);
  SendResultCallback(result);
  StateChanged.Raise(AdState::Finished);
}

// A null `kept` hides every provider that can hide. Each call has its own try block, so one
// provider that throws does not keep the others from being hidden.
void BannerController::HideExcluding(const IAdUnitProviderBase* kept) {
  for (const ErasedProvider& provider : providers) {
    if (provider.get() == kept) continue;
    auto* hideable = dynamic_cast<IHideableAdProvider*>(provider.get());
    if (!hideable) continue;
    try {
      hideable->Hide();
    } catch (const std::exception& error) {
      Log::InfoFormat("[{0}] Exception while hiding {1}: {2}", "Advertisements:BannerController",
                      ProviderName(provider.get()), error.what());
    }
  }
}

void BannerController::Hide() {
  // A Hide outside a full-screen ad also withdraws the wish to be shown again. The one made by the
  // full-screen shown event must keep the flag, or the hidden event would not bring the banner
  // back.
  if (!isFullscrenAdShown) wasBannerShown = false;
  isCurrentlyShowing = false;
  HideExcluding(nullptr);
  if (auto* hideable = dynamic_cast<IHideableAdProvider*>(CurrentProviderBase().get()))
    hideable->Hide();
  if (cts) cts->Cancel();
  cts.reset();
}

void BannerController::Destroy() {
  for (const ErasedProvider& provider : providers) {
    auto* destroyable = dynamic_cast<IDestroyableAdProvider*>(provider.get());
    if (!destroyable) continue;
    try {
      destroyable->Destroy();
    } catch (const std::exception& error) {
      Log::InfoFormat("[{0}] Exception while destroying {1}: {2}",
                      "Advertisements:BannerController", ProviderName(provider.get()),
                      error.what());
    }
  }
  isCurrentlyShowing = false;
  if (cts) cts->Cancel();
  cts.reset();
}

void BannerController::OnAdEvent(FullscreenAdShownEvent&) {
  // Set before Hide, which would otherwise clear `wasBannerShown`.
  isFullscrenAdShown = true;
  Hide();
}

void BannerController::OnAdEvent(FullscreenAdHiddenEvent&) {
  // Cleared before ShowInternal, which returns early while it is set.
  isFullscrenAdShown = false;
  if (wasBannerShown) ShowInternal(currentPlacement);
}

void BannerController::OnApplicationFocus(bool focused) {
  if (!focused) {
    Hide();
    return;
  }
  const ErasedProvider& provider = CurrentProviderBase();
  if (provider && (provider->State() == AdState::Showing || provider->State() == AdState::Hidden)) {
    Log::Info("[Advertisements:BannerController] Showing banner again");
    // Hide leaves the current provider set, so it is shown again without a new selection.
    provider->Show(currentPlacement);
  }
}

}  // namespace Tarvello::Advertisements
