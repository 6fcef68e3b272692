#pragma once

#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Label;
class RectTransform;
}  // namespace Engine

namespace Simmerak::UI {

class UICityProgressController;
class UIFoodFestivalIndicator;
class UIPlayerLiveValueIndicator;

/// The heads-up layer over the city map: the top bar, the city progress bar, the next level to
/// play and the buttons that open the city's windows, with markers on the shop, achievements
/// and progressive-adverts buttons when something waits there. While it is shown, the back key
/// with no window focused asks whether to quit.
class UICityHUD : public UIBaseHUDPanel {
 public:
  Base::Handle<::Engine::GameObject> ShopActionIndicator;
  Base::Handle<::Engine::GameObject> AchievementsActionIndicator;
  Base::Handle<::Engine::GameObject> ProgressiveAdsIndicator;
  Base::Handle<::Engine::Label> nextLevelLabel;
  Base::Handle<UICityProgressController> cityProgressController;
  /// The lives counter of the top bar, with its refill countdown.
  Base::Handle<UIPlayerLiveValueIndicator> playerLiveValueIndicator;
  Base::Handle<::Engine::Button> shopButton;
  Base::Handle<::Engine::Button> achievementsButton;
  Base::Handle<::Engine::Button> progressiveAdsButton;
  /// The food-festival entry; the city opens the festival panel through it.
  Base::Handle<UIFoodFestivalIndicator> foodFestivalIndicator;
  std::string nextCityLocalization;
  Base::Handle<::Engine::GameObject> topBar;
  Base::Handle<::Engine::Animator> coinAnimation;
  Base::Handle<::Engine::Animator> gemAnimation;
  Base::Handle<::Engine::RectTransform> coinAnimationTargetTransform;
  Base::Handle<::Engine::RectTransform> changeCityAnimationTargetTransform;

  /// The buttons of the other windows; their clicks are wired when the HUD initializes, as are
  /// those of the three above.
  Base::Handle<::Engine::Button> settingsButton;
  Base::Handle<::Engine::Button> specialCustomersButton;
  Base::Handle<::Engine::Button> citySelectionButton;
  Base::Handle<::Engine::Button> latestRestaurantButton;

  const std::string& NextCityLocalization() const { return nextCityLocalization; }

  void ShowShopPanel();
  void ShowAchievementsPanel();
  void ShowProgressiveAdsPanel();
  void ShowSettingsPanel();
  void ShowSpecialCustomersPanel();
  void ShowCitySelectionPanel();
  void ShowLatestRestaurant();
  void SetNextLevelLabelSetter() { SetNextLevelLabel(); }

  void RefreshIndicators();
  void SetNextLevelLabel();
  bool ShouldShowVideoIndicator() const;
  bool ShouldShowProgressiveAdsIndicator() const;
  void PlayCoinsIconAnimation();
  void PlayGemsIconAnimation();

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnShown() override;
  void OnHidden() override;

 private:
  void CheckBackKey();
  /// Folds every quest card of the HUD that stands open; whether there was one.
  bool FoldOpenQuestCards();

  Base::Lifetime subscriptions;  // the marker and icon events, from initialization on
  Base::Lifetime shownLife;      // the per-frame back-key check, while shown
};

}  // namespace Simmerak::UI
