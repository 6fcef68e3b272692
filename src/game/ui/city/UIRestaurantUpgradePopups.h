#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class GameObject;
class Label;
}  // namespace Engine

namespace Simmerak::Data {
class IUpgradeData;
}

namespace Simmerak::UI {

/// One property of an upgrade, before and after: hidden when the upgrade leaves it as it is.
class UIPropertyUpgradeIndicator : public ::Engine::Component {
 public:
  Base::Handle<::Engine::GameObject> postUpgradeParent;
  Base::Handle<::Engine::Label> preUpgradeValueLabel;
  Base::Handle<::Engine::Label> postUpgradeValueLabel;

  void Refresh(int preUpgradeValue, int postUpgradeValue);
};

/// The offer of one upgrade: its name, what it changes and its price in coins; when the coins
/// fall short, the price turns red and the alternative of all coins plus gems shows.
class UIRestaurantUpgradePopup : public UIBaseModalPanel {
 public:
  Base::Handle<::Engine::Label> nameLabel;
  Base::Handle<::Engine::Label> baseCostCoinsLabel;
  Base::Handle<::Engine::GameObject> alternativeCostParent;
  Base::Handle<::Engine::Label> alternativeCostCoinsLabel;
  Base::Handle<::Engine::Label> alternativeCostGemsLabel;
  Base::Handle<UIPropertyUpgradeIndicator> coinsUpgradeIndicator;
  Base::Handle<UIPropertyUpgradeIndicator> capacityUpgradeIndicator;
  Base::Handle<UIPropertyUpgradeIndicator> timeUpgradeIndicator;
  Base::Handle<::Engine::Button> upgradeButton;
  /// Closes the popup; wired when it initializes.
  Base::Handle<::Engine::Button> closeButton;

  using UIBaseModalPanel::Show;
  void Show(std::shared_ptr<Data::IUpgradeData> upgrade);
  /// Buys the upgrade for coins, or offers the coins-and-gems price, or the gem shop.
  void Accept();
  void CloseButton();
  const std::shared_ptr<Data::IUpgradeData>& CurrentData() const { return currentData; }

 protected:
  void Initialize() override;
  void OnWillShow() override;

 private:
  std::shared_ptr<Data::IUpgradeData> currentData;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The second step when coins fall short: the coins held against the price, and the price of
/// all coins held plus gems for the rest.
class UIRestaurantUpgradeNoCoinsPopup : public UIBaseModalPanel {
 public:
  Base::Handle<::Engine::Label> priceCoins;
  Base::Handle<::Engine::Label> alternativePriceCoins;
  Base::Handle<::Engine::Label> alternativePriceGems;
  Base::Handle<::Engine::Button> acceptButton;
  Base::Handle<::Engine::Button> closeButton;

  using UIBaseModalPanel::Show;
  void Show(std::shared_ptr<Data::IUpgradeData> upgrade, std::function<void()> purchaseSuccess);
  void Accept();
  void Refresh();

 protected:
  void Initialize() override;
  void OnWillShow() override;

 private:
  std::shared_ptr<Data::IUpgradeData> currentData;
  std::function<void()> PurchaseSuccess;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// Marks the upgrade tutorial done: each successful purchase from either popup does.
void MarkUpgradeTutorialCompleted();

}  // namespace Simmerak::UI
