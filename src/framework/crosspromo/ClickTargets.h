#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "base/Task.h"
#include "framework/crosspromo/AssetsDownloadManager.h"
#include "framework/crosspromo/CrossPromoInterfaces.h"
#include "framework/crosspromo/NetworkHandler.h"

namespace Tarvello::CrossPromo {

/// What every click target shares: it follows a tracking link's redirects to the store address
/// they end on, and resends click links that could not be sent once a connection is back.
/// Only http and https links are fetched, and a chain of redirects is followed for at most
/// `MaximumRedirects` hops.
class ClickTarget : public IClickTarget {
 public:
  static constexpr int MaximumRedirects = 10;
  /// Every click the base carries out; nothing in the system listens.
  static inline Base::Signal<std::shared_ptr<IAdInfo>> Click;

  int Priority() const override { return 0; }
  void Initialize() override {}
  void Deinitialize() override;
  Base::Task<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) override;
  Base::Task<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo, std::string appId,
                                std::vector<std::string> trackingEndpoints) override;
  /// Whether a redirect's location is the final store address.
  virtual bool MatchStoreUrl(const std::string& url) const = 0;

  /// The store address a tracking link leads to, or none.
  Base::Task<std::optional<std::string>> HandleRedirectClickEvent(std::string url);
  /// Resends the cached click links one after another.
  Base::Task<> FireCachedRequests();
  const CachedRequests& Cached() const { return cachedRequests; }

 protected:
  const Base::Lifetime& TargetLifetime() const { return lifetime; }

 private:
  Base::Task<std::optional<std::string>> Follow(std::string url, int hops);

  CachedRequests cachedRequests;
  bool isCacheRunning = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// Opens the promoted game's web page in the browser.
class ClickTargetWeb : public ClickTarget {
 public:
  static void Describe(Base::TypeBuilder<ClickTargetWeb> type);
  int Priority() const override { return 99; }
  Base::Task<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) override;
  using ClickTarget::ExecuteClick;
  bool MatchStoreUrl(const std::string&) const override { return false; }
};

/// Opens store pages and deep links through the platform's store opener. On the desktop the
/// store is the browser: only https store pages and the store schemes it knows are opened.
class AndroidStore {
 public:
  static void OpenStore(const IAdInfo& adInfo);
  static void OpenStore(const std::string& bundleId, const std::string& vendorBundleId,
                        const std::string& utmSource);
  /// `std::invalid_argument` for a vendor it does not know.
  static std::string GetStoreLink(const std::string& bundleId, const std::string& vendorBundleId,
                                  const std::string& utmSource);
  static void OpenStore(const std::string& vendorBundleId, const std::string& deepLink,
                        bool overlayMode);
  static void OpenAppDirectly(const std::string& bundleId);
};

/// Store pages and deep links first: tried before the web target.
class ClickTargetAndroid : public ClickTarget {
 public:
  static void Describe(Base::TypeBuilder<ClickTargetAndroid> type);
  int Priority() const override { return 100; }
  Base::Task<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) override;
  Base::Task<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo, std::string appId,
                                std::vector<std::string> trackingEndpoints) override;
  /// A Google Play store page.
  bool MatchStoreUrl(const std::string& url) const override;
};

/// The installed-app filter: the platform's package manager, and games a caller adds.
class AdFilterAndroid : public IAdFilter {
 public:
  static void Describe(Base::TypeBuilder<AdFilterAndroid> type);
  void Initialize() override {}
  void Deinitialize() override {}
  bool CanShowAd(const IAdFilterArgs&) override { return false; }
  std::optional<std::string> GetIosSchema(const IAdFilterArgs&) override { return std::nullopt; }
  bool IsTargetAppNotInstalled(const IAdFilterArgs& args) override;
  void AddToFilter(const IAdFilterArgs& args) override;
  const std::unordered_set<AdFilterArgs, AdFilterArgsHash>& AdditionalFilter() const {
    return additionalFilter;
  }

 private:
  std::unordered_set<AdFilterArgs, AdFilterArgsHash> additionalFilter;
};

/// The tracking macros of the platform: those of every platform, the advertising identifier
/// and the operating system.
class TrackingEventsAndroid : public TrackingEvents {
 public:
  static void Describe(Base::TypeBuilder<TrackingEventsAndroid> type);
  static constexpr const char* GaidKey = "{GAID}";
  explicit TrackingEventsAndroid(std::shared_ptr<AdData> adData)
      : TrackingEvents(std::move(adData)) {}
  ReplaceMap BuildReplaceMap() const override;
};

/// Whether `url` may be fetched as a tracking link: http or https, nothing else.
bool IsFetchableLink(const std::string& url);

}  // namespace Tarvello::CrossPromo
