#pragma once

#include <memory>
#include <string>

#include "base/reflection/Reflection.h"
#include "framework/ads/AdUnitController.h"

namespace Tarvello::Advertisements {

/// Banners: a shown banner is re-selected and shown again every `bannerRefreshTimeMs` by a swap
/// timer, hidden while a full-screen ad is shown and brought back after it, and, with
/// `destroyBannersOnFocusLost`, hidden when the application loses focus.
class BannerController : public AdUnitController<IBannerAdResult>,
                         public virtual IBannerController,
                         public IAdEventHandler<FullscreenAdShownEvent>,
                         public IAdEventHandler<FullscreenAdHiddenEvent> {
 public:
  static void Describe(Base::TypeBuilder<BannerController> type);
  static constexpr const char* LogPreamble = "[Advertisements:BannerController]";

  BannerController();
  ~BannerController() override;

  void Prepare(const std::string& placement) override;
  using AdUnitController<IBannerAdResult>::Prepare;
  void Hide() override;
  void Destroy() override;
  void OnAdEvent(FullscreenAdShownEvent& adEvent) override;
  void OnAdEvent(FullscreenAdHiddenEvent& adEvent) override;

 protected:
  ErasedResult GetDefaultResult() override;
  void HandleFinish(ErasedResult result) override;
  void ShowInternal(std::string placement) override;
  /// A banner takes a new show at any time: it swaps to the new placement.
  bool MustRefuseShow() const override { return false; }

 private:
  void OnCoreInitialized();
  void CancelAndUnsubscribe();
  void OnApplicationFocus(bool focused);
  void HideExcluding(const IAdUnitProviderBase* kept);
  void ForwardBannerState(AdState state);
  Base::Task<> SwapTimer(std::string placement, Base::CancellationToken token);
  Base::Task<> ShowBannerAsync(std::string placement, Base::CancellationToken token);

  int refreshTime = 25000;
  bool wasBannerShown = false;
  bool destroyBannersOnFocusLost = false;
  bool isFullscrenAdShown = false;
  std::unique_ptr<Base::CancellationSource> cts;
  Base::Lifetime hostHandlers;
  Base::Lifetime banner;  // last member, so it ends first
};

}  // namespace Tarvello::Advertisements
