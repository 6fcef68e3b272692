#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Task.h"
#include "framework/crosspromo/CrossPromoInterfaces.h"
#include "framework/crosspromo/WaterfallProtocol.h"
#include "framework/kernel/privacy/Consent.h"

namespace Tarvello::CrossPromo {

class NetworkHandler;
class MoreGamesWaterfallSource;

/// Fills the controllers' queues from the promotion server: one query per queue name, the
/// "offline" reply kept in a file so that ads can be served without a connection, each item
/// turned into a waterfall entry for its unit's controller. The first "default" query waits
/// for the advertising-identifier consent. It also drives the more-games source.
///
/// A reply is parsed before it replaces the kept offline file, and the file is written under a
/// temporary name and then renamed, so a bad reply never costs the good one. Deinitialize
/// cancels every query still running and drops the consent subscription.
class CrossPromoWaterfallSource : public IWaterfallsSource, public IMoreGamesWaterfallSource {
 public:
  static void Describe(Base::TypeBuilder<CrossPromoWaterfallSource> type);
  static constexpr const char* LogPreamble = "[CPWaterfallSource]";
  static constexpr const char* DefaultUtm = "halvorn_crosspromo";
  static constexpr const char* EmbeddedVideoFormat = "hdEmbeddedFormat";
  static constexpr const char* HdBannerFormat = "hdBannerFormat";
  static constexpr const char* SdBannerFormat = "sdBannerFormat";
  static constexpr const char* GifInteractiveIconsFormat = "gifInteractiveIconFormat";
  static constexpr const char* BigInteractiveIconsFormat = "bigInteractiveIconsFormat";
  static constexpr const char* SmallInteractiveIconsFormat = "smallInteractiveIconsFormat";
  static constexpr const char* HtmlInterstitialFormat = "htmlInterstitialFormat";
  static constexpr const char* VideoInterstitialFormat = "videoInterstitialFormat";
  static constexpr const char* HtmlInterstitialFormatLandscape = "htmlInterstitialFormatLandscape";
  static constexpr const char* VideoInterstitialFormatLandscape =
      "videoInterstitialFormatLandscape";
  static constexpr const char* HtmlRewardedFormat = "htmlRewardedFormat";
  static constexpr const char* VideoRewardedFormat = "videoRewardedFormat";
  static constexpr const char* HtmlRewardedFormatLandscape = "htmlRewardedFormatLandscape";
  static constexpr const char* VideoRewardedFormatLandscape = "videoRewardedFormatLandscape";

  CrossPromoWaterfallSource();
  ~CrossPromoWaterfallSource() override;

  bool IsInitialized() const override { return initialized; }
  void Initialize(AdControllerLookUp getAdController) override;
  void PrepareQueueByName(const std::string& queueName, bool cache) override;
  void Deinitialize() override;
  Base::Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(
      std::string promotedAppId, AdUnit adUnit, std::uint16_t fidelityType) override;
  Base::Task<std::optional<SelectorData>> GetPatternSelectorDataAsync(
      AdUnit adUnit, std::string queueName, Base::CancellationToken cancellationToken,
      std::optional<Base::TimeSpan> timeout) override;
  void AttachMoreGamesController(IMoreGamesController* controller) override;

  /// "cross-promo-" + queue + "-cached-response.json".
  static std::string CachedResponseFileName(const std::string& queueName);
  const std::string& AdvertisingId() const { return advertisingId; }
  /// The reply texts of this process, by queue name.
  static std::map<std::string, std::string>& CachedWaterfallsResponsesDict();
  MoreGamesWaterfallSource* MoreGames() const { return moreGamesWaterfallSource.get(); }

  /// One queue item as an entry for `unit`'s controller; none when it cannot be shown.
  std::optional<WaterfallEntry> ConvertToWaterfallEntry(const std::optional<QueueItem>& item,
                                                        AdUnit unit, const std::string& campaignId,
                                                        const std::string& queueName);

 private:
  void ProcessConsentStatus(Privacy::ConsentStatus status);
  void OnConsentChanged(Privacy::ConsentType type);
  Base::Task<> GetIdfaAndRequestAds();
  void QueryServiceForAds();
  std::optional<CrossPromoWaterfallQuery> GetQuery(const std::string& queueName) const;
  Base::Task<> QueryForAdUnitsQueue(std::optional<CrossPromoWaterfallQuery> query, bool cache);
  /// False when the text is no reply; the reply is then neither kept nor used.
  bool ProcessQueueResponse(const std::string& queueName, const std::string& text);
  void ProcessResponse(const CrossPromoQueue& queue, AdUnit unit, const std::string& campaignId,
                       const std::string& queueName);
  void StoreCachedResponse(const std::string& queueName, const std::string& text);
  bool IsLandscape() const;

  AdControllerLookUp getAdController;
  std::shared_ptr<CrossPromoWaterfallSourceConfigNode> configNode;
  std::string advertisingId = "00000000-0000-0000-0000-000000000000";
  std::optional<std::string> idfv;
  std::string appId;
  Privacy::ConsentStatus lastConsentStatus = Privacy::ConsentStatus::Unknown;
  bool isFirstConsentCallback = true;
  std::unique_ptr<MoreGamesWaterfallSource> moreGamesWaterfallSource;
  std::map<std::string, CrossPromoWaterfallResponse> lastResponses;
  std::vector<std::shared_ptr<NetworkHandler>> handlers;
  bool initialized = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// Fetches the more-games page description once per process and hands the page address and
/// every listed game's tracking information to the more-games controller.
class MoreGamesWaterfallSource {
 public:
  static constexpr const char* LogPreamble = "[MoreGames Waterfall Source] ";

  MoreGamesWaterfallSource();
  ~MoreGamesWaterfallSource();

  void AttachController(IMoreGamesController* controller);
  void QueryForMoreGames(const std::string& appId, const std::string& advertisingId,
                         const std::optional<std::string>& idfv);
  bool ContentFetched() const { return response.has_value(); }
  /// Cancels a fetch still running.
  void Stop();
  static std::optional<std::string>& CachedWaterfallsResponse();
  const std::shared_ptr<IMoreGamesController::AdInfoMap>& AdInfos() const { return adInfos; }

 private:
  Base::Task<> FetchContent(std::string serverUrl, std::string apiRoute);
  void OnContentFetched(const std::string& text);

  IMoreGamesController* controller = nullptr;
  std::optional<MoreGamesResponse> response;
  std::shared_ptr<IMoreGamesController::AdInfoMap> adInfos;
  CrossPromoWaterfallQuery lastQuery;
  std::shared_ptr<NetworkHandler> handler;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::CrossPromo
