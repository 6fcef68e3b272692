#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/reflection/Reflection.h"

namespace Tarvello::CrossPromo {

struct WaterfallEntry;

/// The cross-promotion ad units. Stored as a 32-bit integer.
enum class AdUnit : std::int32_t {
  EmbeddedSquare = 0,
  Banner = 1,
  Interstitial = 2,
  Rewarded = 3,
  MoreGames = 4,
  InteractiveIcon = 5,
};

/// Every unit, in their numeric order.
inline constexpr AdUnit AllAdUnits[] = {AdUnit::EmbeddedSquare, AdUnit::Banner,
                                        AdUnit::Interstitial,   AdUnit::Rewarded,
                                        AdUnit::MoreGames,      AdUnit::InteractiveIcon};

/// The unit's name as logs print it ("Interstitial").
const char* AdUnitName(AdUnit unit);

/// What the promotion server says of one creative file.
struct AssetInfo {
  static void Describe(Base::TypeBuilder<AssetInfo> type);
  std::string adUnitFormat;
  std::string assetId;
  /// The creative's file name.
  std::string originalName;
  std::string size;
  /// The creative shows two promoted games side by side.
  bool isSplitScreen = false;
  /// The creative is a more-games page.
  bool isMoreGames = false;
};

/// One creative file: where it is served from and, once downloaded, where it lies.
struct Asset {
  static void Describe(Base::TypeBuilder<Asset> type);
  /// The local file path once downloaded; empty before.
  std::string LocalUri;
  std::string RemoteUri;
  std::optional<AssetInfo> Info;
};

/// One creative set of an ad: the HTML page that hosts it and the media file shown inside.
class Content {
 public:
  static void Describe(Base::TypeBuilder<Content> type);
  static constexpr const char* HtmlAssetKey = "Html";
  static constexpr const char* VideoAssetKey = "video";

  Content() = default;
  Content(std::optional<Asset> html, std::optional<Asset> video);

  /// The asset under "Html" / "video"; null when the key is absent.
  Asset* HtmlAsset();
  const Asset* HtmlAsset() const;
  Asset* VideoAsset();
  const Asset* VideoAsset() const;
  bool IsSplitAd() const;
  bool IsMoreGames() const;
  /// Asset key to remote URI.
  std::map<std::string, std::string> RemoteAssets() const;
  bool IsValid() const;

  Base::OrderedMap<std::string, Asset> Assets;
};

/// One queued ad, made from a waterfall entry and owned by its queue. The download manager
/// writes the local paths of its creatives into it as they arrive.
class AdData {
 public:
  static constexpr const char* AssetIdParam = "af_ad_id";
  static constexpr const char* AssetUnitFormatParam = "af_ad";

  static std::shared_ptr<AdData> FromWaterfallEntry(const WaterfallEntry& entry);

  /// The content at `ContentIndex`; null when there are none.
  Content* CurrentContent();
  const Content* CurrentContent() const;
  /// Moves on to the next content, wrapping; an ad without contents stays as it is.
  void RotateContent();
  bool HostAssetReady() const;
  bool ContentAssetReady() const;
  bool IsSplit() const;
  bool IsMoreGames() const;
  std::optional<std::string> remoteHostAssetUrl() const;
  std::optional<std::string> remoteContentAssetUrl() const;
  std::optional<std::string> localHostAssetUrl() const;
  std::optional<std::string> localContentAssetUrl() const;
  /// "&af_ad_id=...&af_ad=..." for a media creative that carries its information, each value
  /// percent-encoded; empty otherwise.
  std::string AdditionalAssetParams() const;
  std::vector<std::string> ClickUrls() const;
  std::vector<std::string> ImpressionUrls() const;

