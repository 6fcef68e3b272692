#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Routine.h"
#include "engine/render/Sprite.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/FoodFestivals.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/common/UIPanelChild.h"
#include "game/ui/events/UIFoodFestivalRewardObject.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
class ScrollRect;
}  // namespace Engine
namespace Simmerak::Addons {
class ITimer;
}
namespace Simmerak::Data {
class LevelData;
class LevelSummaryData;
class RestaurantData;
}  // namespace Simmerak::Data

namespace Simmerak::UI {

class UIBoosterSelection;
class UILevelInformationPresentation;
class WarpText;
class UIRestaurantLevelListElementPresentation;

/// The festival's two bundles: its content and its scenes.
std::vector<std::string> FoodFestivalBundles(const std::string& foodFestivalId);
/// Shows the element at `order` of a list kept by festival order, and hides the others.
void ShowByFestivalOrder(const std::vector<Base::Handle<::Engine::GameObject>>& objects, int order);

/// The festival entry on the city HUD: the time the running festival has left, the lock while
/// too few levels of the first city are done, and the button that opens the festival. A new
/// cycle of a festival starts the player's festival progress over.
class UIFoodFestivalIndicator : public UIPanelChild {
 public:
  static constexpr float TIME_LABEL_SECONDS_UPDATE_INTERVAL = 1;

  Base::Handle<::Engine::Label> remainingTimeLabel;
  Base::Handle<::Engine::Label> requiredValueLabel;
  Base::Handle<::Engine::GameObject> requiredSceneObject;
  Base::Handle<::Engine::Button> festivalButton;
  Base::Handle<::Engine::GameObject> container;
  Base::Handle<::Engine::Image> iconImage;
  std::vector<::Engine::Sprite> foodFestivalSprites;

  const std::string& CurrentFoodFestivalId() const { return currentFoodFestivalId; }

  void Initialize() override;
  void Deinitialize() override;
  void Refresh() override { RefreshRemainingTimeLabel(); }
  void RefreshRemainingTimeLabel();
  void ShowFoodFestivalPanel();

 private:
  void Close();

  std::shared_ptr<Addons::ITimer> UpdateTimer;
  std::string currentFoodFestivalId;
  std::string lastFoodFestivalId;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// Unloads both bundles of every festival that are loaded.
void UnloadAllFoodFestivalBundles();

/// The festival's first presentation: its name and picture, and the download of its bundles
/// before it can be played.
class UIFoodFestivalPlayPanel : public UIBaseStandardPanel {
 public:
  std::vector<Base::Handle<::Engine::GameObject>> foodFestivalImageObjects;
  Base::Handle<::Engine::Label> festivalNameText;
  Base::Handle<::Engine::GameObject> notNowSceneObject;
  Base::Handle<::Engine::GameObject> downloadSceneObject;
  Base::Handle<::Engine::GameObject> playSceneObject;
  Base::Handle<::Engine::Button> downloadButton;
  Base::Handle<::Engine::Button> playButton;
  std::vector<Base::Handle<::Engine::Button>> exitButtons;

  const std::string& FoodFestivalId() const { return foodFestivalId; }

  void TryShowFirstTime(const std::string& id);
  void RefreshButtons();
  void DownloadButton();
  void PlayButton();
  void ExitButton() { Tarvello::UI::UIElement::Hide(); }
  /// Opens the festival once both its bundles are loaded, behind the loading window meanwhile.
  void LoadBundlesAndShowFestival();

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnWillShow() override;

 private:
  static Base::Routine LoadCheckRoutine(std::string foodFestivalId);

  std::string foodFestivalId;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The road of the festival's levels: the next one to play selected, its goal and rules, the
/// boosters to take along, and the button that starts it.
class UIFoodFestivalPanel : public UIBaseStandardPanel, public Tarvello::UI::IBackRequestHandler {
 public:
  Base::Handle<UILevelInformationPresentation> levelInformationPresentation;
  std::vector<Base::Handle<UIRestaurantLevelListElementPresentation>> levelButtons;
  std::vector<Base::Handle<::Engine::Image>> roadElements;
  std::vector<Base::Handle<UIBoosterSelection>> uiBoosterSelections;
  Base::Handle<::Engine::GameObject> levelSelectedSceneObject;
  Base::Handle<::Engine::ScrollRect> scrollRect;
  std::vector<Base::Handle<::Engine::GameObject>> boostersListToDisableForLvl1;
  Base::Handle<::Engine::Button> playButton;
  Base::Handle<::Engine::Button> closeButton;

