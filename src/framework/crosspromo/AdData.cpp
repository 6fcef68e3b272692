/*
 * Carries a cross-promotion ad from its waterfall entry to the tracking links reported for it.
 * FromWaterfallEntry copies an entry into a shared AdData, whose ContentIndex decides which
 * creative set the readiness, split and URL queries look at. DisplayedAdInfo::FromAdData then
 * takes a snapshot of that ad for one placement and tries to attach a platform TrackingEvents
 * object. With such an object, Clicks and Impressions expand macros on each call; without one,
 * they return the links stored in the snapshot. The Describe functions give the reflection system
 * the names of types and fields.
 */
#include "framework/crosspromo/AdData.h"

#include <fmt/format.h>

#include "base/reflection/TypeBuilder.h"
#include "framework/crosspromo/Device.h"
#include "framework/crosspromo/WaterfallProtocol.h"
#include "framework/integrations/metadata/ApplicationMetadata.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/reflection/ReflectionUtility.h"
#include "framework/web/WebPayload.h"

namespace Tarvello::CrossPromo {
namespace {

std::string Escape(const std::string& text) {
  return Web::UrlEncodedPayload::EscapeDataString(text);
}

// Replaces in place and resumes the search behind the inserted value, so a value that contains its
// own key cannot loop forever. An empty key is refused because find would match it at every
// position.
void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
  if (key.empty()) return;
  for (std::size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
}

// Keeps order and count, so entry i of the result belongs to entry i of the input, even when that
// link is empty.
std::vector<std::string> WithSuffix(const std::vector<std::string>& urls,
                                    const std::string& suffix) {
  std::vector<std::string> result;
  result.reserve(urls.size());
  for (const std::string& url : urls) result.push_back(url + suffix);
  return result;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  // The separator goes before each item but the first: "a" and "b" give "a, b", and an empty list
  // gives an empty string.
  for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i];
  return text;
}

}  // namespace

const char* AdUnitName(AdUnit unit) {
  switch (unit) {
    case AdUnit::EmbeddedSquare:
      return "EmbeddedSquare";
    case AdUnit::Banner:
      return "Banner";
    case AdUnit::Interstitial:
      return "Interstitial";
    case AdUnit::Rewarded:
      return "Rewarded";
    case AdUnit::MoreGames:
      return "MoreGames";
    case AdUnit::InteractiveIcon:
      return "InteractiveIcon";
  }
  // Reached when the stored integer matches no enumerator, for example 9 cast to AdUnit. The
  // switch has no default label, so compilers that check enum switches can point out a newly added
  // unit.
  return "Unknown";
}

void AssetInfo::Describe(Base::TypeBuilder<AssetInfo> type) {
  type.Named("Tarvello.CrossPromo.AssetInfo")
      .Struct()
      .Field("adUnitFormat", &AssetInfo::adUnitFormat)
      .Field("assetId", &AssetInfo::assetId)
      .Field("originalName", &AssetInfo::originalName)
      .Field("size", &AssetInfo::size)
      .Field("isSplitScreen", &AssetInfo::isSplitScreen)
      .Field("isMoreGames", &AssetInfo::isMoreGames);
}

// The reflected name of the Info member is "AssetInfo", so code that looks fields up by name must
// use that string and not the C++ name.
void Asset::Describe(Base::TypeBuilder<Asset> type) {
  type.Named("Tarvello.CrossPromo.Asset")
      .Struct()
      .Field("LocalUri", &Asset::LocalUri)
      .Field("RemoteUri", &Asset::RemoteUri)
      .Field("AssetInfo", &Asset::Info);
}

void Content::Describe(Base::TypeBuilder<Content> type) {
  type.Named("Tarvello.CrossPromo.Content").Struct().Field("Assets", &Content::Assets);
}

// A missing asset leaves its key out altogether, while an Asset with an empty RemoteUri is still
// inserted. HtmlAsset and VideoAsset therefore return null only in the first case, and callers
// have to test the URI as well.
Content::Content(std::optional<Asset> html, std::optional<Asset> video) {
  if (html) Assets.Insert(HtmlAssetKey, std::move(*html));
  if (video) Assets.Insert(VideoAssetKey, std::move(*video));
}

