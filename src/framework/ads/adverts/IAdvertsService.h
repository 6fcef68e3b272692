#pragma once

#include <functional>
#include <string>

#include "base/Signal.h"
#include "framework/ads/adverts/VideoPlaybackResult.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello {
class Semaphore;
}

namespace Tarvello::Advertisements {

/// The older service's banners: shown and hidden by the configuration as states and windows
/// change. Its own `DisplayRestrictions` holds new banners off while locked.
class IBanners {
 public:
  virtual ~IBanners() = default;
  virtual Semaphore& DisplayRestrictions() = 0;
};

/// Full-screen interstitials by key; each show answers once, true when the advert was seen.
class IInterstitials {
 public:
  virtual ~IInterstitials() = default;
  Base::Signal<const std::string&> WillShow;
  Base::Signal<const std::string&> ShowFailed;
  Base::Signal<const std::string&> Hidden;

  void Show(const std::string& key) { Show(key, {}); }
  virtual void Show(const std::string& key, std::function<void(bool)> callback) = 0;
  virtual void Cache(const std::string& key) = 0;
};

/// Rewarded videos by key; each show answers once with the key and how the video ended.
class IVideos {
 public:
  using Callback = std::function<void(const std::string&, VideoPlaybackResult)>;
  virtual ~IVideos() = default;
  Base::Signal<const std::string&> PlaybackWillStart;
  Base::Signal<const std::string&> PlaybackFinished;
  Base::Signal<const std::string&> PlaybackFailed;
  Base::Signal<const std::string&> PlaybackCancelled;
  Base::Signal<const std::string&, bool> AvailabilityChanged;

  void Show(const std::string& videoAdKey) { Show(videoAdKey, videoAdKey, {}); }
  void Show(const std::string& videoAdKey, const std::string& videoAdPlacement) {
    Show(videoAdKey, videoAdPlacement, {});
  }
  void Show(const std::string& videoAdKey, Callback callback) {
    Show(videoAdKey, videoAdKey, std::move(callback));
  }
  virtual void Show(const std::string& videoAdKey, const std::string& videoAdPlacement,
                    Callback callback) = 0;
  virtual void Cache(const std::string& videoAdKey) = 0;
  virtual bool IsAvailable(const std::string& videoAdKey) = 0;
};

class IMoreGames {
 public:
  virtual ~IMoreGames() = default;
  Base::Signal<> WillShow;
  virtual void Show() = 0;
  virtual bool IsAvailable() = 0;
};

/// The older adverts service (`Core::Adverts`): banners, interstitials, rewarded videos and a
/// more-games page through the plug-in layer's adverts, and the no-ads item that turns banners
/// and interstitials off for good. While `DisplayRestrictions` is locked no banner or
/// interstitial shows; videos and the more-games page are not held.
class IAdvertsService : public virtual ICoreServiceBase {
 public:
  static constexpr const char* ServiceTypeKeyPath =
      "servicesFacade/servicesConfig/advertsServiceType";
  static constexpr const char* DefaultImplementation = "Tarvello.Advertisements.AdvertsService";
  /// A failed start of this service fails the whole framework start.
  static constexpr bool FailCoreInitializationOnServiceInitializationFail = true;

  virtual Semaphore& DisplayRestrictions() = 0;
  virtual IBanners& Banners() = 0;
  virtual IInterstitials& Interstitials() = 0;
  virtual IMoreGames& MoreGames() = 0;
  virtual IVideos& Videos() = 0;
};

}  // namespace Tarvello::Advertisements
