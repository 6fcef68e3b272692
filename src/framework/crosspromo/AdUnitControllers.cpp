/*
 * Turns waterfall entries into per-placement queues, hands out ad objects made from the queues'
 * ready ads, and routes web view events back to those objects. SetWaterfallsData must run before
 * any ad is handed out, since it fills the queues and sets the available flag. A request finds a
 * queue, takes its next ready ad and passes the local file URLs to the maker installed for the
 * unit. Banner and full-screen ads are also kept in a map under a fresh id, by which the static
 * HandleAdEvent functions find them through the controller set in Initialize.
 */
#include "framework/crosspromo/AdUnitControllers.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "base/Guid.h"
#include "base/Text.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/JsonRecord.h"
#include "framework/crosspromo/WaterfallProtocol.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"

namespace Tarvello::CrossPromo {
namespace {

// Built on first use, so a maker can be installed from another file's start-up code without
// depending on the order of static initialization.
std::map<AdUnit, AdObjects::Maker>& Makers() {
  static std::map<AdUnit, AdObjects::Maker> makers;
  return makers;
}

CrossPromoService* Service() { return Core::GetService<CrossPromoService>(); }

std::string NewIdentifier() { return Base::Guid::NewGuid().ToString(); }

/// The extension of a URL as of a file path: from the last dot of its last segment to the end,
/// query included.
std::string ExtensionOf(const std::string& url) {
  const std::size_t slash = url.find_last_of('/');
  const std::size_t dot = url.find_last_of('.');
  // A dot before the last slash belongs to a folder or host name: "a.b/clip" has no extension,
  // while "a/clip.mp4" gives ".mp4".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return url.substr(dot);
}

bool IsMp4(const std::optional<std::string>& url) { return url && ExtensionOf(*url) == ".mp4"; }

// Counts from one for the log, so ContentIndex 0 among 3 contents reads as 1 out of 3.
std::string ContentPosition(const AdData& ad) { return std::to_string(ad.ContentIndex + 1); }

}  // namespace

// A second maker for the same unit replaces the first.
void AdObjects::Install(AdUnit unit, Maker maker) { Makers()[unit] = std::move(maker); }

// The count comes first because operator[] would otherwise add an empty maker for a unit that has
// none.
bool AdObjects::Has(AdUnit unit) { return Makers().count(unit) && Makers()[unit]; }

std::shared_ptr<IWebViewAd> AdObjects::Make(AdUnit unit, AdObjectArguments arguments) {
  auto found = Makers().find(unit);
  // An empty maker is treated like a missing one, since calling an empty std::function throws.
  if (found == Makers().end() || !found->second) {
    Log::ErrorFormat("[CP] No ad object is installed for the {0} unit.", AdUnitName(unit));
    return nullptr;
  }
  return found->second(std::move(arguments));
}

bool ParseEventFlag(const std::string& data) {
  std::string flag(Base::Trim(data));
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& c : flag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return flag == "true";
}

AdUnitControllerBase::AdUnitControllerBase() = default;

// Asks the service for the unit's configuration first, and reads the config node directly only
// when there is no service or it has no configuration for the unit. With neither source the name
// is "default".
std::string AdUnitControllerBase::DefaultPlacement() const {
  const CrossPromoService* service = Service();
  const AdUnitConfiguration* configuration =
      service ? service->GetAdUnitConfiguration(SupportedAdUnit()) : nullptr;
  if (configuration) return configuration->defaultPlacementIdentifier;
  Config* config = Core::GetConfig();
  auto node = config
                  ? config->GetConfigNode<CrossPromoConfigNode>(CrossPromoConfigNode::ConfigNodeKey)
                  : nullptr;
  if (!node) return "default";
  switch (SupportedAdUnit()) {
    case AdUnit::EmbeddedSquare:
      return node->embeddedSquareConfiguration.defaultPlacementIdentifier;
    case AdUnit::Banner:
      return node->bannerConfiguration.defaultPlacementIdentifier;
    case AdUnit::Interstitial:
      return node->interstitialConfiguration.defaultPlacementIdentifier;
    case AdUnit::Rewarded:
      return node->rewardedConfiguration.defaultPlacementIdentifier;
    case AdUnit::MoreGames:
      return node->moreGamesConfiguration.defaultPlacementIdentifier;
    case AdUnit::InteractiveIcon:
      return node->interactiveIconsConfiguration.defaultPlacementIdentifier;
  }
  return "default";
}

// An unknown placement shares the default placement's queue, so several names can draw on and
// advance the same ads. The lookup adds no queue, and the returned pointer stays owned by this
// controller.
AdQueue* AdUnitControllerBase::FindQueue(const std::string& placement) {
  if (auto found = queues.find(placement); found != queues.end()) return found->second.get();
  if (auto found = queues.find(DefaultPlacement()); found != queues.end())
    return found->second.get();
  return nullptr;
}

std::shared_ptr<IAd> AdUnitControllerBase::GetAdForPlacement(const std::string&) { return nullptr; }

// Adds to what is already there: a second call appends its entries behind the ads of the first,
// and entries with the same targetPlacement share one queue in the order given. A queue keeps the
// service found when it was created. Even an empty list makes the controller available.
void AdUnitControllerBase::SetWaterfallsData(std::vector<WaterfallEntry> entries) {
  CrossPromoService* service = Service();
  for (const WaterfallEntry& entry : entries) {
    auto& queue = queues[entry.targetPlacement];
    if (!queue) queue = std::make_unique<AdQueue>(entry.targetPlacement, service);
    queue->Append(AdData::FromWaterfallEntry(entry));
  }
  const AdUnitConfiguration* configuration =
      service ? service->GetAdUnitConfiguration(SupportedAdUnit()) : nullptr;
  const int inAdvance = configuration ? configuration->adsDownloadedInAdvance : 1;
  // Runs over all queues, including those this call added nothing to. The offline queue asks for
  // all its ads; another queue asks for the configured number, or 1 without a configuration, so 10
  // ads with 2 in advance start 2 downloads.
  for (auto& [name, queue] : queues)
    queue->StartDownloadingAssets(name == CrossPromoConfigNode::OfflineQueueName ? queue->Size()
                                                                                 : inAdvance);
  available = true;
}

// This is more than a query: it runs the same pick as a real request, so it can move the queue's
// index, note waiting ads and start downloads.
bool AdUnitControllerBase::IsAdAvailableForPlacement(const std::string& placement) {
  if (!available) return false;
  AdQueue* queue = FindQueue(placement);
  return queue && queue->IsNextAdAvailable(false, true);
}

// Uses the same fallback as the ad lookup, so an ad served from the default queue under another
// placement name advances that default queue.
void AdUnitControllerBase::AdvanceQueue(const std::string& placement) {
  if (placement.empty()) {
    Exceptions::Throw(std::invalid_argument("Value cannot be null. (Parameter 'placement')"));
    // Keeps an empty name away from the fallback to the default queue should Throw hand control
    // back.
    return;
  }
  if (AdQueue* queue = FindQueue(placement)) queue->Advance();
}

std::shared_ptr<AdData> AdUnitControllerBase::NextReadyAd(const std::string& placement,
                                                          bool requireHostContent,
                                                          bool requireAssetContent) {
  if (!available) return nullptr;
  AdQueue* queue = FindQueue(placement);
  if (!queue) return nullptr;
  return queue->GetNextReadyQueueElement(requireHostContent, requireAssetContent);
}

void AdUnitControllerBase::QueueNextDownloads() {
  for (auto& [name, queue] : queues) queue->QueueNextAdForDownload();
}

std::shared_ptr<IAd> EmbeddedSquareController::GetAdForPlacement(const std::string& placement) {
  std::shared_ptr<AdData> ad = NextReadyAd(placement, false, true);
  if (!ad) return nullptr;
  Log::InfoFormat("[CP] Created embedded square ad with content at index {0} out of {1}.",
                  ContentPosition(*ad), ad->contents.size());
  // The square gets no id and no host page, and it is not kept in a map, because this controller
  // routes no web view events to it.
  AdObjectArguments arguments{.identifier = {},
                              .localHostAssetUrl = std::nullopt,
                              .localContentAssetUrl = ad->localContentAssetUrl(),
                              .displayedAdInfo = DisplayedAdInfo::FromAdData(ad, placement)};
  return AdObjects::Make(AdUnit::EmbeddedSquare, std::move(arguments));
}

void BannerController::Initialize() {
  controller = this;
  GetSupportedBannerSize();
}

void BannerController::Deinitialize() {
  // Only the controller that is currently registered clears the pointer, so shutting down an older
  // one does not cut off events for a newer one.
  if (controller == this) controller = nullptr;
}

std::pair<float, float> BannerController::GetSupportedBannerSize() {
  // A size of zero by zero means not set yet; the first call fills it in and later calls return
  // the stored value.
  if (supportedBannerSize == std::pair<float, float>{0, 0}) supportedBannerSize = {320, 50};
  return supportedBannerSize;
}

std::shared_ptr<IAd> BannerController::GetAdForPlacement(const std::string& placement) {
  std::shared_ptr<AdData> ad = NextReadyAd(placement, true, true);
  if (!ad) return nullptr;
  const std::string id = NewIdentifier();
  AdObjectArguments arguments{.identifier = id,
                              .localHostAssetUrl = ad->localHostAssetUrl(),
                              .localContentAssetUrl = ad->localContentAssetUrl(),
                              .displayedAdInfo = DisplayedAdInfo::FromAdData(ad, placement)};
  std::shared_ptr<IWebViewAd> banner = AdObjects::Make(AdUnit::Banner, std::move(arguments));
  if (!banner) return nullptr;
  // The map shares ownership, so the banner stays reachable for events even if the caller lets go
  // of it. It is removed on "unloaded".
  banners[id] = banner;
  Log::InfoFormat("[CP] Add banner id to banners. Id: {0}.", id);
  Log::InfoFormat("[CP] Created banner ad with content at index {0} out of {1}.",
                  ContentPosition(*ad), ad->contents.size());
  return banner;
}

// Has to filter before it calls the base, which files the entries and starts their downloads at
// once. An entry with a contents list loses only its mp4 contents and is dropped when none remain:
// videos "a.mp4" and "b.webm" leave the entry with "b.webm". An entry or content that names no
// video is kept.
void BannerController::SetWaterfallsData(std::vector<WaterfallEntry> entries) {
  std::vector<WaterfallEntry> showable;
  for (WaterfallEntry& entry : entries) {
    if (entry.contents.empty()) {
      // The legacy form: the entry goes when its one video is an ".mp4".
      const std::string* video = entry.contentAssetsUrl.TryGet("video");
      if (!video || !IsMp4(*video)) showable.push_back(std::move(entry));
      continue;
    }
    std::erase_if(entry.contents, [](const Content& content) {
      const Asset* video = content.VideoAsset();
      return video && IsMp4(video->RemoteUri);
    });
    if (!entry.contents.empty()) showable.push_back(std::move(entry));
  }
  entries = std::move(showable);
  AdUnitControllerBase::SetWaterfallsData(std::move(entries));
}

void BannerController::HandleAdEvent(const std::string& adId, const std::string& eventId,
                                     const std::string& data) {
  if (!controller) {
    Log::Error("[CP] Banner event received, but the controller is not set!");
    return;
  }
  Log::InfoFormat("[CP] Native callback from banner ad. adId: {0}, eventId: {1}, data: {2}.", adId,
                  eventId, data);
  auto& banners = controller->banners;
  auto found = banners.find(adId);
  // Copied out of the map so that the banner outlives the call made on it, even if that call leads
  // to its removal from the map.
  const std::shared_ptr<IWebViewAd> banner = found == banners.end() ? nullptr : found->second;
  if (eventId == "click") {
    if (!banner)
      Log::ErrorFormat("[CP] Couldn't match banner on click event! Id: {0}.", adId);
    else
      banner->Click();
  } else if (eventId == "hidden") {
    // Hiding changes nothing here; the banner stays in the map and can still receive "shown" or
    // "click".
    Log::InfoFormat("[CP] Banner with id {0} hidden.", adId);
  } else if (eventId == "override") {
    // The replaced banner is only marked; its entry stays until its own "unloaded" event arrives.
    Log::Warning("[CP] You've shown another banner w/o properly destroying previous banner.");
    if (!banner)
      Log::WarningFormat("[CP] Couldn't match banner on overriden event! Id: {0}.", adId);
    else
      banner->MarkDestroyed();
  } else if (eventId == "unloaded") {
    Log::InfoFormat("[CP] Remove banner from banners. Id: {0}.", adId);
    if (!banner)
      Log::WarningFormat("[CP] Couldn't match banner on unload event! Id: {0}.", adId);
    else
      banners.erase(found);
  } else if (eventId == "shown") {
    if (!banner)
      Log::ErrorFormat("[CP] Couldn't match banner on shown event! Id: {0}.", adId);
    else
      banner->OnAdExecuted(ParseEventFlag(data));
  } else {
    Log::ErrorFormat("[CP] Unrecognized ad event {0} for banner with id {1} and data: {2}.",
                     eventId, adId, data);
  }
}

// Shared by both full-screen units; the virtual SupportedAdUnit selects the maker. The ad is
// stored under its id before it is returned, so events find it as soon as the caller shows it.
// Without a maker nothing is stored.
std::shared_ptr<IAd> FullscreenControllerBase::MakeAd(const std::string& placement,
                                                      const std::shared_ptr<AdData>& ad) {
  const std::string id = NewIdentifier();
  AdObjectArguments arguments{.identifier = id,
                              .localHostAssetUrl = ad->localHostAssetUrl(),
                              .localContentAssetUrl = ad->localContentAssetUrl(),
                              .displayedAdInfo = DisplayedAdInfo::FromAdData(ad, placement)};
  std::shared_ptr<IWebViewAd> made = AdObjects::Make(SupportedAdUnit(), std::move(arguments));
  if (!made) return nullptr;
  activeAds[id] = made;
  return made;
}

void FullscreenControllerBase::Dispatch(const std::string& adId, const std::string& eventId,
                                        const std::string& data, const char* noun) {
  auto found = activeAds.find(adId);
  // This copy keeps the ad alive through the whole event, including after "hidden" has erased the
  // map's entry.
  const std::shared_ptr<IWebViewAd> ad = found == activeAds.end() ? nullptr : found->second;
  if (eventId == "click") {
    if (!ad) {
      Log::WarningFormat("Received a 'clicked' event for {0} which is no longer available.", noun);
      return;
    }
    // A bare click carries no target. Other data is read as a JSON record naming a platform and
    // its links, and a record that yields nothing is ignored.
    if (data.empty() || data == "click") {
      ad->Click();
      return;
    }
    try {
      if (auto event = ReadJsonRecord<WebEventData>(data))
        ad->Click(event->platformId, event->links);
    } catch (const std::exception&) {
      // An unreadable payload is dropped.
    }
  } else if (eventId == "hidden" || eventId == "OnAdHidden") {
    if (!ad) {
      Log::WarningFormat("Received a 'hidden' event for {0} which is no longer available.", noun);
    } else {
      // The ad hears of its closing while it is still listed and displaying is still set; both are
      // cleared afterwards. Erasing by id rather than by the earlier iterator holds up even if the
      // handler has changed the map.
      OnHiddenEvent(*ad, data);
      activeAds.erase(adId);
      displaying = false;
    }
    // Runs for an unknown ad too, so the closing of any ad gives every queue of this unit a chance
    // to fetch its next files.
    QueueNextDownloads();
  } else if (eventId == "impression") {
    if (!ad) {
      Log::WarningFormat("Received a 'impress' event for {0} which is no longer available.", noun);
      return;
    }
    try {
      if (auto event = ReadJsonRecord<WebAppImpressEvent>(data))
        for (const WebEventData& entry : event->data) ad->Impress(entry.platformId, entry.links);
    } catch (const std::exception&) {
      // An unreadable payload is dropped.
    }
  } else if (eventId == "shown") {
    if (!ad) {
      Log::WarningFormat("Received an 'executed' event for {0} which is no longer available.",
                         noun);
      return;
    }
    const bool success = ParseEventFlag(data);
    // Set before the ad is told, so code that runs from OnAdExecuted already sees the right
    // display state. A failed show clears it.
    displaying = success;
    ad->OnAdExecuted(success);
  } else {
    Log::ErrorFormat("[CP] Unrecognized ad event {0} for {1} with id {2} and data: {3}.", eventId,
                     noun, adId, data);
  }
}

void InterstitialController::Initialize() { controller = this; }

void InterstitialController::Deinitialize() {
  if (controller == this) controller = nullptr;
  // Once the controller is unregistered, no "hidden" event can reach it to reset this flag.
  displaying = false;
}

std::shared_ptr<IAd> InterstitialController::GetAdForPlacement(const std::string& placement) {
  // The content must name an html file but need not name a video. The queue still waits for
  // ContentAssetReady, so this does not let through an ad whose content is still loading.
  std::shared_ptr<AdData> ad = NextReadyAd(placement, true, false);
  if (!ad) return nullptr;
  std::shared_ptr<IAd> made = MakeAd(placement, ad);
  if (made)
    Log::InfoFormat("[CP] Created interstitial ad with content at index {0} out of {1}.",
                    ContentPosition(*ad), ad->contents.size());
  return made;
}

void InterstitialController::HandleAdEvent(const std::string& adId, const std::string& eventId,
                                           const std::string& data) {
  if (!controller) {
    Log::Error("[CP] Interstitial event received, but the controller is not set!");
    return;
  }
  controller->Dispatch(adId, eventId, data, "interstitial");
}

void InterstitialController::OnHiddenEvent(IWebViewAd& ad, const std::string&) { ad.Hide(); }

void RewardedController::Initialize() { controller = this; }

void RewardedController::Deinitialize() {
  if (controller == this) controller = nullptr;
  displaying = false;
}

// Walks through the steps of NextReadyAd itself so that the log tells a missing queue from a queue
// with no ready ad. The logged placement is the one asked for, even when the default queue
// answers.
std::shared_ptr<IAd> RewardedController::GetAdForPlacement(const std::string& placement) {
  if (!IsAvailable()) return nullptr;
  AdQueue* queue = FindQueue(placement);
  if (!queue) {
    Log::InfoFormat("[CP] No waterfall queue for {0}.", placement);
    return nullptr;
  }
  Log::InfoFormat("[CP] Queue size for {0} is {1}.", placement, queue->Size());
  std::shared_ptr<AdData> ad = queue->GetNextReadyQueueElement(true, false);
  if (!ad) {
    Log::InfoFormat("[CP] GetNextReadyQueueElement returned null, placement = {0}.", placement);
    return nullptr;
  }
  std::shared_ptr<IAd> made = MakeAd(placement, ad);
  if (made)
    Log::InfoFormat("[CP] Created rewarded ad with content at index {0} out of {1}.",
                    ContentPosition(*ad), ad->contents.size());
  return made;
}

void RewardedController::HandleAdEvent(const std::string& adId, const std::string& eventId,
                                       const std::string& data) {
  if (!controller) {
    Log::Error("[CP] Rewarded event received, but the controller is not set!");
    return;
  }
  controller->Dispatch(adId, eventId, data, "rewarded");
}

void RewardedController::OnHiddenEvent(IWebViewAd& ad, const std::string& data) {
  // The reward hangs on the event's data: "true" in any case grants it, while empty or other text
  // closes the ad without one.
  ad.HideWithResult(ParseEventFlag(data));
}

}  // namespace Tarvello::CrossPromo