Asset* Content::HtmlAsset() { return Assets.TryGet(HtmlAssetKey); }
const Asset* Content::HtmlAsset() const { return Assets.TryGet(HtmlAssetKey); }
Asset* Content::VideoAsset() { return Assets.TryGet(VideoAssetKey); }
const Asset* Content::VideoAsset() const { return Assets.TryGet(VideoAssetKey); }

// The flag is read from the HTML asset alone. An asset without Info, such as the one
// FromWaterfallEntry builds from a bare URL, counts as not split.
bool Content::IsSplitAd() const {
  const Asset* html = HtmlAsset();
  return html && html->Info && html->Info->isSplitScreen;
}

bool Content::IsMoreGames() const {
  const Asset* html = HtmlAsset();
  return html && html->Info && html->Info->isMoreGames;
}

// Assets with an empty RemoteUri are included too. The std::map sorts by key, so "Html" comes
// before "video" whatever the order in Assets.
std::map<std::string, std::string> Content::RemoteAssets() const {
  std::map<std::string, std::string> remote;
  for (const auto& [key, asset] : Assets) remote[key] = asset.RemoteUri;
  return remote;
}

bool Content::IsValid() const {
  if (Assets.Empty()) return false;
  const Asset* html = HtmlAsset();
  const Asset* video = VideoAsset();
  // Split and more-games pages can do without a video: an HTML asset with a remote URI is enough
  // for them.
  if (html && !html->RemoteUri.empty() && (IsSplitAd() || IsMoreGames())) return true;
  // Other creatives need a video with a remote URI. The HTML asset may be absent, but one that is
  // present with an empty URI makes the content invalid: a video alone passes, while the same
  // video beside an empty HTML asset fails.
  if (!video || video->RemoteUri.empty()) return false;
  if (html && html->RemoteUri.empty()) return false;
  return true;
}

// Copies the entry field by field into a new ad, then fills two gaps: contents built from plain
// asset URLs, and a default vendor bundle id. ContentIndex stays 0, so the first content is
// current.
std::shared_ptr<AdData> AdData::FromWaterfallEntry(const WaterfallEntry& entry) {
  auto ad = std::make_shared<AdData>();
  ad->internalIdentifier = entry.internalId;
  ad->name = entry.displayName;
  ad->impressionUrlsRaw = entry.impressionUrls;
  ad->clickUrlsRaw = entry.clickUrls;
  ad->creationId = entry.creationId;
  ad->mediaType = entry.mediaType;
  ad->appStoreProductPageId = entry.appStoreProductPageId;
  ad->alternativeClickUrl = entry.alternativeClickUrl;
  ad->bundleId = entry.bundleId;
  ad->appStoreId = entry.appStoreId;
  ad->useDefaultPage = entry.useDefaultPage;
  ad->storeUrl = entry.storeUrl;
  ad->webUrl = entry.webUrl;
  ad->utmSource = entry.utmSource;
  ad->vendorBundleId = entry.vendorBundleId;
  ad->contents = entry.contents;
  ad->creativeId = entry.creativeId;
  ad->campaignId = entry.campaignId;
  ad->creativeName = entry.creativeName;
  ad->ignoreWhitelist = entry.ignoreWhitelist;
  ad->directClickLink = entry.directClickLink;
  // Ready-made contents win. Only when there are none, and the URL map holds something, is a
  // single content assembled from the host URL and that map. If both are empty, the ad has no
  // contents and CurrentContent returns null.
  if (entry.contents.empty() && !entry.contentAssetsUrl.Empty()) {
    Asset html{.RemoteUri = entry.hostAssetUrl};
    std::optional<Asset> video;
    // Without a "video" entry an empty Asset is stored instead of none. VideoAsset is then
    // non-null, ContentAssetReady reports true because there is nothing to fetch, and IsValid
    // reports false because the video has no remote URI.
    if (const std::string* url = entry.contentAssetsUrl.TryGet("video"))
      video = Asset{.RemoteUri = *url};
    else
      video = Asset{};
    ad->contents.emplace_back(std::move(html), std::move(video));
  }
  // Runs after the copy above, so a vendor id supplied by the entry is kept and only an empty one
  // gets the default.
  if (ad->vendorBundleId.empty())
    ad->vendorBundleId = CrossPromoWaterfallSourceUtils::GooglePlayStoreBundleId;
  return ad;
}

