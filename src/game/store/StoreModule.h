#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "game/store/IStoreModule.h"

namespace Tarvello::LiveOps::Offers {
class Offer;
}

namespace Simmerak::Store {

/// The game's store module. It reaches the store library only through `Core::Store()` and
/// turns what the game asks for into store calls: gem purchases, real-money purchases (of which
/// it remembers the pending ones, so a second tap on the same item starts nothing), upgrades,
/// price texts and the rewards of finished videos. A refusal of the store raises none of the
/// module's events.
class StoreModule : public IStoreModule {
 public:
  static void Describe(Base::TypeBuilder<StoreModule> type);
  static constexpr const char* LivesRefillItemId = "LifesReplenish";
  static constexpr const char* HardCurrencyId = "Gems";

  StoreModule();
  ~StoreModule() override;

  bool IsInitialized() const override { return isInitialized; }
  /// Makes the reward manager and the dish-processor module and follows finished videos.
  void Initialize(Callback callback) override;
  void Deinitialize() override;

  DishProcessors::DishProcessor* DishProcessor() override { return dishProcessor.get(); }
  Store::RewardManager& RewardManager() override;
  bool IsItemAffordable(const std::string& id) const override;
  bool TryPurchaseLives() override;
  bool TryPurchaseItem(const std::string& id) override;
  void TryPurchaseInApp(const std::string& id, PurchaseCallback callback) override;
  bool TryPurchaseUpgrade(const Data::IUpgradeData& upgrade) override;
  bool TryConsumeItem(const std::string& id, int amount) override;
  int GetItemCost(const std::string& id) const override;
  int GetItemCount(const std::string& id) const override;
  std::string GetFormattedBaseCostForItem(const std::string& id) const override;
  std::string GetInAppFormattedCost(const std::string& id) const override;
  std::shared_ptr<RuvexStore::IStoreItem> GetStoreItem(const std::string& id) const override;
  void HandleNotEnoughGems(int gemsRequired, Action hiddenCallback) override;
  void WatchAdvertForReward(const std::string& videoKey, VideoCallback callback) override;
  const std::vector<std::string>& GetPendingPurchases() const override {
    return purchaseInProgressInApps;
  }

  /// Reports a real-money offer purchase to the analytics events.
  void ReportOfferPurchase(const Tarvello::LiveOps::Offers::Offer& offer,
                           const std::string& location) override;
  /// Reports an offer bought with currency to the analytics events.
  void ReportOfferVirtualPurchase(const Tarvello::LiveOps::Offers::Offer& offer,
                                  const std::string& location) override;
  void ReportShopItemClicked(const std::string&) {}
  /// Grants the reward of a finished video when it is a currency or, for the lives video,
  /// lives; other videos are rewarded by the panels that asked for them.
  void GiveRewardForVideoAds(std::string videoKey);

  /// The key of the window that has the focus; "none" when no window has.
  static std::string UILocation();

 private:
  void OnInAppPurchaseAnswered(const std::string& requestedId, const PurchaseCallback& callback,
                               const std::string& answeredId, bool success);
  std::string ItemType(const std::string& id) const;
  std::string RawPrice(const std::string& id) const;
  /// Takes the coins and gems of the alternative price, both or neither.
  bool TryPayAlternativePrice(int coins, int gems);
  bool UnlockUpgrade(const Data::IUpgradeData& upgrade);

  std::unique_ptr<DishProcessors::DishProcessor> dishProcessor;
  std::unique_ptr<Store::RewardManager> rewardManager;
  bool isInitialized = false;
  std::vector<std::string> purchaseInProgressInApps;
  Base::Lifetime lifetime;  // last, so it ends first
};

}  // namespace Simmerak::Store
