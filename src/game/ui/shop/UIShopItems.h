#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Signal.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
struct Sprite;
}  // namespace Engine
namespace RuvexStore {
class DependentItem;
}

namespace Simmerak::UI {

/// A card of the shop bought with gems through the store module. It shows its gem price; a
/// purchase that fails sends the player to the gems popup with the full price.
class UIShopItem : public UIPanelChild {
 public:
  std::string id;
  Base::Handle<::Engine::Label> price;
  Base::Handle<::Engine::Button> shopButton;

  const std::string& ID() const { return id; }
  void SetID(std::string value) { id = std::move(value); }
  ::Engine::Button* ShopButton() const { return shopButton.Get(); }
  ::Engine::Label* Price() const { return price.Get(); }
  virtual std::string Cost() const;

  void Initialize() override;
  void Deinitialize() override;
  void Refresh() override { UpdatePriceText(); }
  void UpdatePriceText();
  virtual void Buy();

  void RemapReferences(const ::Engine::CloneMap& map) override;
};

/// A gems-priced booster pack: what it holds, whether its booster is unlocked and how many the
/// player owns. A locked booster shows its locked objects and cannot be tapped.
class UIShopBooster : public UIShopItem {
 public:
  Base::Handle<::Engine::Label> titleLabel;
  Base::Handle<::Engine::Label> currentlyOwnedLabel;
  Base::Handle<::Engine::Label> howManyInOnePackLabel;
  Base::Handle<::Engine::Label> tooltipLabel;
  std::string buyBoosterCountLocalizationKey = "UIBoosterPopUpGemsButtonBuy";
  std::string ownedBoosterCountLocalizationKey = "UIShopYouHave";
  std::vector<Base::Handle<::Engine::GameObject>> lockedObjects;
  Base::Handle<::Engine::GameObject> boosterIcon;

  const std::string& BuyBoosterCountLocalizationKey() const {
    return buyBoosterCountLocalizationKey;
  }
  const std::string& OwnedBoosterCountLocalizationKey() const {
    return ownedBoosterCountLocalizationKey;
  }
  /// The booster the pack holds and how many of it; none without a store item or contents.
  const RuvexStore::DependentItem* SingleItemInPack() const;
  bool Locked() const;

  void Refresh() override;
  void RemapReferences(const ::Engine::CloneMap& map) override;
};

/// A bundle for real money: gems and boosters, with the store's price.
class UIShopBundle : public UIShopItem {
 public:
  /// One booster the bundle may hold, with its place on the card.
  struct UIBooster {
    std::string boosterId;
    Base::Handle<::Engine::GameObject> boostContainer;
    Base::Handle<::Engine::Label> countText;

    const std::string& BoosterId() const { return boosterId; }
    ::Engine::GameObject* BoostContainer() const { return boostContainer.Get(); }
    ::Engine::Label* CountText() const { return countText.Get(); }
    void SetActive(bool active) const;
    void InitBooster(int count) const;
  };

  Base::Handle<::Engine::Label> hardCurrencyCount;
  Base::Handle<::Engine::Label> bundleName;
  std::vector<UIBooster> uIBoosts;
  int hardCurrencyAmount = 0;

  ::Engine::Label* HardCurrencyCount() const { return hardCurrencyCount.Get(); }
  ::Engine::Label* BundleName() const { return bundleName.Get(); }
  const std::vector<UIBooster>& UIBoosts() const { return uIBoosts; }

  std::string Cost() const override;
  void Refresh() override;
  void Buy() override;
  void RefreshBoosters();
  void RefreshCurrencies();
  void RefreshLabels();
  void PurchaseFinished(const std::string& itemId, bool success);
  void RemapReferences(const ::Engine::CloneMap& map) override;
};

/// A gems or coins pack for real money, with the store's price and the amount it gives.
class UIShopCurrency : public UIShopItem {
 public:
  /// Raised after a successful purchase; the scene names who listens.
  using purchaseSucceededEvent = Base::Signal<>;
  purchaseSucceededEvent OnPurchaseSucceeded;
  Base::Handle<::Engine::Label> count;
  Base::Handle<::Engine::Image> image;

  UIShopCurrency() = default;
  UIShopCurrency(const UIShopCurrency& other);

  const ::Engine::Sprite* Sprite() const;
  void SetSprite(const ::Engine::Sprite& sprite);

  std::string Cost() const override;
  void Refresh() override;
  void Buy() override;
  void HandlePurchaseFinished(const std::string& id, bool success);
  void RemapReferences(const ::Engine::CloneMap& map) override;
};

/// Starts the real-money purchase of a card: the game-services login first when the player is
/// not logged in (nothing is bought then), else the click report, the wait flag of the top bar
/// (only for an item the store sells for money, whose purchase answers) and the purchase.
void StartRealMoneyPurchase(const std::string& id, std::function<void(std::string, bool)> callback);

}  // namespace Simmerak::UI
