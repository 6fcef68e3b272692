#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "engine/scene/Component.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/common/UIPanelChild.h"
#include "game/ui/quests/UIQuestGoalControl.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine
namespace Tarvello::Effects {
class Effect;
}
namespace Simmerak::Addons {
class ITimer;
}
namespace Simmerak::Data {
class Reward;
}
namespace Simmerak::Tracking {
class IDailyQuestsSubmodule;
}

namespace Simmerak::UI {

/// The daily quests' submodule of the running tracking module, or null.
Tracking::IDailyQuestsSubmodule* DailyQuests();

/// The city widget of the daily quests: the current quest's description and progress, one star
/// per quest done today, and the time left until the server day ends. While the feature is
/// locked it shows what unlocks it instead.
class UIDailyQuestIndicator : public UIPanelChild {
 public:
  static constexpr float TIME_LABEL_SECONDS_UPDATE_INTERVAL = 1;

  Base::Handle<::Engine::Label> remainingTimeLabel;
  Base::Handle<::Engine::Label> progressLabel;
  Base::Handle<::Engine::Label> descriptionLabel;
  Base::Handle<::Engine::GameObject> container;
  std::vector<Base::Handle<::Engine::GameObject>> stars;
  std::vector<UIQuestGoalControl> dailyQuestsGoalControls;
  Base::Handle<::Engine::GameObject> requiredSceneObject;
  Base::Handle<::Engine::Button> indicatorButton;

  void Initialize() override;
  void Deinitialize() override;
  void Refresh() override;

  bool TimerRunning() const;

 protected:
  void OnDestroy() override;

 private:
  void RefreshAll();
  void RefreshTimeLabel();
  void RefreshStars();
  void RefreshQuestDisplay();
  void RefreshProgressLabel();
  void OnQuestsChanged();

  std::shared_ptr<Addons::ITimer> UpdateTimer;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The daily quest button: claims the current quest when it waits to be claimed, and otherwise
/// expands or collapses the quest display. A tap anywhere else collapses the display.
class UIDailyQuestButton : public ::Engine::Component {
 public:
  Base::Handle<Tarvello::Effects::Effect> expandEffect;
  /// Raised before each expansion.
  Base::Signal<> onExpand;
  Base::Handle<::Engine::GameObject> waitForClaimIcon;
  /// The button that presses this one; its clicks are wired when it starts.
  Base::Handle<::Engine::Button> button;

  void DailyQuestButtonPressed();
  void Expand();
  void Shrink();
  bool IsExpanded() const { return isExpanded; }
  bool IsWaitingForClaim() const { return isWaitingForClaim; }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void RefreshClaimState();

  bool isExpanded = false;
  bool isWaitingForClaim = false;
  bool pressedAtCurrentFrame = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// Pops up when a daily quest's reward was granted; closing it flies the gems to the top bar.
class UIDailyQuestCompletedPanel : public UIBaseStandardPanel {
 public:
  Base::Handle<::Engine::Label> rewardQuantityText;
  Base::Handle<::Engine::Button> closeButton;
  int rewardAmount = 0;

  void HideAndPlayAnimation();

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  void OnRewardClaimed(const Data::Reward& reward);
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// One quest as the info panel shows it.
class IDailyQuestData {
 public:
  virtual ~IDailyQuestData() = default;
  virtual std::string Id() const = 0;
  virtual int CurrentProgress() const = 0;
  virtual int GoalProgress() const = 0;
  virtual std::string GetDescription() const = 0;
};

/// A modal window with one quest's description and progress.
class UIDailyQuestInfoPanel : public UIBaseModalPanel {
 public:
  std::string progressFormatKey;
  Base::Handle<::Engine::Label> description;
  Base::Handle<::Engine::Label> progressText;
  Base::Handle<::Engine::Image> icon;
  Base::Handle<::Engine::Button> closeButton;

  void ShowContent(const IDailyQuestData& dailyQuestData);

 protected:
  void Initialize() override;

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
