/*
 * Carries out a click on a promoted game: it requests the ad's tracking links, follows their
 * redirects up to a store address, then opens a store page, web page or installed app. The two
 * concrete targets share the base's redirect walk, its cache of links that got no answer and one
 * lifetime that bounds the requests. A nonzero status shows that the connection works, which
 * starts a resend of the cached links. Android opening goes through static helpers that hand links
 * to a native store plug-in. The installed-app filter and the tracking macros for the platform
 * stand beside this path.
 */
#include "framework/crosspromo/ClickTargets.h"

#include <stdexcept>

#include "base/reflection/TypeBuilder.h"
#include "engine/net/HttpClient.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/Device.h"
#include "framework/crosspromo/WaterfallProtocol.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/native/CrossPromoStore.h"
#include "framework/integrations/native/UrlOpener.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/platform/Platform.h"
#include "framework/web/WebPayload.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::CrossPromo {
namespace {

// Has no scheme, so both http and https addresses of the store match.
constexpr const char* kGooglePlayStore = "play.google.com/store";
// Handed to the store plug-in along with each deep link.
constexpr const char* kApplicationIdentifier = "com.emberbanquet.simmerak";

std::string Escape(const std::string& text) {
  return Web::UrlEncodedPayload::EscapeDataString(text);
}

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // The cast matters: `std::tolower` is undefined for a negative `char`, which a non-ASCII byte
  // can be.
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

/// A store page is the end of a click's chain: it is opened for the player, never fetched.
bool IsGooglePlayPage(const std::string& url) {
  return url.find(kGooglePlayStore) != std::string::npos;
}

/// `location` read against the URL that answered with it.
std::string Resolve(const std::string& base, const std::string& location) {
  // A location such as "/next" has no host of its own and is built onto `base`. One starting with
  // "//" names its own host, so it is left alone, as is a full URL or an empty location.
  if (!location.starts_with('/') || location.starts_with("//")) return location;
  return NetworkHandler::BuildUrl(base, location);
}

// The URL and the token are taken by value because the coroutine outlives the caller's expression;
// references could dangle once it suspends.
Base::Task<::Engine::HttpReply> Fetch(std::string url, Base::Lifetime::Token owner) {
  ::Engine::HttpClient* client = Web::WebClients::Client();
  ::Engine::HttpReply none;
  none.error = "no HTTP client";
  if (!client) co_return none;
  ::Engine::HttpRequest request;
  request.url = std::move(url);
  // The client must hand back the redirect itself. `Follow` needs its Location header to recognise
  // a store address before anything requests that page.
  request.followRedirects = false;
  // Shared with the callback, so the completion source still exists if the answer arrives after
  // this coroutine's frame is gone.
  auto reply = std::make_shared<Base::TaskCompletionSource<::Engine::HttpReply>>();
  client->Send(std::move(request), owner,
               [reply](const ::Engine::HttpReply& answer) { reply->TrySetResult(answer); });
  co_return co_await reply->GetTask();
}

// Can be null, so callers test the result before using it.
Native::ICrossPromoStore* Store() { return Native::NativeBridge<Native::ICrossPromoStore>::Get(); }

}  // namespace

// The scheme may be in any letter case. Store schemes, an empty string and a link with a space,
// tab or line break are refused, so a redirect without a Location header ends here too.
bool IsFetchableLink(const std::string& url) {
  return (StartsWithIgnoringCase(url, "https://") || StartsWithIgnoringCase(url, "http://")) &&
         url.find_first_of(" \t\r\n") == std::string::npos;
}

// `Fetch` requests and the spawned resend are tied to this lifetime, and restarting it is the
// whole teardown. Links already in `cachedRequests` stay there.
void ClickTarget::Deinitialize() { lifetime.Restart(); }

// Raises the `Click` signal and does nothing else; following links and opening pages is left to
// the overrides, which call this as one of their steps.
Base::Task<bool> ClickTarget::ExecuteClick(AdUnit, std::shared_ptr<IAdInfo> adInfo) {
  Click(adInfo);
  co_return true;
}

Base::Task<bool> ClickTarget::ExecuteClick(AdUnit, std::shared_ptr<IAdInfo> adInfo, std::string,
                                           std::vector<std::string>) {
  Click(adInfo);
  co_return true;
}

Base::Task<std::optional<std::string>> ClickTarget::HandleRedirectClickEvent(std::string url) {
  co_return co_await Follow(std::move(url), 0);
}