// The range is checked on every call because contents and ContentIndex are public and can change
// independently. The pointer refers into the contents vector, so adding or removing contents may
// invalidate it; fetch it again after such a change.
Content* AdData::CurrentContent() {
  if (ContentIndex < 0 || ContentIndex >= static_cast<int>(contents.size())) return nullptr;
  return &contents[ContentIndex];
}

const Content* AdData::CurrentContent() const {
  if (ContentIndex < 0 || ContentIndex >= static_cast<int>(contents.size())) return nullptr;
  return &contents[ContentIndex];
}

void AdData::RotateContent() {
  // An ad without contents has nothing to rotate to.
  if (contents.empty()) return;
  // With three contents the index runs 0, 1, 2 and back to 0. With one it stays 0.
  ContentIndex = (ContentIndex + 1) % static_cast<int>(contents.size());
}

// Ready means that no download is outstanding: there is no HTML asset, it has no remote URI, or
// its local path is already filled in. It is therefore also true for an ad without contents, so it
// doesn't prove that a page exists.
bool AdData::HostAssetReady() const {
  const Content* content = CurrentContent();
  const Asset* html = content ? content->HtmlAsset() : nullptr;
  return !html || html->RemoteUri.empty() || !html->LocalUri.empty();
}

// Follows the same rule as HostAssetReady for the video. Both look at the current content only, so
// the answers can change after RotateContent.
bool AdData::ContentAssetReady() const {
  const Content* content = CurrentContent();
  const Asset* video = content ? content->VideoAsset() : nullptr;
  return !video || video->RemoteUri.empty() || !video->LocalUri.empty();
}

bool AdData::IsSplit() const {
  const Content* content = CurrentContent();
  return content && content->IsSplitAd();
}

bool AdData::IsMoreGames() const {
  const Content* content = CurrentContent();
  return content && content->IsMoreGames();
}

// These four getters return nullopt when the current content or its asset is absent, and an empty
// string when the asset exists but the URI is not set. Callers that need a usable path must check
// both.
std::optional<std::string> AdData::remoteHostAssetUrl() const {
  const Content* content = CurrentContent();
  const Asset* asset = content ? content->HtmlAsset() : nullptr;
  return asset ? std::optional(asset->RemoteUri) : std::nullopt;
}

std::optional<std::string> AdData::remoteContentAssetUrl() const {
  const Content* content = CurrentContent();
  const Asset* asset = content ? content->VideoAsset() : nullptr;
  return asset ? std::optional(asset->RemoteUri) : std::nullopt;
}

std::optional<std::string> AdData::localHostAssetUrl() const {
  const Content* content = CurrentContent();
  const Asset* asset = content ? content->HtmlAsset() : nullptr;
  return asset ? std::optional(asset->LocalUri) : std::nullopt;
}

std::optional<std::string> AdData::localContentAssetUrl() const {
  const Content* content = CurrentContent();
  const Asset* asset = content ? content->VideoAsset() : nullptr;
  return asset ? std::optional(asset->LocalUri) : std::nullopt;
}

std::string AdData::AdditionalAssetParams() const {
  const Content* content = CurrentContent();
  const Asset* video = content ? content->VideoAsset() : nullptr;
  if (!video || !video->Info) return {};
  // With asset id "7" and file name "a b" this gives "&af_ad_id=7&af_ad=a%20b". The leading "&"
  // lets the text be appended to a link that already has a query.
  return fmt::format("&{}={}&{}={}", AssetIdParam, Escape(video->Info->assetId),
                     AssetUnitFormatParam, Escape(video->Info->originalName));
}

// Macros such as {CAMPAIGN_ID} stay in these links; replacing them is left to
// TrackingEvents::ProcessUrls. The suffix follows the current content, so the result may differ
// after RotateContent.
std::vector<std::string> AdData::ClickUrls() const {
  return WithSuffix(clickUrlsRaw, AdditionalAssetParams());
}

std::vector<std::string> AdData::ImpressionUrls() const {
  return WithSuffix(impressionUrlsRaw, AdditionalAssetParams());
}

