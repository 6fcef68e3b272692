#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/offers/OffersGroup.h"

namespace Tarvello {
template <typename T>
class SmartProperty;
}
namespace Tarvello::Metrics::Recorders {
class InAppPurchasesRecorder;
}

namespace Tarvello::LiveOps::Offers {

class IOffersAssetsBinding;

/// The node "LiveOffers": where the records live and which plug-ins run.
class LiveOffersServiceConfigNode : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<LiveOffersServiceConfigNode> type);
  static constexpr const char* DefaultKey = "LiveOffers";
  std::string Key() const override { return DefaultKey; }

  std::string dataContainerKey;
  std::string inAppPurchaseBindingType =
      "Tarvello.LiveOps.Offers.Presets.StoreOfferInAppPurchaseBinding";
  std::string contentsGrantBindingType;
  std::string offersAssetsBindingType = "Tarvello.LiveOps.Offers.CoreOffersAssetsBinding";
};

/// Buys an offer's store item; answers once with the offer and the result.
class IOfferInAppPurchaseBinding {
 public:
  using Callback = std::function<void(Offer&, bool)>;
  virtual ~IOfferInAppPurchaseBinding() = default;
  virtual void ProcessOfferPurchase(Offer& offer, Callback callback) = 0;
};

/// Hands bought contents to the game; answers once with the contents and the result.
class IOfferContentsGrantBinding {
 public:
  using Callback = std::function<void(const OfferContents&, bool)>;
  virtual ~IOfferContentsGrantBinding() = default;
  virtual void GrantOfferContents(const OfferContents& contents, Callback callback) = 0;
};

/// Somewhere offer groups come from; answers `GetOffers` once.
class IOfferGroupSource {
 public:
  using Callback =
      std::function<void(std::vector<std::shared_ptr<OffersGroup>>, IOfferGroupSource&)>;
  virtual ~IOfferGroupSource() = default;
  /// False: the source takes no part.
  virtual bool Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual void GetOffers(Callback callback) = 0;
};

/// An offer whose store item is being bought or was paid, kept in the player's data until its
/// contents were granted, so that neither a purchase completed later nor a stop between payment
/// and grant loses them.
class PendingOfferPurchase {
 public:
  static void Describe(Base::TypeBuilder<PendingOfferPurchase> type);
  std::string groupIdentifier;
  std::string offerIdentifier;
  std::string iapId;
  /// The store reported the item bought; only the grant is left.
  bool paid = false;
  /// The purchase time was recorded with the group.
  bool counted = false;
  /// The store's count of the item when the purchase started: a higher count is the payment.
  std::int32_t countAtPurchase = 0;
};

/// Texts for the data service's log of the two lists.
std::ostream& operator<<(std::ostream& out,
                         const std::vector<std::shared_ptr<OfferContents>>& list);
std::ostream& operator<<(std::ostream& out,
                         const std::vector<std::shared_ptr<PendingOfferPurchase>>& list);

/// Runs live offers: loads the groups of every source, answers which groups a placement may
/// show now, and buys offers and grants their contents through the configured plug-ins. Main
/// thread only.
class LiveOffersService : public ICoreService {
 public:
  static void Describe(Base::TypeBuilder<LiveOffersService> type);
  static constexpr const char* AwaitingOffersContentsPropertyKey =
      "Core_LiveOps_AwaitingOffersContents";
  static constexpr const char* PendingOfferPurchasesPropertyKey =
      "Core_LiveOps_PendingOfferPurchases";
  static constexpr const char* InitializeAfter[] = {"RuvexStore.IStoreService"};
  static constexpr const char* Required[] = {"Tarvello.Data.IDataService",
                                             "Tarvello.IDateTimeProviderService"};

  using Contents = std::vector<std::shared_ptr<OfferContents>>;
  using Pending = std::vector<std::shared_ptr<PendingOfferPurchase>>;

  Base::Signal<OffersGroup&, bool> OffersGroupPresented;
  Base::Signal<Offer&> PurchaseSuccess;
  Base::Signal<Offer&> PurchaseFailed;
  Base::Signal<const OfferContents&> ContentsGrantingSuccess;
  Base::Signal<const OfferContents&> ContentsGrantingFailed;

  LiveOffersService();
  ~LiveOffersService() override;

  bool IsInitialized() const override { return isInitialized; }
  void Initialize() override;
  void Deinitialize() override;

