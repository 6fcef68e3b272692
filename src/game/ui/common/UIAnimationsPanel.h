#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "base/Handle.h"
#include "base/Routine.h"
#include "base/Signal.h"
#include "engine/scene/Component.h"
#include "game/ui/common/UIAnimationsManager.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Animator;
class GameObject;
class RectTransform;
struct ClipEvent;
}  // namespace Engine

namespace Simmerak::UI {

/// One flying icon of the fly-in layer: its rectangle and the animator whose clip moves it.
struct RewardIconAnim {
  Base::Handle<::Engine::RectTransform> transform;
  Base::Handle<::Engine::Animator> animation;

  ::Engine::GameObject* SceneObject() const;
  ::Engine::Animator* Animation() const { return animation.Get(); }
};

/// On each coin icon: the point, in anchored units from where the icons start, that the coin
/// passes and rests at on its way to the counter.
class UIRewardAnimationValues : public ::Engine::Component {
 public:
  glm::vec2 middlePoint{0, 0};
};

/// The end of a flight, raised when the icon's clip passes its event named "InvokeOnAnimationEnd".
using AnimationEndEvent = Base::Signal<>;

/// On each icon: tells the fly-in layer that the icon's flight has ended.
class UIRewardAnimationEvent : public ::Engine::Component {
 public:
  static constexpr const char* EventName = "InvokeOnAnimationEnd";

  AnimationEndEvent OnAnimationEnd;
  void InvokeOnAnimationEnd() { OnAnimationEnd.Raise(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Base::Lifetime listening;  // to the icon's animator, while enabled
};

/// The layer over every window on which coins and gems fly from the middle of the screen to
/// the city's counters. Its icons are placed in the scene and reused; each one that arrives
/// counts the counter up by one share. A coin's clip is built at each play: from the middle to
/// its middle point, a rest there, then on to the coin counter (or, for another city's coins,
/// to the change-city button). A gem flies straight to `gemsTarget`.
class UIAnimationsPanel : public UIBaseHUDPanel, public IRewardAnimationsPanel {
 public:
  static constexpr const char* FlightClip = "RewardFlight";
  static constexpr float FlightSeconds = 0.9f;

  std::vector<RewardIconAnim> coins;
  std::vector<RewardIconAnim> gems;
  Base::Handle<::Engine::RectTransform> centerTransform;
  /// Where the gems land: over the gem counter of the city's top bar.
  Base::Handle<::Engine::RectTransform> gemsTarget;
  /// Steps between two icons; the engine steps once a frame, so a step is a frame.
  float DelayBetweenIconsAppear = 3;
  int ActiveCoinsRewardsCount = 0;
  int ActiveGemsRewardsCount = 0;

  const std::vector<RewardIconAnim>& Coins() const { return coins; }
  const std::vector<RewardIconAnim>& Gems() const { return gems; }
  int PlacedCoinIcons() const override { return static_cast<int>(coins.size()); }
  int PlacedGemIcons() const override { return static_cast<int>(gems.size()); }
  void PlayAnimation(int cashAmount, int gemsAmount, bool currentCityCoins,
                     int forceAnimationLevel) override;
  void OnCoinAnimationEnd(int index);
  void OnGemAnimationEnd(int index);

  /// The offsets from the middle to the coin counter and to the change-city button, measured
  /// at the first play.
  glm::vec3 DiffToCoin() const { return diffToCoin; }
  glm::vec3 DiffToCity() const { return diffToCity; }

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnDisable() override;

 private:
  Base::Routine IconRoutine();
  void MeasureTargets();
  glm::vec3 Offset(const ::Engine::RectTransform* target) const;

  bool currentCityAnimation = false;
  glm::vec3 diffToCoin{0, 0, 0};
  glm::vec3 diffToCity{0, 0, 0};
  Base::RoutineHandle iconRoutine;
  Base::Lifetime endEvents;  // the icons' end events, bound while initialized
};

}  // namespace Simmerak::UI
