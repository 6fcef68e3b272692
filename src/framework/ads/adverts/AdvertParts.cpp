/*
 * Serves interstitials, videos and the more-games page by passing requests to the plug-in layer.
 * Callers name an ad by its configured key while the plug-in knows it by the entry's `pmVariant`,
 * so keys are translated on the way in, and the current entry or the variant gives the key back on
 * the way out. Interstitials and Videos each hold one request at a time, with its callback, until
 * a plug-in signal reaches Finish, which clears that state before it tells the callback and then
 * the listeners. Initialize has to come first, as it stores the configuration and connects those
 * signals.
 */
#include "framework/ads/adverts/AdvertParts.h"

#include <charconv>

#include <fmt/format.h>

#include "base/Culture.h"
#include "base/ErrorReporter.h"
#include "base/Text.h"
#include "framework/ads/adverts/AdvertsService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/Semaphore.h"
#include "framework/kernel/plugins/IAds.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"

namespace Tarvello::Advertisements {

namespace {

Plugins::Adverts::IAds* PluginAds() {
  Plugins::IPluginsService* plugins = Core::Plugins();
  return plugins ? plugins->Ads() : nullptr;
}

/// The plug-in layer's parameter `key`; none when there is no layer, no parameters yet, or the
/// parameter is missing.
std::optional<std::string> PluginParameter(const std::string& key) {
  Plugins::IPluginsService* plugins = Core::Plugins();
  Plugins::IConfig* config = plugins ? plugins->Config() : nullptr;
  if (!config) return std::nullopt;
  std::string value = config->GetParameter(key, std::string());
  if (value.empty()) return std::nullopt;
  return value;
}

// Keys must not depend on the device language: Turkish rules, for one, would turn the i of
// "interval" into a dotted capital and the look-up would miss.
std::string UpperInvariant(const std::string& text) {
  return Base::ToUpper(text, Base::Culture::Invariant());
}

/// Runs a handler of the video part: one that throws is logged and goes no further.
template <typename F>
void CallDelegateSafely(F&& call) {
  try {
    call();
  } catch (...) {
    Log::Error(Base::DescribeException(std::current_exception()));
  }
}

}  // namespace

// ---- Interstitials ------------------------------------------------------------------------

void Interstitials::Initialize(const InterstitialsConfig& config) {
  // A second call is ignored, new configuration included, until Deinitialize has run.
  if (isInitialized) return;
  interstitialsConfig = config;
  Plugins::Adverts::IAds* ads = PluginAds();
  for (const InterstitialConfig& entry : interstitialsConfig.configs) {
    // Starts the entry's call count afresh, so initializing again also restarts its interval. The
    // record is made even without a plug-in layer.
    interstitialData[entry.key] = InterstitialData{};
    if (ads) ads->Interstitial().Cache(entry.pmVariant);
  }
  if (ads) {
    Plugins::Adverts::IInterstitial& plugin = ads->Interstitial();
    plugin.InterstitialWillShow.Connect(this, &Interstitials::OnWillShow, subscriptions);
    plugin.InterstitialHide.Connect(this, &Interstitials::OnHide, subscriptions);
    plugin.InterstitialShowFail.Connect(this, &Interstitials::OnShowFail, subscriptions);
  }
  isInitialized = true;
}

void Interstitials::Deinitialize() {
  if (!isInitialized) return;
  subscriptions.Restart();
  isInitialized = false;
}

// The first entry wins when a key is repeated. The pointer leads into the stored configuration and
// lasts only until that is replaced.
const InterstitialConfig* Interstitials::Find(const std::string& key) const {
  for (const InterstitialConfig& entry : interstitialsConfig.configs)
    if (entry.key == key) return &entry;
  return nullptr;
}

std::string Interstitials::CreateConfigIntervalKey(const std::string& key) {
  return UpperInvariant(key + IntervalKeyAppendix);
}

// A remote parameter overrides the configured interval only when its whole text is an unsigned
// number that fits 32 bits. "5" gives 5 and "0" gives 0, which switches the interval off; "5x"
// leaves text over, "-1" does not parse and "4294967296" overflows, so these three fall back to
// the configured value.
std::uint32_t Interstitials::GetInterval(const InterstitialConfig& entry) const {
  const std::optional<std::string> remote = PluginParameter(CreateConfigIntervalKey(entry.key));
  if (!remote) return entry.interval;
  std::uint32_t parsed = 0;
  const char* end = remote->data() + remote->size();
  const auto [stop, error] = std::from_chars(remote->data(), end, parsed);
  if (error != std::errc() || stop != end) return entry.interval;
  return parsed;
}

// Not a mere test: with an interval it counts the call. With interval 3 and a count of 0, the
// first two calls give 1 and 2 and are refused, the third gives 3 and passes, as does the sixth.
// Interval 0 or a key without a record passes uncounted.
bool Interstitials::IsIntervalValid(const InterstitialConfig& entry) {
  const std::uint32_t interval = GetInterval(entry);
  auto record = interstitialData.find(entry.key);
  if (interval == 0 || record == interstitialData.end()) return true;
  ++record->second.callCount;
  return record->second.callCount % interval == 0;
}

void Interstitials::Show(const std::string& key, std::function<void(bool)> callback) {
  Log::Info(fmt::format("Interstitials.Show {}", key));
  // Captures the callback by reference, so it may be used only before the callback is moved into
  // `showCallback` below.
  auto refuse = [&callback] {
    if (callback) callback(false);
  };
  if (!isInitialized) return refuse();
  if (restrictions.IsLocked()) {
    Log::Warning(fmt::format("Cannot show interstitial '{}', displaying adverts is blocked", key));
    return refuse();
  }
  const InterstitialConfig* entry = Find(key);
  if (!entry) {
    Log::Warning(fmt::format("Interstitials '{}' is not configured", key));
    return refuse();
  }
  // Comes after the lock and configuration checks, so calls refused there do not advance the
  // count.
  if (!IsIntervalValid(*entry)) {
    Log::Info(fmt::format("Cannot show interstitial '{}'. Interval of '{}' was not yet reached.",
                          key, entry->interval));
    return refuse();
  }
  if (currentInterstitial) {
    Log::Info(fmt::format(
        "Cannot show interstitial '{}'. Another show interstitial is currently being processed.",
        key));
    return refuse();
  }
  Log::Info(fmt::format("Display interstitial '{}'", key));
  // The request is stored before the plug-in is called, so a signal raised from within that call
  // would find its key and callback.
  currentInterstitial = *entry;
  showCallback = std::move(callback);
  if (Plugins::Adverts::IAds* ads = PluginAds()) {
    ads->Interstitial().Cache(entry->pmVariant);
    ads->Interstitial().ShowCached(entry->pmVariant);
  }
}

void Interstitials::Cache(const std::string& key) {
  if (restrictions.IsLocked()) return;
  const InterstitialConfig* entry = Find(key);
  if (!entry) return;
  Log::Info(fmt::format("Cache interstitial '{}'", key));
  if (Plugins::Adverts::IAds* ads = PluginAds()) ads->Interstitial().Cache(entry->pmVariant);
}

void Interstitials::OnWillShow(const std::string& variant) {
  Log::Info(fmt::format("InterstitialOnInterstitialWillShow '{}'", variant));
  // Guards against entering twice on a repeated signal, and tells Finish whether there is an
  // activity to leave: a show that fails before this signal never entered one.
  if (!activityEntered) {
    activityEntered = true;
    AdvertsService::ShowActivity(false);
  }
  WillShow(currentInterstitial ? currentInterstitial->key : std::string());
}

void Interstitials::OnShowFail(const std::string& variant) {
  Log::Info(fmt::format("InterstitialOnInterstitialShowFail {}", variant));
  Finish(false, ShowFailed);
}

void Interstitials::OnHide(const std::string& variant) {
  Log::Info(fmt::format("InterstitialOnInterstitialHide {}", variant));
  Finish(true, Hidden);
}

void Interstitials::Finish(bool seen, Base::Signal<const std::string&>& ended) {
  if (activityEntered) {
    activityEntered = false;
    AdvertsService::HideActivity(false);
  }
  std::string key;
  if (currentInterstitial) {
    key = currentInterstitial->key;
    if (Plugins::Adverts::IAds* ads = PluginAds())
      ads->Interstitial().Cache(currentInterstitial->pmVariant);
  }
  // Cleared before the callback runs, so the callback can call Show without being refused for a
  // request in progress.
  currentInterstitial.reset();
  if (auto callback = std::move(showCallback)) {
    // A moved-from function may still hold something, so it is emptied explicitly, and before the
    // call: emptying it afterwards would drop the callback of a Show made from inside.
    showCallback = nullptr;
    callback(seen);
  }
  ended(key);
}

// ---- Videos --------------------------------------------------------------------------------

void Videos::Initialize(const VideosConfig& given) {
  if (isInitialized) return;
  config = given;
  if (Plugins::Adverts::IAds* ads = PluginAds()) {
    Plugins::Adverts::IVideo& plugin = ads->Video();
    plugin.ShowingSuccess.Connect(this, &Videos::OnSuccess, subscriptions);
    plugin.ShowingFail.Connect(this, &Videos::OnFail, subscriptions);
    plugin.ShowingCancel.Connect(this, &Videos::OnCancel, subscriptions);
    plugin.AvailabilityChange.Connect(this, &Videos::OnAvailabilityChange, subscriptions);
  }
  isInitialized = true;
}

void Videos::Deinitialize() {
  if (!isInitialized) return;
  subscriptions.Restart();
  isInitialized = false;
}

const VideoConfig* Videos::FindByKey(const std::string& key) const {
  if (!config) return nullptr;
  for (const VideoConfig& entry : config->configs)
    if (entry.key == key) return &entry;
  return nullptr;
}

// Answers a request that never started. It leaves `currentVideo` alone, since that may belong to
// another video still being shown. Callback and signal are guarded separately, so one that throws
// does not silence the other.
void Videos::Fail(const std::string& key, const Callback& callback) {
  CallDelegateSafely([&] {
    if (callback) callback(key, VideoPlaybackResult::Failed);
  });
  CallDelegateSafely([&] { PlaybackFailed(key); });
}

void Videos::Show(const std::string& videoAdKey, const std::string& videoAdPlacement,
                  Callback callback) {
  Log::Info(fmt::format("Videos.Show key: {}, placement: {}", videoAdKey, videoAdPlacement));
  // Raised even for a request that is then refused; Fail follows it with PlaybackFailed, so
  // listeners see both a start and an end.
  PlaybackWillStart(videoAdKey);
  if (!config) {
    Log::Error("Videos config is null");
    return Fail(videoAdKey, callback);
  }
  // One video at a time: replacing the one in progress would leave its callback unanswered
  // and enter the activity twice for one exit.
  if (currentVideo) {
    Log::Warning(fmt::format("Cannot show video '{}': video '{}' is still being shown", videoAdKey,
                             currentVideo->key));
    return Fail(videoAdKey, callback);
  }
  const VideoConfig* entry = FindByKey(videoAdKey);
  if (!entry) {
    Log::Error(fmt::format("Videos '{}' is not defined in Adverts Config", videoAdKey));
    return Fail(videoAdKey, callback);
  }
  currentVideo = *entry;
  currentCallback = std::move(callback);
  AdvertsService::ShowActivity(true);
  if (Plugins::Adverts::IAds* ads = PluginAds())
    ads->Video().Show(entry->pmVariant, videoAdPlacement);
}

void Videos::Finish(VideoPlaybackResult result, const UI::MessageDialogContent* popup,
                    Base::Signal<const std::string&>& ended) {
  // An end signal with no video in progress, such as a repeated one, stops here, so it neither
  // notifies anyone nor leaves the activity again.
  if (!currentVideo) return;
  const std::string key = currentVideo->key;
  if (popup && currentVideo->showFailurePopups) {
    UI::IUIService* ui = Core::UI();
    if (auto* dialog = ui ? ui->GetWindow<UI::IMessageDialogWindow>() : nullptr)
      dialog->Show(*popup);
  }
  // The video is over before anyone hears of it, so a handler may show the next one.
  Callback callback = std::move(currentCallback);
  currentCallback = nullptr;
  currentVideo.reset();
  // Left before the callback runs, so a video shown from inside it enters the activity again only
  // after this exit.
  AdvertsService::HideActivity(true);
  CallDelegateSafely([&] {
    if (callback) callback(key, result);
  });
  CallDelegateSafely([&] { ended(key); });
}

void Videos::OnSuccess(const std::string&) {
  Log::Info(
      fmt::format("VideoShowingSuccess of key:'{}'", currentVideo ? currentVideo->key : "null"));
  Finish(VideoPlaybackResult::Finished, nullptr, PlaybackFinished);
}

void Videos::OnCancel(const std::string&) {
  Log::Info(
      fmt::format("VideoShowingCancel of key:'{}'", currentVideo ? currentVideo->key : "null"));
  Finish(VideoPlaybackResult::Canceled, config ? &config->cancelPopup : nullptr, PlaybackCancelled);
}

void Videos::OnFail(const std::string&) {
  Log::Info(fmt::format("VideoShowingFail of key:'{}'", currentVideo ? currentVideo->key : "null"));
  Finish(VideoPlaybackResult::Failed, config ? &config->failPopup : nullptr, PlaybackFailed);
}

void Videos::OnAvailabilityChange(const std::string& variant, bool available) {
  if (!config) return;
  for (const VideoConfig& entry : config->configs) {
    // The variant is turned back into a key. When two entries share one, only the first is
    // reported; an unknown variant raises nothing.
    if (entry.pmVariant != variant) continue;
    AvailabilityChanged(entry.key, available);
    return;
  }
}

void Videos::Cache(const std::string& videoAdKey) {
  Log::Info(fmt::format("Videos.Cache {}", videoAdKey));
  if (!config) {
    Log::Error("Cannot cache. Videos config is null");
    return;
  }
  const VideoConfig* entry = FindByKey(videoAdKey);
  if (!entry) {
    Log::Error(
        fmt::format("Cannot cache. Videos '{}' is not defined in Adverts Config", videoAdKey));
    return;
  }
  if (Plugins::Adverts::IAds* ads = PluginAds()) ads->Video().Cache(entry->pmVariant);
}

// False also covers a missing configuration, an unknown key and an absent plug-in layer, so it
// does not mean merely that no video is loaded.
bool Videos::IsAvailable(const std::string& videoAdKey) {
  if (!config) return false;
  const VideoConfig* entry = FindByKey(videoAdKey);
  if (!entry) {
    Log::Error(fmt::format("Videos of type '{}' is not defined in Adverts Config", videoAdKey));
    return false;
  }
  Plugins::Adverts::IAds* ads = PluginAds();
  return ads && ads->Video().IsAvailable(entry->pmVariant);
}

// For example, "reward" and "coins" give "REWARD_COINS".
std::string Videos::CreateItemConfigKey(const std::string& videoTypeName,
                                        const std::string& parameterName) {
  return UpperInvariant(videoTypeName + "_" + parameterName);
}

std::string Videos::GetItemConfigParameter(const std::string& videoTypeName,
                                           const std::string& parameterName,
                                           const std::string& defaultValue) {
  if (!Core::Plugins()) return defaultValue;
  return PluginParameter(CreateItemConfigKey(videoTypeName, parameterName)).value_or(defaultValue);
}

// ---- More games ----------------------------------------------------------------------------

void MoreGames::Show() {
  // Raised before the plug-in is asked, and also when there is none; IsAvailable lets a caller
  // find out first.
  WillShow();
  if (Plugins::Adverts::IAds* ads = PluginAds()) ads->Interstitial().ShowMoreGames();
}

bool MoreGames::IsAvailable() {
  Plugins::Adverts::IAds* ads = PluginAds();
  return ads && ads->Interstitial().IsMoreGamesAvailable();
}

}  // namespace Tarvello::Advertisements