  std::string DataContainerKey() const;
  bool ContainsOffersGroup(const std::string& offersGroupId) const;
  std::shared_ptr<OffersGroup> GetOffersGroup(const std::string& identifier) const;
  std::vector<std::shared_ptr<OffersGroup>> GetOffersGroups(
      const std::function<bool(const OffersGroup&)>& predicate = {}) const;
  std::vector<std::shared_ptr<OffersGroup>> GetAvailableOffersGroupsForPlacement(
      const std::string& placementId, bool excludePresented = false) const;
  void PurchaseOffer(Offer& offer);
  void OffersGroupMarksAsPresented(OffersGroup& group, bool firstPresentation);
  /// Grants the offers paid for earlier whose grant did not complete (the game calls it once
  /// its records are ready).
  void GrantPaidOffers();

  Metrics::Recorders::InAppPurchasesRecorder* InAppPurchasesRecorder() const {
    return recorder.get();
  }
  IOffersAssetsBinding* OffersAssetsBinding() const { return assetsBinding.get(); }
  void SetOffersAssetsBinding(std::shared_ptr<IOffersAssetsBinding> binding) {
    assetsBinding = std::move(binding);
  }
  const Contents& AwaitingOffersContents() const;
  const Pending& PendingOfferPurchases() const;

 private:
  void OnGroupsLoaded(std::vector<std::shared_ptr<OffersGroup>> groups, IOfferGroupSource& source);
  void OnOfferPurchased(Offer& offer, bool success);
  void OnStoreItemPurchased(std::string itemId);
  /// Marks an entry paid while the store is still granting its item, so that the store's own
  /// save stores the payment together with the goods.
  void OnStoreItemGranted(std::string itemId);
  /// Takes the entry out, grants its offer's contents and records the purchase; the entry
  /// returns when the grant fails.
  void Grant(const std::shared_ptr<PendingOfferPurchase>& entry);
  void OnContentsGranted(const std::shared_ptr<PendingOfferPurchase>& entry,
                         const std::shared_ptr<OfferContents>& contents, bool success);
  /// Counts the purchase, grants it and reports it.
  void CompletePurchase(Offer& offer, const std::shared_ptr<PendingOfferPurchase>& entry);
  void SetPending(Pending entries);
  void SetAwaiting(Contents contents);
  std::shared_ptr<PendingOfferPurchase> FindPending(const std::string& groupId,
                                                    const std::string& offerId) const;
  Offer* FindOffer(const PendingOfferPurchase& entry) const;
  void SaveAll();

  std::shared_ptr<LiveOffersServiceConfigNode> serviceConfigNode;
  std::shared_ptr<SmartProperty<Contents>> awaitingOffersContents;
  std::shared_ptr<SmartProperty<Pending>> pendingOfferPurchases;
  std::unique_ptr<std::vector<std::shared_ptr<OffersGroup>>> currentOffersGroups;
  std::shared_ptr<IOfferInAppPurchaseBinding> inAppPurchaseBinding;
  std::shared_ptr<IOfferContentsGrantBinding> offerContentsGrantBinding;
  std::shared_ptr<IOffersAssetsBinding> assetsBinding;
  mutable std::recursive_mutex offerGroupListAccessLock;
  std::vector<std::shared_ptr<IOfferGroupSource>> offerGroupSources;
  std::unique_ptr<Metrics::Recorders::InAppPurchasesRecorder> recorder;
  /// Offers whose purchase binding has not answered yet.
  std::vector<const Offer*> inFlight;
  bool isInitialized = false;
  Base::Lifetime lifetime;  // last, so it ends first
};

}  // namespace Tarvello::LiveOps::Offers

namespace Tarvello::LiveOps::Offers::Presets {

/// Buys the offer's store item for real money through the store.
class StoreOfferInAppPurchaseBinding : public IOfferInAppPurchaseBinding {
 public:
  static void Describe(Base::TypeBuilder<StoreOfferInAppPurchaseBinding> type);
  void ProcessOfferPurchase(Offer& offer, Callback callback) override;
};

}  // namespace Tarvello::LiveOps::Offers::Presets

namespace Tarvello::LiveOps::Offers::Local {

/// The groups of every local offers node of the configuration, in document order.
class LocalOfferGroupSource : public IOfferGroupSource {
 public:
  static void Describe(Base::TypeBuilder<LocalOfferGroupSource> type);
  bool Initialize() override { return true; }
  void Deinitialize() override {}
  void GetOffers(Callback callback) override;
  /// The nodes found, which own their groups.
  std::vector<std::shared_ptr<LocalOffersConfigNode>> FindLocalOffersConfigs() const;
};

}  // namespace Tarvello::LiveOps::Offers::Local
