#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Task.h"
#include "framework/ads/levelplay/LevelPlayAgent.h"

namespace Engine {
class SceneManager;
}

namespace Desktop {

class AdvertOverlay;
class BannerStrip;

/// The ad-mediation SDK of the desktop build. Nothing is fetched and no advert plays: once
/// started it "loads" each format on its own after a moment, a full-screen advert is a card with
/// a countdown and a "Skip" (a rewarded advert pays only when the count runs out), and a banner
/// is a strip at the bottom of the screen. Without a network, or while a test withholds fill,
/// it has no advert: loads fail (a rewarded load is tried again a little later, as the SDK's
/// automatic loading does) and nothing loaded earlier counts as available. Ad events come on
/// later frames of the main thread, impression records on a worker thread, as the SDK's do. The
/// audience-network settings and the ad-quality SDK only log what they are told.
class MediationStandIn : public Tarvello::Advertisements::LevelPlay::ILevelPlayAgent,
                         public Tarvello::Advertisements::LevelPlay::IAdSettings,
                         public Tarvello::Advertisements::LevelPlay::IAdQuality {
 public:
  static constexpr int LoadMilliseconds = 1500;
  static constexpr int AdvertSeconds = 5;
  static constexpr int NoFillCode = 509;
  /// The pause before an automatic rewarded load that found no fill is tried again.
  static constexpr int RetryMilliseconds = 5000;

  /// `scenes` shows the adverts (null: no screen, so every show fails).
  explicit MediationStandIn(::Engine::SceneManager* scenes);
  ~MediationStandIn() override;

  void validateIntegration() override;
  void launchTestSuite() override;
  void setManualLoadRewardedVideo(bool manual) override;
  void setAdaptersDebug(bool enabled) override;
  void setMetaData(const std::string& key, const std::string& value) override;
  void setSegment(const std::string& segmentName) override;
  void shouldTrackNetworkState(bool track) override;
  void setUserId(const std::string& userId) override;
  void setConsent(bool granted) override;
  void init(const std::string& appKey) override;

  bool isRewardedVideoAvailable() override;
  void loadRewardedVideo() override;
  void showRewardedVideo(const std::string& placement) override;
  bool isRewardedVideoPlacementCapped(const std::string& placement) override;

  bool isInterstitialReady() override;
  void loadInterstitial() override;
  void showInterstitial(const std::string& placement) override;
  bool isInterstitialPlacementCapped(const std::string& placement) override;

  void loadBanner(const std::string& placement) override;
  void displayBanner() override;
  void hideBanner() override;
  void destroyBanner() override;

  void SetImpressionDataListener(
      std::function<void(Tarvello::Advertisements::LevelPlay::LevelPlayImpressionData)> listener)
      override;

  void setDataProcessingOptions(const std::vector<std::string>& options, int country,
                                int state) override;
  void initialize(const std::string& appKey, const std::string& userId) override;
  void changeUserId(const std::string& userId) override;

  /// Withholds every advert while set, as a network with nothing to offer would.
  void SetNoFill(bool value) { noFill = value; }
  /// No advert can be had now: no fill is set, or the game has no network.
  bool HasNoFill() const;

  /// Every call received, in order, as "name(arguments)".
  const std::vector<std::string>& Calls() const { return calls; }
  /// The advert on screen, or null.
  AdvertOverlay* Overlay() const;
  bool IsBannerVisible() const;

 private:
  enum class Format { None, Rewarded, Interstitial };
  Base::Task<> After(int milliseconds, std::function<void()> step);
  void Later(int milliseconds, std::function<void()> step);
  void Record(std::string call);
  void StartRewardedLoad();
  void StartInterstitialLoad();
  void ShowAdvert(Format format, const std::string& placement);
  void OnAdvertEnded(bool watched);
  void ReportImpression(const std::string& placement, const std::string& format);

  ::Engine::SceneManager* scenes;
  std::vector<std::string> calls;
  bool started = false;
  bool manualRewardedLoading = false;
  bool rewardedLoaded = false;
  bool rewardedLoading = false;
  bool interstitialLoaded = false;
  bool interstitialLoading = false;
  bool bannerLoaded = false;
  bool noFill = false;
  Format showing = Format::None;
  std::string showingPlacement;
  std::unique_ptr<AdvertOverlay> overlay;
  std::unique_ptr<BannerStrip> bannerStrip;
  /// Shared with the worker that delivers impressions, which may outlast this object.
  struct ImpressionSink {
    std::mutex mutex;
    std::function<void(Tarvello::Advertisements::LevelPlay::LevelPlayImpressionData)> listener;
  };
  std::shared_ptr<ImpressionSink> impressions = std::make_shared<ImpressionSink>();
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Desktop
