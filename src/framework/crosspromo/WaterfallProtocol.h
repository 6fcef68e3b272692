/*
 * Holds the data that a cross-promotion request passes through. The settings choose the server and
 * the ad units, a query describes the device and player, and the reply brings queues of items with
 * assets, click targets and tracking links; a waterfall entry then carries one promoted game
 * onward. The structs are plain data, and each has a static Describe that lists its fields for
 * reflection, so a new member must be added in both places. An optional member can be absent,
 * which differs from being present and empty. The utility class at the end supplies the shared
 * words and the lookups in a reply.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "framework/crosspromo/AdData.h"
#include "framework/crosspromo/CrossPromoInterfaces.h"
#include "framework/kernel/config/ConfigNode.h"

namespace Tarvello::CrossPromo {

// The numbers are written out so that reordering the names does not change the value of a store; a
// new store needs a number of its own.
enum class EmulatedStore : std::int32_t { GooglePlay = 0, AmazonApps = 1, SamsungGalaxy = 2 };

/// The "CrossPromoWaterfallSourceConfigNode" section: which promotion server to ask, and for
/// which ad units.
class CrossPromoWaterfallSourceConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<CrossPromoWaterfallSourceConfigNode> type);
  static constexpr const char* ConfigNodeKey = "CrossPromoWaterfallSourceConfigNode";
  /// The production server. It is a name that never resolves: the game routes it to its own
  /// stand-in, in-process or on loopback.
  static constexpr const char* ProductionServerUrl = "https://promo.invalid";
  // Some routes begin with a slash and others don't, so whatever joins them to a server address
  // has to accept both forms.
  static constexpr const char* QueueApiRoute = "/api/runtime/queue";
  static constexpr const char* MoreGamesApiRoute = "/api/runtime/MoreGamesQueue";
  static constexpr const char* SkAdNSignatureApiRoute = "api/get-skad-signature";
  // The braces mark a place to fill: the product id has to replace them before the route can be
  // requested.
  static constexpr const char* WhitelistsApiRoute = "api/Whitelists/{productId}";
  std::string Key() const override { return ConfigNodeKey; }

  // While this is true, customServerUrl is ignored even if it is set.
  bool useProductionServer = true;
  std::string customServerUrl;
  bool queryForBanners = true;
  bool queryForEmbeddedSquare = true;
  bool queryForInterstitials = true;
  bool queryForRewarded = true;
  // The only one of the query flags that starts switched off, and the only one GetSupportedAdUnits
  // does not read.
  bool queryForMoreGames = false;
  bool queryForInteractiveIcons = true;
  bool useDifferentAppIdInEditor = false;
  std::string applicationIdentifier;
  std::string editorIdfa = "11122233-0000-0000-0000-000000000000";
  std::string bannerHtmlContainer = "https://promo.invalid/promo/creatives/banner-container.html";
  bool emulateTargetStore = false;
  EmulatedStore emulatedTargetStore = EmulatedStore::GooglePlay;

  // Returned by value and worked out at each call, so it follows later changes to the settings.
  std::string ServiceUrl() const;
  // More games uses the same server as the queues; only the route differs.
  std::string MoreGamesServiceUrl() const { return ServiceUrl(); }
  /// The enabled units' words, in the order the server expects them.
  std::vector<std::string> GetSupportedAdUnits() const;
};

struct CrossPromoScreenResolution {
  static void Describe(Base::TypeBuilder<CrossPromoScreenResolution> type);
  int width = 0;
  int height = 0;
};

/// The body of every queue query.
struct CrossPromoWaterfallQuery {
  static void Describe(Base::TypeBuilder<CrossPromoWaterfallQuery> type);
  std::string productId;
  std::optional<std::string> queueName;
  std::string idfa;
  // Optional here, while PayloadBase holds the same identifier as a plain string. Code that copies
  // it across must choose a value for the absent case.
  std::optional<std::string> idfv;
  std::string gaid;
  std::string userCountry;
  std::string userRegion;
  CrossPromoScreenResolution resolution;
  std::string osType;
  std::optional<std::string> osVersion;
  int deviceMemory = 0;
  std::optional<std::string> userAgent;
  // A list because one device can open several kinds of target, for example both "android" and
  // "web".
  std::vector<std::string> supportedClickTargets;
  std::vector<std::string> adUnits;
  std::string deviceModel;
};

struct QueueAsset {
  static void Describe(Base::TypeBuilder<QueueAsset> type);
  std::string url;
  // GetFromAssets matches this without regard to case.
  std::string adUnitFormat;
  std::string assetId;
  std::string originalName;
  // Text, not a number, so it has to be parsed before sizes can be compared or added.
  std::string size;
  bool isSplitScreen = false;
  bool isMoreGames = false;
};

struct CrossPromoAppStoreClickTarget {
  static void Describe(Base::TypeBuilder<CrossPromoAppStoreClickTarget> type);
  std::string url;
  bool useDefaultPage = false;
  std::string appleId;
  std::string productPageId;
  bool ignoreWhitelist = false;
};

struct CrossPromoWebTarget {
  static void Describe(Base::TypeBuilder<CrossPromoWebTarget> type);
  std::string url;
  bool ignoreWhitelist = false;
};

// Shared by Google Play, Amazon and Samsung targets. Nothing inside says which store it is for;
// that is known only from the member of CrossPromoClickTarget that holds it.
struct CrossPromoAndroidTarget {
  static void Describe(Base::TypeBuilder<CrossPromoAndroidTarget> type);
  std::string url;
  bool useDefaultPage = false;
  std::string bundleId;
  std::string utmSource;
  bool ignoreWhitelist = false;
};

/// Where a click leads, per store; every member may be absent.
struct CrossPromoClickTarget {
  static void Describe(Base::TypeBuilder<CrossPromoClickTarget> type);
  std::optional<CrossPromoAppStoreClickTarget> appStore;
  std::optional<CrossPromoWebTarget> web;
  std::optional<CrossPromoAndroidTarget> googlePlay;
  std::optional<CrossPromoAndroidTarget> amazonStore;
  std::optional<CrossPromoAndroidTarget> samsungStore;
};

struct CrossPromoAnalyticsItem {
  static void Describe(Base::TypeBuilder<CrossPromoAnalyticsItem> type);
  std::string uri;
  std::string method;
  /// The link is opened for the player instead of being fired in the background.
  bool openInForeground = false;
};

struct CrossPromoAnalytics {
  static void Describe(Base::TypeBuilder<CrossPromoAnalytics> type);
  std::vector<CrossPromoAnalyticsItem> onClick;
  std::vector<CrossPromoAnalyticsItem> onImpression;
};

struct QueueItem {
  static void Describe(Base::TypeBuilder<QueueItem> type);
  std::string productName;
  std::string productId;
  std::vector<QueueAsset> assets;
  // Present in every item, though each store inside it may be absent. The analytics below can be
  // missing as a whole, so test it before reading its lists.
  CrossPromoClickTarget clickTargets;
  std::optional<CrossPromoAnalytics> analytics;
  std::string creativeId;
  std::string creativeName;
  std::string clickTarget;
};

struct CrossPromoQueue {
  static void Describe(Base::TypeBuilder<CrossPromoQueue> type);
  std::string adUnit;
  // An entry may be empty. Check each one before use, and don't take the size as the number of
  // games.
  std::vector<std::optional<QueueItem>> queue;
  std::optional<SelectorData> selectorData;
};

/// The reply to a queue query.
struct CrossPromoWaterfallResponse {
  static void Describe(Base::TypeBuilder<CrossPromoWaterfallResponse> type);
  std::string productId;
  std::string productName;
  std::string waterfallId;
  std::string queueName;
  // One queue per ad unit is expected; if a unit appears twice, GetQueueForAdUnit returns the
  // first.
  std::vector<CrossPromoQueue> queues;
};

/// The reply to a more-games query: the page and, by bundle id, each listed game's targets.
struct MoreGamesResponse {
  static void Describe(Base::TypeBuilder<MoreGamesResponse> type);
  std::string htmlUrl;
  Base::OrderedMap<std::string, CrossPromoClickTarget> clickTargets;
  // Separate from clickTargets: nothing here ties the two sets of keys together, so a game found
  // in one map may be missing from the other.
  Base::OrderedMap<std::string, CrossPromoAnalytics> analytics;
};

// The version and fidelity type have defaults that go out unless changed; the two app ids and the
// ad unit start empty and have to be filled in by the caller.
struct SignRequest {
  static void Describe(Base::TypeBuilder<SignRequest> type);
  std::string promotedAppId;
  std::string sourceAppId;
  std::string adUnit;
  std::string apiVersion = "2.1";
  std::uint16_t fidelityType = 0;
};

// A reply that can be handed on as an IAdSignature. The getters return copies of the public
// fields, so changing a field after parsing changes what the interface reports.
struct SignResponse : IAdSignature {
  static void Describe(Base::TypeBuilder<SignResponse> type);
  std::string Signature() const override { return signature; }
  std::string Nonce() const override { return nonce; }
  std::int64_t Timestamp() const override { return timestamp; }
  std::uint16_t CampaignId() const override { return campaignId; }
  std::string PromotedAppId() const override { return promotedAppId; }
  // Promoted and promoting are easily confused: the promoted app is the one advertised, the
  // promoting app is the source that shows the ad.
  std::string PromotingAppId() const override { return sourceAppId; }

  std::string promotedAppId;
  std::string sourceAppId;
  std::string nonce;
  std::string signature;
  std::uint16_t campaignId = 0;
  // Kept at 64 bits; storing it in a plain int could cut it short.
  std::int64_t timestamp = 0;
  // None of the getters above returns this, so reading it takes a SignResponse rather than the
  // interface.
  std::string adNetworkSourceIdentifier;
};

struct PayloadBase {
  static void Describe(Base::TypeBuilder<PayloadBase> type);
  std::string idfa;
  std::string idfv;
  std::string appId;
};

// The base has no virtual destructor, so don't delete an event through a PayloadBase pointer.
// Copying one into a PayloadBase keeps only the three base fields.
struct EventPayload : PayloadBase {
  static void Describe(Base::TypeBuilder<EventPayload> type);
  std::string eventType;
  std::string adUnitType;
  std::string promotedAppName;
  std::string promotedAppId;
  std::string promotedAppType;
  std::string clickTrackingUrl;
  std::string assetUrl;
};

/// One promoted game of a queue, as the waterfall source hands it to a controller.
struct WaterfallEntry {
  static void Describe(Base::TypeBuilder<WaterfallEntry> type);
  std::string internalId;
  std::string targetPlacement;
  std::string hostAssetUrl;
  /// The legacy form of the creatives, read when `contents` is empty.
  Base::OrderedMap<std::string, std::string> contentAssetsUrl;
  // Takes precedence over contentAssetsUrl whenever it has at least one element.
  std::vector<Content> contents;
  std::string displayName;
  std::string creationId;
  std::string mediaType;
  std::string appStoreProductPageId;
  std::string appStoreId;
  std::string alternativeClickUrl;
  std::string bundleId;
  std::string vendorBundleId;
  bool useDefaultPage = false;
  std::string storeUrl;
  std::string webUrl;
  std::string utmSource;
  std::vector<std::string> impressionUrls;
  std::vector<std::string> clickUrls;
  // There is no "none" value, so an entry whose unit was not set passes for an embedded square.
  AdUnit adUnit = AdUnit::EmbeddedSquare;
  std::string campaignId;
  std::string creativeId;
  std::string creativeName;
  bool ignoreWhitelist = false;
  std::string directClickLink;
};

/// The platform and ad-unit words of the wire.
class CrossPromoWaterfallSourceUtils {
 public:
  static constexpr const char* AmazonAppStoreBundleId = "com.amazon.venezia";
  static constexpr const char* GooglePlayStoreBundleId = "com.android.vending";
  static constexpr const char* SamsungGalaxyStoreBundleId = "com.sec.android.app.samsungapps";
  static constexpr const char* HuaweiStoreBundleId = "com.huawei.appmarket";
  static constexpr const char* XiaomiStoreBundleId = "com.xiaomi.market";
  static constexpr const char* AppleAppStoreBundleId = "com.apple.appstore";

  static std::string GetPlatformID();
  static std::vector<std::string> GetSupportedClickTargets();
  static std::string GetAdUnitTypeString(AdUnit unit);
  // The result points into `reply` and must not outlive it; null when the unit has no queue.
  static const CrossPromoQueue* GetQueueForAdUnit(const CrossPromoWaterfallResponse& reply,
                                                  AdUnit unit);
  static Asset CreateFromQueueModel(const QueueAsset& queueAsset);
  // The result points into `assets`, under the same condition, and is null when no format matches.
  static const QueueAsset* GetFromAssets(const std::vector<QueueAsset>& assets,
                                         const std::string& format);
  static std::string GetVendorBundleId();
  /// The package that installed this game, as the platform reports it.
  static std::string GetInstallerPackage();
};

}  // namespace Tarvello::CrossPromo