void TrackingEvents::Describe(Base::TypeBuilder<TrackingEvents> type) {
  // GetPlatformTrackingEventsInstance creates subclasses through reflection with a shared AdData
  // pointer as the argument, the same signature as this factory.
  type.Named("Tarvello.CrossPromo.TrackingEvents")
      .Factory<std::shared_ptr<AdData>>(
          [](const std::shared_ptr<AdData>& ad) { return std::make_shared<TrackingEvents>(ad); });
}

// The raw links and the asset parameters are copied here, so a later RotateContent on the ad
// doesn't alter them. Campaign and creative values are instead read from the ad whenever
// BuildReplaceMap runs. A null ad leaves links and parameters empty.
TrackingEvents::TrackingEvents(std::shared_ptr<AdData> ad) : adData(std::move(ad)) {
  if (!adData) return;
  clickUrlsRaw = adData->clickUrlsRaw;
  impressionUrlsRaw = adData->impressionUrlsRaw;
  const Content* content = adData->CurrentContent();
  const Asset* video = content ? content->VideoAsset() : nullptr;
  if (!video) return;
  // A video without Info still gets both parameters with empty values, so the links end in
  // "&af_ad_id=&af_ad=". AdData::AdditionalAssetParams returns an empty string in the same case.
  additionalAssetParams.Insert(AssetIdParam, video->Info ? video->Info->assetId : "");
  additionalAssetParams.Insert(AssetUnitFormatParam, video->Info ? video->Info->originalName : "");
}

// No ad is attached here, so Clicks and Impressions return empty lists. Links have to be passed to
// ProcessUrls, where the campaign and creative macros are replaced by nothing.
TrackingEvents::TrackingEvents(const std::string& assetId, const std::string& fileName) {
  additionalAssetParams.Insert(AssetIdParam, assetId);
  additionalAssetParams.Insert(AssetUnitFormatParam, fileName);
}

std::string TrackingEvents::AssetParameters() const {
  std::string text;
  for (const auto& [name, value] : additionalAssetParams)
    text += "&" + Escape(name) + "=" + Escape(value.value_or(""));
  return text;
}

std::vector<std::string> TrackingEvents::ProcessUrls(const std::vector<std::string>& urls) const {
  const std::string parameters = AssetParameters();
  // BuildReplaceMap is virtual, so macros supplied by a platform override are applied here too.
  // Parameters and macros are built once per call and shared by all links.
  const ReplaceMap macros = BuildReplaceMap();
  std::vector<std::string> processed;
  for (std::string url : urls) {
    // Empty links are dropped, so the result can be shorter than the input and positions need not
    // match.
    if (url.empty()) continue;
    if (url.find('?') == std::string::npos) {
      // A link without a query keeps its macros as they are.
      processed.push_back(url + "?" + parameters);
      continue;
    }
    // With campaign id "12", "page?c={CAMPAIGN_ID}" becomes "page?c=12" before the asset
    // parameters are added. Values are escaped so that characters such as "&" cannot split the
    // query, and a macro without a value is erased.
    for (const auto& [macro, value] : macros)
      ReplaceAll(url, macro, value ? Escape(*value) : std::string());
    processed.push_back(url + parameters);
  }
  return processed;
}

// An existing key is overwritten, so each name appears once in the links. Calling it with
// AssetIdParam replaces the id taken from the ad.
void TrackingEvents::AddParameter(const std::string& key, const std::string& value) {
  if (std::optional<std::string>* existing = additionalAssetParams.TryGet(key))
    *existing = value;
  else
    additionalAssetParams.Insert(key, value);
}

std::vector<std::string> TrackingEvents::Clicks() const { return ProcessUrls(clickUrlsRaw); }
std::vector<std::string> TrackingEvents::Impressions() const {
  return ProcessUrls(impressionUrlsRaw);
}

