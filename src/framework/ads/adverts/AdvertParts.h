#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "framework/ads/adverts/AdvertsConfig.h"
#include "framework/ads/adverts/IAdvertsService.h"

namespace Tarvello {
class Semaphore;
}

namespace Tarvello::Advertisements {

/// Interstitials through the plug-in layer: one at a time, each key counted against its
/// interval (a remote parameter "<KEY>_INTERVAL" over the configured one), none while the
/// service's display restrictions are locked. The activity is entered when the plug-in says the
/// advert shows and left once when it ends, so a failure before it showed leaves no one's hold.
class Interstitials : public IInterstitials {
 public:
  static constexpr const char* IntervalKeyAppendix = "_interval";

  explicit Interstitials(const Semaphore& serviceRestrictions)
      : restrictions(serviceRestrictions) {}

  void Initialize(const InterstitialsConfig& config);
  void Deinitialize();
  bool IsInitialized() const { return isInitialized; }

  using IInterstitials::Show;
  void Show(const std::string& key, std::function<void(bool)> callback) override;
  void Cache(const std::string& key) override;

  /// The plug-in parameter that overrides `key`'s interval: "CROSSPROMO_INTERVAL" for "crosspromo".
  static std::string CreateConfigIntervalKey(const std::string& key);

 private:
  struct InterstitialData {
    std::uint32_t callCount = 0;
  };

  const InterstitialConfig* Find(const std::string& key) const;
  std::uint32_t GetInterval(const InterstitialConfig& entry) const;
  bool IsIntervalValid(const InterstitialConfig& entry);
  void OnWillShow(const std::string& variant);
  void OnShowFail(const std::string& variant);
  void OnHide(const std::string& variant);
  /// Ends the interstitial in progress: its callback gets `seen`, then `ended` is raised.
  void Finish(bool seen, Base::Signal<const std::string&>& ended);

  const Semaphore& restrictions;
  bool isInitialized = false;
  InterstitialsConfig interstitialsConfig;
  std::map<std::string, InterstitialData> interstitialData;
  std::optional<InterstitialConfig> currentInterstitial;
  std::function<void(bool)> showCallback;
  bool activityEntered = false;
  Base::Lifetime subscriptions;  // last member, so it ends first
};

/// Rewarded videos through the plug-in layer, shown whatever the display restrictions say. One
/// video at a time: a show while another runs is refused, so each show's callback answers once
/// and each entry to the activity has one exit.
class Videos : public IVideos {
 public:
  void Initialize(const VideosConfig& config);
  void Deinitialize();
  bool IsInitialized() const { return isInitialized; }

  using IVideos::Show;
  void Show(const std::string& videoAdKey, const std::string& videoAdPlacement,
            Callback callback) override;
  void Cache(const std::string& videoAdKey) override;
  /// False, with an error, for a key that is not configured, and before the part has started.
  bool IsAvailable(const std::string& videoAdKey) override;

  /// The plug-in parameter `<VIDEO TYPE>_<PARAMETER>`, or `defaultValue` when it is missing,
  /// empty, or there is no plug-in layer.
  static std::string GetItemConfigParameter(const std::string& videoTypeName,
                                            const std::string& parameterName,
                                            const std::string& defaultValue);
  static std::string CreateItemConfigKey(const std::string& videoTypeName,
                                         const std::string& parameterName);

 private:
  const VideoConfig* FindByKey(const std::string& key) const;
  void Fail(const std::string& key, const Callback& callback);
  void OnSuccess(const std::string& variant);
  void OnFail(const std::string& variant);
  void OnCancel(const std::string& variant);
  void OnAvailabilityChange(const std::string& variant, bool available);
  /// Ends the video in progress with `result`, after the popup when its entry asks for one.
  void Finish(VideoPlaybackResult result, const UI::MessageDialogContent* popup,
              Base::Signal<const std::string&>& ended);

  bool isInitialized = false;
  Callback currentCallback;
  std::optional<VideoConfig> currentVideo;
  std::optional<VideosConfig> config;
  Base::Lifetime subscriptions;  // last member, so it ends first
};

class MoreGames : public IMoreGames {
 public:
  void Show() override;
  bool IsAvailable() override;
};

}  // namespace Tarvello::Advertisements
