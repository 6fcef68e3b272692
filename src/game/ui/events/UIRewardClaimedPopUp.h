#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/render/Color.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/Reward.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class GameObject;
class Label;
}  // namespace Engine

namespace Simmerak::UI {

/// Presents a paid reward item by item, then flies the coins and gems it held to the top bar.
/// It opens by itself when the daily login, an achievement or a cumulative quest pays; rewards
/// that arrive while it is open wait their turn behind the one shown.
class UIRewardClaimedPopUp : public UIBaseModalPanel, public Tarvello::UI::IBackRequestHandler {
 public:
  /// The look of one reward kind: "Gems", "Coins" or a store item id.
  struct RewardControl {
    std::string rewardId;
    Base::Handle<::Engine::GameObject> rewardObject;
    ::Engine::Color textColor = ::Engine::Color::White();
  };

  Base::Handle<::Engine::Label> rewardLabel;
  std::vector<RewardControl> rewardControls;
  Base::Handle<::Engine::Button> continueButton;
  /// Runs once when the popup closes.
  std::function<void()> endCallback;

  using UIBaseModalPanel::Show;
  void Show(const Data::Reward& reward);
  void UpdateControls(const Data::Reward& reward);
  void CycleNextReward();
  void ProcessBackRequest() override { CycleNextReward(); }

  int RewardCount() const { return rewardCount; }
  int CurrentReward() const { return currentReward; }
  std::size_t QueuedRewards() const { return queued.size(); }
  bool IsOpen() const { return open; }

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnHidden() override;

 private:
  void OnRewardClaimed(const Data::Reward& reward);
  void ShowReward(const std::string& id, const std::string& label);
  void Close();

  Data::Reward rewardToShow;
  int rewardCount = 0;
  int currentReward = 0;
  std::deque<Data::Reward> queued;
  bool open = false;  // from the first reward until the last item was shown
  int softShown = 0;
  int hardShown = 0;
  Base::Lifetime subscriptions;  // last member, so it ends first
};

}  // namespace Simmerak::UI