// Runs on every ProcessUrls call, so the values are current at that moment. There is no entry for
// OsVersionKey here, which means that {OS_VERSION} stays in a link unless an override inserts it.
TrackingEvents::ReplaceMap TrackingEvents::BuildReplaceMap() const {
  ReplaceMap map;
  auto* metadata = Core::GetService<ApplicationMetadata::IApplicationMetadataService>();
  map.Insert("{SOURCE_APP_ID}", metadata ? metadata->StoreApplicationIdentifier() : "");
  map.Insert("{CAMPAIGN_ID}", adData ? std::optional(adData->campaignId) : std::nullopt);
  map.Insert("{CREATIVE_ID}", adData ? std::optional(adData->creativeId) : std::nullopt);
  map.Insert("{DEVICE_MODEL}", std::string(Device::Model));
  map.Insert("{REGION}", SystemLocaleProvider::Region().TwoLetterISORegionName);
  map.Insert("{CREATIVE_NAME}", adData ? std::optional(adData->creativeName) : std::nullopt);
  return map;
}

// The ad must not be null, as it is dereferenced at once. Plain fields are copied and don't follow
// later changes to the ad, while adData keeps the ad itself alive and shared.
DisplayedAdInfo DisplayedAdInfo::FromAdData(const std::shared_ptr<AdData>& ad,
                                            const std::string& placement) {
  DisplayedAdInfo info;
  info.placementIdentifier = placement;
  info.promotedAppId = ad->internalIdentifier;
  info.promotedAppName = ad->name;
  info.clickTrackingUrls = ad->ClickUrls();
  info.impressionTrackingUrls = ad->ImpressionUrls();
  info.creationId = ad->creationId;
  info.appStoreProductPageId = ad->appStoreProductPageId;
  info.alternativeClickUrl = ad->alternativeClickUrl;
  info.bundleId = ad->bundleId;
  info.useDefaultPage = ad->useDefaultPage;
  info.storeUrl = ad->storeUrl;
  info.webUrl = ad->webUrl;
  info.utmSource = ad->utmSource;
  info.appStoreId = ad->appStoreId;
  info.vendorBundleId = ad->vendorBundleId;
  info.promotedMediaType = ad->mediaType;
  const Content* content = ad->CurrentContent();
  // Left unset without a video, but set to an empty string when the video has no Info. ToString
  // shows the first case as "(null)" and the second as an empty value.
  if (content && content->VideoAsset()) info.additionalAssetParams = ad->AdditionalAssetParams();
  info.trackingEvents = GetPlatformTrackingEventsInstance(ad);
  info.isSplitAd = ad->IsSplit();
  info.isMoreGames = ad->IsMoreGames();
  info.adData = ad;
  info.directClickLink = ad->directClickLink;
  return info;
}

std::shared_ptr<TrackingEvents> DisplayedAdInfo::GetPlatformTrackingEventsInstance(
    const std::shared_ptr<AdData>& ad) {
  const Base::Type* base = Base::Registry::Global().Of<CrossPromo::TrackingEvents>();
  if (!base) return nullptr;
  for (const Base::Type* type : ReflectionUtility::GetInheritingTypes(*base)) {
    // The base class knows only the common macros, so it is passed over if the list contains it. A
    // type whose creation yields null is skipped and the next one is tried.
    if (type == base) continue;
    if (auto made = ReflectionUtility::CreateInstance<CrossPromo::TrackingEvents>(*type, ad))
      return made;
  }
  return nullptr;
}

// The stored links are the fallback when no platform class could be created. They carry the asset
// parameters, but their macros are not replaced.
std::vector<std::string> DisplayedAdInfo::Clicks() const {
  return trackingEvents ? trackingEvents->Clicks() : clickTrackingUrls;
}

std::vector<std::string> DisplayedAdInfo::Impressions() const {
  return trackingEvents ? trackingEvents->Impressions() : impressionTrackingUrls;
}

