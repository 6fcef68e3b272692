#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "base/Lifetime.h"
#include "base/Task.h"
#include "base/TimeSpan.h"
#include "framework/crosspromo/AdUnitControllers.h"
#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/crosspromo/CrossPromoInterfaces.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/privacy/Consent.h"

namespace Base {
class Type;
}

namespace Tarvello::CrossPromo {

class AssetsDownloadManager;
class AdFilterArgs;

/// The service through which the game promotes the maker's other games. It owns one controller
/// per ad unit, the waterfall source that fills their queues from the promotion server, the
/// installed-app filter, the click and impression targets, and the creative download manager.
/// The ads service's cross-promotion providers ask it for ads; the ad objects report their
/// clicks and impressions back to it.
class CrossPromoService : public virtual ICoreService {
 public:
  static void Describe(Base::TypeBuilder<CrossPromoService> type);
  static constexpr const char* UnknownAdvertisingId = "00000000-0000-0000-0000-000000000000";
  /// The registered names of the more-games and interactive-icons controllers, made by name so
  /// that the service needs no more of them than their interfaces.
  static constexpr const char* MoreGamesControllerType = "Tarvello.CrossPromo.MoreGamesController";
  static constexpr const char* InteractiveIconsControllerType =
      "Tarvello.CrossPromo.InteractiveIconsController";

  CrossPromoService();
  ~CrossPromoService() override;

  bool IsInitialized() const override { return initialized; }
  void Initialize() override;
  void Deinitialize() override;

  /// Asks the waterfall source for every queue, once in the service's life.
  void PrepareQueues();
  bool IsAdAvailable(AdUnit unit);
  bool IsAdAvailable(AdUnit unit, const std::string& placement);
  std::shared_ptr<IAd> GetAd(AdUnit unit);
  std::shared_ptr<IAd> GetAd(AdUnit unit, const std::string& placement);
  template <typename T>
  bool IsAdAvailable(const std::string& placement) {
    if (placement.empty()) return false;
    return IsAdAvailable(ConvertTypeToAdUnit(typeid(T)), placement);
  }
  template <typename T>
  std::shared_ptr<T> GetAd(const std::string& placement) {
    return std::dynamic_pointer_cast<T>(GetAd(ConvertTypeToAdUnit(typeid(T)), placement));
  }
  template <typename T>
  std::vector<std::shared_ptr<T>> GetAdsInBulk(int count) {
    const AdUnit unit = ConvertTypeToAdUnit(typeid(T));
    std::vector<std::shared_ptr<T>> ads;
    for (int i = 0; i < count; ++i) ads.push_back(std::dynamic_pointer_cast<T>(GetAd(unit)));
    return ads;
  }
  /// The unit's controller; null for a unit whose controller type is not registered. An unknown
  /// value throws `std::out_of_range` naming "adUnit".
  IAdUnitController* GetAdUnitController(AdUnit unit);
  /// Null before initialization. An unknown value throws `std::out_of_range`.
  const AdUnitConfiguration* GetAdUnitConfiguration(AdUnit unit) const;
  /// The unit an ad class belongs to; `std::invalid_argument` "Unsupported ad type: ..." for any
  /// other class. The ad classes name theirs with `RegisterAdClass`.
  static AdUnit ConvertTypeToAdUnit(const std::type_info& type);
  static void RegisterAdClass(const std::type_info& type, AdUnit unit);

  bool CanShowAd(const IAdFilterArgs& args);
  bool CanShowAd(const AdData& ad);
  bool IsFullscreenAdCurrentlyDisplayed();
  static bool IsAppOffline();

  Base::Task<bool> ExecuteClickAsync(AdUnit unit, std::shared_ptr<IAdInfo> adInfo);
  Base::Task<bool> ExecuteClickAsync(AdUnit unit, std::shared_ptr<DisplayedAdInfo> adInfo,
                                     std::string appId, std::vector<std::string> eventEndpoints);
  /// Fire and forget; `doAdvanceQueue` moves the ad's queue on first.
  void ExecuteImpression(AdUnit unit, std::shared_ptr<IAdInfo> adInfo, bool doAdvanceQueue);
  void ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                         std::vector<std::string> impressionEndpoints);
  void ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                         std::vector<std::string> impressionEndpoints, bool processUrls);

  Base::Task<std::string> GetAdvertisingId();
  /// The last known advertising identifier; all zeros while none is, or consent is refused.
  const std::string& CachedAdvertisingId() const { return cachedAdvertisingId; }
  /// Forgets the identifier: consent to it was withdrawn.
  void ClearAdvertisingId() { cachedAdvertisingId = UnknownAdvertisingId; }

  Base::Task<std::optional<SelectorData>> GetPatternSelectorDataAsync(
      AdUnit unit, Base::CancellationToken token, std::optional<Base::TimeSpan> timeout = {});
  Base::Task<std::optional<SelectorData>> GetPatternSelectorDataAsync(
      AdUnit unit, std::string queueName, Base::CancellationToken token,
      std::optional<Base::TimeSpan> timeout = {});

  IWaterfallsSource* WaterfallsSource() const { return waterfallsSource.get(); }
  IAdFilter* AdFilter() const { return adFilter.get(); }
  void SetAdFilter(std::shared_ptr<IAdFilter> filter) { adFilter = std::move(filter); }
  AssetsDownloadManager& GetAssetsDownloadManager() { return *assetsDownloadManager; }
  const std::vector<std::shared_ptr<IImpressionTarget>>& ImpressionTargets() const {
    return impressionTargets;
  }
  /// Highest priority first.
  const std::vector<std::shared_ptr<IClickTarget>>& ClickTargets() const { return clickTargets; }
  /// Ends with the service: work started for it is bound to this.
  const Base::Lifetime& ServiceLifetime() const { return lifetime; }

 private:
  Base::Task<> DispatchImpression(AdUnit unit, std::shared_ptr<IAdInfo> adInfo,
                                  bool doAdvanceQueue);
  Base::Task<> DispatchEndpointImpression(std::shared_ptr<IAdInfo> adInfo,
                                          std::vector<std::string> impressionEndpoints,
                                          bool processUrls);
  void OnConsentChanged(Privacy::ConsentType type);
  Base::Task<> ResendUndeliveredTracking();

  std::shared_ptr<CrossPromoConfigNode> configNode;
  std::unique_ptr<EmbeddedSquareController> embeddedSquareController;
  std::unique_ptr<InterstitialController> interstitialController;
  std::unique_ptr<BannerController> bannerController;
  std::unique_ptr<RewardedController> rewardedController;
  std::shared_ptr<IAdUnitController> moreGamesController;
  std::shared_ptr<IAdUnitController> interactiveIconsController;
  std::shared_ptr<IWaterfallsSource> waterfallsSource;
  std::string cachedAdvertisingId = UnknownAdvertisingId;
  std::vector<std::shared_ptr<IImpressionTarget>> impressionTargets;
  std::vector<std::shared_ptr<IClickTarget>> clickTargets;
  bool areQueuesPrepared = false;
  bool initialized = false;
  std::shared_ptr<IAdFilter> adFilter;
  std::unique_ptr<AssetsDownloadManager> assetsDownloadManager;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::CrossPromo