  std::string internalIdentifier;
  std::string name;
  std::vector<Content> contents;
  int ContentIndex = 0;
  std::string creationId;
  std::string mediaType;
  std::string appStoreProductPageId;
  std::string alternativeClickUrl;
  std::string bundleId;
  std::string vendorBundleId;
  std::string appStoreId;
  bool useDefaultPage = false;
  std::string storeUrl;
  std::string webUrl;
  std::string utmSource;
  AdUnit adUnit = AdUnit::EmbeddedSquare;
  std::string campaignId;
  std::string creativeId;
  std::string creativeName;
  bool ignoreWhitelist = false;
  std::string directClickLink;
  std::vector<std::string> impressionUrlsRaw;
  std::vector<std::string> clickUrlsRaw;
};

/// Turns an ad's raw tracking links into the ones sent: macros replaced, asset parameters added.
class ITrackingEvents {
 public:
  virtual ~ITrackingEvents() = default;
  virtual std::vector<std::string> ProcessUrls(const std::vector<std::string>& urls) const = 0;
  virtual void AddParameter(const std::string& key, const std::string& value) = 0;
  virtual std::vector<std::string> Clicks() const = 0;
  virtual std::vector<std::string> Impressions() const = 0;
};

/// The tracking links of one ad with the macros every platform knows. A platform subclass adds
/// its own macros; the displayed-ad information makes the first registered subclass.
class TrackingEvents : public ITrackingEvents {
 public:
  static void Describe(Base::TypeBuilder<TrackingEvents> type);
  static constexpr const char* AssetIdParam = "af_ad_id";
  static constexpr const char* AssetUnitFormatParam = "af_ad";
  static constexpr const char* OsVersionKey = "{OS_VERSION}";

  explicit TrackingEvents(std::shared_ptr<AdData> adData);
  TrackingEvents(const std::string& assetId, const std::string& fileName);

  std::vector<std::string> ProcessUrls(const std::vector<std::string>& urls) const override;
  void AddParameter(const std::string& key, const std::string& value) override;
  std::vector<std::string> Clicks() const override;
  std::vector<std::string> Impressions() const override;

  /// Macro to value, in replacement order; a missing value removes the macro.
  using ReplaceMap = Base::OrderedMap<std::string, std::optional<std::string>>;
  virtual ReplaceMap BuildReplaceMap() const;

 protected:
  const std::shared_ptr<AdData>& Ad() const { return adData; }

 private:
  std::string AssetParameters() const;

  std::shared_ptr<AdData> adData;
  std::vector<std::string> clickUrlsRaw;
  std::vector<std::string> impressionUrlsRaw;
  Base::OrderedMap<std::string, std::optional<std::string>> additionalAssetParams;
};

/// What callers learn of a displayed ad and update as it is clicked and seen.
class IAdInfo {
 public:
  virtual ~IAdInfo() = default;
  virtual std::shared_ptr<std::set<std::string>> AlreadyClickedSplit() const = 0;
  virtual bool IsInstalled() const = 0;
  virtual void SetIsInstalled(bool value) = 0;
  virtual std::string WebUrl() const = 0;
  virtual std::string StoreUrl() const = 0;
  virtual std::vector<std::string> Clicks() const = 0;
  virtual std::vector<std::string> Impressions() const = 0;
  virtual bool AlreadyClicked() const = 0;
  virtual void SetAlreadyClicked(bool value) = 0;
  /// Null when no platform tracking class is registered.
  virtual std::shared_ptr<ITrackingEvents> TrackingEvents() const = 0;
  virtual std::string PlacementIdentifier() const = 0;
  virtual std::string AppStoreId() const = 0;
  virtual std::string SchemaUri() const = 0;
  virtual void SetSchemaUri(std::string value) = 0;
  virtual bool AlreadyImpressed() const = 0;
  virtual void SetAlreadyImpressed(bool value) = 0;
  virtual std::string PromotedAppId() const = 0;
  virtual std::string BundleId() const = 0;
  virtual std::string VendorBundleId() const = 0;
  virtual std::string UtmSource() const = 0;
  virtual std::string AppStoreProductPageId() const = 0;
  virtual std::string DirectClickLink() const = 0;
};

/// The information of one displayed ad. A value: every hand-out is a copy; copies share the
/// tracking events and the set of split sides already clicked.
class DisplayedAdInfo : public IAdInfo {
 public:
  static DisplayedAdInfo FromAdData(const std::shared_ptr<AdData>& adData,
                                    const std::string& placement);
  /// The first registered subclass of `TrackingEvents`, made for `adData`; null without one.
  static std::shared_ptr<CrossPromo::TrackingEvents> GetPlatformTrackingEventsInstance(
      const std::shared_ptr<AdData>& adData);

