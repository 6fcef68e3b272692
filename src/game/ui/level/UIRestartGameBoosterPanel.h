#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/ui/service/IUIService.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class GameObject;
class Label;
}  // namespace Engine
namespace Simmerak::Data {
class LevelData;
}

namespace Simmerak::UI {

class UIBoosterSelection;

/// Applies the boosters picked on these tiles to the level being played: a booster already
/// active costs nothing, and one is active only once it was spent. Returns the ids applied.
std::vector<std::string> ApplySelectedBoosters(
    const std::vector<Base::Handle<UIBoosterSelection>>& tiles, bool raiseBoosterUsed);

/// "3-2": the level and stage of a stage, as the level labels show them.
std::string LevelAndStageText(int levelIndex, int stageIndex);

/// `text` with the level number `number` (one of `LevelAndStageText`) in it. Among right-to-left
/// letters two numbers joined by a hyphen would read backwards (2-3 for 3-2), so there a
/// left-to-right mark leads the number; a left-to-right text is left as it is.
std::string KeepLevelNumberInOrder(const std::string& text, const std::string& number);

/// The booster choice at the start of a level: the level's goal and rules, and a tile for each
/// unlocked booster. The game waits while it shows; start applies the chosen boosters.
class UIRestartGameBoosterPanel : public UIBaseModalPanel,
                                  public Tarvello::UI::IBackRequestHandler {
 public:
  std::string levelLabelLocalizationKey = "UIPauseLevel";
  Base::Handle<::Engine::Label> currentLevelLabel;
  std::vector<Base::Handle<UIBoosterSelection>> uiBoosterRestartSelections;
  Base::Handle<::Engine::GameObject> levelGoalServeCustomers;
  Base::Handle<::Engine::GameObject> levelGoalCollectMoney;
  Base::Handle<::Engine::GameObject> levelGoalServeDishes;
  Base::Handle<::Engine::GameObject> levelGoalCollectLikes;
  Base::Handle<::Engine::Label> levelGoalServeCustomersAmount;
  Base::Handle<::Engine::Label> levelGoalCollectMoneyAmount;
  Base::Handle<::Engine::Label> levelGoalServeDishesAmount;
  Base::Handle<::Engine::Label> levelGoalCollectLikesAmount;
  Base::Handle<::Engine::GameObject> levelDontGoalNoCanceledOrders;
  Base::Handle<::Engine::GameObject> levelDontGoalDontBin;
  Base::Handle<::Engine::GameObject> levelDontGoalDontBurn;
  Base::Handle<::Engine::Button> startButton;

  void ConfirmBoostStart();
  /// The panel closes only through start.
  void ProcessBackRequest() override {}

 protected:
  void Initialize() override;
  void OnWillShow() override;
  void OnHidden() override;

 private:
  void ShowGoal(const Data::LevelData& level);
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
