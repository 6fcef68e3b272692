#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/crosspromo/AdQueue.h"
#include "framework/crosspromo/CrossPromoInterfaces.h"

namespace Tarvello::CrossPromo {

struct WaterfallEntry;

/// The controller of one ad unit: one queue per placement, filled by the waterfall source.
class IAdUnitController {
 public:
  virtual ~IAdUnitController() = default;
  /// The controller has received queue data at least once.
  virtual bool IsAvailable() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  /// An ad ready to show, or null.
  virtual std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) = 0;
  virtual void SetWaterfallsData(std::vector<WaterfallEntry> entries) = 0;
  virtual bool IsAdAvailableForPlacement(const std::string& placement) = 0;
  virtual void AdvanceQueue(const std::string& placement) = 0;
};

/// A controller whose ads cover the whole screen.
class IFullscreenAdController {
 public:
  virtual ~IFullscreenAdController() = default;
  virtual bool IsCurrentlyDisplayingFullscreenAd() const = 0;
};

/// What a controller needs of the ad objects it hands out, beyond `IAd`: the web view's events
/// for an ad reach the ad through these.
class IWebViewAd : public IAd, public ISplitAd {
 public:
  using IAd::Click;
  using IAd::Impress;
  using ISplitAd::Click;
  using ISplitAd::Impress;
  /// The web view could, or could not, show the ad ("shown").
  virtual void OnAdExecuted(bool success) = 0;
  /// The web view closed; `grantReward` is the rewarded ad's verdict and means nothing to others.
  virtual void HideWithResult(bool grantReward) = 0;
  /// The web view showed another ad in this one's place ("override").
  virtual void MarkDestroyed() = 0;
};

/// What a controller hands the ad object it makes.
struct AdObjectArguments {
  /// The ad's id, which the web view reports with its events; empty for the embedded square.
  std::string identifier;
  std::optional<std::string> localHostAssetUrl;
  std::optional<std::string> localContentAssetUrl;
  DisplayedAdInfo displayedAdInfo;
};

/// Makes the ad objects of the banner, embedded-square, interstitial and rewarded units. The ad
/// classes install their makers when their types are registered; a controller whose unit has
/// no maker hands out no ad.
class AdObjects {
 public:
  using Maker = std::function<std::shared_ptr<IWebViewAd>(AdObjectArguments)>;
  static void Install(AdUnit unit, Maker maker);
  static std::shared_ptr<IWebViewAd> Make(AdUnit unit, AdObjectArguments arguments);
  static bool Has(AdUnit unit);
};

/// The queue-per-placement controller that the embedded-square, banner, interstitial, rewarded
/// and interactive-icon units share.
class AdUnitControllerBase : public IAdUnitController {
 public:
  AdUnitControllerBase();

  bool IsAvailable() const override { return available; }
  void Initialize() override {}
  void Deinitialize() override {}
  virtual AdUnit SupportedAdUnit() const = 0;
  /// The unit's `defaultPlacementIdentifier` in "CrossPromo".
  virtual std::string DefaultPlacement() const;
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
  void SetWaterfallsData(std::vector<WaterfallEntry> entries) override;
  bool IsAdAvailableForPlacement(const std::string& placement) final;
  void AdvanceQueue(const std::string& placement) final;

  /// The queue of the placement, else of the default placement; null when neither has one.
  AdQueue* FindQueue(const std::string& placement);
  const std::map<std::string, std::unique_ptr<AdQueue>>& Queues() const { return queues; }

 protected:
  /// The queue's next ad under the unit's ready check; null when the controller is not
  /// available, there is no queue or no ad is ready.
  std::shared_ptr<AdData> NextReadyAd(const std::string& placement, bool requireHostContent,
                                      bool requireAssetContent);
  void QueueNextDownloads();

 private:
  std::map<std::string, std::unique_ptr<AdQueue>> queues;
  bool available = false;
};

class EmbeddedSquareController : public AdUnitControllerBase {
 public:
  AdUnit SupportedAdUnit() const override { return AdUnit::EmbeddedSquare; }
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
};

/// Also routes the banner web view's events to the banner they name.
class BannerController : public AdUnitControllerBase {
 public:
  AdUnit SupportedAdUnit() const override { return AdUnit::Banner; }
  void Initialize() override;
  void Deinitialize() override;
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
  /// Drops what a banner cannot show (".mp4" creatives), then files the rest.
  void SetWaterfallsData(std::vector<WaterfallEntry> entries) override;

  /// 320 by 50.
  static std::pair<float, float> GetSupportedBannerSize();
  /// The banner web view's events; call on the main thread.
  static void HandleAdEvent(const std::string& adId, const std::string& eventId,
                            const std::string& data);
  const std::map<std::string, std::shared_ptr<IWebViewAd>>& Banners() const { return banners; }

 private:
  static inline std::pair<float, float> supportedBannerSize{0, 0};
  static inline BannerController* controller = nullptr;
  std::map<std::string, std::shared_ptr<IWebViewAd>> banners;
};

/// The interstitial and rewarded controllers: full-screen ads with the web view's events.
class FullscreenControllerBase : public AdUnitControllerBase, public IFullscreenAdController {
 public:
  bool IsCurrentlyDisplayingFullscreenAd() const override { return displaying; }
  const std::map<std::string, std::shared_ptr<IWebViewAd>>& ActiveAds() const { return activeAds; }

 protected:
  std::shared_ptr<IAd> MakeAd(const std::string& placement, const std::shared_ptr<AdData>& ad);
  /// `noun` ("interstitial" or "rewarded") names the unit in the warnings.
  void Dispatch(const std::string& adId, const std::string& eventId, const std::string& data,
                const char* noun);
  virtual void OnHiddenEvent(IWebViewAd& ad, const std::string& data) = 0;

  bool displaying = false;
  std::map<std::string, std::shared_ptr<IWebViewAd>> activeAds;
};

class InterstitialController : public FullscreenControllerBase {
 public:
  AdUnit SupportedAdUnit() const override { return AdUnit::Interstitial; }
  void Initialize() override;
  void Deinitialize() override;
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
  static void HandleAdEvent(const std::string& adId, const std::string& eventId,
                            const std::string& data);

 protected:
  void OnHiddenEvent(IWebViewAd& ad, const std::string& data) override;

 private:
  static inline InterstitialController* controller = nullptr;
};

class RewardedController : public FullscreenControllerBase {
 public:
  AdUnit SupportedAdUnit() const override { return AdUnit::Rewarded; }
  void Initialize() override;
  void Deinitialize() override;
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
  static void HandleAdEvent(const std::string& adId, const std::string& eventId,
                            const std::string& data);

 protected:
  void OnHiddenEvent(IWebViewAd& ad, const std::string& data) override;

 private:
  static inline RewardedController* controller = nullptr;
};

/// Parses an event's data as a boolean: "true" or "false" in any case; anything else is false.
bool ParseEventFlag(const std::string& data);

}  // namespace Tarvello::CrossPromo
