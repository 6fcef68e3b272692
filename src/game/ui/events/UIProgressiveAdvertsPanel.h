#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/addons/VideoPlaybackResult.h"
#include "game/config/ShopConfig.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class GameObject;
class Label;
class Slider;
}  // namespace Engine
namespace Simmerak::Addons {
class ITimer;
}  // namespace Simmerak::Addons

namespace Simmerak::UI {

class UIProgressiveAdvertsPanel;

/// One slot of the progressive adverts panel: the free reward (slot 0) or a reward unlocked by
/// a finished video (slots 1 to 3). Its icon is the child named after the reward id.
class ProgressiveAdvertReward : public ::Engine::Component {
 public:
  bool isNonAdvertise = false;
  std::vector<Base::Handle<::Engine::GameObject>> iconSceneObjects;
  Base::Handle<::Engine::GameObject> toWatchSceneObject;
  Base::Handle<::Engine::GameObject> watchedSceneObject;
  /// The look of a video slot that comes later in the cycle: shown exactly while the slot shows
  /// neither of the two others, so that a card never stands without a word on its reward.
  Base::Handle<::Engine::GameObject> lockedSceneObject;
  Base::Handle<::Engine::Label> rewardCounterText;
  Base::Handle<UIProgressiveAdvertsPanel> advertsPanel;
  Base::Handle<::Engine::Button> actionButton;

  const Data::AdProgressiveReward* Reward() const {
    return hasReward ? &adProgressiveReward : nullptr;
  }
  int Id() const { return id; }

  void SetupReward(const Data::AdProgressiveReward* reward, int slotId);
  void SetAvailable(bool toWatch, bool watched);
  void WatchAdvertise();
  void ClaimReward();
  void WatchAdvertCallback(const std::string& key, Addons::VideoPlaybackResult result);

 protected:
  void Awake() override;

 private:
  void OnAction();

  Data::AdProgressiveReward adProgressiveReward;
  bool hasReward = false;
  int id = 0;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The daily cycle of rewarded videos: one free reward and a row of rewards unlocked one after
/// another by watching videos, with the time left until the next cycle. The cycle's rewards are
/// drawn from its start and the city that was the last unlocked one when it began.
class UIProgressiveAdvertsPanel : public UIBaseStandardPanel {
 public:
  static constexpr float TIME_LABEL_SECONDS_UPDATE_INTERVAL = 1;

  Base::Handle<::Engine::Slider> watchedProgress;
  Base::Handle<::Engine::Label> resetText;
  Base::Handle<ProgressiveAdvertReward> freeReward;
  std::vector<Base::Handle<ProgressiveAdvertReward>> advertRewards;
  std::string hoursMinutesTimeLabelFormat;
  std::string minutesSecondsTimeLabelFormat;
  Base::Handle<::Engine::Button> closeButton;

  /// The start of the cycle that `now` lies in: the day's `utcStartHour`, moved by whole down
  /// times until `now` falls within one; a down time of 0 or less counts as a day.
  static Base::DateTime CycleStart(Base::DateTime now, int utcStartHour, int downTimeInSeconds);

  void UpdateRewards() { SetRewards(); }
  void SetRewards();
  void RefreshRemainingTimeLabel();

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnShown() override;

 private:
  std::shared_ptr<Addons::ITimer> UpdateTimer;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// A video button that shows animated dots while no video is ready.
class AnimatedDotsAdsButton : public ::Engine::Component {
 public:
  std::string videoKey;
  Base::Handle<::Engine::Button> advertButton;
  Base::Handle<::Engine::GameObject> availableObject;
  Base::Handle<::Engine::Label> dotsLabel;
  int dots = 0;
  double lastTime = 0;

 protected:
  void Update() override;
};

}  // namespace Simmerak::UI
