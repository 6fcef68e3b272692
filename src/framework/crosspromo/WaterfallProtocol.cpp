/*
 * Describes the settings and the promotion server's messages to the reflection system, and
 * translates between the game's ad units and platforms and the words those messages use. The
 * settings give a server address and the unit words for a query; a reply is then searched for the
 * queue of one unit, an item's assets for one format, and the asset found is turned into the
 * game's own Asset. The functions keep no state between calls, and the lookups return pointers
 * into the caller's data rather than copies.
 */
#include "framework/crosspromo/WaterfallProtocol.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "framework/platform/Platform.h"

namespace Tarvello::CrossPromo {
namespace {

// Compares byte by byte. The form of std::equal with both end iterators also compares lengths, so
// "Banner" equals "banner" but not "banners", and neither string is read past its end.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts matter because a plain char may be negative for bytes above 127, and std::tolower
    // is undefined for negative values other than EOF.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// Each field is listed by hand as a quoted name and a member pointer. A new setting therefore
// needs a line here as well as in the class, and renaming a member in C++ leaves its described
// name unchanged. The type name below is also separate from ConfigNodeKey, which is what Key()
// returns.
void CrossPromoWaterfallSourceConfigNode::Describe(
    Base::TypeBuilder<CrossPromoWaterfallSourceConfigNode> type) {
  using N = CrossPromoWaterfallSourceConfigNode;
  type.Named("Tarvello.CrossPromo.WaterfallSource.CrossPromoWaterfallSourceConfigNode")
      .Inherits<ConfigNode>()
      .Field("useProductionServer", &N::useProductionServer)
      .Field("customServerUrl", &N::customServerUrl)
      .Field("queryForBanners", &N::queryForBanners)
      .Field("queryForEmbeddedSquare", &N::queryForEmbeddedSquare)
      .Field("queryForInterstitials", &N::queryForInterstitials)
      .Field("queryForRewarded", &N::queryForRewarded)
      .Field("queryForMoreGames", &N::queryForMoreGames)
      .Field("queryForInteractiveIcons", &N::queryForInteractiveIcons)
      .Field("useDifferentAppIdInEditor", &N::useDifferentAppIdInEditor)
      .Field("applicationIdentifier", &N::applicationIdentifier)
      .Field("editorIdfa", &N::editorIdfa)
      .Field("bannerHtmlContainer", &N::bannerHtmlContainer)
      .Field("emulateTargetStore", &N::emulateTargetStore)
      .Field("emulatedTargetStore", &N::emulatedTargetStore);
}

// The production flag wins over a custom address, so a filled customServerUrl has no effect until
// useProductionServer is false. With the flag off and no custom address, the result is still the
// production server, so callers get an address in each case.
std::string CrossPromoWaterfallSourceConfigNode::ServiceUrl() const {
  if (useProductionServer) return ProductionServerUrl;
  if (!customServerUrl.empty()) return customServerUrl;
  // Logged on each call that falls back, including calls made through MoreGamesServiceUrl, since
  // nothing remembers that the warning was given.
  Log::Warning("Custom server url is empty. Will use production server url instead.");
  return ProductionServerUrl;
}

// Builds the list anew from the flags at each call, so a changed setting shows up in the next one.
// With the default settings it gives banner, embedded, rewarded, interstitial, interactiveIcons;
// with all of these flags off it is empty. The words must stay equal to those of
// GetAdUnitTypeString, which is used to find the matching queue in the reply.
std::vector<std::string> CrossPromoWaterfallSourceConfigNode::GetSupportedAdUnits() const {
  std::vector<std::string> units;
  if (queryForBanners) units.emplace_back("banner");
  if (queryForEmbeddedSquare) units.emplace_back("embedded");
  if (queryForRewarded) units.emplace_back("rewarded");
  if (queryForInterstitials) units.emplace_back("interstitial");
  if (queryForInteractiveIcons) units.emplace_back("interactiveIcons");
  // queryForMoreGames adds no word: more games has its own route and its own reply type.
  return units;
}

void CrossPromoScreenResolution::Describe(Base::TypeBuilder<CrossPromoScreenResolution> type) {
  type.Named("Tarvello.CrossPromo.WaterfallSource.CrossPromoScreenResolution")
      .Struct()
      .Field("width", &CrossPromoScreenResolution::width)
      .Field("height", &CrossPromoScreenResolution::height);
}

// The resolution field is itself a described struct, so width and height sit one level deeper than
// the other fields. queueName, idfv, osVersion and userAgent are optional members and can be
// absent; the remaining strings can only be empty.
void CrossPromoWaterfallQuery::Describe(Base::TypeBuilder<CrossPromoWaterfallQuery> type) {
  using Q = CrossPromoWaterfallQuery;
  type.Named("Tarvello.CrossPromo.WaterfallSource.CrossPromoWaterfallQuery")
      .Struct()
      .Field("productId", &Q::productId)
      .Field("queueName", &Q::queueName)
      .Field("idfa", &Q::idfa)
      .Field("idfv", &Q::idfv)
      .Field("gaid", &Q::gaid)
      .Field("userCountry", &Q::userCountry)
      .Field("userRegion", &Q::userRegion)
      .Field("resolution", &Q::resolution)
      .Field("osType", &Q::osType)
      .Field("osVersion", &Q::osVersion)
      .Field("deviceMemory", &Q::deviceMemory)
      .Field("userAgent", &Q::userAgent)
      .Field("supportedClickTargets", &Q::supportedClickTargets)
      .Field("adUnits", &Q::adUnits)
      .Field("deviceModel", &Q::deviceModel);
}

// These are the same seven values that CreateFromQueueModel carries over into an Asset, so a field
// added here reaches the game only if it is added there too.
void QueueAsset::Describe(Base::TypeBuilder<QueueAsset> type) {
  type.Named("Tarvello.CrossPromo.WaterfallSource.QueueAsset")
      .Struct()
      .Field("url", &QueueAsset::url)
      .Field("adUnitFormat", &QueueAsset::adUnitFormat)
      .Field("assetId", &QueueAsset::assetId)
      .Field("originalName", &QueueAsset::originalName)
      .Field("size", &QueueAsset::size)
      .Field("isSplitScreen", &QueueAsset::isSplitScreen)
      .Field("isMoreGames", &QueueAsset::isMoreGames);
}

void CrossPromoAppStoreClickTarget::Describe(
    Base::TypeBuilder<CrossPromoAppStoreClickTarget> type) {
  using T = CrossPromoAppStoreClickTarget;
  type.Named("Tarvello.CrossPromo.WaterfallSource.CrossPromoAppStoreClickTarget")
      .Struct()
      .Field("url", &T::url)
      .Field("useDefaultPage", &T::useDefaultPage)
      .Field("appleId", &T::appleId)
      .Field("productPageId", &T::productPageId)
      .Field("ignoreWhitelist", &T::ignoreWhitelist);
}

void CrossPromoWebTarget::Describe(Base::TypeBuilder<CrossPromoWebTarget> type) {
  type.Named("Tarvello.CrossPromo.WaterfallSource.CrossPromoWebTarget")
      .Struct()
      .Field("url", &CrossPromoWebTarget::url)
      .Field("ignoreWhitelist", &CrossPromoWebTarget::ignoreWhitelist);
}

void CrossPromoAndroidTarget::Describe(Base::TypeBuilder<CrossPromoAndroidTarget> type) {
  using T = CrossPromoAndroidTarget;
  type.Named("Tarvello.CrossPromo.WaterfallSource.CrossPromoAndroidTarget")
      .Struct()
      .Field("url", &T::url)
      .Field("useDefaultPage", &T::useDefaultPage)
      .Field("bundleId", &T::bundleId)
      .Field("utmSource", &T::utmSource)
      .Field("ignoreWhitelist", &T::ignoreWhitelist);
}

// The three Android stores are described with one shared type, so the field name is the only thing
// that tells which store a target belongs to.
void CrossPromoClickTarget::Describe(Base::TypeBuilder<CrossPromoClickTarget> type) {
  using T = CrossPromoClickTarget;
  type.Named("Tarvello.CrossPromo.WaterfallSource.CrossPromoClickTarget")
      .Struct()
      .Field("appStore", &T::appStore)
      .Field("web", &T::web)
      .Field("googlePlay", &T::googlePlay)
      .Field("amazonStore", &T::amazonStore)
      .Field("samsungStore", &T::samsungStore);
}

void CrossPromoAnalyticsItem::Describe(Base::TypeBuilder<CrossPromoAnalyticsItem> type) {
  type.Named("Tarvello.CrossPromo.WaterfallSource.CrossPromoAnalyticsItem")
      .Struct()
      .Field("uri", &CrossPromoAnalyticsItem::uri)
      .Field("method", &CrossPromoAnalyticsItem::method)
      .Field("openInForeground", &CrossPromoAnalyticsItem::openInForeground);
}

void CrossPromoAnalytics::Describe(Base::TypeBuilder<CrossPromoAnalytics> type) {
  type.Named("Tarvello.CrossPromo.WaterfallSource.CrossPromoAnalytics")
      .Struct()
      .Field("onClick", &CrossPromoAnalytics::onClick)
      .Field("onImpression", &CrossPromoAnalytics::onImpression);
}

// Two fields differ by one letter: clickTargets is the structure with a target per store,
// clickTarget a plain string. Swapping their names would bind each to data of the other's shape.
void QueueItem::Describe(Base::TypeBuilder<QueueItem> type) {
  type.Named("Tarvello.CrossPromo.WaterfallSource.QueueItem")
      .Struct()
      .Field("productName", &QueueItem::productName)
      .Field("productId", &QueueItem::productId)
      .Field("assets", &QueueItem::assets)
      .Field("clickTargets", &QueueItem::clickTargets)
      .Field("analytics", &QueueItem::analytics)
      .Field("creativeId", &QueueItem::creativeId)
      .Field("creativeName", &QueueItem::creativeName)
      .Field("clickTarget", &QueueItem::clickTarget);
}

// The elements of queue are optional, so a list can hold empty places; its length is not the
// number of usable items.
void CrossPromoQueue::Describe(Base::TypeBuilder<CrossPromoQueue> type) {
  type.Named("Tarvello.CrossPromo.WaterfallSource.CrossPromoQueue")
      .Struct()
      .Field("adUnit", &CrossPromoQueue::adUnit)
      .Field("queue", &CrossPromoQueue::queue)
      .Field("selectorData", &CrossPromoQueue::selectorData);
}

void CrossPromoWaterfallResponse::Describe(Base::TypeBuilder<CrossPromoWaterfallResponse> type) {
  using R = CrossPromoWaterfallResponse;
  type.Named("Tarvello.CrossPromo.WaterfallSource.CrossPromoWaterfallResponse")
      .Struct()
      .Field("productId", &R::productId)
      .Field("productName", &R::productName)
      .Field("waterfallId", &R::waterfallId)
      .Field("queueName", &R::queueName)
      .Field("queues", &R::queues);
}

void MoreGamesResponse::Describe(Base::TypeBuilder<MoreGamesResponse> type) {
  type.Named("Tarvello.CrossPromo.WaterfallSource.MoreGamesResponse")
      .Struct()
      .Field("htmlUrl", &MoreGamesResponse::htmlUrl)
      .Field("clickTargets", &MoreGamesResponse::clickTargets)
      .Field("analytics", &MoreGamesResponse::analytics);
}

void SignRequest::Describe(Base::TypeBuilder<SignRequest> type) {
  type.Named("Tarvello.CrossPromo.WaterfallSource.SignRequest")
      .Struct()
      .Field("promotedAppId", &SignRequest::promotedAppId)
      .Field("sourceAppId", &SignRequest::sourceAppId)
      .Field("adUnit", &SignRequest::adUnit)
      .Field("apiVersion", &SignRequest::apiVersion)
      .Field("fidelityType", &SignRequest::fidelityType);
}

// The member names are listed here, not the getter names of IAdSignature: sourceAppId, for
// example, is what PromotingAppId() returns.
void SignResponse::Describe(Base::TypeBuilder<SignResponse> type) {
  type.Named("Tarvello.CrossPromo.WaterfallSource.SignResponse")
      .Field("promotedAppId", &SignResponse::promotedAppId)
      .Field("sourceAppId", &SignResponse::sourceAppId)
      .Field("nonce", &SignResponse::nonce)
      .Field("signature", &SignResponse::signature)
      .Field("campaignId", &SignResponse::campaignId)
      .Field("timestamp", &SignResponse::timestamp)
      .Field("adNetworkSourceIdentifier", &SignResponse::adNetworkSourceIdentifier);
}

void PayloadBase::Describe(Base::TypeBuilder<PayloadBase> type) {
  type.Named("Tarvello.CrossPromo.WaterfallSource.PayloadBase")
      .Struct()
      .Field("idfa", &PayloadBase::idfa)
      .Field("idfv", &PayloadBase::idfv)
      .Field("appId", &PayloadBase::appId);
}

// idfa, idfv and appId come from the description of PayloadBase through Inherits; only the event's
// own fields are listed here.
void EventPayload::Describe(Base::TypeBuilder<EventPayload> type) {
  type.Named("Tarvello.CrossPromo.WaterfallSource.EventPayload")
      .Struct()
      .Inherits<PayloadBase>()
      .Field("eventType", &EventPayload::eventType)
      .Field("adUnitType", &EventPayload::adUnitType)
      .Field("promotedAppName", &EventPayload::promotedAppName)
      .Field("promotedAppId", &EventPayload::promotedAppId)
      .Field("promotedAppType", &EventPayload::promotedAppType)
      .Field("clickTrackingUrl", &EventPayload::clickTrackingUrl)
      .Field("assetUrl", &EventPayload::assetUrl);
}

// Unlike the messages above, this type's name has no WaterfallSource part. It is the form in which
// a promoted game travels inside the game, with click targets and tracking links already spread
// over flat fields.
void WaterfallEntry::Describe(Base::TypeBuilder<WaterfallEntry> type) {
  using E = WaterfallEntry;
  type.Named("Tarvello.CrossPromo.WaterfallEntry")
      .Struct()
      .Field("internalId", &E::internalId)
      .Field("targetPlacement", &E::targetPlacement)
      .Field("hostAssetUrl", &E::hostAssetUrl)
      .Field("contentAssetsUrl", &E::contentAssetsUrl)
      .Field("contents", &E::contents)
      .Field("displayName", &E::displayName)
      .Field("creationId", &E::creationId)
      .Field("mediaType", &E::mediaType)
      .Field("appStoreProductPageId", &E::appStoreProductPageId)
      .Field("appStoreId", &E::appStoreId)
      .Field("alternativeClickUrl", &E::alternativeClickUrl)
      .Field("bundleId", &E::bundleId)
      .Field("vendorBundleId", &E::vendorBundleId)
      .Field("useDefaultPage", &E::useDefaultPage)
      .Field("storeUrl", &E::storeUrl)
      .Field("webUrl", &E::webUrl)
      .Field("utmSource", &E::utmSource)
      .Field("impressionUrls", &E::impressionUrls)
      .Field("clickUrls", &E::clickUrls)
      .Field("adUnit", &E::adUnit)
      .Field("campaignId", &E::campaignId)
      .Field("creativeId", &E::creativeId)
      .Field("creativeName", &E::creativeName)
      .Field("ignoreWhitelist", &E::ignoreWhitelist)
      .Field("directClickLink", &E::directClickLink);
}

// Phones and TVs of the Apple family share the word "ios", so this result can't tell iOS from
// tvOS.
std::string CrossPromoWaterfallSourceUtils::GetPlatformID() {
  // The desktop build reports Android, installed from the Google Play stand-in; no debug build
  // or editor exists here to emulate another store.
  if (Platform::Current() == Platform::iOS || Platform::Current() == Platform::tvOS) return "ios";
  if (GetInstallerPackage() == AmazonAppStoreBundleId) return "amazon";
  return "android";
}

std::string CrossPromoWaterfallSourceUtils::GetInstallerPackage() {
  return GooglePlayStoreBundleId;
}

// Lists the click targets this device can open, starting with the operating system's word, then
// the store's word if it differs, and "web" at the end. iOS gives ios, web; Android gives android,
// web.
std::vector<std::string> CrossPromoWaterfallSourceUtils::GetSupportedClickTargets() {
  std::vector<std::string> targets;
  const bool iPhone = Platform::Current() == Platform::iOS;
  targets.emplace_back(iPhone ? "ios" : "android");
  const std::string platform = GetPlatformID();
  // The platform word often equals the first entry. Without this check an iPhone would send ios,
  // ios, web.
  if (std::find(targets.begin(), targets.end(), platform) == targets.end())
    targets.push_back(platform);
  targets.emplace_back("web");
  return targets;
}

// These words are compared exactly, including case, with the adUnit of each queue in a reply. Note
// the plural in interactiveIcons, although the enumerator is singular.
std::string CrossPromoWaterfallSourceUtils::GetAdUnitTypeString(AdUnit unit) {
  switch (unit) {
    case AdUnit::EmbeddedSquare:
      return "embedded";
    case AdUnit::Banner:
      return "banner";
    case AdUnit::Interstitial:
      return "interstitial";
    case AdUnit::Rewarded:
      return "rewarded";
    case AdUnit::InteractiveIcon:
      return "interactiveIcons";
    // More games has no queue word and falls through to "unknown". Listing it instead of using a
    // default label lets a compiler warn when a new unit is left out.
    case AdUnit::MoreGames:
      break;
  }
  return "unknown";
}

// Returns the first queue whose adUnit equals the unit's word, so a later duplicate is ignored.
// The pointer leads into `reply`: keep the reply alive and its queues unchanged while using it,
// and don't pass a temporary. Null means that no such queue was sent, while a queue that was sent
// may still be empty.
const CrossPromoQueue* CrossPromoWaterfallSourceUtils::GetQueueForAdUnit(
    const CrossPromoWaterfallResponse& reply, AdUnit unit) {
  const std::string word = GetAdUnitTypeString(unit);
  for (const CrossPromoQueue& queue : reply.queues)
    if (queue.adUnit == word) return &queue;
  return nullptr;
}

// Fills in only the remote address and the info; the other members of Asset keep their defaults,
// and nothing is downloaded here.
Asset CrossPromoWaterfallSourceUtils::CreateFromQueueModel(const QueueAsset& queueAsset) {
  Asset asset;
  asset.RemoteUri = queueAsset.url;
  // Designated initializers must follow the order in which AssetInfo declares its members, so
  // reordering that struct means reordering this list.
  asset.Info = AssetInfo{.adUnitFormat = queueAsset.adUnitFormat,
                         .assetId = queueAsset.assetId,
                         .originalName = queueAsset.originalName,
                         .size = queueAsset.size,
                         .isSplitScreen = queueAsset.isSplitScreen,
                         .isMoreGames = queueAsset.isMoreGames};
  return asset;
}

// Ignores case, unlike the queue lookup: "Banner" finds an asset marked "banner". The first match
// wins, null means none, and an empty format matches an asset whose own format is empty. The
// pointer is valid only while the vector lives and is not changed.
const QueueAsset* CrossPromoWaterfallSourceUtils::GetFromAssets(
    const std::vector<QueueAsset>& assets, const std::string& format) {
  for (const QueueAsset& asset : assets)
    if (SameIgnoringCase(asset.adUnitFormat, format)) return &asset;
  return nullptr;
}

// The name of the installing package, when there is one, takes precedence over a store chosen from
// the platform word.
std::string CrossPromoWaterfallSourceUtils::GetVendorBundleId() {
  if (std::string installer = GetInstallerPackage(); !installer.empty()) return installer;
  const std::string platform = GetPlatformID();
  if (platform == "amazon") return AmazonAppStoreBundleId;
  if (platform == "samsung") return SamsungGalaxyStoreBundleId;
  if (platform == "ios") return AppleAppStoreBundleId;
  return GooglePlayStoreBundleId;
}

}  // namespace Tarvello::CrossPromo
