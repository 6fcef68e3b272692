#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Signal.h"
#include "game/modules/IAsyncInit.h"
#include "game/store/SubscriptionModule.h"

namespace Simmerak::Addons {
enum class VideoPlaybackResult : std::int32_t;
}

namespace Simmerak::Store {

class RewardManager;

/// The game's store module (`Modules::Store()`), started fourth.
class IStoreModule : public Modules::IAsyncInit {
 public:
  using VideoCallback = std::function<void(std::string, Addons::VideoPlaybackResult)>;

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

  virtual int GetItemCount(const std::string& id) const = 0;
  bool IsItemOwned(const std::string& id) const { return GetItemCount(id) > 0; }
  virtual bool IsItemAffordable(const std::string& id) const = 0;
  virtual int GetItemCost(const std::string& id) const = 0;
  /// Buys one of the item for its currency; false when the purchase fails.
  virtual bool TryPurchaseItem(const std::string& id) = 0;
  /// Buys a full set of lives; false when the purchase fails.
  virtual bool TryPurchaseLives() = 0;
  /// Raises `NotEnoughGems` with the gems missing for a price of `gemsRequired`.
  virtual void HandleNotEnoughGems(int gemsRequired, Action hiddenCallback) = 0;
  /// Consumes `amount` of a consumable item; false when it is not consumable or too few remain.
  virtual bool TryConsumeItem(const std::string& id, int amount) = 0;
  /// Shows the video unless it is locked; its reward is granted when the video finishes.
  virtual void WatchAdvertForReward(const std::string& videoKey, VideoCallback callback) = 0;
  virtual Store::RewardManager& RewardManager() = 0;
};

}  // namespace Simmerak::Store
