// The store service's real-money purchase and restore flows, and the granting of what the
// purchase service reports.

#include <algorithm>

#include "framework/activity/IActivityService.h"
#include "framework/data/DataOperationResult.h"
#include "framework/data/IDataService.h"
#include "framework/data/saving/SaveTransaction.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/SmartProperty.h"
#include "framework/purchases/Defines.h"
#include "framework/purchases/IInAppPurchasesService.h"
#include "framework/store/StoreService.h"
#include "framework/store/StoreServiceEvents.h"

namespace RuvexStore {

using Tarvello::Log;
using Tarvello::InAppPurchases::IInAppPurchasesService;
using Tarvello::InAppPurchases::IPurchase;
using Tarvello::InAppPurchases::PurchaseFailureReason;
using Tarvello::InAppPurchases::PurchaseState;

namespace {

// The switch has no default, so a compiler can warn when a new state lacks its text. A value
// outside the enumeration falls through to "Unknown".
const char* StateText(StoreState state) {
  switch (state) {
    case StoreState::NotInitialized:
      return "NotInitialized";
    case StoreState::Initializing:
      return "Initializing";
    case StoreState::Idle:
      return "Idle";
    case StoreState::Restoring:
      return "Restoring";
    case StoreState::Purchasing:
      return "Purchasing";
  }
  return "Unknown";
}

/// The reported purchase as a binding sees a first grant: not restored, whatever the report
/// said, since each token is granted once.
class FirstGrant : public IPurchase {
 public:
  // Keeps a reference, not a copy, so the wrapper must not outlive the reported purchase.
  // `ProcessInappSuccess` makes it on the stack for the length of one grant.
  explicit FirstGrant(const IPurchase& reported) : reported(reported) {}
  std::shared_ptr<Tarvello::InAppPurchases::IInAppPurchasesProvider> Provider() const override {
    return reported.Provider();
  }
  PurchaseState State() const override { return reported.State(); }
  std::shared_ptr<Tarvello::InAppPurchases::IProduct> Product() const override {
    return reported.Product();
  }
  std::string Token() const override { return reported.Token(); }
  Base::DateTime Date() const override { return reported.Date(); }
  // A purchase restored on a new device, whose token is not yet in the saved list, thus reaches
  // its binding as new goods.
  bool Restored() const override { return false; }
  std::string BaseCost() const override { return reported.BaseCost(); }
  bool Sandboxed() const override { return reported.Sandboxed(); }
  std::shared_ptr<Tarvello::InAppPurchases::ISubscriptionInfo> SubscriptionInfo() const override {
    return reported.SubscriptionInfo();
  }
  bool Consumed() const override { return reported.Consumed(); }
  bool Finalized() const override { return reported.Finalized(); }
  PurchaseFailureReason FailureReason() const override { return reported.FailureReason(); }
  // The interface has a default for this one, so leaving out the override would still compile but
  // lose the reported number.
  std::int32_t Quantity() const override { return reported.Quantity(); }

