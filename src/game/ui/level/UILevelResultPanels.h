#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/ui/service/IUIService.h"
#include "game/addons/VideoPlaybackResult.h"
#include "game/config/RestaurantGameEnums.h"
#include "game/ui/common/UIBasePanels.h"

namespace Base {
class Routine;
}
namespace Engine {
class Animator;
class Button;
class GameObject;
class Label;
class Slider;
}  // namespace Engine
namespace Simmerak::Data {
class LevelSummaryData;
}

namespace Simmerak::UI {

class WarpText;
using Action = std::function<void()>;
using Summary = std::shared_ptr<Data::LevelSummaryData>;

/// The result of a won level: the coins, combo coins and gems the level credited fly to the
/// counters; a rewarded video once per showing pays the coins again, and when the window has the
/// focus back the coin figures zoom and shake as they double. Continue returns to the city.
class UILevelSuccessPanel : public UIBaseModalPanel, public Tarvello::UI::IBackRequestHandler {
 public:
  static constexpr const char* DoubleCoinsVideo = "VideoForDoubleCoins";

  std::string softCurrencyComboLabelFormat;
  std::string subscriptionLabelFormat;
  Base::Handle<::Engine::Label> softCurrencyLabel;
  Base::Handle<::Engine::Label> softCurrencyFromComboLabel;
  Base::Handle<::Engine::Label> hardCurrencyLabel;
  Base::Handle<::Engine::Label> subscriptionLabel;
  Base::Handle<::Engine::GameObject> hardCurrencyObject;
  Base::Handle<::Engine::GameObject> normalLevelObject;
  Base::Handle<::Engine::GameObject> animatedChefObject;
  Base::Handle<::Engine::GameObject> doubleCoinsButton;
  Base::Handle<::Engine::GameObject> subscriptionObject;
  Base::Handle<::Engine::Animator> doubleCoinsZoomAnimation;
  Base::Handle<::Engine::Animator> doubleCoinsShakeAnimation;
  Base::Handle<WarpText> titleLabelWarp;
  Base::Handle<::Engine::GameObject> buttonsWithAd;
  Base::Handle<::Engine::GameObject> buttonsWithoutAd;
  /// The continue buttons of both rows and the video button; wired when the window initializes.
  std::vector<Base::Handle<::Engine::Button>> continueButtons;
  Base::Handle<::Engine::Button> watchAdButton;

  using UIBaseModalPanel::Show;
  void Show(Summary levelSummaryData, Action exitGameCallback);
  /// The name the game flow's popup facade calls it by.
  void ShowSuccess(Summary summary, Action exitGameCallback) {
    Show(std::move(summary), std::move(exitGameCallback));
  }
  void ExitGame();
  void WatchAdsForDoubleCoins();
  void OnVideoResult(const std::string& videoKey, Addons::VideoPlaybackResult result);
  /// The window closes only through its buttons.
  void ProcessBackRequest() override {}

  int CurrentCoinsMultiplier() const { return currentCoinsMultiplier; }
  int SubscriptionBonus() const { return subscriptionBonus; }
  bool DoubleCoinsAnimationsDue() const { return showDoubleCoinsAnimations; }

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnEnabled() override;
  void OnWillShow() override;
  void OnWillHide() override;

 private:
  void SetLabels(int multiplier);
  void SetAdRow(bool withAd);
  void SetAnimatorsEnabled(bool enabled);
  void OnFocused();
  Base::Routine DoubleCoins();
  Base::Routine RebuildTitle();

  Action ExitGameCallback;
  Summary levelSummary;
  int currentCoinsMultiplier = 1;
  int subscriptionBonus = 0;
  bool subscriptionActive = false;
  bool showDoubleCoinsAnimations = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// A goal's picture on the fail panel, marked when the goal was missed.
struct UILevelFailGameGoalControl {
  Data::Enums::RestaurantGameGoal gameGoalType{};
  Base::Handle<::Engine::GameObject> gameGoalSceneObject;
  Base::Handle<::Engine::GameObject> gameGoalNotCompletedSceneObject;

  void SetStateByGameGoal(Data::Enums::RestaurantGameGoal goal, bool completed) const;
};

/// A rule's picture on the fail panel, marked when the rule was broken.
struct UILevelFailGameFailConditionControl {
  Data::Enums::RestaurantGameFailCondition gameFailCondition{};
  Base::Handle<::Engine::GameObject> gameFailConditionSceneObject;
  Base::Handle<::Engine::GameObject> gameFailConditionFulfilledSceneObject;

  void SetStateByGameFailConditions(Data::Enums::RestaurantGameFailCondition failConditions,
                                    Data::Enums::RestaurantGameFailCondition fulfilled) const;
};

/// The result of a lost level: the goal missed, the rules broken, how far the goal got, and
/// playing again or leaving. The back key leaves.
class UILevelFailPanel : public UIBaseModalPanel, public Tarvello::UI::IBackRequestHandler {
 public:
  std::vector<UILevelFailGameGoalControl> gameGoalControls;
  std::vector<UILevelFailGameFailConditionControl> gameFailConditionControls;
  std::string progressLabelFormat = "{0}/{1}";
  Base::Handle<::Engine::Label> progressLabel;
  Base::Handle<::Engine::Slider> progressSlider;
  Base::Handle<::Engine::Button> restartButton;
  Base::Handle<::Engine::Button> exitButton;

  using UIBaseModalPanel::Show;
  void Show(Summary levelSummaryData, Action restartGameCallback, Action exitGameCallback);
  void ShowFail(Summary summary, Action restartGameCallback, Action exitGameCallback) {
    Show(std::move(summary), std::move(restartGameCallback), std::move(exitGameCallback));
  }
  void RestartGameInRestaurant();
  void ExitGame();
  void ProcessBackRequest() override { ExitGame(); }

 protected:
  void Initialize() override;
  void OnWillHide() override;

 private:
  Action ExitGameCallback;
  Action RestartGameCallback;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