  std::shared_ptr<std::set<std::string>> AlreadyClickedSplit() const override {
    return alreadyClickedSplit;
  }
  bool IsInstalled() const override { return isInstalled; }
  void SetIsInstalled(bool value) override { isInstalled = value; }
  std::string WebUrl() const override { return webUrl; }
  std::string StoreUrl() const override { return storeUrl; }
  std::vector<std::string> Clicks() const override;
  std::vector<std::string> Impressions() const override;
  bool AlreadyClicked() const override { return alreadyClicked; }
  void SetAlreadyClicked(bool value) override { alreadyClicked = value; }
  std::shared_ptr<ITrackingEvents> TrackingEvents() const override { return trackingEvents; }
  std::string PlacementIdentifier() const override { return placementIdentifier; }
  std::string AppStoreId() const override { return appStoreId; }
  std::string SchemaUri() const override { return schemaUri; }
  void SetSchemaUri(std::string value) override { schemaUri = std::move(value); }
  bool AlreadyImpressed() const override { return alreadyImpressed; }
  void SetAlreadyImpressed(bool value) override { alreadyImpressed = value; }
  std::string PromotedAppId() const override { return promotedAppId; }
  std::string BundleId() const override { return bundleId; }
  std::string VendorBundleId() const override { return vendorBundleId; }
  std::string UtmSource() const override { return utmSource; }
  std::string AppStoreProductPageId() const override { return appStoreProductPageId; }
  std::string DirectClickLink() const override { return directClickLink; }
  void SetDirectClickLink(std::string value) { directClickLink = std::move(value); }

  /// Every field in declaration order, as the logs print it.
  std::string ToString() const;

  std::string placementIdentifier;
  std::string creationId;
  std::string promotedAppId;
  std::string promotedAppName;
  std::vector<std::string> clickTrackingUrls;
  std::vector<std::string> impressionTrackingUrls;
  std::shared_ptr<CrossPromo::TrackingEvents> trackingEvents;
  std::string directClickLink;
  std::string promotedMediaType;
  std::string appStoreProductPageId;
  std::string alternativeClickUrl;
  std::string bundleId;
  std::string vendorBundleId;
  std::string appStoreId;
  bool useDefaultPage = false;
  std::string storeUrl;
  std::string webUrl;
  std::string utmSource;
  bool alreadyClicked = false;
  bool alreadyImpressed = false;
  std::shared_ptr<std::set<std::string>> alreadyClickedSplit =
      std::make_shared<std::set<std::string>>();
  std::optional<std::string> additionalAssetParams;
  std::string schemaUri;
  bool isInstalled = false;
  bool isSplitAd = false;
  bool isMoreGames = false;
  std::shared_ptr<AdData> adData;
};

/// How an ads-service selector should mix cross-promotion into its sequence of ads.
struct SelectorData {
  static void Describe(Base::TypeBuilder<SelectorData> type);
  static constexpr const char* InitialDefaultPattern = "mmmm";
  static constexpr const char* InitialPayerPattern = "mcm";

  std::string adUnit;
  std::string defaultPattern = InitialDefaultPattern;
  bool payerPatternOn = false;
  std::string payerPattern = InitialPayerPattern;
  bool ecpmOn = false;
  float ecpmThreshold = 0;
  int timeoutMs = 0;
  bool loopPayerPattern = false;
  bool persistData = true;

  std::string ToString() const;
};

/// "click" data of a split interstitial or rewarded ad.
struct WebEventData {
  static void Describe(Base::TypeBuilder<WebEventData> type);
  std::vector<std::string> links;
  std::string platformId;
};

/// "impression" data of an interstitial or rewarded ad.
struct WebAppImpressEvent {
  static void Describe(Base::TypeBuilder<WebAppImpressEvent> type);
  std::vector<WebEventData> data;
};

/// "click" data of the more-games page.
struct MoreGamesClickCallbackData {
  static void Describe(Base::TypeBuilder<MoreGamesClickCallbackData> type);
  std::string type;
  std::string platformId;
};

/// "impression" data of the more-games page.
struct MoreGamesImpressionCallbackData {
  static void Describe(Base::TypeBuilder<MoreGamesImpressionCallbackData> type);
  std::string type;
  std::vector<std::string> platformIds;
};

}  // namespace Tarvello::CrossPromo