  const std::string& FoodFestivalId() const { return foodFestivalId; }
  const std::shared_ptr<Data::LevelData>& SelectedLevel() const { return selectedLevel; }

  void ShowWithId(const std::string& id);
  void PlaySelectedFoodFestivalLevel();
  void ShowRewardsPanel(int levelId);
  void ProcessBackRequest() override { Close(); }
  void Close();
  void DebugSelectElement(UIRestaurantLevelListElementPresentation* element);

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnShown() override;

 private:
  void SelectElement(UIRestaurantLevelListElementPresentation& element);

  std::shared_ptr<Data::RestaurantData> foodFestivalRestaurantData;
  std::shared_ptr<Data::LevelData> selectedLevel;
  std::string foodFestivalId;
  std::string foodFestivalRestaurantId;
  Base::Lifetime debugTaps;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The greeting of a festival's first opening: its name, picture and every reward it holds.
class UIFoodFestivalWelcomePanel : public UIBaseModalPanel {
 public:
  Base::Handle<::Engine::Label> festivalNameText;
  std::vector<Base::Handle<::Engine::GameObject>> festivalIconImages;
  std::vector<Base::Handle<UIFoodFestivalRewardObject>> rewardObjects;
  Base::Handle<::Engine::Button> okButton;

  void TryShowFirstTime(const std::string& id);
  void OkButton();

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  std::string foodFestivalId;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The rewards of one festival level.
class UIFoodFestivalRewardsPanel : public UIBaseModalPanel {
 public:
  std::vector<Base::Handle<UIFoodFestivalRewardObject>> rewardObjects;
  Base::Handle<::Engine::Button> okButton;

  void ShowContent(const std::string& foodFestivalId, int levelId);

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The rewards of a festival completed, flown to the top bar as it closes.
class UIFoodFestivalCompletedPanel : public UIBaseStandardPanel {
 public:
  std::vector<Base::Handle<UIFoodFestivalRewardObject>> rewardObjects;
  Base::Handle<::Engine::Button> okButton;

  int SoftCurrencyAmount() const { return softCurrencyAmount; }
  int HardCurrencyAmount() const { return hardCurrencyAmount; }

  void ShowContent(const std::string& foodFestivalId, int levelId);
  void HideAndPlayAnimation();

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  int softCurrencyAmount = 0;
  int hardCurrencyAmount = 0;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// Says that the festival's last level is done.
class UIFoodFestivalFinishedPanel : public UIBaseStandardPanel {
 public:
  std::vector<Base::Handle<::Engine::GameObject>> foodFestivalImageObjects;
  Base::Handle<::Engine::Button> exitButton;

  using UIBaseStandardPanel::Show;
  void Show(const std::string& id);
  void ExitButton() { Tarvello::UI::UIElement::Hide(); }

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnWillShow() override;

 private:
  std::string foodFestivalId;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The result of a won festival level: the level's rewards, or a plain "complete" when it has
/// none. Only its button goes on.
class UIFoodFestivalLevelSuccessPanel : public UIBaseModalPanel,
                                        public Tarvello::UI::IBackRequestHandler {
 public:
  using Summary = std::shared_ptr<Data::LevelSummaryData>;
  using Action = std::function<void()>;

  Base::Handle<::Engine::GameObject> foodFestivalLevelObject;
  Base::Handle<::Engine::GameObject> foodFestivalRewardObject;
  Base::Handle<::Engine::Label> completeText;
  std::vector<Base::Handle<UIFoodFestivalRewardObject>> rewardObjects;
  /// The curved title, bent again whenever the popup is enabled or takes the focus.
  Base::Handle<WarpText> titleLabelWarp;
  Base::Handle<::Engine::GameObject> particles;
  Base::Handle<::Engine::Button> continueButton;

  using UIBaseModalPanel::Show;
  void Show(Summary summary, Action exitGameCallback);
  /// The name the game flow's popup facade calls it by.
  void ShowSuccess(Summary summary, Action exitGameCallback) {
    Show(std::move(summary), std::move(exitGameCallback));
  }
  void UpdateObjects(const Data::LevelSummaryData& summary);
  void ExitGame();
  void ProcessBackRequest() override {}

 protected:
  void Initialize() override;
  void Deinitialize() override;
  void OnWillShow() override;
  void OnWillHide() override;
  void OnHidden() override;
  void OnEnabled() override;

 private:
  void OnFocused();
  Base::Routine RebuildTitle();

  Action ExitGameCallback;
  Action interruptedExit;  // the way out, kept while something else closed the popup
  bool leaving = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