// Makes one request and calls itself for the next hop. A result means a store address was reached;
// none covers a refused link, no connection, too many redirects and a plain success alike, so
// callers can't tell these apart.
Base::Task<std::optional<std::string>> ClickTarget::Follow(std::string url, int hops) {
  if (!IsFetchableLink(url)) {
    Log::WarningFormat(
        "[CP] Click tracking link refused: only http and https are fetched. Url: {0}",
        NetworkHandler::LogSafe(url));
    co_return std::nullopt;
  }
  const ::Engine::HttpReply reply = co_await Fetch(url, lifetime.GetToken());
  // Status 0 means no HTTP answer came. The URL cached is that of the current hop, so if the third
  // address in a chain fails, the resend starts from the third and not from the first.
  if (reply.status == 0) {
    Log::InfoFormat(
        "[CP] Exception on httpClient.SendAsync in click tracking is likely caused by connectivity "
        "issues. Exception: {0}",
        NetworkHandler::LogSafe(reply.error));
    Log::InfoFormat("[CP] Cached a click tracking link: {0}", NetworkHandler::LogSafe(url));
    cachedRequests.AddRequest(url);
    co_return std::nullopt;
  }
  // Any real status, even an error, shows that the network is back. The resend is spawned, not
  // awaited, so the player's click doesn't wait for old links.
  Base::Spawn(FireCachedRequests(), lifetime);
  if (reply.status == 301 || reply.status == 302) {
    const std::string location = Resolve(url, reply.Header("Location").value_or(""));
    // The Google Play test stands beside the virtual one because a target's `MatchStoreUrl` may
    // accept nothing, as the web target's does; its chain must still stop at a store page.
    if (MatchStoreUrl(location) || IsGooglePlayPage(location)) co_return location;
    // Checked after the store test, so the last answer may still yield an address. `hops` starts
    // at 0: with a maximum of 10, the request at `hops` 9 is the tenth and last, and a non-store
    // redirect from it ends the chain.
    if (hops + 1 >= MaximumRedirects) {
      Log::WarningFormat("[CP] Click tracking stopped after {0} redirects. Url: {1}",
                         MaximumRedirects, NetworkHandler::LogSafe(url));
      co_return std::nullopt;
    }
    co_return co_await Follow(location, hops + 1);
  }
  if (reply.status == 200) {
    Log::InfoFormat("[CP] Click tracking succeeded with response code {0}. Url: {1}", reply.status,
                    NetworkHandler::LogSafe(url));
    co_return std::nullopt;
  }
  Log::WarningFormat("[CP] Click tracking failed with response code {0}. Url: {1}", reply.status,
                     NetworkHandler::LogSafe(url));
  co_return std::nullopt;
}

Base::Task<> ClickTarget::FireCachedRequests() {
  // Several clicks can spawn this while an earlier run is suspended in `Fetch`; the flag leaves
  // the queue to that first run.
  if (isCacheRunning) co_return;
  isCacheRunning = true;
  // Uses `Fetch` and not `Follow`: a resend neither walks redirects nor puts a link back in the
  // cache, so the loop can't refill its own queue while offline.
  while (std::optional<std::string> url = cachedRequests.ConsumeRequest())
    if (IsFetchableLink(*url)) co_await Fetch(*url, lifetime.GetToken());
  isCacheRunning = false;
}

void ClickTargetWeb::Describe(Base::TypeBuilder<ClickTargetWeb> type) {
  type.Named("Tarvello.CrossPromo.ClickTargetWeb").Implements<IClickTarget>();
}

Base::Task<bool> ClickTargetWeb::ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) {
  // A repeated click skips the tracking links but still opens the page. Links are awaited one by
  // one, so the page opens after the last one has finished.
  if (!adInfo->AlreadyClicked())
    for (const std::string& url : adInfo->Clicks()) co_await HandleRedirectClickEvent(url);
  if (const std::string web = adInfo->WebUrl(); !web.empty()) Native::UrlOpener::OpenURL(web);
  co_return co_await ClickTarget::ExecuteClick(adUnit, adInfo);
}

