/*
 * Asks the promotion server for ads and turns its JSON replies into entries for the ad
 * controllers. Initialize lets the consent status settle the advertising identifier, and then
 * QueryServiceForAds starts a queue query and a more-games query. A queue reply runs through
 * ProcessQueueResponse, ProcessResponse and ConvertToWaterfallEntry to a unit's controller; a
 * more-games reply goes through MoreGamesWaterfallSource to the controller attached there. Both
 * keep raw reply text in process-wide statics that outlive an instance, while running tasks are
 * bound to a lifetime that Deinitialize restarts.
 */
#include "framework/crosspromo/CrossPromoWaterfallSource.h"

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "base/reflection/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "framework/crosspromo/AdUnitControllers.h"
#include "framework/crosspromo/ClickTargets.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/Device.h"
#include "framework/crosspromo/JsonRecord.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/engine/EngineContext.h"
#include "framework/integrations/advertisingid/IAdvertisingIdService.h"
#include "framework/integrations/metadata/ApplicationMetadata.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/utility/FileUtility.h"

namespace Tarvello::CrossPromo {
namespace {

// Takes the place of the advertising identifier in queries when consent is denied or unavailable,
// or when there is no CrossPromoService to ask.
constexpr const char* kZeroIdentifier = "00000000-0000-0000-0000-000000000000";
/// This game's own package name, used when the store names no identifier for it.
constexpr const char* kApplicationIdentifier = "com.emberbanquet.simmerak";
// Pause between two looks for a reply in GetPatternSelectorDataAsync. With the default limit
// below, that makes at most 30,000 / 100 = 300 pauses.
constexpr int kSelectorPollMs = 100;
constexpr int kDefaultSelectorTimeoutMs = 30'000;

// The switch has no default, so a compiler with enum warnings on can point out a status added
// later. The last return covers a value outside the listed ones.
const char* ConsentStatusName(Privacy::ConsentStatus status) {
  switch (status) {
    case Privacy::ConsentStatus::Unknown:
      return "Unknown";
    case Privacy::ConsentStatus::Granted:
      return "Granted";
    case Privacy::ConsentStatus::Denied:
      return "Denied";
    case Privacy::ConsentStatus::Unavailable:
      return "Unavailable";
  }
  return "Unknown";
}

// Returns null when there is no Config, so callers must test the result; QueryForMoreGames, for
// example, then falls back to the production server address.
std::shared_ptr<CrossPromoWaterfallSourceConfigNode> ReadNode() {
  Config* config = Core::GetConfig();
  return config ? config->GetConfigNode<CrossPromoWaterfallSourceConfigNode>(
                      CrossPromoWaterfallSourceConfigNode::ConfigNodeKey)
                : nullptr;
}

// Without a scene manager this gives a default resolution instead of failing, so a query can still
// be built.
CrossPromoScreenResolution ScreenResolution() {
  const ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
  if (!scenes) return {};
  return {scenes->Screen().width, scenes->Screen().height};
}

std::string RegionCode() { return SystemLocaleProvider::Region().TwoLetterISORegionName; }

// Matches the format text exactly and keeps the order of the reply. The order matters because
// interstitial and rewarded assets are later paired by index.
std::vector<QueueAsset> OfFormat(const std::vector<QueueAsset>& assets, const char* format) {
  std::vector<QueueAsset> found;
  for (const QueueAsset& asset : assets)
    if (asset.adUnitFormat == format) found.push_back(asset);
  return found;
}

// Only the first consent in the list counts. An empty list reads as Unknown, which makes
// ProcessConsentStatus hold the ads back until consent is resolved.
Privacy::ConsentStatus FirstAdvertisingConsent(const Privacy::IConsentService& consent) {
  const auto consents = consent.GetConsents(Privacy::ConsentType::AdvertisingIdentifier);
  return consents.empty() ? Privacy::ConsentStatus::Unknown : consents.front().Status();
}

}  // namespace

void CrossPromoWaterfallSource::Describe(Base::TypeBuilder<CrossPromoWaterfallSource> type) {
  type.Named("Tarvello.CrossPromo.WaterfallSource.CrossPromoWaterfallSource")
      .Implements<IWaterfallsSource>();
}

CrossPromoWaterfallSource::CrossPromoWaterfallSource() = default;
// Destruction goes through the same shutdown as an explicit call, so requests still running are
// cancelled before the members they use go away.
CrossPromoWaterfallSource::~CrossPromoWaterfallSource() { Deinitialize(); }

// One map for all instances, created on first use and keyed by queue name. It holds the raw text,
// so a fallback reply is parsed and processed again just like a fresh one.
std::map<std::string, std::string>& CrossPromoWaterfallSource::CachedWaterfallsResponsesDict() {
  static std::map<std::string, std::string> responses;
  return responses;
}

// The queue name goes in unchanged, so it must be usable in a file name: "default" gives
// "cross-promo-default-cached-response.json".
std::string CrossPromoWaterfallSource::CachedResponseFileName(const std::string& queueName) {
  return "cross-promo-" + queueName + "-cached-response.json";
}

void CrossPromoWaterfallSource::Initialize(AdControllerLookUp lookUp) {
  // Created anew on each Initialize, so a more-games controller has to be attached after this
  // point to reach the source in use.
  moreGamesWaterfallSource = std::make_unique<MoreGamesWaterfallSource>();
  getAdController = std::move(lookUp);
  // May be null; the query methods check for that before they use it.
  configNode = ReadNode();
  auto* metadata = Core::GetService<ApplicationMetadata::IApplicationMetadataService>();
  appId = metadata ? metadata->StoreApplicationIdentifier() : "";
  if (appId.empty()) appId = kApplicationIdentifier;
  idfv.reset();
  // lastConsentStatus survives Deinitialize. Without this flag, a second Initialize that meets the
  // same status would be taken for an unchanged one and would send no query.
  isFirstConsentCallback = true;
  auto* consent = Core::GetService<Privacy::IConsentService>();
  auto* identifiers = Core::GetService<AdvertisingId::IAdvertisingIdService>();
  if (consent && identifiers) {
    // The result is not used here; the identifier for queries is read later through
    // CrossPromoService in GetIdfaAndRequestAds.
    Base::Spawn(identifiers->GetAdvertisingIdInfoAsync(), lifetime);
    // The present status is handled by hand before the signal is connected. Without this, consent
    // settled earlier would start no query until the next change is signalled.
    ProcessConsentStatus(FirstAdvertisingConsent(*consent));
    consent->ConsentChanged.Connect(this, &CrossPromoWaterfallSource::OnConsentChanged, lifetime);
    return;
  }
  Log::WarningFormat(
      "{0} Consent Service implementation is not available in project. App might be liable for "
      "using IDFA w/o consent.",
      LogPreamble);
  // With either service missing there is no consent status to wait for, so the identifier is
  // fetched and the queries go out at once.
  Base::Spawn(GetIdfaAndRequestAds(), lifetime);
}

// Leaves the object ready for another Initialize. The parsed replies in lastResponses, the last
// consent status and the static reply texts are not cleared.
void CrossPromoWaterfallSource::Deinitialize() {
  // Queries still running are cancelled, and their replies dropped with the consent handler.
  for (const auto& handler : handlers) handler->CancelRequests();
  handlers.clear();
  if (moreGamesWaterfallSource) moreGamesWaterfallSource->Stop();
  // Restarted rather than just ended, because the next Initialize binds its tasks and its consent
  // connection to the same member.
  lifetime.Restart();
  getAdController = {};
  // A null node also serves as the sign of shutdown: ProcessQueueResponse checks it before handing
  // anything to the controllers.
  configNode.reset();
}

// The signal carries only the type of consent, so the status itself is read again from the
// service.
void CrossPromoWaterfallSource::OnConsentChanged(Privacy::ConsentType type) {
  if (type != Privacy::ConsentType::AdvertisingIdentifier) return;
  if (auto* consent = Core::GetService<Privacy::IConsentService>())
    ProcessConsentStatus(FirstAdvertisingConsent(*consent));
}

// Acts on a status only when it is the first since Initialize or differs from the last one.
// Granted at start fetches the identifier and queries; a repeated Granted is only logged; a later
// Denied swaps in the zero identifier and queries again.
void CrossPromoWaterfallSource::ProcessConsentStatus(Privacy::ConsentStatus status) {
  if (status == lastConsentStatus && !isFirstConsentCallback) {
    Log::InfoFormat("{0} consent status not actually changed", LogPreamble);
    return;
  }
  isFirstConsentCallback = false;
  lastConsentStatus = status;
  Log::InfoFormat("{0} Processing consent status change, new status is {1}.", LogPreamble,
                  ConsentStatusName(status));
  switch (status) {
    case Privacy::ConsentStatus::Granted:
      Base::Spawn(GetIdfaAndRequestAds(), lifetime);
      return;
    case Privacy::ConsentStatus::Unknown:
      Log::InfoFormat(
          "{0} Ads will not be initialized yet. Waiting for advertising identifier consent "
          "resolution...",
          LogPreamble);
      return;
    case Privacy::ConsentStatus::Unavailable:
      Log::WarningFormat(
          "{0} Advertising identifier consent is unavailable. Ads will be initialized without "
          "advertising identifier.",
          LogPreamble);
      // Unavailable differs from Denied only in the warning; both go on with the zero identifier.
      [[fallthrough]];
    case Privacy::ConsentStatus::Denied:
      advertisingId = kZeroIdentifier;
      // The service's copy goes too, so no tracking link carries the identifier any more.
      if (auto* service = Core::GetService<CrossPromoService>()) service->ClearAdvertisingId();
      // A refusal does not stop the ads: the query is still sent, carrying the zero identifier.
      QueryServiceForAds();
      return;
  }
}

// Sends the queries only after the identifier has arrived. If fetching it throws, advertisingId
// keeps its former value and no query goes out.
Base::Task<> CrossPromoWaterfallSource::GetIdfaAndRequestAds() {
  auto* service = Core::GetService<CrossPromoService>();
  try {
    // A plain statement, not a conditional around the wait: the compiler destroys the
    // conditional's temporary twice once the frame resumes.
    std::string identifier(kZeroIdentifier);
    if (service) identifier = co_await service->GetAdvertisingId();
    advertisingId = std::move(identifier);
  } catch (const std::exception& error) {
    Log::ErrorFormat("{0} Error fetching Advertising Identifier. {1}.", LogPreamble, error.what());
    co_return;
  }
  QueryServiceForAds();
}

// Starts up to two independent queries. The queue query asks for "default" and passes false for
// the file cache, so it can fall back on a reply held in memory but not on one stored on the
// device.
void CrossPromoWaterfallSource::QueryServiceForAds() {
  Log::InfoFormat("{0} Querying service for ads ", LogPreamble);
  if (appId.empty()) {
    Log::WarningFormat("{0} App Id is not set . Won't query service for ads.", LogPreamble);
    return;
  }
  if (!configNode) return;
  // Banners count as well: a configuration that asks for banners alone still queries.
  if (configNode->queryForBanners || configNode->queryForEmbeddedSquare ||
      configNode->queryForInterstitials || configNode->queryForRewarded ||
      configNode->queryForInteractiveIcons)
    Base::Spawn(QueryForAdUnitsQueue(GetQuery("default"), false), lifetime);
  // More-games ads have their own flag, server route and source, so this query can run with or
  // without the one above.
  if (configNode->queryForMoreGames && moreGamesWaterfallSource)
    moreGamesWaterfallSource->QueryForMoreGames(appId, advertisingId, idfv);
}

// Sends a query for one named queue whatever the queryFor flags say; those are applied when the
// reply is processed. The query is built at the call, so it carries the identifier and resolution
// of that moment. GetPatternSelectorDataAsync can then wait for the reply under the same name.
void CrossPromoWaterfallSource::PrepareQueueByName(const std::string& queueName, bool cache) {
  Base::Spawn(QueryForAdUnitsQueue(GetQuery(queueName), cache), lifetime);
}

// An empty result means there is nothing to ask for, and QueryForAdUnitsQueue then ends without
// sending anything.
std::optional<CrossPromoWaterfallQuery> CrossPromoWaterfallSource::GetQuery(
    const std::string& queueName) const {
  if (!configNode || configNode->GetSupportedAdUnits().empty()) {
    Log::WarningFormat("{0} No ad units are supported. Please check the configuration.",
                       LogPreamble);
    return std::nullopt;
  }
  CrossPromoWaterfallQuery query;
  query.productId = appId;
  query.queueName = queueName;
  // Both identifier fields get the same value, which is the zero identifier after a refusal.
  query.idfa = advertisingId;
  query.gaid = advertisingId;
  query.idfv = idfv;
  // Region and country are both filled with the two-letter code of the system locale.
  query.userRegion = RegionCode();
  query.userCountry = RegionCode();
  query.osType = CrossPromoWaterfallSourceUtils::GetPlatformID();
  query.supportedClickTargets = CrossPromoWaterfallSourceUtils::GetSupportedClickTargets();
  query.adUnits = configNode->GetSupportedAdUnits();
  query.resolution = ScreenResolution();
  query.osVersion = Device::OperatingSystem;
  query.deviceModel = Device::Model;
  return query;
}

// Tries the server first, then the reply kept in memory, and with cache set also the one stored on
// the device. The query is taken by value because the coroutine goes on after the caller's
// temporaries are gone.
Base::Task<> CrossPromoWaterfallSource::QueryForAdUnitsQueue(
    std::optional<CrossPromoWaterfallQuery> query, bool cache) {
  if (!query || !configNode) co_return;
  const std::string queueName = query->queueName.value_or("");
  try {
    Log::InfoFormat("{0} Querying for ad units, queueName: {1}.", LogPreamble, queueName);
    auto handler = std::make_shared<NetworkHandler>();
    // The list lets Deinitialize cancel the request, while the local pointer keeps the handler
    // alive during the wait even if the list is cleared.
    handlers.push_back(handler);
    std::optional<std::string> text = co_await handler->SendJsonPostAsync(
        configNode->ServiceUrl(), CrossPromoWaterfallSourceConfigNode::QueueApiRoute,
        Json::SerializeToString(*query), LogPreamble, cache);
    // Compares pointers, so only this query's handler leaves the list and others still running
    // stay.
    std::erase(handlers, handler);
    // A reply replaces the kept one only once it has been read as a reply.
    if (text && ProcessQueueResponse(queueName, *text)) {
      CachedWaterfallsResponsesDict()[queueName] = *text;
      if (cache) StoreCachedResponse(queueName, *text);
      co_return;
    }
    // Reached when no text came back or when it could not be read as a reply.
    auto& known = CachedWaterfallsResponsesDict();
    // The file is read only when memory has nothing for this queue, because text in memory is at
    // least as recent within this run. After a start without a connection, the stored reply is
    // loaded here and processed just below.
    if (cache && !known.count(queueName) &&
        Utility::FileUtility::FileExists(CachedResponseFileName(queueName),
                                         Utility::TargetDirectory::PersistentDataPath))
      if (auto stored = Utility::FileUtility::ReadTextFile(
              CachedResponseFileName(queueName), Utility::TargetDirectory::PersistentDataPath))
        known[queueName] = *stored;
    if (auto found = known.find(queueName); found != known.end())
      ProcessQueueResponse(queueName, found->second);
  } catch (const std::exception& error) {
    Log::ErrorFormat("{0} Exception occured while querying for ads. Exception: {1}.", LogPreamble,
                     error.what());
  }
}

// Writes to a side file and then renames it, for "default" from
// "cross-promo-default-cached-response.json.new". An interrupted write therefore leaves the
// earlier reply whole instead of a half-written file.
void CrossPromoWaterfallSource::StoreCachedResponse(const std::string& queueName,
                                                    const std::string& text) {
  const std::string name = CachedResponseFileName(queueName);
  const std::string temporary = name + ".new";
  if (!Utility::FileUtility::WriteTextFile(temporary, text,
                                           Utility::TargetDirectory::PersistentDataPath)) {
    Log::ErrorFormat("{0} Could not keep the {1} reply on the device.", LogPreamble, queueName);
    return;
  }
  // With an error code, rename reports a file system failure here rather than throwing, so a
  // storage problem is logged and the ads already processed are unaffected.
  std::error_code error;
  std::filesystem::rename(
      Utility::FileUtility::GetGlobalPathToFile(temporary,
                                                Utility::TargetDirectory::PersistentDataPath),
      Utility::FileUtility::GetGlobalPathToFile(name, Utility::TargetDirectory::PersistentDataPath),
      error);
  if (error)
    Log::ErrorFormat("{0} Could not keep the {1} reply on the device: {2}", LogPreamble, queueName,
                     error.message());
}

// The result says whether the text could be read as a reply, not whether it held ads: a reply with
// only empty queues still returns true. On true the caller keeps the text; on false it turns to
// the kept one.
bool CrossPromoWaterfallSource::ProcessQueueResponse(const std::string& queueName,
                                                     const std::string& text) {
  std::optional<CrossPromoWaterfallResponse> reply;
  try {
    reply = ReadJsonRecord<CrossPromoWaterfallResponse>(text);
  } catch (const std::exception& error) {
    Log::ErrorFormat("{0} Exception occured while querying for ads. Exception: {1}.", LogPreamble,
                     error.what());
    return false;
  }
  if (!reply) {
    Log::ErrorFormat("{0} The reply for queue {1} is not a queue reply; it is ignored.",
                     LogPreamble, queueName);
    return false;
  }
  // Stored before the configuration is checked, since GetPatternSelectorDataAsync waits for this
  // entry. A later reply for the same queue replaces it.
  lastResponses[queueName] = *reply;
  // A different app id is only reported; the reply is still used.
  if (reply->productId != appId)
    Log::WarningFormat(
        "{0} Queue response has a different app id than queried!. Queried: `{1}` Got: `{2}`",
        LogPreamble, appId, reply->productId);
  if (!configNode) {
    Log::WarningFormat(
        "{0} Service has been de-initialized before the response has arrived from the server, "
        "therefore it cannot be processed.",
        LogPreamble);
    return true;
  }
  // Pairs each unit with its configuration flag, and a unit switched off is skipped even if the
  // reply has a queue for it. MoreGames is not listed because it has a route of its own.
  const std::pair<AdUnit, bool> units[] = {
      {AdUnit::Banner, configNode->queryForBanners},
      {AdUnit::EmbeddedSquare, configNode->queryForEmbeddedSquare},
      {AdUnit::InteractiveIcon, configNode->queryForInteractiveIcons},
      {AdUnit::Interstitial, configNode->queryForInterstitials},
      {AdUnit::Rewarded, configNode->queryForRewarded},
  };
  for (const auto& [unit, wanted] : units) {
    if (!wanted) continue;
    // A missing queue and an empty one are treated alike: the controller is not called, so it
    // keeps the data it had.
    const CrossPromoQueue* queue = CrossPromoWaterfallSourceUtils::GetQueueForAdUnit(*reply, unit);
    if (queue && !queue->queue.empty())
      ProcessResponse(*queue, unit, reply->waterfallId, queueName);
    else
      Log::WarningFormat("{0} No Fill. Response for {1} was successful, but the queue is empty.",
                         LogPreamble, AdUnitName(unit));
  }
  // Set once a reply has been gone through, even when no unit was filled.
  initialized = true;
  return true;
}

void CrossPromoWaterfallSource::ProcessResponse(const CrossPromoQueue& queue, AdUnit unit,
                                                const std::string& campaignId,
                                                const std::string& queueName) {
  Log::InfoFormat("{0} processing {1} response {2} count.", LogPreamble, AdUnitName(unit),
                  queue.queue.size());
  // Deinitialize clears the lookup, and the lookup itself may find no controller; both cases end
  // in the error below.
  IAdUnitController* controller = getAdController ? getAdController(unit) : nullptr;
  if (!controller) {
    Log::ErrorFormat("{0} Could not communicate with Ad Controller to set waterfalls data",
                     LogPreamble);
    return;
  }
  std::vector<WaterfallEntry> entries;
  // Each item has its own try block, so a bad one costs only itself. With five items of which two
  // are rejected, the controller gets the other three in their original order.
  for (const std::optional<QueueItem>& item : queue.queue) {
    try {
      if (auto entry = ConvertToWaterfallEntry(item, unit, campaignId, queueName))
        entries.push_back(std::move(*entry));
    } catch (const std::exception& error) {
      Log::WarningFormat("{0} Malformed ad metadata. The ad will be skipped. Error: {1}",
                         LogPreamble, error.what());
    }
  }
  Log::InfoFormat("{0} {1} processing queue of items {2} found {3} waterfall items.", LogPreamble,
                  AdUnitName(unit), queue.queue.size(), entries.size());
  // Called even when no item could be converted, in which case the controller receives an empty
  // list.
  controller->SetWaterfallsData(std::move(entries));
}

// 1920 by 1080 is landscape and 1080 by 1080 is not. The result only affects which interstitial
// and rewarded formats are tried first.
bool CrossPromoWaterfallSource::IsLandscape() const {
  const CrossPromoScreenResolution screen = ScreenResolution();
  // The desktop window has no rotation of its own: a square one counts as portrait.
  return screen.width > screen.height;
}

// Builds one entry in stages: names and ids, then contents by ad unit, then tracking links, and
// last the store to open. An empty result at any stage tells ProcessResponse to skip the item, so
// a returned entry has at least one valid content and a store target.
std::optional<WaterfallEntry> CrossPromoWaterfallSource::ConvertToWaterfallEntry(
    const std::optional<QueueItem>& item, AdUnit unit, const std::string& campaignId,
    const std::string& queueName) {
  if (!item) {
    Log::WarningFormat("{0} Malformed ad during processing. Queue returned missing element.",
                       LogPreamble);
    return std::nullopt;
  }
  WaterfallEntry entry;
  entry.targetPlacement = queueName;
  entry.displayName = item->productName;
  entry.adUnit = unit;
  entry.campaignId = campaignId;
  entry.creativeId = item->creativeId;
  entry.creativeName = item->creativeName;
  // Read once so that the page and video searches for this entry use the same orientation.
  const bool landscape = IsLandscape();
  if (item->assets.empty()) {
    Log::WarningFormat(
        "{0} Malformed ad during processing id: {1}. The ad does not contain assets, therefore it "
        "cannot be displayed and will be skipped.",
        LogPreamble, item->productId);
    return std::nullopt;
  }
  const std::vector<QueueAsset>& assets = item->assets;
  std::vector<Content> contents;
  auto asset = [](const QueueAsset& queued) {
    return CrossPromoWaterfallSourceUtils::CreateFromQueueModel(queued);
  };
  // Tries the first format only in landscape and uses the second when that finds nothing. Pages
  // and videos are searched separately, so a landscape page can end up with a video of the other
  // format.
  auto fallback = [&](const char* first, const char* second) {
    std::vector<QueueAsset> found = landscape ? OfFormat(assets, first) : std::vector<QueueAsset>{};
    return found.empty() ? OfFormat(assets, second) : found;
  };
  // Joins pages and videos by index up to the shorter list, then adds flagged pages on their own.
  // Pages A, B, C with videos 1 and 2 give A1 and B2; C appears only if it is split-screen or,
  // where allowed, more-games. A flagged page that was already paired is added again without a
  // video.
  auto paired = [&](const std::vector<QueueAsset>& html, const std::vector<QueueAsset>& video,
                    bool withMoreGames) {
    for (std::size_t i = 0; i < std::min(html.size(), video.size()); ++i)
      contents.emplace_back(asset(html[i]), asset(video[i]));
    for (const QueueAsset& page : html)
      if (page.isSplitScreen) contents.emplace_back(asset(page), std::nullopt);
    if (withMoreGames)
      for (const QueueAsset& page : html)
        if (page.isMoreGames) contents.emplace_back(asset(page), std::nullopt);
  };
  switch (unit) {
    case AdUnit::EmbeddedSquare:
      for (const QueueAsset& video : OfFormat(assets, EmbeddedVideoFormat))
        contents.emplace_back(std::nullopt, asset(video));
      break;
    case AdUnit::Banner: {
      // The container page comes from the configuration, so a missing node is read again here; if
      // there is still none, the banner is skipped.
      if (!configNode) configNode = ReadNode();
      if (!configNode) return std::nullopt;
      entry.creationId = configNode->bannerHtmlContainer;
      // SD images are used only when there is no HD one; the two are never mixed in an entry.
      std::vector<QueueAsset> candidates = OfFormat(assets, HdBannerFormat);
      if (candidates.empty()) candidates = OfFormat(assets, SdBannerFormat);
      for (const QueueAsset& candidate : candidates)
        contents.emplace_back(Asset{.RemoteUri = configNode->bannerHtmlContainer},
                              asset(candidate));
      break;
    }
    case AdUnit::InteractiveIcon: {
      // The first format with assets wins, in the order animated, big, small.
      std::vector<QueueAsset> candidates = OfFormat(assets, GifInteractiveIconsFormat);
      if (candidates.empty()) candidates = OfFormat(assets, BigInteractiveIconsFormat);
      if (candidates.empty()) candidates = OfFormat(assets, SmallInteractiveIconsFormat);
      for (const QueueAsset& candidate : candidates)
        contents.emplace_back(
            Asset{.RemoteUri = configNode ? configNode->bannerHtmlContainer : std::string()},
            asset(candidate));
      break;
    }
    case AdUnit::Interstitial:
      // Only interstitials pass true, so pages marked as more-games can stand alone here but not
      // in rewarded ads.
      paired(fallback(HtmlInterstitialFormatLandscape, HtmlInterstitialFormat),
             fallback(VideoInterstitialFormatLandscape, VideoInterstitialFormat), true);
      break;
    case AdUnit::Rewarded:
      paired(fallback(HtmlRewardedFormatLandscape, HtmlRewardedFormat),
             fallback(VideoRewardedFormatLandscape, VideoRewardedFormat), false);
      break;
    // Adds no contents, so such an item is rejected by the check below; more-games ads come
    // through MoreGamesWaterfallSource.
    case AdUnit::MoreGames:
      break;
  }
  if (contents.empty()) {
    Log::WarningFormat(
        "{0} The entry does not have video content! The entry will be skipped. ProductName: {1}. "
        "ProductId: {2} ",
        LogPreamble, item->productName, item->productId);
    return std::nullopt;
  }
  // One invalid content rejects the entire entry, not just that content.
  for (const Content& content : contents)
    if (!content.IsValid()) {
      Log::WarningFormat(
          "{0} The entry has malformed data. The entry will be skipped. ProductName: {1}. "
          "ProductId: {2}",
          LogPreamble, item->productName, item->productId);
      return std::nullopt;
    }
  entry.contents = std::move(contents);
  if (item->clickTargets.appStore)
    entry.appStoreProductPageId = item->clickTargets.appStore->productPageId;
  if (item->clickTargets.web) entry.webUrl = item->clickTargets.web->url;
  if (item->analytics) {
    for (const CrossPromoAnalyticsItem& link : item->analytics->onImpression)
      entry.impressionUrls.push_back(link.uri);
    // Click links are split by how they open. With a and d in the background and b and c in the
    // foreground, clickUrls gets a and d, while directClickLink gets b, the first foreground link;
    // c is not used.
    for (const CrossPromoAnalyticsItem& link : item->analytics->onClick)
      if (!link.openInForeground) entry.clickUrls.push_back(link.uri);
    for (const CrossPromoAnalyticsItem& link : item->analytics->onClick)
      if (link.openInForeground) {
        entry.directClickLink = link.uri;
        break;
      }
  }
  // The device's own store is used only if the item has a target for it; otherwise Google Play
  // takes over. The vendor id follows the store chosen, not the platform: a "samsung" device with
  // only a Google Play target gets the Google Play id. Without that target too, the item is
  // skipped.
  const std::string platform = CrossPromoWaterfallSourceUtils::GetPlatformID();
  const CrossPromoAndroidTarget* target = nullptr;
  if (platform == "amazon" && item->clickTargets.amazonStore) {
    // Points into the item, which outlives this call, so nothing is copied until the fields are
    // read below.
    target = &*item->clickTargets.amazonStore;
    entry.vendorBundleId = CrossPromoWaterfallSourceUtils::AmazonAppStoreBundleId;
  } else if (platform == "samsung" && item->clickTargets.samsungStore) {
    target = &*item->clickTargets.samsungStore;
    entry.vendorBundleId = CrossPromoWaterfallSourceUtils::SamsungGalaxyStoreBundleId;
  } else {
    entry.vendorBundleId = CrossPromoWaterfallSourceUtils::GooglePlayStoreBundleId;
    if (!item->clickTargets.googlePlay) {
      Log::ErrorFormat(
          "{0} There is missing a click target. The entry will be skipped! ProductName: {1}. "
          "ProductId: {2}",
          LogPreamble, item->productName, item->productId);
      return std::nullopt;
    }
    if (platform != "android")
      Log::InfoFormat(
          "{0} Source platform is {1}, but click targets for this platform were not included. "
          "Defaulting to Google Play Store.",
          LogPreamble, platform);
    target = &*item->clickTargets.googlePlay;
  }
  entry.useDefaultPage = target->useDefaultPage;
  entry.storeUrl = target->url;
  // An empty source is replaced by the default one; the more-games path copies the server's value
  // as it is.
  entry.utmSource = target->utmSource.empty() ? DefaultUtm : target->utmSource;
  entry.bundleId = target->bundleId;
  entry.internalId = target->bundleId;
  entry.ignoreWhitelist = target->ignoreWhitelist;
  entry.mediaType = "app";
  // The message is built inside the lambda, and the serialized entry goes through LogSafe before
  // it is logged.
  Log::Info(Log::Builder([&] {
    return fmt::format("{} converted waterfall entry {}.", LogPreamble,
                       NetworkHandler::LogSafe(Json::SerializeToString(entry, true)));
  }));
  return entry;
}

// Waits for a reply to the named queue but sends no query itself, so PrepareQueueByName or the
// default query has to ask for it. A reply that is already there is used at once, even if the
// token is cancelled. The queue name is taken by value because it is needed after each pause.
Base::Task<std::optional<SelectorData>> CrossPromoWaterfallSource::GetPatternSelectorDataAsync(
    AdUnit unit, std::string queueName, Base::CancellationToken token,
    std::optional<Base::TimeSpan> timeout) {
  const int limit =
      timeout ? static_cast<int>(timeout->TotalMilliseconds()) : kDefaultSelectorTimeoutMs;
  int waited = 0;
  while (!lastResponses.count(queueName)) {
    if (token.IsCancellationRequested()) {
      Log::InfoFormat("{0} Cancellation requested, stopping waiting for selector data.",
                      LogPreamble);
      co_return std::nullopt;
    }
    // Counts the pauses asked for, not clock time. A limit of 250 ms is checked at 0, 100 and 200
    // and ends the wait at 300; a limit of 0 gives up without pausing.
    if (waited >= limit) {
      Log::InfoFormat("{0} Timeout waiting for selector data for queue {1}", LogPreamble,
                      queueName);
      co_return std::nullopt;
    }
    co_await Base::Delay(kSelectorPollMs);
    waited += kSelectorPollMs;
  }
  // Uses the latest reply for the queue. The result is empty if that reply has no queue for the
  // unit or the queue has no selector data.
  const CrossPromoQueue* queue =
      CrossPromoWaterfallSourceUtils::GetQueueForAdUnit(lastResponses[queueName], unit);
  if (!queue || !queue->selectorData) co_return std::nullopt;
  co_return *queue->selectorData;
}

// Ignores its arguments and sends no request; the caller gets a new default SignResponse, never a
// null pointer.
Base::Task<std::shared_ptr<IAdSignature>> CrossPromoWaterfallSource::GetSkAdNetworkSignatureAsync(
    std::string, AdUnit, std::uint16_t) {
  co_return std::make_shared<SignResponse>();
}

// Has no effect before Initialize, which creates the source that takes the controller.
void CrossPromoWaterfallSource::AttachMoreGamesController(IMoreGamesController* controller) {
  if (moreGamesWaterfallSource) moreGamesWaterfallSource->AttachController(controller);
}

// The map exists from the start, so SetMoreGamesData is never given a null one, and the same map
// is used for each later delivery.
MoreGamesWaterfallSource::MoreGamesWaterfallSource()
    : adInfos(std::make_shared<IMoreGamesController::AdInfoMap>()) {}
MoreGamesWaterfallSource::~MoreGamesWaterfallSource() = default;

// Raw text of the more-games reply, shared by all instances. Once it is set, later queries in this
// process are answered from it without a request.
std::optional<std::string>& MoreGamesWaterfallSource::CachedWaterfallsResponse() {
  static std::optional<std::string> response;
  return response;
}

// Makes the order of attaching and fetching irrelevant: if a reply is already in, it is delivered
// here, otherwise OnContentFetched delivers it later. Passing null detaches the controller.
void MoreGamesWaterfallSource::AttachController(IMoreGamesController* attached) {
  controller = attached;
  if (response && controller) controller->SetMoreGamesData(response->htmlUrl, adInfos);
}

// The controller pointer is cleared so that nothing more is delivered to it; the parsed reply and
// the map stay.
void MoreGamesWaterfallSource::Stop() {
  if (handler) handler->CancelRequests();
  lifetime.Restart();
  controller = nullptr;
}

void MoreGamesWaterfallSource::QueryForMoreGames(const std::string& appId,
                                                 const std::string& advertisingId,
                                                 const std::optional<std::string>& idfv) {
  std::shared_ptr<CrossPromoWaterfallSourceConfigNode> node = ReadNode();
  // Cleared first so that no field from an earlier query carries over into this one.
  lastQuery = {};
  lastQuery.productId = appId;
  lastQuery.idfa = advertisingId;
  lastQuery.gaid = advertisingId;
  lastQuery.idfv = idfv;
  lastQuery.userRegion = RegionCode();
  lastQuery.userCountry = RegionCode();
  lastQuery.osType = CrossPromoWaterfallSourceUtils::GetPlatformID();
  lastQuery.supportedClickTargets = CrossPromoWaterfallSourceUtils::GetSupportedClickTargets();
  lastQuery.adUnits = {"moreGames"};
  lastQuery.resolution = ScreenResolution();
  lastQuery.deviceModel = Device::Model;
  // The node is read afresh for each query, so this works without one by using the production
  // address.
  const std::string url =
      node ? node->ServiceUrl() : CrossPromoWaterfallSourceConfigNode::ProductionServerUrl;
  Base::Spawn(FetchContent(url, CrossPromoWaterfallSourceConfigNode::MoreGamesApiRoute), lifetime);
}

// The strings are taken by value because the coroutine may outlast the caller's own.
Base::Task<> MoreGamesWaterfallSource::FetchContent(std::string serverUrl, std::string apiRoute) {
  try {
    if (CachedWaterfallsResponse()) {
      OnContentFetched(*CachedWaterfallsResponse());
      co_return;
    }
    handler = std::make_shared<NetworkHandler>();
    // Stop reaches the request through the member, while this second pointer keeps the handler
    // alive if another query replaces the member during the wait.
    std::shared_ptr<NetworkHandler> running = handler;
    std::optional<std::string> text = co_await running->SendJsonPostAsync(
        serverUrl, apiRoute, Json::SerializeToString(lastQuery), LogPreamble);
    // A failed request leaves this empty, so the next query asks the server again.
    CachedWaterfallsResponse() = text;
    if (text) OnContentFetched(*text);
  } catch (const std::exception& error) {
    Log::ErrorFormat("{0} Exception occured while querying for ads (More Games). Exception: {1}.",
                     LogPreamble, error.what());
  }
}

// Turns a reply into one DisplayedAdInfo per product and hands the map over at the end. Text that
// cannot be parsed is logged here and ends the call.
void MoreGamesWaterfallSource::OnContentFetched(const std::string& text) {
  try {
    response = ReadJsonRecord<MoreGamesResponse>(text);
  } catch (const std::exception& error) {
    Log::ErrorFormat("{0} Error deserializing response. Error message: {1}.", LogPreamble,
                     error.what());
    return;
  }
  if (!response) {
    Log::ErrorFormat("{0} Error on parsing response. Response is null.", LogPreamble);
    return;
  }
  // Thrown outside the try block above, so it is the caller that must catch it; FetchContent does,
  // and the controller is not called.
  if (response->clickTargets.Empty() || response->analytics.Empty())
    throw std::runtime_error("the more-games reply lists no click targets or no analytics");
  const std::string platform = CrossPromoWaterfallSourceUtils::GetPlatformID();
  for (const auto& [bundleId, target] : response->clickTargets) {
    std::vector<std::string> clicks;
    std::vector<std::string> impressions;
    // A product without analytics keeps empty link lists and is still added.
    if (const CrossPromoAnalytics* analytics = response->analytics.TryGet(bundleId)) {
      for (const auto& link : analytics->onClick) clicks.push_back(link.uri);
      for (const auto& link : analytics->onImpression) impressions.push_back(link.uri);
    }
    const CrossPromoAndroidTarget* store = nullptr;
    std::string vendor;
    // Chooses the store by the same rule as ConvertToWaterfallEntry: the platform's own target if
    // present, otherwise Google Play. A product with neither is skipped and the loop goes on.
    if (platform == "amazon" && target.amazonStore) {
      store = &*target.amazonStore;
      vendor = CrossPromoWaterfallSourceUtils::AmazonAppStoreBundleId;
    } else if (platform == "samsung" && target.samsungStore) {
      store = &*target.samsungStore;
      vendor = CrossPromoWaterfallSourceUtils::SamsungGalaxyStoreBundleId;
    } else if (target.googlePlay) {
      if (platform != "android")
        Log::InfoFormat(
            "{0} Source platform is {1}, but click targets for this platform were not included. "
            "Defaulting to Google Play Store.",
            LogPreamble, platform);
      store = &*target.googlePlay;
      vendor = CrossPromoWaterfallSourceUtils::GooglePlayStoreBundleId;
    }
    if (!store) {
      Log::ErrorFormat(
          "{0} There is missing a click target. The entry will be skipped!. "
          "ProductId: {1}",
          LogPreamble, bundleId);
      continue;
    }
    auto info = std::make_shared<DisplayedAdInfo>();
    info->clickTrackingUrls = clicks;
    info->impressionTrackingUrls = impressions;
    info->bundleId = store->bundleId;
    info->vendorBundleId = vendor;
    info->useDefaultPage = store->useDefaultPage;
    info->storeUrl = store->url;
    info->utmSource = store->utmSource;
    // The map is reused between replies, so a product already in it gets the new info in place.
    // Products that a later reply leaves out remain.
    if (auto* existing = adInfos->TryGet(bundleId))
      *existing = info;
    else
      adInfos->Insert(bundleId, info);
  }
  // Called once, after the whole map is filled. With no controller yet, AttachController delivers
  // the same data later.
  if (controller) controller->SetMoreGamesData(response->htmlUrl, adInfos);
}

}  // namespace Tarvello::CrossPromo
