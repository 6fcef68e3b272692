/*
 * Declares the store service, together with the binding interface it grants goods through and the
 * stand-alone purchase object used for grants that no billing report backs. A real-money purchase
 * runs from a request through popups and the purchase service, and its outcome comes back later as
 * a report. Reports pass a readiness gate, are granted once per token, and only then answer the
 * waiting caller. The flows share `state`, one pending request and one callback per kind, so a
 * purchase and a requested restore exclude each other. Handlers hang on `lifetime`, which ties
 * them to the service.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Lifetime.h"
#include "base/OrderedMap.h"
#include "framework/kernel/Semaphore.h"
#include "framework/purchases/IPurchase.h"
#include "framework/purchases/PurchaseEventArgs.h"
#include "framework/store/IStoreService.h"
#include "framework/store/StoreConfig.h"
#include "framework/store/StoreData.h"
#include "framework/store/StorePopups.h"

namespace Base {
// A declaration is enough here: `Describe` is only declared with it, and a by-value parameter
// needs the full type only where the function is defined or called.
template <typename T>
class TypeBuilder;
}

namespace Tarvello::InAppPurchases {
// Only pointers to the service appear in this header, so the full interface is left to the sources
// that call it.
class IInAppPurchasesService;
}

namespace RuvexStore {

/// The plug-in through which bought goods reach the game: made by the full type name an item
/// names, handed its item once, then told of every unit granted.
class IStoreItemBinding {
 public:
  // Bindings are held through this base type, so destruction has to reach the derived class.
  virtual ~IStoreItemBinding() = default;
  /// Grants what one unit of the item stands for; `purchase.Restored()` tells a restored grant.
  virtual void ItemPurchased(const StoreItem& storeItem,
                             const Tarvello::InAppPurchases::IPurchase& purchase) = 0;
  virtual void Bind(const StoreItem& storeItem) = 0;
  virtual void Unbind(const StoreItem& storeItem) = 0;
};

/// The purchase handed to bindings for grants without real money behind them.
class CurrencyPurchaseArgs : public Tarvello::InAppPurchases::IPurchase {
 public:
  /// The purchase service's default provider at the time of asking.
  std::shared_ptr<Tarvello::InAppPurchases::IInAppPurchasesProvider> Provider() const override;
  // No billing side can refuse such a grant, so the state is fixed at `Succeeded` and, to match,
  // the failure reason at `None`.
  Tarvello::InAppPurchases::PurchaseState State() const override {
    return Tarvello::InAppPurchases::PurchaseState::Succeeded;
  }
  // A binding must expect null here and take what it needs from the `StoreItem` passed beside the
  // purchase.
  std::shared_ptr<Tarvello::InAppPurchases::IProduct> Product() const override { return nullptr; }
  // Empty for each of these grants, so a binding cannot use the token as a unique key without
  // checking it first.
  std::string Token() const override { return {}; }
  Base::DateTime Date() const override { return date; }
  bool Restored() const override { return restored; }
  std::string BaseCost() const override { return {}; }
  bool Sandboxed() const override { return sandboxed; }
  std::shared_ptr<Tarvello::InAppPurchases::ISubscriptionInfo> SubscriptionInfo() const override {
    return subscriptionInfo;
  }
  bool Consumed() const override { return consumed; }
  bool Finalized() const override { return finalized; }
  Tarvello::InAppPurchases::PurchaseFailureReason FailureReason() const override {
    return Tarvello::InAppPurchases::PurchaseFailureReason::None;
  }

  // Whoever builds the object fills in these public fields before passing it on. What is not set
  // keeps its default: the dependents of a real-money purchase, for example, get `finalized`,
  // `restored` and `sandboxed`, while their date stays at `MinValue`.
  Base::DateTime date = Base::DateTime::MinValue();
  bool restored = false;
  bool sandboxed = false;
  // Null unless set, so a reader has to check it.
  std::shared_ptr<Tarvello::InAppPurchases::ISubscriptionInfo> subscriptionInfo;
  bool consumed = false;
  bool finalized = false;
};

/// The store library's service: configured items and currencies, the player's records and
/// balances in the default cloud container, and one binding per item that names one.
class StoreService : public IStoreService,
                     public Tarvello::ICoreService,
                     public Tarvello::IAsyncCoreService {
 public:
  static void Describe(Base::TypeBuilder<StoreService> type);
  static constexpr const char* ItemDataStorageKey = "ruvexStoreData";
  static constexpr const char* ItemDataCountChangeUpdatedKey = "ruvexStoreItemCountChangeUpdated";
  /// The purchase tokens whose goods are granted, saved with the goods themselves.
  static constexpr const char* GrantedPurchasesKey = "ruvexStoreGrantedPurchases";
  // The services are named by text, so the compiler does not notice when one is renamed; the
  // strings must be changed along with it.
  static constexpr const char* InitializeAfter[] = {
      "Tarvello.Data.IDataService", "Tarvello.InAppPurchases.IInAppPurchasesService"};

  StoreService();
  ~StoreService() override;

  bool IsInitialized() const override { return initialized; }
  void Initialize() override;
  void Deinitialize() override;

  StoreState State() const override { return state; }
  std::shared_ptr<ICurrency> DefaultCurrency() override;
  void InitializeItems(BoolCallback callback) override;
  std::optional<std::map<std::string, std::string>> GetItemParameters(
      const std::string& itemID) override;
  // The callback may be empty, and it may run before this call returns: with false for an item
  // that cannot be bought or while the store is busy, with true for a non-consumable already
  // owned. Otherwise the answer comes after the billing report and its popup.
  void TryItemPurchaseForRealMoney(const std::string& itemID, ItemCallback callback) override;
  void UnlockStoreItem(const std::string& itemID) override;
  // Answers false at once while a purchase runs, while another requested restore is open, or when
  // there is no purchase service. Otherwise the callback waits for the end of the restore.
  void RestoreItems(BoolCallback callback) override;
  bool IsItemPurchased(const std::string& itemID) override;
  bool IsItemPurchasedForRealMoney(const std::string& itemID) override;
  bool IsItemConsumable(const std::string& itemID) override;
  std::int32_t GetItemCount(const std::string& itemId) override;
  bool ConsumeItem(const std::string& itemID, std::int32_t amountToConsume) override;
  void AddConsumableItems(const std::string& itemId, std::int32_t count) override;
  std::optional<std::string> GetMinimumSufficientPackToBuyItem(const std::string& itemID,
                                                               const std::string& currencyID,
                                                               std::int64_t itemCount) override;
  bool TryItemPurchaseForCurrency(const std::string& itemID, std::int32_t itemAmount) override;
  bool TryItemPurchaseForCurrency(const std::string& itemID, const std::string& currencyID,
                                  std::int32_t itemAmount) override;
  bool IsItemAffordable(const std::string& itemID) override;
  bool IsItemAffordable(const std::string& itemID, const std::string& currencyID) override;
  bool CanPurchaseForCurrency(const std::string& itemID, const std::string& currencyID,
                              std::int64_t itemAmount) override;
  bool CanPurchaseForCurrency(const std::string& itemID, const std::string& currencyID) override;
  bool CanPurchaseForCurrency(const std::string& itemID) override;
  std::shared_ptr<ICurrency> GetCurrency(const std::string& currencyID) override;
  bool IsCurrencyConsumable(const std::string& currencyID) override;
  std::int64_t GetCurrencyCount() override;
  std::int64_t GetCurrencyCount(const std::string& currencyId) override;
  void SetCurrencyCount(std::int64_t count) override;
  void SetCurrencyCount(const std::string& currencyID, std::int64_t count) override;
  void AddCurrency(std::int64_t amount) override;
  void AddCurrency(const std::string& currencyId, std::int64_t amount) override;
  bool TryReduceCurrency(std::int64_t amount) override;
  bool TryReduceCurrency(const std::string& currencyId, std::int64_t amount) override;
  std::vector<std::string> GetAllCurrencyIDs() override;
  std::int64_t GetItemCurrencyCost(const std::string& itemID) override;
  std::int64_t GetItemCurrencyCost(const std::string& itemID,
                                   const std::string& currencyID) override;
  std::shared_ptr<IStoreItem> GetStoreItem(const std::string& itemID) override;
  bool IsItemUnlockDependent(const std::string& itemID,
                             const std::string& dependencyItemID) override;
  bool IsItemDefined(const std::string& itemID) override;
  std::string GetItemFormattedPrice(const std::string& itemID, const std::string& currencyID,
                                    PriceFormat format) override;
  std::vector<std::string> GetAllItemIDs() override;
  std::vector<std::shared_ptr<IStoreItem>> GetAllItems() override;

  /// The binding made for the item, or null.
  IStoreItemBinding* GetBinding(const std::string& itemID) const;

  /// The purchase service the store sells through; by default the installed one.
  void SetInAppPurchasesService(Tarvello::InAppPurchases::IInAppPurchasesService* service) {
    // The pointer is not owned and must stay valid while it is set; null goes back to the
    // installed service. Event handlers are connected to the service found when
    // `AttachEventsNative` runs, so set the override before that.
    inappOverride = service;
  }
  /// Holds purchase reports back (counted) until the game can receive their goods; reports are
  /// also held until the store's data container is ready and the in-app bindings exist.
  void HoldGrants() { ++grantHolds; }
  // Takes back one `HoldGrants`. After two holds, the first release leaves the count at 1 and
  // reports stay held; the second brings it to 0 and, if the rest is ready, the held reports are
  // handled in order of arrival.
  void ReleaseGrants();

 private:
  bool ContainerReady() const;
  void LoadStoreData();
  void SaveStoreData();
  void EndTransaction();
  void OnConfigUpdated();
  void OnItemsDatasReplaced(const ItemDataMap& current, const ItemDataMap& previous);
  void OnContainerReady();
  void InitializeInappItems(BoolCallback callback);
  void FinishInappInitialization(bool succeeded);
  void CreateBindings(bool inapp);
  ItemData& GetOrCreateItemData(const StoreItem& item);
  /// False when the balance could not be stored.
  bool StoreCurrencyCount(const std::string& currencyID, std::int64_t count);
  void CheckCurrencyItemUnlock(const std::string& currencyID, std::int64_t count);
  void CheckGameItemPack(const StoreItem& item,
                         const Tarvello::InAppPurchases::IPurchase& purchase);
  void ExpandDependents(const std::string& itemID,
                        const Tarvello::InAppPurchases::IPurchase& purchase);
  void UpdateDependentItemsState();
  void ProcessUnlockStoreItem(const StoreItem& item,
                              const Tarvello::InAppPurchases::IPurchase& purchase);
  void SetItemState(const StoreItem& item, ItemState newState,
                    const Tarvello::InAppPurchases::IPurchase& purchase);
  /// False when nothing could be granted (an item consumed on purchase without binding).
  bool AddConsumableItemsInternal(const StoreItem& item, std::int32_t count,
                                  const Tarvello::InAppPurchases::IPurchase& purchase);
  bool IsOwned(const StoreItem& item);
  void FailPurchase(const std::string& itemID);

  // Real money.
  using PurchasePtr = std::shared_ptr<Tarvello::InAppPurchases::IPurchase>;
  // Can be null, so callers check the result before using it.
  Tarvello::InAppPurchases::IInAppPurchasesService* InApp() const;
  void AttachEventsNative();
  bool IsDefaultProvider(const std::string& providerId) const;
  void InAppPurchasesInitItemsSuccess(Tarvello::InAppPurchases::EventArgs args);
  void InAppPurchasesInitItemsFail(Tarvello::InAppPurchases::EventArgs args);
  void InAppPurchasesPurchaseUpdated(PurchasePtr purchase);
  void InAppPurchasesRestoreSuccess(Tarvello::InAppPurchases::EventArgs args);
  void InAppPurchasesRestoreFail(Tarvello::InAppPurchases::EventArgs args);
  // Expects a non-null purchase and a store ready for reports; both callers check this first.
  void HandlePurchaseReport(const PurchasePtr& purchase);
  void ReleaseHeldReports();
  bool ReadyForReports() const;
  // Runs `next` once with the outcome of the in-app initialization it starts.
  void RunAfterInappInitialization(std::function<void(bool)> next);
  void ProcessInappPurchase();
  void CallStorePurchaseItem();
  void InAppPurchasesPurchaseSucceeded(const std::string& itemId, const PurchasePtr& purchase);
  void InAppPurchasesPurchaseFail(const std::string& itemId);
  void FinishFailedPurchase(const std::string& id);
  // `Granted` means goods were given now, `Known` that this report adds nothing new, `NotGranted`
  // that delivery failed. Only `NotGranted` becomes a failure for the buyer; `Known` is still
  // answered as a success.
  enum class GrantResult { Granted, Known, NotGranted };
  /// Grants the goods once per token and saves them with the token.
  GrantResult ProcessInappSuccess(const StoreItem& item, const PurchasePtr& purchase);
  bool IsRequested(const std::string& itemId) const;
  void StartRestore();
  void FinishRestore(bool succeeded);
  // `entered` is the flag of the calling flow; the same flag must go to `HideActivity`, or the
  // activity is not left.
  void ShowActivity(bool& entered, std::function<void(bool)> then);
  void HideActivity(bool& entered);
  std::vector<std::string> GrantedTokens() const;
  void SetGrantedTokens(const std::vector<std::string>& tokens);

  // The body is in StoreServiceEvents.h, which a source file must include before it raises events
  // through this.
  template <typename... A, typename... P>
  void CallEventSafely(Base::Signal<A...>& event, P&&... arguments);

  bool initialized = false;
  // Set by a purchase request and cleared by a restore; it decides whether a requested real-money
  // success shows its popup.
  bool showPurchasePopups = false;
  // Raised while a grant changes several records and released after the last one. Each raise needs
  // its release, so no path may return in between.
  Tarvello::Semaphore transactionPending;
  Base::OrderedMap<std::string, std::shared_ptr<IStoreItemBinding>> itemBindings;
  // The item a buyer waits for. Reports are compared with it to tell the awaited answer from a
  // late or restored purchase.
  std::shared_ptr<StoreItem> currentPurchaseRequest;
  std::unique_ptr<StoreData> storeData;
  StoreConfigData configData;
  std::shared_ptr<Currency> defaultCurrency;
  // Names the container that is asked whether it can save before money is spent, and that holds
  // the granted tokens.
  std::string dataContainerKey;
  bool nonInappBindigsInitialized = false;
  StoreState state = StoreState::NotInitialized;
  BoolCallback initItemsCallback;
  /// Items whose dependents are being expanded, to cut a cycle in the configuration.
  std::set<std::string> expanding;
  StorePopups popups;
  // Moved out and emptied before it is called, so one request gets at most one answer.
  ItemCallback purchaseItemCallback;
  BoolCallback restoreItemCallback;
  // Tells a restore asked for through `RestoreItems` from one a provider runs by itself; without
  // it the latter would show popups.
  bool restoreRequested = false;
  // One flag per flow, so that ending a restore cannot leave an activity that a purchase entered,
  // or the reverse.
  bool purchaseActivityEntered = false;
  bool restoreActivityEntered = false;
  bool inappBindingsReady = false;
  int grantHolds = 0;
  // Reports waiting for the gate, oldest first; the shared pointers keep the purchases alive
  // meanwhile.
  std::vector<PurchasePtr> heldReports;
  Tarvello::InAppPurchases::IInAppPurchasesService* inappOverride = nullptr;
  // Given to the connections whose handlers use the members above. Declared last, it is destroyed
  // before them.
  Base::Lifetime lifetime;
};

}  // namespace RuvexStore