std::string AndroidStore::GetStoreLink(const std::string& bundleId,
                                       const std::string& vendorBundleId,
                                       const std::string& utmSource) {
  // The leading ampersand continues a query that already has a parameter: for Google Play, bundle
  // "a.b" with source "x" ends in "id=a.b&utm_source=x". An empty source adds nothing.
  const std::string suffix = utmSource.empty() ? "" : "&utm_source=" + Escape(utmSource);
  if (vendorBundleId == CrossPromoWaterfallSourceUtils::AmazonAppStoreBundleId)
    return "https://www.amazon.com/gp/mas/dl/android?p=" + Escape(bundleId) + suffix;
  if (vendorBundleId == CrossPromoWaterfallSourceUtils::GooglePlayStoreBundleId)
    return "https://play.google.com/store/apps/details?id=" + Escape(bundleId) + suffix;
  if (vendorBundleId == CrossPromoWaterfallSourceUtils::SamsungGalaxyStoreBundleId)
    return "samsungapps://ProductDetail/" + Escape(bundleId) + suffix;
  throw std::invalid_argument("Store no supported! Vendor bundle id: " + vendorBundleId + ".");
}

void AndroidStore::OpenStore(const IAdInfo& adInfo) {
  OpenStore(adInfo.BundleId(), adInfo.VendorBundleId(), adInfo.UtmSource());
}

void AndroidStore::OpenStore(const std::string& bundleId, const std::string& vendorBundleId,
                             const std::string& utmSource) {
  Log::InfoFormat("[CP] Opening using store details {0}", bundleId);
  // Built before the platform check, so an unknown vendor throws on every platform, not just on
  // Android.
  const std::string link = GetStoreLink(bundleId, vendorBundleId, utmSource);
  if (Platform::Current() != Platform::Android) {
    Log::WarningFormat(
        "[CP] On Android platform native store would be opened. Not supported here. Platform: {0}",
        Platform::CurrentPlatformName());
    return;
  }
  if (auto* store = Store()) store->Open(vendorBundleId, link);
}

// Picked over the three-string overload by its `bool`. A string literal as third argument would
// land here too, since a pointer converts to `bool` in preference to `std::string`; pass a real
// `std::string` for a source.
void AndroidStore::OpenStore(const std::string& vendorBundleId, const std::string& deepLink,
                             bool overlayMode) {
  Log::InfoFormat("[CP] Opening using deeplink {0}", NetworkHandler::LogSafe(deepLink));
  if (Platform::Current() != Platform::Android) {
    Log::WarningFormat(
        "[CP] On Android platform native store would be opened. Not supported here. Platform: {0}",
        Platform::CurrentPlatformName());
    return;
  }
  if (auto* store = Store())
    store->OpenDeeplinkWithIntent(vendorBundleId, deepLink, overlayMode, kApplicationIdentifier);
}

void AndroidStore::OpenAppDirectly(const std::string& bundleId) {
  auto* store = Store();
  // Unlike the `OpenStore` overloads, which do nothing without a plug-in, this throws, and
  // `ClickTargetAndroid::ExecuteClick` turns that into false.
  if (!store) throw std::runtime_error("no store plug-in to open " + bundleId);
  store->OpenAppDirectly(bundleId);
}

void ClickTargetAndroid::Describe(Base::TypeBuilder<ClickTargetAndroid> type) {
  type.Named("Tarvello.CrossPromo.ClickTargetAndroid").Implements<IClickTarget>();
}

bool ClickTargetAndroid::MatchStoreUrl(const std::string& url) const {
  return IsGooglePlayPage(url);
}

Base::Task<bool> ClickTargetAndroid::ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) {
  try {
    // The signal is raised first, before any link is requested, whereas the web target raises it
    // last.
    co_await ClickTarget::ExecuteClick(adUnit, adInfo);
    std::optional<std::string> storeUrl;
    if (!adInfo->AlreadyClicked())
      for (const std::string& url : adInfo->Clicks()) {
        std::optional<std::string> answer = co_await HandleRedirectClickEvent(url);
        // The first address found wins, yet the remaining links are still requested because each
        // is a tracking event: answers of none, A, B give A.
        if (!storeUrl && answer && !answer->empty()) storeUrl = answer;
      }
    // Order of choice: the ad's direct link, the address from tracking, the ad's own store
    // address, a store page built from its bundle id, and for an installed game the game itself.
    if (const std::string direct = adInfo->DirectClickLink(); !direct.empty())
      Native::UrlOpener::OpenURL(direct);
    else if (storeUrl)
      AndroidStore::OpenStore(adInfo->VendorBundleId(), *storeUrl, false);
    else if (const std::string store = adInfo->StoreUrl(); !store.empty())
      Native::UrlOpener::OpenURL(store);
    else if (!adInfo->IsInstalled())
      AndroidStore::OpenStore(*adInfo);
    else
      AndroidStore::OpenAppDirectly(adInfo->BundleId());
    // True says that no step threw, not that a page opened: off Android, `OpenStore` logs a
    // warning and returns normally.
    co_return true;
  } catch (const std::exception& error) {
    Log::ErrorFormat("[CP] Could not execute target on Android due to exception: {0}",
                     error.what());
    co_return false;
  }
}

