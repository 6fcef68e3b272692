#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/store/DishProcessor.h"
#include "game/ui/common/UIBasePanels.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class Button;
class CloneMap;
class Font;
class GameObject;
class Label;
class RectTransform;
}  // namespace Engine

namespace Simmerak::Data {
class IDishProcessorData;
}

namespace Simmerak::UI {

/// The properties a dish processor's upgrade compares.
enum class PropertyType { Count = 0, Money = 1, Time = 2 };

/// One row of the comparison: a property at its maximum, or now and after the upgrade.
class UIDishProcessorUpgradePropertyControl : public ::Engine::Component {
 public:
  PropertyType typeOfProperty = PropertyType::Count;
  Base::Handle<::Engine::GameObject> mainSceneObject;
  Base::Handle<::Engine::GameObject> levelDifferenceSceneObject;
  Base::Handle<::Engine::GameObject> maximumLevelSceneObject;
  Base::Handle<::Engine::Label> maximumValueLabel;
  Base::Handle<::Engine::Label> currentLevelValueLabel;
  Base::Handle<::Engine::Label> nextLevelValueLabel;

  void SetActiveState(bool state);
  void PresentForMaximumLevel(float value);
  void PresentForLevelDifference(float current, float next);
  void DisableLevelSceneObjects();
};

/// A device's upgrade in one window: its properties now and at the next level (or at its
/// maximum), the coin price and the coins-and-gems price, and the button that upgrades it.
class UIDishProcessorUpgradePanel : public UIBaseStandardPanel {
 public:
  Base::Handle<::Engine::GameObject> basePaymentObject;
  Base::Handle<::Engine::GameObject> alternativePaymentObject;
  Base::Handle<::Engine::Button> upgradeButton;
  Base::Handle<::Engine::Label> titleLabel;
  Base::Handle<::Engine::Label> basePaymentSoftCurrencyLabel;
  Base::Handle<::Engine::Label> alternativePaymentSoftCurrencyLabel;
  Base::Handle<::Engine::Label> alternativePaymentHardCurrencyLabel;
  ::Engine::Font* enoughCurrencyFontAsset = nullptr;
  ::Engine::Font* notEnoughCurrencyFontAsset = nullptr;
  std::vector<Base::Handle<UIDishProcessorUpgradePropertyControl>> upgradeObjectFeatureControls;
  std::vector<Base::Handle<::Engine::RectTransform>> layoutGroupsToRefresh;
  /// Closes the window; wired when it initializes.
  Base::Handle<::Engine::Button> closeButton;
  std::shared_ptr<Data::IDishProcessorData> DishProcessorData;
  Store::DishProcessors::DishProcessorUpgradeData DishProcessorUpgradeData;

  void PresentForDishProcessor(const std::string& dishProcessorID);
  void ConfirmUpgradeOfCurrentObject();
  void UpdatePresentation();
  void UpdateTitleLabel();
  UIDishProcessorUpgradePropertyControl* GetUpgradeObjectFeatureControl(PropertyType type) const;

 protected:
  void Initialize() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void PresentMaximumLevel();
  void PresentLevelDifference();
  void SetPrice(const Base::Handle<::Engine::Label>& label, int price, int held) const;
  void HideAllRows();
  Base::Lifetime lifetime;
  Base::Lifetime languageLife;  // while the window's object is enabled
};

/// The price tag of a device card: locked, the next upgrade's coin price, or the maximum mark.
class UIDishProcessorUpgradePricePresentation : public ::Engine::Component {
 public:
  Base::Handle<::Engine::GameObject> lockedSceneObject;
  Base::Handle<::Engine::GameObject> normalSceneObject;
  Base::Handle<::Engine::GameObject> maximumLevelSceneObject;
  Base::Handle<::Engine::Label> pricePriceLabel;
  Base::Handle<::Engine::Label> debugNameText;
  std::string DishProcessorID;

  void PresentForDishProcessor(const std::string& id);
  void Refresh();
};

/// A card of one device at its current level, which opens the device's upgrade window.
class UIDishProcessorUpgradePresentation : public UIPanelChild {
 public:
  /// One look of the device, shown from `objectLevel` up.
  struct ObjectLevelPresentation {
    int objectLevel = 0;
    Base::Handle<::Engine::GameObject> targetSceneObject;
    int ObjectLevel() const { return objectLevel; }
    ::Engine::GameObject* TargetSceneObject() const { return targetSceneObject.Get(); }
  };

  std::string dishProcessorID;
  Base::Handle<::Engine::Button> targetButton;
  Base::Handle<UIDishProcessorUpgradePricePresentation> uiDishProcessorUpgradePricePresentation;
  Base::Handle<::Engine::GameObject> lockedSceneObject;
  std::vector<ObjectLevelPresentation> objectLevelPresentationCollection;

  void Initialize() override;
  void Deinitialize() override { lifetime.Restart(); }
  void Refresh() override;
  void PresentObjectUpgradePanel();

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
