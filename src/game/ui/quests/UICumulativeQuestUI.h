#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/common/UIPanelChild.h"
#include "game/ui/quests/UIQuestGoalControl.h"

namespace Engine {
class Button;
class GameObject;
class Label;
class RectTransform;
}  // namespace Engine
namespace Simmerak::Data {
class Reward;
}
namespace Simmerak::Addons {
class ITimer;
}
namespace Simmerak::Tracking {
class CumulativeQuest;
class ICumulativeQuestsSubmodule;
}  // namespace Simmerak::Tracking

namespace Simmerak::UI {

/// The cumulative quests' submodule of the running tracking module, or null.
Tracking::ICumulativeQuestsSubmodule* CumulativeQuests();

/// The city widget of the cumulative quest: shown while a quest runs, with its time left, one
/// star per reached tier and a marker while a tier waits to be claimed. Its one-second timer
/// also lets the submodule end a quest whose hours ran out. Tapping it opens the quest panel.
class UICumulativeQuestIndicator : public UIPanelChild {
 public:
  static constexpr float TIME_LABEL_SECONDS_UPDATE_INTERVAL = 1;

  Base::Handle<::Engine::Label> remainingTimeLabel;
  Base::Handle<::Engine::GameObject> container;
  std::vector<Base::Handle<::Engine::GameObject>> stars;
  Base::Handle<::Engine::GameObject> claimIndicator;
  Base::Handle<::Engine::Button> indicatorButton;

  void Initialize() override;
  void Deinitialize() override;
  void Refresh() override {}
  void ShowCumulativeQuestPanel();

  bool TimerRunning() const;

 protected:
  void OnDestroy() override;

 private:
  void RefreshAll();
  void RefreshTimeLabel();
  void RefreshStars();
  void OnStarted();
  void OnEnded();

  std::shared_ptr<Addons::ITimer> UpdateTimer;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// A look of a tier's claim button for one kind of reward: "Coins", "Gems", a store item's id
/// (a booster), or "RandomBoost" for boosters drawn at the claim.
struct CumulativeQuestRewardIcon {
  std::string rewardId;
  Base::Handle<::Engine::GameObject> iconSceneObject;
};

/// The kind of reward a tier pays as its claim button shows it: the id of the first item of its
/// definition (named sets looked up, random boosters not drawn), or "" when it pays nothing.
std::string TierRewardIconId(const Data::Reward& definition);

/// One tier's marker on the quest panel's bar, with its claim button.
struct CumulativeQuestTierControl {
  Base::Handle<::Engine::RectTransform> tierRectTransform;
  Base::Handle<::Engine::Label> tierUnlockProgressLabel;
  Base::Handle<::Engine::Button> collectRewardButton;
  Base::Handle<::Engine::GameObject> collectRewardAvailableObject;
  Base::Handle<::Engine::GameObject> rewardCollectedObject;
  Base::Handle<::Engine::GameObject> rewardCollectedIcon;
  /// The claim button's icons: the one of the tier's own reward is shown.
  std::vector<CumulativeQuestRewardIcon> rewardIcons;
};

/// The cumulative quest window: title, description, the bar with three tier markers and their
/// claim buttons, a claim button with its decorations, the way to the latest restaurant and
/// the time left. It follows the quest while shown and closes itself when the quest ends.
class UICumulativeQuestPanel : public UIBaseStandardPanel {
 public:
  static constexpr float TIME_LABEL_SECONDS_UPDATE_INTERVAL = 1;
  static constexpr int MaxTiers = 3;

  Base::Handle<::Engine::Label> remainingTimeLabel;
  Base::Handle<::Engine::Label> goalTitleLabel;
  Base::Handle<::Engine::Label> goalDescriptionLabel;
  Base::Handle<::Engine::Label> progressLabel;
  Base::Handle<::Engine::RectTransform> progressBar;
  Base::Handle<::Engine::RectTransform> progressTracker;
  Base::Handle<::Engine::GameObject> playButton;
  Base::Handle<::Engine::GameObject> claimButton;
  Base::Handle<::Engine::GameObject> buttonDecorations;
  Base::Handle<::Engine::GameObject> completedLabel;
  std::vector<UIQuestGoalControl> cumulativeQuestGoalControls;
  std::vector<CumulativeQuestTierControl> cumulativeQuestTierControls;
  float progressBarInitialWidth = 0;
  Base::Handle<::Engine::Button> closeButton;

  void Refresh();
  void CollectCurrentTierReward();
  void ShowLatestRestaurant();

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnWillShow() override;
  void OnWillHide() override;

 private:
  void RefreshTimeLabel();
  void RefreshLabels(const Tracking::CumulativeQuest& quest);
  void RefreshTiers(const Tracking::CumulativeQuest& quest);
  /// Whether the tier can be claimed now.
  bool UpdateTier(const CumulativeQuestTierControl& control, int tier, float ratio,
                  const Tracking::CumulativeQuest& quest);
  void OnQuestEnded();

  std::shared_ptr<Addons::ITimer> UpdateTimer;
  Base::Lifetime buttons;  // from initialization on
  Base::Lifetime shown;    // the quest's events, while shown
};

}  // namespace Simmerak::UI
