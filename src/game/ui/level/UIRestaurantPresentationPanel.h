#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class CloneMap;
class Button;
class GameObject;
class Image;
class Label;
class ParticleEmitter;
class RectTransform;
class ShineEffect;
}  // namespace Engine
namespace Simmerak::Data {
class LevelData;
class LevelGroupData;
class RestaurantData;
}  // namespace Simmerak::Data

namespace Simmerak::UI {

class UISinScaler;

class UILevelInformationPresentation;

/// One level of a restaurant in the level select grid: its number, its completed stages as dots
/// and its background for locked, selectable and selected.
class UIRestaurantLevelListElementPresentation : public ::Engine::Component {
 public:
  enum class ElementState { Normal = 0, Selected = 1, Locked = 2 };

  Base::Handle<::Engine::Label> levelNumberLabel;
  Base::Handle<::Engine::Button> selectionButton;
  ::Engine::Sprite normalSprite;
  ::Engine::Sprite selectedSprite;
  ::Engine::Sprite lockedSprite;
  /// Wears the sprite of the element's state.
  Base::Handle<::Engine::Image> elementBackgroundImage;
  Base::Handle<::Engine::GameObject> starIcon;
  Base::Handle<::Engine::GameObject> extraJobIcon;
  std::vector<Base::Handle<::Engine::GameObject>> stageDots;
  std::vector<Base::Handle<::Engine::GameObject>> isLockedObjectsToDisable;
  /// Sparkles, shines and pulses on the selected entry only.
  Base::Handle<::Engine::ParticleEmitter> selectedParticleSystem;
  Base::Handle<::Engine::ShineEffect> selectedShinyEffect;
  Base::Handle<UISinScaler> selectedUISinScaler;

  std::shared_ptr<Data::LevelGroupData> TargetLevelGroupData;
  bool IsCompleted = false;
  bool IsUnlocked = false;
  bool IsExtraJob = false;
  bool IsSelected = false;
  ElementState CurrentElementState = ElementState::Normal;

  void Initialize(std::shared_ptr<Data::LevelGroupData> data, bool isCompleted, bool isUnlocked,
                  bool isExtraJob);
  void Select();
  void Deselect();
  void RefreshPresentation();
  /// A copy of the template points at its own label, button, backgrounds and dots.
  void RemapReferences(const ::Engine::CloneMap& map) override;
};

/// The scrollable grid of a restaurant's levels. Elements are copies of one template, made when
/// more are needed and reused for every restaurant after.
class UIRestaurantLevelListPresentation : public ::Engine::Component {
 public:
  Base::Signal<std::shared_ptr<Data::LevelData>> LevelDataSelected;

  Base::Handle<UIRestaurantLevelListElementPresentation> levelListElementTemplate;
  Base::Handle<::Engine::GameObject> levelListParent;

  const std::vector<UIRestaurantLevelListElementPresentation*>& CreatedElements() const {
    return createdListElements;
  }

  void PresentForRestaurant(const std::shared_ptr<Data::RestaurantData>& restaurant);
  void SelectElement(UIRestaurantLevelListElementPresentation* element);
  void SnapToElement(int elementIndex);
  UIRestaurantLevelListElementPresentation* SelectLevelForIndex(int index);

 protected:
  void Awake() override;

 private:
  UIRestaurantLevelListElementPresentation* TakeElement();

  std::vector<UIRestaurantLevelListElementPresentation*> createdListElements;
  std::vector<UIRestaurantLevelListElementPresentation*> availableListElements;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The level select window of one restaurant: its levels, the chosen stage with its goal and
/// reward, the way to its upgrades, and play. Every caller presents a restaurant first and then
/// shows the window.
class UIRestaurantPresentationPanel : public UIBaseStandardPanel {
 public:
  Base::Handle<::Engine::GameObject> upgradesHolder;
  Base::Handle<::Engine::GameObject> upgradesIndicator;
  Base::Handle<::Engine::GameObject> gemsIcon;
  Base::Handle<::Engine::Button> showRestaurantUpgradesButton;
  Base::Handle<::Engine::Button> playButton;
  Base::Handle<::Engine::Button> nextButton;
  Base::Handle<::Engine::Button> previousButton;
  Base::Handle<::Engine::Button> closeButton;
  Base::Handle<UIRestaurantLevelListPresentation> restaurantLevelListPresentation;
  Base::Handle<UILevelInformationPresentation> restaurantLevelInformationPresentation;
  std::string restaurantStarCountFormat = "{0}/{1}";
  std::string levelLocaleKey = "UIPauseLevel";
  Base::Handle<::Engine::Label> restaurantNameLabel;
  Base::Handle<::Engine::Label> restaurantStarCountLabel;
  Base::Handle<::Engine::Label> hardCurrencyRewardLabel;
  Base::Handle<::Engine::Label> upgradesProgressLabel;
  Base::Handle<::Engine::Label> upgradesIndicatorLabel;
  Base::Handle<::Engine::Label> levelNumberLabel;
  Base::Handle<::Engine::RectTransform> upgradesProgressFill;
  /// Sweeps over the upgrades button while recommended upgrades are missing.
  Base::Handle<::Engine::ShineEffect> upgradeShinyUIEffect;
  float initialUpgradesProgressFillWidth = 0;

  std::shared_ptr<Data::RestaurantData> CurrentRestaurantData;
  std::shared_ptr<Data::LevelData> CurrentLevelData;

  /// Looks the restaurant up in the configuration and presents it.
  virtual void PresentForRestaurant(const std::string& restaurantId);
  virtual void PresentForRestaurant(const std::shared_ptr<Data::RestaurantData>& restaurant);
  void PresentForNextRestaurant();
  void PresentForPreviousRestaurant();
  void PlayCurrentRestaurantLevel();
  void ShowCurrentRestaurantUpgrades();
  void SnapLevelsList();

 protected:
  void OnWillShow() override;
  void OnShown() override;
  void Initialize() override;
  void Deinitialize() override;

 private:
  void OnLevelSelected(std::shared_ptr<Data::LevelData> level);
  void RefreshUpgradeTip();
  void RefreshUpgradeProgress();
  /// The city's next (direction 1) or previous (-1) unlocked restaurant from the one presented,
  /// round the end; the presented one itself when no other is open, none without a city.
  std::shared_ptr<Data::RestaurantData> Neighbour(int direction) const;
  void PresentNeighbour(int direction);

  Base::Lifetime listLife;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