std::string DisplayedAdInfo::ToString() const {
  auto field = [](const char* name, const std::string& value) {
    return fmt::format("{}: {}, ", name, value);
  };
  auto list = [](const char* name, const std::vector<std::string>& items) {
    return std::string(name) + " [ " + Joined(items) + "], ";
  };
  auto flag = [&](const char* name, bool value) { return field(name, value ? "True" : "False"); };
  std::string text;
  text += field("placementIdentifier", placementIdentifier);
  text += field("creationId", creationId);
  text += field("promotedAppId", promotedAppId);
  text += field("promotedAppName", promotedAppName);
  text += list("clickTrackingUrls", clickTrackingUrls);
  text += list("impressionTrackingUrls", impressionTrackingUrls);
  text += field("trackingEvents", trackingEvents ? "TrackingEvents" : "(null)");
  text += field("DirectClickLink", directClickLink);
  text += field("promotedMediaType", promotedMediaType);
  text += field("appStoreProductPageId", appStoreProductPageId);
  text += field("alternativeClickUrl", alternativeClickUrl);
  text += field("bundleId", bundleId);
  text += field("vendorBundleId", vendorBundleId);
  text += field("appStoreId", appStoreId);
  text += flag("useDefaultPage", useDefaultPage);
  text += field("storeUrl", storeUrl);
  text += field("webUrl", webUrl);
  text += field("utmSource", utmSource);
  text += flag("alreadyClicked", alreadyClicked);
  text += flag("alreadyImpressed", alreadyImpressed);
  // The set pointer is dereferenced without a check, so alreadyClickedSplit must never be reset to
  // null; its default initializer supplies an empty set. The entries print in sorted order.
  text += list("alreadyClickedSplit",
               std::vector<std::string>(alreadyClickedSplit->begin(), alreadyClickedSplit->end()));
  text += field("additionalAssetParams", additionalAssetParams.value_or("(null)"));
  text += field("schemaUri", schemaUri);
  text += flag("isInstalled", isInstalled);
  text += flag("isSplitAd", isSplitAd);
  text += flag("isMoreGames", isMoreGames);
  text += field("adData", adData ? "AdData" : "(null)");
  return text;
}

void SelectorData::Describe(Base::TypeBuilder<SelectorData> type) {
  type.Named("Tarvello.CrossPromo.SelectorData")
      .Struct()
      .Field("adUnit", &SelectorData::adUnit)
      .Field("defaultPattern", &SelectorData::defaultPattern)
      .Field("payerPatternOn", &SelectorData::payerPatternOn)
      .Field("payerPattern", &SelectorData::payerPattern)
      .Field("ecpmOn", &SelectorData::ecpmOn)
      .Field("ecpmThreshold", &SelectorData::ecpmThreshold)
      .Field("timeoutMs", &SelectorData::timeoutMs)
      .Field("loopPayerPattern", &SelectorData::loopPayerPattern)
      .Field("persistData", &SelectorData::persistData);
}

// Patterns are printed only when they differ from their initial text, whatever payerPatternOn
// says, and the threshold only when ecpmOn is set. An untouched object gives "Timeout: 0, ".
std::string SelectorData::ToString() const {
  std::string text;
  if (defaultPattern != InitialDefaultPattern) text += "D: " + defaultPattern + ", ";
  if (payerPattern != InitialPayerPattern) text += "Payer: " + payerPattern + ", ";
  if (ecpmOn) text += fmt::format("eCPM: {}, ", ecpmThreshold);
  text += fmt::format("Timeout: {}, ", timeoutMs);
  return text;
}

void WebEventData::Describe(Base::TypeBuilder<WebEventData> type) {
  type.Named("Tarvello.CrossPromo.WebEventData")
      .Struct()
      .Field("links", &WebEventData::links)
      .Field("platformId", &WebEventData::platformId);
}

void WebAppImpressEvent::Describe(Base::TypeBuilder<WebAppImpressEvent> type) {
  type.Named("Tarvello.CrossPromo.WebAppImpressEvent")
      .Struct()
      .Field("data", &WebAppImpressEvent::data);
}

void MoreGamesClickCallbackData::Describe(Base::TypeBuilder<MoreGamesClickCallbackData> type) {
  type.Named("Tarvello.CrossPromo.MoreGamesClickCallbackData")
      .Struct()
      .Field("type", &MoreGamesClickCallbackData::type)
      .Field("platformId", &MoreGamesClickCallbackData::platformId);
}

void MoreGamesImpressionCallbackData::Describe(
    Base::TypeBuilder<MoreGamesImpressionCallbackData> type) {
  type.Named("Tarvello.CrossPromo.MoreGamesImpressionCallbackData")
      .Struct()
      .Field("type", &MoreGamesImpressionCallbackData::type)
      .Field("platformIds", &MoreGamesImpressionCallbackData::platformIds);
}

}  // namespace Tarvello::CrossPromo
