#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "game/addons/VideoPlaybackResult.h"
#include "game/modules/IAsyncInit.h"
#include "game/store/SubscriptionModule.h"

namespace RuvexStore {
class IStoreItem;
}
namespace Tarvello::LiveOps::Offers {
class Offer;
}
namespace Simmerak::Data {
class IUpgradeData;
}
namespace Simmerak::Store::DishProcessors {
class DishProcessor;
}

namespace Simmerak::Store {

class RewardManager;

/// The game's store module (`Modules::Store()`), started fourth. Every store action of the game
/// goes through it: items and lives for gems, real-money purchases, upgrades for coins or for
/// coins and gems, price texts, rewarded videos and their rewards.
class IStoreModule : public Modules::IAsyncInit {
 public:
  using VideoCallback = std::function<void(std::string, Addons::VideoPlaybackResult)>;
  using PurchaseCallback = std::function<void(std::string, bool)>;
  using Action = std::function<void()>;

  /// Raised with the gems a purchase lacks and what to call once the player has been told.
  Base::Signal<int, Action> NotEnoughGems;
  /// (item type, item or offer id, base cost, gross amount, currency, placement)
  Base::Signal<std::string, std::string, std::string, std::string, std::string, std::string>
      InAppPurchaseSucceeded;
  /// (purchased item, price, location, type)
  Base::Signal<std::string, int, std::string, std::string> ItemPurchaseSucceeded;
  /// (purchased item, price, location, type)
  Base::Signal<std::string, int, std::string, std::string> UpgradePurchaseSucceeded;
  /// (upgrade item id, cost amount, coin price, gem price)
  Base::Signal<std::string, int, int, int> UpgradePurchaseTrackSucceeded;
  /// (action, location, reward type, reward amount)
  Base::Signal<std::string, std::string, std::string, int> AdViewed;

  /// The dish-processor upgrade module; null before the first start.
  virtual DishProcessors::DishProcessor* DishProcessor() = 0;
  virtual Store::RewardManager& RewardManager() = 0;
  virtual bool IsItemAffordable(const std::string& id) const = 0;
  bool IsItemOwned(const std::string& id) const { return GetItemCount(id) > 0; }
  /// Buys a full set of lives; false when the purchase fails.
  virtual bool TryPurchaseLives() = 0;
  /// Buys one of the item for its currency; false when the purchase fails.
  virtual bool TryPurchaseItem(const std::string& id) = 0;
  /// Starts a real-money purchase; the callback hears (item id, success) once it ends. A
  /// purchase of the same item already under way, or an item not sold for money, is ignored.
  virtual void TryPurchaseInApp(const std::string& id, PurchaseCallback callback) = 0;
  /// Buys an upgrade for its coin price, or else for coins and gems; false when neither can be
  /// paid or the upgrade is already owned, and then nothing is taken.
  virtual bool TryPurchaseUpgrade(const Data::IUpgradeData& upgrade) = 0;
  /// Consumes `amount` of a consumable item; false when it is not consumable or too few remain.
  virtual bool TryConsumeItem(const std::string& id, int amount) = 0;
  /// The cost in gems; -1 when it has none.
  virtual int GetItemCost(const std::string& id) const = 0;
  virtual int GetItemCount(const std::string& id) const = 0;
  /// The configured value in cents as a decimal text with two places ("4.99").
  virtual std::string GetFormattedBaseCostForItem(const std::string& id) const = 0;
  /// The shop's price text of an in-app item.
  virtual std::string GetInAppFormattedCost(const std::string& id) const = 0;
  virtual std::shared_ptr<RuvexStore::IStoreItem> GetStoreItem(const std::string& id) const = 0;
  /// Raises `NotEnoughGems` with the gems missing for a price of `gemsRequired`.
  virtual void HandleNotEnoughGems(int gemsRequired, Action hiddenCallback) = 0;
  /// Shows the video unless it is locked; its reward is granted when the video finishes.
  virtual void WatchAdvertForReward(const std::string& videoKey, VideoCallback callback) = 0;
  /// Reports a real-money offer purchase to the analytics events.
  virtual void ReportOfferPurchase(const Tarvello::LiveOps::Offers::Offer& offer,
                                   const std::string& location) = 0;
  /// Reports an offer bought with currency to the analytics events.
  virtual void ReportOfferVirtualPurchase(const Tarvello::LiveOps::Offers::Offer& offer,
                                          const std::string& location) = 0;
  /// The in-app items whose purchase this module started and that have not answered yet.
  virtual const std::vector<std::string>& GetPendingPurchases() const = 0;
};

}  // namespace Simmerak::Store