 private:
  const IPurchase& reported;
};

// A report may carry no product. The empty id then stands for "whatever is being bought", which
// `IsRequested` accepts.
std::string ProductIdOf(const IPurchase& purchase) {
  auto product = purchase.Product();
  return product ? product->Id() : std::string();
}

}  // namespace

// Looked up on each call, so a service that is set or installed later is found without any cached
// pointer to refresh.
IInAppPurchasesService* StoreService::InApp() const {
  if (inappOverride) return inappOverride;
  return Tarvello::Core::GetService<IInAppPurchasesService>();
}

void StoreService::AttachEventsNative() {
  IInAppPurchasesService* inapp = InApp();
  if (!inapp) return;
  // Bound to the store's lifetime: a deinitialized store hears nothing more.
  inapp->ProductsInitializationSucceeded.Connect(
      this, &StoreService::InAppPurchasesInitItemsSuccess, lifetime);
  inapp->ProductsInitializationFailed.Connect(this, &StoreService::InAppPurchasesInitItemsFail,
                                              lifetime);
  inapp->PurchaseUpdated.Connect(this, &StoreService::InAppPurchasesPurchaseUpdated, lifetime);
  inapp->RestorePurchasesSucceeded.Connect(this, &StoreService::InAppPurchasesRestoreSuccess,
                                           lifetime);
  inapp->RestorePurchasesFailed.Connect(this, &StoreService::InAppPurchasesRestoreFail, lifetime);
}

// Activity.

void StoreService::ShowActivity(bool& entered, std::function<void(bool)> then) {
  Log::Info("Show Activity");
  Tarvello::IActivityService* activity = Tarvello::Core::Activity();
  // Without an activity service the flow goes on at once, inside this call, and `entered` stays
  // false so that nothing is left later.
  if (!activity) {
    then(true);
    return;
  }
  // Set before `Enter`, because the continuation may run inside that call and reach
  // `HideActivity`, which must already see the flag.
  entered = true;
  activity->Enter([then = std::move(then)](bool result) { then(result); });
}

void StoreService::HideActivity(bool& entered) {
  Log::Info("Hide Activity");
  // Only the flow that entered the activity leaves it, and only once.
  if (!entered) return;
  // Cleared before `Exit`, so a second call made while leaving finds nothing to do.
  entered = false;
  if (Tarvello::IActivityService* activity = Tarvello::Core::Activity()) activity->Exit();
}

// Starting a purchase.

void StoreService::TryItemPurchaseForRealMoney(const std::string& itemID, ItemCallback callback) {
  Log::Info("Try Item Purchase For Real Money " + itemID);
  auto item = configData.GetStoreItem(itemID);
  if (!item || !item->isInapp) {
    if (!item)
      Log::InfoFormat("Failed to find item with ID '{0}' in store configuration.", itemID);
    else
      Log::InfoFormat("Store item with ID '{0}' cannot be purchased with real currency.", itemID);
    // Only this caller hears of it: a purchase that runs is not touched.
    if (callback) callback(itemID, false);
    CallEventSafely(ItemPurchaseFail, itemID);
    return;
  }
  // `NotInitialized` is not refused here: such a request goes on and initializes the in-app items
  // first.
  if (state == StoreState::Initializing || state == StoreState::Restoring ||
      state == StoreState::Purchasing) {
    Log::InfoFormat("Cannont start purchase process. Current Store State is '{0}'",
                    std::string_view(StateText(state)));
    if (callback) callback(itemID, false);
    CallEventSafely(ItemPurchaseFail, itemID);
    return;
  }
  // An owned non-consumable is answered as bought without asking the billing side. Consumables
  // skip this check, since they can be bought again.
  if (!item->isConsumable && IsItemPurchased(itemID)) {
    if (callback) callback(itemID, true);
    CallEventSafely(ItemPurchaseSuccess, itemID);
    return;
  }
  // Stored before any step that may finish later: the popups, the purchase call and the matching
  // of reports all read the request from here.
  currentPurchaseRequest = item;
  showPurchasePopups = true;
  purchaseItemCallback = std::move(callback);
  if (state == StoreState::Idle) {
    ProcessInappPurchase();
    return;
  }
  // The in-app items are not ready yet. The activity covers the initialization and is left before
  // the query popup; `CallStorePurchaseItem` enters it again for the purchase itself.
  ShowActivity(purchaseActivityEntered, [this](bool) {
    RunAfterInappInitialization([this](bool succeeded) {
      HideActivity(purchaseActivityEntered);
      if (succeeded) {
        ProcessInappPurchase();
        return;
      }
      // Copied, because the request is cleared before the id is used in the answer.
      const std::string id = currentPurchaseRequest ? currentPurchaseRequest->itemID : "";
      popups.StoreNotReadyPopup.ShowPopup(id, [this, id](bool) {
        ItemCallback answer = std::move(purchaseItemCallback);
        // A moved-from `std::function` has unspecified content, so the member is emptied
        // explicitly. It happens before the answer, so that a purchase started from the callback
        // keeps its own.
        purchaseItemCallback = nullptr;
        currentPurchaseRequest.reset();
        if (answer) answer(id, false);
        CallEventSafely(ItemPurchaseFail, id);
      });
    });
  });
}

// The outcome is taken from the store's two initialization events rather than from the callback of
// `InitializeInappItems`, which is passed as null.
void StoreService::RunAfterInappInitialization(std::function<void(bool)> next) {
  // One answer, from whichever initialization event comes first; both handlers then go.
  struct Waiting {
    bool answered = false;
    Base::Connection success;
    Base::Connection failure;
  };
  // Shared, because both handlers hold copies of `finish` and the connections are known only after
  // those copies are made. A plain captured struct would give each copy its own flag.
  auto waiting = std::make_shared<Waiting>();
  auto finish = [this, next, waiting](bool succeeded) {
    if (waiting->answered) return;
    // Set before anything else runs, so an event raised again from within `next` finds the wait
    // already answered.
    waiting->answered = true;
    StoreInitializationSuccess.Disconnect(waiting->success);
    StoreInitializationFail.Disconnect(waiting->failure);
    next(succeeded);
  };
  // Both handlers are connected before the initialization starts; one that finishes inside the
  // call would otherwise raise its event with nobody listening.
  waiting->success = StoreInitializationSuccess.Connect([finish] { finish(true); }, lifetime);
  waiting->failure = StoreInitializationFail.Connect([finish] { finish(false); }, lifetime);
  InitializeInappItems(nullptr);
}

void StoreService::ProcessInappPurchase() {
  Log::Info("ProcessInappPurchase");
  // Set before the popup opens, so a second purchase or a restore is refused while the player is
  // still deciding.
  state = StoreState::Purchasing;
  const std::string id = currentPurchaseRequest ? currentPurchaseRequest->itemID : "";
  if (popups.PurchaseQueryPopup.IsEnabled()) CallEventSafely(ItemPurchasePopupOpened, id);
  popups.PurchaseQueryPopup.ShowPopup(id, [this, id](bool yes) {
    if (yes) {
      CallStorePurchaseItem();
      return;
    }
    // The player said no. The store is idle and the request gone before the caller hears of it, so
    // the callback may start another purchase.
    state = StoreState::Idle;
    ItemCallback answer = std::move(purchaseItemCallback);
    purchaseItemCallback = nullptr;
    currentPurchaseRequest.reset();
    if (answer) answer(id, false);
    CallEventSafely(ItemPurchaseFail, id);
  });
}

void StoreService::CallStorePurchaseItem() {
  Log::Info("Call Store Purchase Item");
  const std::string id = currentPurchaseRequest ? currentPurchaseRequest->itemID : "";
  CallEventSafely(ItemPurchaseStart, id);
  ShowActivity(purchaseActivityEntered, [this, id](bool) {
    Tarvello::Data::IDataService* data = Tarvello::Core::Data();
    // Asks for the purchase only if the container can be saved; otherwise the player could pay for
    // goods that cannot be kept.
    auto buy = [this, id](bool canSave) {
      IInAppPurchasesService* inapp = InApp();
      if (!inapp) {
        Log::ErrorFormat(
            "Store Service is unable to purchase InApp '{0}' because In-App Purchases Service is "
            "not installed.",
            id);
        // Ends through the same path as a reported failure, which leaves the activity, shows the
        // popup and answers the caller.
        InAppPurchasesPurchaseFail(id);
        return;
      }
      if (!canSave) {
        InAppPurchasesPurchaseFail(id);
        return;
      }
      Log::InfoFormat("Core.GetService<IInAppPurchasesService>().Purchase '{0}'", id);
      // The outcome is not taken from this call; it arrives through `PurchaseUpdated`.
      inapp->Purchase(id);
    };
    // No data service counts as not being able to save, so nothing is bought.
    if (!data) {
      buy(false);
      return;
    }
    data->CanSave(dataContainerKey,
                  [buy](const std::string&, const Tarvello::Data::DataOperationResult& result) {
                    buy(result.IsSuccess);
                  });
  });
}

// Reports.

bool StoreService::ReadyForReports() const {
  // All three are needed: no hold from the game, bindings to receive the goods, and a container to
  // record them in.
  return grantHolds == 0 && inappBindingsReady && ContainerReady();
}

void StoreService::ReleaseGrants() {
  // An extra release leaves the count at 0; a negative count would keep the gate shut, since it
  // opens at exactly 0.
  if (grantHolds > 0) --grantHolds;
  ReleaseHeldReports();
}

void StoreService::ReleaseHeldReports() {
  // Readiness is asked again for each report, because handling one runs bindings and listeners
  // that may call `HoldGrants`. The remaining reports then stay queued.
  while (ReadyForReports() && !heldReports.empty()) {
    // Taken out of the queue before it is handled, so a nested `ReleaseGrants` goes on with the
    // next report instead of handling this one twice.
    PurchasePtr next = heldReports.front();
    heldReports.erase(heldReports.begin());
    HandlePurchaseReport(next);
  }
}

void StoreService::InAppPurchasesPurchaseUpdated(PurchasePtr purchase) {
  if (!purchase) return;
  // Goods need the container and the bindings: a report that comes before waits for them.
  if (!ReadyForReports()) {
    // Nothing is answered yet: a running purchase stays in `Purchasing` until the report is
    // released.
    heldReports.push_back(std::move(purchase));
    return;
  }
  HandlePurchaseReport(purchase);
}

void StoreService::HandlePurchaseReport(const PurchasePtr& purchase) {
  const std::string itemId = ProductIdOf(*purchase);
  if (purchase->State() == PurchaseState::Succeeded) {
    InAppPurchasesPurchaseSucceeded(itemId, purchase);
    return;
  }
  if (purchase->FailureReason() == PurchaseFailureReason::AlreadyOwned) {
    auto item = configData.GetStoreItem(itemId);
    // For a non-consumable, already owned is as good as bought. If the local records are empty,
    // say after a reinstall, the item is granted now; if it is recorded as owned,
    // `ProcessInappSuccess` gives nothing more.
    if (item && !item->isConsumable) {
      InAppPurchasesPurchaseSucceeded(itemId, purchase);
      return;
    }
    // An owned consumable is a paid purchase not yet consumed: this try fails, and a restore
    // brings the open one, which is then granted.
    InAppPurchasesPurchaseFail(itemId);
    // Called directly, without setting `restoreRequested`, so the end of this restore shows no
    // popup and answers nobody.
    if (IInAppPurchasesService* inapp = InApp()) inapp->RestorePurchases();
    return;
  }
  InAppPurchasesPurchaseFail(itemId);
}

// An empty id matches whichever item is being bought. While "gems" is bought, a report for "gems"
// or for no product answers the buyer, and one for "sword" does not. Outside `Purchasing` nothing
// matches, even if a request is stored.
bool StoreService::IsRequested(const std::string& itemId) const {
  return state == StoreState::Purchasing && currentPurchaseRequest &&
         (itemId.empty() || currentPurchaseRequest->itemID == itemId);
}

// Returns the tokens in the order saved, or an empty list when there is no data service.
std::vector<std::string> StoreService::GrantedTokens() const {
  std::vector<std::string> tokens;
  Tarvello::Data::IDataService* data = Tarvello::Core::Data();
  if (!data) return tokens;
  const std::string text =
      data->GetProperty<std::string>(GrantedPurchasesKey, std::string(), dataContainerKey)->Value();
  std::size_t start = 0;
  // Splits at line ends. For "a\nb\n" the first round takes "a" and moves to 2, the second takes
  // "b" and moves to 4, which is the size, so the loop ends. Empty lines are skipped, and a last
  // line without its end still counts.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) tokens.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return tokens;
}

// Replaces the whole list, so callers pass the old tokens along with the new one. This sets the
// property; `ProcessInappSuccess` asks for the save. A token must not contain a line break, or it
// would be read back as two.
void StoreService::SetGrantedTokens(const std::vector<std::string>& tokens) {
  Tarvello::Data::IDataService* data = Tarvello::Core::Data();
  if (!data) return;
  std::string text;
  for (const std::string& token : tokens) text += token + "\n";
  data->GetProperty<std::string>(GrantedPurchasesKey, std::string(), dataContainerKey)
      ->SetValue(text);
}

// Decides whether the report is new, gives the goods and the dependent items, notes the token, and
// asks for the save that allows the purchase record to be marked as granted.
StoreService::GrantResult StoreService::ProcessInappSuccess(const StoreItem& item,
                                                            const PurchasePtr& purchase) {
  // The goods, the token that says they were given and the saves they ask for reach the disk
  // in one commit: a game killed at any moment has granted the purchase once, or not yet.
  const Tarvello::Data::SaveTransaction whole;
  const std::string token = purchase->Token();
  std::vector<std::string> granted = GrantedTokens();
  // An empty token never counts as known, or the first report without one would block all the
  // later ones.
  const bool known =
      !token.empty() && std::find(granted.begin(), granted.end(), token) != granted.end();
  // Non-consumables are owned once; consumables are granted once per token. A report without
  // token (a test store's) counts as new unless restored.
  const bool owned = !item.isConsumable && IsOwned(item);
  // Take a consumable without a token: reported as restored it gives nothing, since it cannot be
  // told from one already granted, and otherwise it is granted. A non-consumable not yet owned is
  // granted either way, since ownership itself prevents a second grant.
  const bool fresh =
      !known && !owned && (!token.empty() || !purchase->Restored() || !item.isConsumable);
  // Starts as true so that a report with nothing new to give ends as `Known` and not as a failure.
  bool delivered = true;
  if (fresh) {
    transactionPending.Raise();
    const FirstGrant first(*purchase);
    if (!item.isConsumable) {
      SetItemState(item, ItemState::Purchased, first);
    } else {
      // At least one unit is granted: a reported quantity of 0 gives 1, and 3 gives 3.
      const std::int32_t units = std::max<std::int32_t>(1, purchase->Quantity());
      delivered = AddConsumableItemsInternal(item, units, first);
      if (!delivered)
        Log::ErrorFormat(
            "Item '{0}' is consumed on purchase but has no binding: nothing was granted",
            item.itemID);
    }
    // Dependent items were not bought themselves, so their bindings see neither the token nor the
    // product of this purchase, just whether it was finalized and sandboxed.
    CurrencyPurchaseArgs dependents;
    dependents.finalized = purchase->Finalized();
    dependents.restored = false;
    dependents.sandboxed = purchase->Sandboxed();
    ExpandDependents(item.itemID, dependents);
    // A token noted without delivered goods would make the next report look `Known`, and the
    // player would never get them.
    if (delivered && !token.empty()) {
      granted.push_back(token);
      SetGrantedTokens(granted);
    }
    transactionPending.Release();
  }
  // `delivered` is tested first, because `fresh` is also true for a grant that failed.
  const GrantResult result = !delivered ? GrantResult::NotGranted
                             : fresh    ? GrantResult::Granted
                                        : GrantResult::Known;
  if (token.empty() || !delivered) {
    // Nothing reached the game: the purchase stays recorded, so a later start tries again.
    SaveStoreData();
    return result;
  }
  // The goods and their token are saved together; only then may the purchase's record go. The
  // token stays among the granted ones, so a purchase the billing side delivers again later (a
  // restore, a report repeated after a restart) finds it and grants nothing more.
  Tarvello::Data::IDataService* data = Tarvello::Core::Data();
  // Holds its own copy of the token, since the save may end after this method has returned. Known
  // purchases come here too, so one whose mark was missed earlier gets it now.
  auto confirmed = [this, token](const std::string&,
                                 const Tarvello::Data::DataOperationResult& result) {
    if (!result.IsSuccess) {
      Log::ErrorFormat(
          "The grant of purchase {0} was not saved; the purchase stays recorded and is "
          "checked again on the next start.",
          Tarvello::InAppPurchases::MaskedToken(token));
      return;
    }
    // Marked only after a successful save. The other way round, a game killed in between would
    // have lost paid goods with no record left to grant them from.
    if (IInAppPurchasesService* inapp = InApp()) inapp->MarkGranted(token);
  };
  if (data) data->Save(dataContainerKey, confirmed);
  // Tells what was granted, without waiting for the outcome of the save.
  return result;
}

void StoreService::InAppPurchasesPurchaseSucceeded(const std::string& itemId,
                                                   const PurchasePtr& purchase) {
  Log::InfoFormat("InAppPurchasesPurchaseSuccess '{0}'", itemId);
  auto item = configData.GetStoreItem(itemId);
  // Leaves before the token is noted or marked, so the purchase can still be granted once the
  // configuration defines the item.
  if (!item) {
    Log::WarningFormat(
        "InAppPurchasesPurchaseSucceeded will be ignored. Item '{0}' is not defined in store "
        "config.",
        itemId);
    return;
  }
  // The goods come first, saved: a quit while the success popup shows loses nothing.
  if (ProcessInappSuccess(*item, purchase) == GrantResult::NotGranted) {
    InAppPurchasesPurchaseFail(itemId);
    return;
  }
  if (!IsRequested(itemId)) {
    // A restore, or a purchase that finished later: no buyer waits for it.
    Log::InfoFormat("Item Purchase Success '{0}'", itemId);
    CallEventSafely(InAppItemPurchaseSuccess, itemId, *purchase);
    CallEventSafely(ItemPurchaseSuccess, itemId);
    return;
  }
  HideActivity(purchaseActivityEntered);
  // Holds the purchase by shared pointer, because the popup may close long after the report was
  // handled and the event below still reads it.
  auto finish = [this, itemId, purchase](bool) {
    // The request is cleared and the state set back before the caller is answered, so its callback
    // may start the next purchase.
    currentPurchaseRequest.reset();
    if (state == StoreState::Purchasing) state = StoreState::Idle;
    Log::InfoFormat("Item Purchase Success '{0}'", itemId);
    ItemCallback answer = std::move(purchaseItemCallback);
    purchaseItemCallback = nullptr;
    if (answer) answer(itemId, true);
    // The event with the purchase details comes before the general one, in the same order as for a
    // purchase nobody waits for.
    CallEventSafely(InAppItemPurchaseSuccess, itemId, *purchase);
    CallEventSafely(ItemPurchaseSuccess, itemId);
  };
  if (showPurchasePopups)
    popups.PurchaseSuccessPopup.ShowPopup(itemId, finish);
  else
    finish(true);
}

void StoreService::InAppPurchasesPurchaseFail(const std::string& itemId) {
  Log::InfoFormat("InAppPurchasesPurchaseFail '{0}'", itemId);
  // An unknown id is dropped, but an empty one goes on, because a failure without a product may
  // still belong to the running purchase.
  if (!itemId.empty() && !configData.GetStoreItem(itemId)) {
    Log::WarningFormat(
        "InAppPurchasesPurchaseFail will be ignored. Item '{0}' is not defined in store config.",
        itemId);
    return;
  }
  if (!IsRequested(itemId)) {
    // Nobody waits for this item; the running purchase, if any, is not touched.
    Log::InfoFormat("InAppPurchasesPurchaseFail '{0}' was not requested; nothing to answer.",
                    itemId);
    return;
  }
  HideActivity(purchaseActivityEntered);
  // Taken from the request rather than from `itemId`, which may be empty; the popup, the callback
  // and the event need the real id.
  const std::string requested = currentPurchaseRequest->itemID;
  popups.PurchaseFailPopup.ShowPopup(requested,
                                     [this, requested](bool) { FinishFailedPurchase(requested); });
}

void StoreService::FinishFailedPurchase(const std::string& id) {
  // Changes only a running purchase to idle; a state set by something else in the meantime is
  // kept.
  state = state == StoreState::Purchasing ? StoreState::Idle : state;
  ItemCallback answer = std::move(purchaseItemCallback);
  purchaseItemCallback = nullptr;
  if (answer) answer(id, false);
  CallEventSafely(ItemPurchaseFail, id);
  currentPurchaseRequest.reset();
}

// Restore.

void StoreService::RestoreItems(BoolCallback callback) {
  Log::Info("Restore Items");
  // Answers through the caller's own callback and leaves `restoreItemCallback` alone, which may
  // belong to the restore already running. Capturing by reference is fine because it is used only
  // before this method returns.
  auto refuse = [&](const char* why) {
    Log::Info(why);
    if (callback) callback(false);
    CallEventSafely(RestoreFail);
  };
  // A restore while a purchase runs would take over its state and activity.
  if (state == StoreState::Purchasing) return refuse("Cannot restore while a purchase runs.");
  if (restoreRequested) return refuse("A restore is running already.");
  if (!InApp()) {
    Log::Error(
        "Store Service is unable to restore InApps because In-App Purchases Service is not "
        "installed.");
    if (callback) callback(false);
    CallEventSafely(RestoreFail);
    return;
  }
  restoreItemCallback = std::move(callback);
  // Set before the activity and the initialization, so a second request is refused even while
  // `state` is not yet `Restoring`.
  restoreRequested = true;
  auto go = [this](bool) {
    // In these states the in-app items are ready and the restore starts directly; otherwise
    // initialization comes first, as for a purchase.
    if (state == StoreState::Idle || state == StoreState::Restoring) {
      StartRestore();
      return;
    }
    RunAfterInappInitialization([this](bool succeeded) {
      if (succeeded) {
        StartRestore();
        return;
      }
      HideActivity(restoreActivityEntered);
      const std::string id = currentPurchaseRequest ? currentPurchaseRequest->itemID : "";
      popups.StoreNotReadyPopup.ShowPopup(id, [this](bool) {
        // Cleared before the answer, so the callback may ask for another restore.
        restoreRequested = false;
        BoolCallback answer = std::move(restoreItemCallback);
        restoreItemCallback = nullptr;
        if (answer) answer(false);
        CallEventSafely(RestoreFail);
      });
    });
  };
  // When the configuration wants no activity, the restore starts inside this call and its flag
  // stays false, which makes the later `HideActivity` calls do nothing.
  if (configData.EnterActivityDuringItemRestore())
    ShowActivity(restoreActivityEntered, go);
  else
    go(true);
}

void StoreService::StartRestore() {
  IInAppPurchasesService* inapp = InApp();
  // Looked up again, because the service may have gone during the activity or the initialization.
  // The caller still gets an answer.
  if (!inapp) {
    FinishRestore(false);
    return;
  }
  CallEventSafely(RestoreStarted);
  showPurchasePopups = false;
  // Set before the call to the service, so a report or an end event raised from inside it already
  // finds the store restoring.
  state = StoreState::Restoring;
  // Restored purchases arrive one by one through `PurchaseUpdated` and are granted like others;
  // the end of the restore comes as a separate event.
  inapp->RestorePurchases();
}

void StoreService::InAppPurchasesRestoreSuccess(Tarvello::InAppPurchases::EventArgs args) {
  // The end of another provider's restore must not end the one the caller waits for.
  if (!IsDefaultProvider(args.ProviderId)) return;
  Log::Info("InAppPurchasesRestoreSuccess");
  // A provider's own restore (at every start) shows nothing and answers nobody.
  if (!restoreRequested) return;
  HideActivity(restoreActivityEntered);
  const std::string id = currentPurchaseRequest ? currentPurchaseRequest->itemID : "";
  popups.RestoreSuccessPopup.ShowPopup(id, [this](bool) { FinishRestore(true); });
}

void StoreService::InAppPurchasesRestoreFail(Tarvello::InAppPurchases::EventArgs args) {
  if (!IsDefaultProvider(args.ProviderId)) return;
  Log::Info("InAppPurchasesRestoreFail");
  if (!restoreRequested) return;
  HideActivity(restoreActivityEntered);
  popups.RestoreFailPopup.ShowPopup(std::string(), [this](bool) { FinishRestore(false); });
}

void StoreService::FinishRestore(bool succeeded) {
  // Only a running restore goes back to idle; when `StartRestore` finds no service, the state it
  // came with is kept.
  if (state == StoreState::Restoring) state = StoreState::Idle;
  restoreRequested = false;
  BoolCallback answer = std::move(restoreItemCallback);
  restoreItemCallback = nullptr;
  if (answer) answer(succeeded);
  // Picks the signal itself, not a copy, so its listeners are reached.
  CallEventSafely(succeeded ? RestoreSuccess : RestoreFail);
}

}  // namespace RuvexStore
