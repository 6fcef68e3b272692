#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "game/addons/VideoPlaybackResult.h"
#include "game/modules/IAsyncInit.h"

namespace Tarvello::Advertisements {
class IRewardedController;
class IRewardedAdResult;
}  // namespace Tarvello::Advertisements

namespace Simmerak::Addons {

/// The game's one way to rewarded videos. A caller names the video by its key, which is also
/// the placement it is shown under; the outcome is matched to the last request and reported to
/// its callback and to the game-wide events. One request is tracked at a time.
class Adverts : public Modules::IAsyncInit {
 public:
  using ResultCallback = std::function<void(std::string, VideoPlaybackResult)>;

  Base::Signal<std::string> VideosPlaybackFinished;
  Base::Signal<std::string> VideosPlaybackCanceled;
  Base::Signal<std::string> VideosPlaybackFailed;
  /// (action, placement, reward id, reward count) for every request, cancel and failure.
  Base::Signal<std::string, std::string, std::string, int> AdsTrackEvents;

  Adverts();
  ~Adverts() override;

  bool IsInitialized() const override { return initialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override;

  /// Whether the rewarded controller can show a video now; the key is not consulted.
  bool IsVideoAvailable(const std::string& videoKey) const;
  void ShowVideoAds(const std::string& videoKey, ResultCallback callback);
  /// True from a request until its outcome, with or without a callback.
  bool VideoShowing() const { return pending; }

 private:
  void OnVideosPlaybackFinished(
      std::shared_ptr<Tarvello::Advertisements::IRewardedAdResult> result);
  void OnVideosPlaybackCanceled(std::string videoKey);
  void OnVideosPlaybackFailed();
  void ResetCurrentDisplayId(std::string videoKey);
  void InvokeAdsTrackForVideoKey(const std::optional<std::string>& videoKey,
                                 const std::string& action);
  void Finish(const std::string& videoKey, VideoPlaybackResult result);

  std::optional<std::string> currentDisplayId;
  ResultCallback callback;
  Tarvello::Advertisements::IRewardedController* rewardedController = nullptr;
  bool pending = false;
  bool initialized = false;
  Base::Lifetime lifetime;  // last
};

}  // namespace Simmerak::Addons
