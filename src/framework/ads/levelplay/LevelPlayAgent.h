#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"

namespace Tarvello::Advertisements::LevelPlay {

/// The mediation SDK's record of one ad.
struct LevelPlayAdInfo {
  std::optional<double> revenue;
  /// Its text form, for logs.
  std::string text;
};

struct LevelPlayError {
  int code = 0;
  std::string description;
};

/// The reward a rewarded placement grants.
struct LevelPlayPlacement {
  std::string rewardName;
  int rewardAmount = 0;
};

struct LevelPlayImpressionData {
  std::string placement;
  std::optional<double> revenue;
  std::string adNetwork;
  std::string adUnit;
  std::string instanceName;
};

/// The mediation SDK's one agent object, with the SDK's operation names. The ad events come on
/// the main thread; the impression data comes on the SDK's own thread.
class ILevelPlayAgent {
 public:
  virtual ~ILevelPlayAgent() = default;

  virtual void validateIntegration() = 0;
  /// Opens the SDK's own test-suite screen.
  virtual void launchTestSuite() = 0;
  virtual void setManualLoadRewardedVideo(bool manual) = 0;
  virtual void setAdaptersDebug(bool enabled) = 0;
  virtual void setMetaData(const std::string& key, const std::string& value) = 0;
  virtual void setSegment(const std::string& segmentName) = 0;
  virtual void shouldTrackNetworkState(bool track) = 0;
  virtual void setUserId(const std::string& userId) = 0;
  virtual void setConsent(bool granted) = 0;
  virtual void init(const std::string& appKey) = 0;

  virtual bool isRewardedVideoAvailable() = 0;
  virtual void loadRewardedVideo() = 0;
  virtual void showRewardedVideo(const std::string& placement) = 0;
  virtual bool isRewardedVideoPlacementCapped(const std::string& placement) = 0;

  virtual bool isInterstitialReady() = 0;
  virtual void loadInterstitial() = 0;
  virtual void showInterstitial(const std::string& placement) = 0;
  virtual bool isInterstitialPlacementCapped(const std::string& placement) = 0;

  /// The standard size at the bottom of the screen.
  virtual void loadBanner(const std::string& placement) = 0;
  virtual void displayBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void destroyBanner() = 0;

  /// Impression records, delivered on the SDK's own thread; one listener, replaced by the next.
  virtual void SetImpressionDataListener(std::function<void(LevelPlayImpressionData)> listener) = 0;

  Base::Signal<> onSdkInitializationCompletedEvent;

  struct RewardedEvents {
    Base::Signal<LevelPlayAdInfo> onAdOpenedEvent;
    Base::Signal<LevelPlayAdInfo> onAdClosedEvent;
    Base::Signal<LevelPlayAdInfo> onAdReadyEvent;
    Base::Signal<LevelPlayAdInfo> onAdAvailableEvent;
    Base::Signal<LevelPlayPlacement, LevelPlayAdInfo> onAdRewardedEvent;
    Base::Signal<LevelPlayError, LevelPlayAdInfo> onAdShowFailedEvent;
    Base::Signal<LevelPlayPlacement, LevelPlayAdInfo> onAdClickedEvent;
  } rewarded;

  struct InterstitialEvents {
    Base::Signal<LevelPlayAdInfo> onAdReadyEvent;
    Base::Signal<LevelPlayError> onAdLoadFailedEvent;
    Base::Signal<LevelPlayAdInfo> onAdShowSucceededEvent;
    Base::Signal<LevelPlayError, LevelPlayAdInfo> onAdShowFailedEvent;
    Base::Signal<LevelPlayAdInfo> onAdClickedEvent;
    Base::Signal<LevelPlayAdInfo> onAdOpenedEvent;
    Base::Signal<LevelPlayAdInfo> onAdClosedEvent;
  } interstitial;

  struct BannerEvents {
    Base::Signal<LevelPlayAdInfo> onAdLoadedEvent;
    Base::Signal<LevelPlayError> onAdLoadFailedEvent;
    Base::Signal<LevelPlayAdInfo> onAdClickedEvent;
    Base::Signal<LevelPlayAdInfo> onAdScreenPresentedEvent;
    Base::Signal<LevelPlayAdInfo> onAdScreenDismissedEvent;
    Base::Signal<LevelPlayAdInfo> onAdLeftApplicationEvent;
  } banner;
};

/// The audience network's settings class ("com.facebook.ads.AdSettings").
class IAdSettings {
 public:
  virtual ~IAdSettings() = default;
  virtual void setDataProcessingOptions(const std::vector<std::string>& options, int country,
                                        int state) = 0;
};

/// The ad-quality SDK next to the mediation SDK.
class IAdQuality {
 public:
  virtual ~IAdQuality() = default;
  /// "initialize" with the current activity, the application key and a configuration built with
  /// "setUserId".
  virtual void initialize(const std::string& appKey, const std::string& userId) = 0;
  virtual void changeUserId(const std::string& userId) = 0;
};

}  // namespace Tarvello::Advertisements::LevelPlay