// Serves a click on one named game: `appId` replaces the ad's bundle id, while vendor and source
// still come from the ad. The given endpoints are requested without looking at `AlreadyClicked`.
Base::Task<bool> ClickTargetAndroid::ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo,
                                                  std::string appId,
                                                  std::vector<std::string> trackingEndpoints) {
  try {
    co_await ClickTarget::ExecuteClick(adUnit, adInfo, appId, trackingEndpoints);
    std::optional<std::string> storeUrl;
    for (const std::string& url : trackingEndpoints) {
      std::optional<std::string> answer = co_await HandleRedirectClickEvent(url);
      if (!storeUrl && answer && !answer->empty()) storeUrl = answer;
    }
    if (storeUrl)
      AndroidStore::OpenStore(adInfo->VendorBundleId(), *storeUrl, false);
    else
      AndroidStore::OpenStore(appId, adInfo->VendorBundleId(), adInfo->UtmSource());
    co_return true;
  } catch (const std::exception& error) {
    Log::ErrorFormat("[CP] Could not execute target on Android due to exception: {0}",
                     error.what());
    co_return false;
  }
}

void AdFilterAndroid::Describe(Base::TypeBuilder<AdFilterAndroid> type) {
  type.Named("Tarvello.CrossPromo.AdFilterAndroid").Implements<IAdFilter>();
}

bool AdFilterAndroid::IsTargetAppNotInstalled(const IAdFilterArgs& args) {
  try {
    auto* packages = Native::NativeBridge<Native::IPackageManager>::Get();
    // Without a package manager the game counts as not installed, and the added filter alone
    // decides.
    const bool installed = packages && packages->HasLaunchIntentForPackage(args.BundleId());
    Log::InfoFormat("AdFilter {0} isInstalled={1}", args.BundleId(), installed ? "True" : "False");
    if (installed) return false;
    // A game added through `AddToFilter` is reported as if installed. Both methods build the key
    // from bundle id and numeric id, so a differing numeric id is a different entry.
    return !additionalFilter.count(AdFilterArgs(args.BundleId(), args.NumericId()));
  } catch (const std::exception& error) {
    Log::WarningFormat(
        "Caught exception in {0} while attempting to check if an app is installed! Exception {1}",
        "AdFilterAndroid", error.what());
    // A failed check counts as not installed.
    return true;
  }
}

void AdFilterAndroid::AddToFilter(const IAdFilterArgs& args) {
  additionalFilter.insert(AdFilterArgs(args.BundleId(), args.NumericId()));
}

void TrackingEventsAndroid::Describe(Base::TypeBuilder<TrackingEventsAndroid> type) {
  type.Named("Tarvello.CrossPromo.TrackingEventsAndroid")
      .Inherits<TrackingEvents>()
      .Factory<std::shared_ptr<AdData>>([](const std::shared_ptr<AdData>& ad) {
        return std::make_shared<TrackingEventsAndroid>(ad);
      });
}

TrackingEvents::ReplaceMap TrackingEventsAndroid::BuildReplaceMap() const {
  // The shared macros come first, then the platform's values overwrite or join them, so on a clash
  // the platform's value wins.
  ReplaceMap map = TrackingEvents::BuildReplaceMap();
  auto* service = Core::GetService<CrossPromoService>();
  // The macro gets a value even without the service, so its key is in the map either way.
  const std::string gaid =
      service ? service->CachedAdvertisingId() : CrossPromoService::UnknownAdvertisingId;
  if (auto* existing = map.TryGet(GaidKey))
    *existing = gaid;
  else
    map.Insert(GaidKey, gaid);
  if (auto* existing = map.TryGet(OsVersionKey))
    *existing = std::string(Device::OperatingSystem);
  else
    map.Insert(OsVersionKey, std::string(Device::OperatingSystem));
  return map;
}

}  // namespace Tarvello::CrossPromo
