#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "base/Signal.h"
#include "base/Task.h"
#include "base/TimeSpan.h"
#include "framework/crosspromo/AdData.h"

namespace Tarvello::CrossPromo {

class IAdUnitController;

/// A cross-promotion ad object: one showing of one promoted game.
class IAd {
 public:
  virtual ~IAd() = default;
  Base::Signal<> Shown;
  Base::Signal<> Hidden;
  Base::Signal<> ShowFailed;
  Base::Signal<> Clicked;
  /// A copy of the ad's information; changing it leaves the ad alone.
  virtual std::shared_ptr<IAdInfo> DisplayedAdInfo() const = 0;
  virtual void Show() = 0;
  virtual void Click() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual void Impress() = 0;
  /// Adds a parameter to the ad's tracking events.
  virtual void AddTrackingParam(const std::string& key, const std::string& value) = 0;
};

/// A rewarded ad: whether its reward is due is known when it is hidden, set just before its
/// `Hidden` is raised.
class IRewardedAd {
 public:
  virtual ~IRewardedAd() = default;
  virtual bool GrantReward() const = 0;
};

/// An ad whose creative may show several promoted games, each clicked and seen on its own.
class ISplitAd {
 public:
  virtual ~ISplitAd() = default;
  virtual void Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) = 0;
  virtual void Impress(const std::string& appId,
                       const std::vector<std::string>& impressionEndpoints) = 0;
};

/// The identity of a promoted game, as a filter sees it.
class IAdFilterArgs {
 public:
  virtual ~IAdFilterArgs() = default;
  virtual std::string BundleId() const = 0;
  virtual std::string NumericId() const = 0;
};

/// Hides promoted games that are already installed.
class IAdFilter {
 public:
  virtual ~IAdFilter() = default;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual bool CanShowAd(const IAdFilterArgs& args) = 0;
  virtual std::optional<std::string> GetIosSchema(const IAdFilterArgs& args) = 0;
  /// True when the promoted game may be shown.
  virtual bool IsTargetAppNotInstalled(const IAdFilterArgs& args) = 0;
  virtual void AddToFilter(const IAdFilterArgs& args) = 0;
};

/// Carries out a click: tracking, then the store, a deep link or a web page. Higher priorities
/// are tried first.
class IClickTarget {
 public:
  virtual ~IClickTarget() = default;
  virtual int Priority() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  /// True when the click was carried out.
  virtual Base::Task<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) = 0;
  /// The click on one side, `appId`, of a split creative; its tracking links already processed.
  virtual Base::Task<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo,
                                        std::string appId,
                                        std::vector<std::string> trackingEndpoints) = 0;
};

/// Fires the impression links of a displayed ad. Higher priorities are tried first.
class IImpressionTarget {
 public:
  virtual ~IImpressionTarget() = default;
  virtual int Priority() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  /// True when the impression was recorded.
  virtual Base::Task<bool> ExecuteImpression(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) = 0;
  virtual Base::Task<bool> ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                             std::vector<std::string> impressionEndpoints) = 0;
  virtual Base::Task<bool> ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                             std::vector<std::string> impressionEndpoints,
                                             bool processUrls) = 0;
};

/// The store-network signature of one promoted game (iOS stores only).
class IAdSignature {
 public:
  virtual ~IAdSignature() = default;
  virtual std::string Signature() const = 0;
  virtual std::string Nonce() const = 0;
  virtual std::int64_t Timestamp() const = 0;
  virtual std::uint16_t CampaignId() const = 0;
  virtual std::string PromotedAppId() const = 0;
  virtual std::string PromotingAppId() const = 0;
};

/// Where the controllers' queues come from.
class IWaterfallsSource {
 public:
  using AdControllerLookUp = std::function<IAdUnitController*(AdUnit)>;

  virtual ~IWaterfallsSource() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(AdControllerLookUp getAdController) = 0;
  /// Starts the query of that queue; with `cache` its reply is kept on the device.
  virtual void PrepareQueueByName(const std::string& queueName, bool cache) = 0;
  virtual void Deinitialize() = 0;
  virtual Base::Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(
      std::string promotedAppId, AdUnit adUnit, std::uint16_t fidelityType) = 0;
  /// None when the queue's reply does not come in time or carries none.
  virtual Base::Task<std::optional<SelectorData>> GetPatternSelectorDataAsync(
      AdUnit adUnit, std::string queueName, Base::CancellationToken cancellationToken,
      std::optional<Base::TimeSpan> timeout) = 0;
};

/// The more-games controller as the more-games source feeds it.
class IMoreGamesController {
 public:
  /// Product id to information, in the order the server listed the games.
  using AdInfoMap = Base::OrderedMap<std::string, std::shared_ptr<IAdInfo>>;

  virtual ~IMoreGamesController() = default;
  /// The page's address and the tracking information of every listed game, by product id; a
  /// null map is refused.
  virtual void SetMoreGamesData(const std::string& contentUrl,
                                const std::shared_ptr<AdInfoMap>& adInfos) = 0;
  virtual void SetClickTarget(std::shared_ptr<IClickTarget> clickTarget) = 0;
};

/// A waterfall source that also feeds the more-games page.
class IMoreGamesWaterfallSource {
 public:
  virtual ~IMoreGamesWaterfallSource() = default;
  virtual void AttachMoreGamesController(IMoreGamesController* controller) = 0;
};

}  // namespace Tarvello::CrossPromo
