/*
 * Runs the game's store: it keeps item records and currency balances, grants what is bought or
 * unlocked, and reports outcomes through events. Initialize loads the configuration, then the
 * stored data, and starts the in-app setup; bindings are made as the data container and the
 * products become ready. Grants go through ProcessUnlockStoreItem, SetItemState and
 * AddConsumableItemsInternal, which edit the shared records in storeData and call the item's
 * binding, while CheckGameItemPack walks dependent items recursively. These paths share
 * transactionPending, which holds back SaveStoreData until EndTransaction, so it is raised before
 * a group of changes and ended after it.
 */
#include "framework/store/StoreService.h"

#include <exception>

#include "base/Format.h"
#include "base/FormatError.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/data/IDataService.h"
#include "framework/data/saving/SaveTransaction.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/SmartProperty.h"
#include "framework/kernel/reflection/ReflectionUtility.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/purchases/IInAppPurchasesService.h"
#include "framework/store/CurrencyPackItemBinding.h"
#include "framework/store/StoreServiceEvents.h"

namespace RuvexStore {

using Tarvello::Log;
using Tarvello::InAppPurchases::IInAppPurchasesService;
using Tarvello::InAppPurchases::IPurchase;

namespace {

const char* StateName(StoreState state) {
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

bool Owned(const ItemData& record) { return record.itemState != ItemState::None; }

/// Clears `flag` for the life of the scope and puts the previous value back.
class ClearedFlag {
 public:
  // In the initializer list the name flag means the parameter, so previous reads the caller's
  // value before the body clears it. Scopes can nest: an inner one saves false and restores false,
  // and only the outermost brings a true back.
  explicit ClearedFlag(bool& flag) : flag(flag), previous(flag) { flag = false; }
  ~ClearedFlag() { flag = previous; }
  ClearedFlag(const ClearedFlag&) = delete;
  ClearedFlag& operator=(const ClearedFlag&) = delete;

 private:
  bool& flag;
  bool previous;
};

}  // namespace

void StoreService::Describe(Base::TypeBuilder<StoreService> type) {
  type.Named("RuvexStore.StoreService")
      .Implements<IStoreService>()
      .Implements<Tarvello::ICoreService>()
      .Marker(Tarvello::InitializeAfterServices{
          {std::begin(InitializeAfter), std::end(InitializeAfter)}});
}

std::shared_ptr<Tarvello::InAppPurchases::IInAppPurchasesProvider> CurrencyPurchaseArgs::Provider()
    const {
  // Looked up at the time of the call, so the answer follows the service that is installed then;
  // it is null without one.
  auto* inapp = Tarvello::Core::GetService<IInAppPurchasesService>();
  return inapp ? inapp->DefaultProvider() : nullptr;
}

StoreService::StoreService() = default;
StoreService::~StoreService() = default;

// Life cycle.

void StoreService::Initialize() {
  // This is reported but does not end the initialization: currencies and items that are not in-app
  // work without the service. InitializeInappItems fails later if the configuration does hold
  // in-app items.
  if (!InApp())
    Log::Error(
        "Store service requires the implementation of In-App Purchases. Add the In-App Purchases "
        "implementation.");
  if (initialized) return;
  CallEventSafely(WillInitialize);
  // The configuration has to be loaded before LoadStoreData, which goes through its items and
  // currencies to find what to read.
  if (Tarvello::Config* config = Tarvello::Core::GetConfig()) configData.Load(*config);
  Tarvello::Data::IDataService* data = Tarvello::Core::Data();
  dataContainerKey = data ? data->DefaultCloudContainerKey() : std::string();
  // A missing data service also leaves the key empty, so past this return data is not null. The
  // flag initialized is still false here, which lets a later call try again.
  if (dataContainerKey.empty()) {
    Log::Error(
        "Store service requires you to set 'Core.Data.DefaultCloudContainerKey'. Check "
        "DataConfig.");
    CallEventSafely(InitializationFailed);
    return;
  }
  LoadStoreData();
  // Connected after LoadStoreData, because OnConfigUpdated dereferences storeData.
  configData.ConfigUpdated.Connect([this] { OnConfigUpdated(); }, lifetime);
  if (configData.configuration) popups.Initialize(configData.configuration->popups.get());
  AttachEventsNative();
  InitializeInappItems(nullptr);
  UpdateDependentItemsState();
  // The container may be ready already or become ready later, and both paths end in
  // OnContainerReady. The handler ignores other containers, and does nothing once the bindings
  // that are not in-app have been made.
  if (data->IsContainerInitialized(dataContainerKey)) {
    OnContainerReady();
  } else {
    data->ContainerInitializationSucceeded.Connect(
        [this](std::string key) {
          if (key != dataContainerKey || nonInappBindigsInitialized) return;
          OnContainerReady();
        },
        lifetime);
  }
  initialized = true;
  CallEventSafely(InitializationSucceeded);
}

void StoreService::Deinitialize() {
  if (!initialized) return;
  CallEventSafely(WillDeinitialize);
  // Every handler of this life (configuration, container, balances, item map) goes with it, so
  // nothing runs for a store that is down or reloaded.
  lifetime.Restart();
  configData.Unload();
  initialized = false;
  CallEventSafely(Deinitialized);
}

void StoreService::OnContainerReady() {
  if (!nonInappBindigsInitialized) {
    nonInappBindigsInitialized = true;
    CreateBindings(false);
  }
  // In-app items are sold only once products are known; their bindings still exist from here
  // on, so that what is granted before then reaches the game.
  CreateBindings(true);
  inappBindingsReady = true;
  InitializeInappItems(nullptr);
  ReleaseHeldReports();
}

// Evaluated afresh at each call rather than remembered. The public methods that change balances or
// items ask it before they touch anything, and refuse the change while it is false.
bool StoreService::ContainerReady() const {
  Tarvello::Data::IDataService* data = Tarvello::Core::Data();
  return data && !dataContainerKey.empty() && data->IsContainerInitialized(dataContainerKey);
}

// In-app initialization.

void StoreService::InitializeItems(BoolCallback callback) {
  if (!nonInappBindigsInitialized) {
    nonInappBindigsInitialized = true;
    CreateBindings(false);
  }
  InitializeInappItems(std::move(callback));
}

void StoreService::InitializeInappItems(BoolCallback callback) {
  // Only one pass runs at a time. A second caller is answered false at once, and the callback of
  // the running pass stays in place.
  if (state == StoreState::Initializing) {
    if (callback) callback(false);
    return;
  }
  CallEventSafely(StoreInitializationStarted);
  initItemsCallback = std::move(callback);
  // Set before any path that can finish the pass, since FinishInappInitialization moves the state
  // on only when it finds Initializing.
  state = StoreState::Initializing;
  bool anyInapp = false;
  // Without an in-app item there is no product to ask for, so the pass succeeds even when no
  // in-app service is installed.
  for (const auto& item : configData.GetAllItems()) anyInapp = anyInapp || (item && item->isInapp);
  if (!anyInapp) {
    FinishInappInitialization(true);
    return;
  }
  IInAppPurchasesService* inapp = InApp();
  if (!inapp) {
    Log::Error(
        "Store Service is unable to initialize InApps because In-App Purchasing Service is not "
        "installed.");
    FinishInappInitialization(false);
    return;
  }
  // The result is not known on return; it comes back through InAppPurchasesInitItemsSuccess or
  // InAppPurchasesInitItemsFail, which is why the callback was stored.
  inapp->InitializeProducts();
}

bool StoreService::IsDefaultProvider(const std::string& providerId) const {
  IInAppPurchasesService* inapp = InApp();
  auto provider = inapp ? inapp->DefaultProvider() : nullptr;
  return (provider ? provider->Id() : std::string()) == providerId;
}

void StoreService::InAppPurchasesInitItemsSuccess(Tarvello::InAppPurchases::EventArgs args) {
  // Reports from other providers are dropped: the pass ends on the word of the default provider.
  if (IsDefaultProvider(args.ProviderId)) FinishInappInitialization(true);
}

void StoreService::InAppPurchasesInitItemsFail(Tarvello::InAppPurchases::EventArgs args) {
  if (IsDefaultProvider(args.ProviderId)) FinishInappInitialization(false);
}

void StoreService::FinishInappInitialization(bool succeeded) {
  Log::Info(succeeded ? "InAppPurchasesInitItemsSuccess" : "InAppPurchasesInitItemsFail");
  // A report that arrives in another state, for example during Purchasing, leaves that state
  // alone; the callback and the events below still run.
  if (state == StoreState::Initializing)
    state = succeeded ? StoreState::Idle : StoreState::NotInitialized;
  // Moved out and cleared before the call, so that a callback which starts another initialization
  // can store its own without it being wiped here. The state has already left Initializing, so
  // such a call is accepted.
  BoolCallback callback = std::move(initItemsCallback);
  initItemsCallback = nullptr;
  if (callback) callback(succeeded);
  if (succeeded) {
    CreateBindings(true);
    CallEventSafely(StoreInitializationSuccess);
    ReleaseHeldReports();
  } else {
    CallEventSafely(StoreInitializationFail);
  }
}

// Makes bindings for one kind of item, in-app or not. The in-app kind is built again after each
// successful initialization, and Set then puts the new object in the place of the old one, so a
// pointer from GetBinding should not be kept across such a pass.
void StoreService::CreateBindings(bool inapp) {
  const Base::Type* bindingType = Base::Registry::Global().Of<IStoreItemBinding>();
  for (const auto& item : configData.GetAllItems()) {
    if (!item || item->isInapp != inapp || item->bindingClassName.empty()) continue;
    // The name comes from patchable configuration: only a registered binding type is made.
    const Base::Type* type = Tarvello::ReflectionUtility::GetType(item->bindingClassName);
    std::shared_ptr<IStoreItemBinding> binding;
    // A type that is unknown, unrelated to the interface or throws on creation leaves binding
    // null. That item is logged and skipped, and the loop goes on with the rest.
    if (type && bindingType &&
        Tarvello::ReflectionUtility::InheritsOrImplements(*type, *bindingType)) {
      try {
        binding = Tarvello::ReflectionUtility::CreateInstance<IStoreItemBinding>(*type);
      } catch (const std::exception& error) {
        Log::Error(std::string_view(error.what()));
      }
    }
    if (!binding) {
      Log::ErrorFormat("Cannot create binding for item '{0}' from type '{1}'", item->itemID,
                       item->bindingClassName);
      continue;
    }
    // Stored before Bind runs, so GetBinding already finds the binding while it sets itself up.
    itemBindings.Set(item->itemID, binding);
    binding->Bind(*item);
  }
}

// The map keeps ownership and the caller gets a plain pointer. Null is a normal answer, for an
// item without a binding class or one whose binding is not made yet, so callers test it.
IStoreItemBinding* StoreService::GetBinding(const std::string& itemID) const {
  const auto* found = itemBindings.TryGet(itemID);
  return found ? found->get() : nullptr;
}

// Persistence.

void StoreService::LoadStoreData() {
  Tarvello::Data::IDataService& data = *Tarvello::Core::Data();
  storeData = std::make_unique<StoreData>();
  storeData->itemsDatas =
      data.GetProperty<ItemDataMap>(ItemDataStorageKey, ItemDataMap{}, dataContainerKey);
  // Fires when the map as a whole is given a new value. Edits made to a record through its shared
  // pointer do not pass here, so the methods that make them raise their own events.
  storeData->itemsDatas->ValueChangedFrom.Connect(
      [this](ItemDataMap current, ItemDataMap previous) {
        OnItemsDatasReplaced(current, previous);
      },
      lifetime);

  // Runs once per container, guarded by a stored flag. Consumable records found here are marked as
  // changed, since GetOrCreateItemData would otherwise overwrite them: a saved count of 7 with a
  // configured initial amount of 3 would turn into 3.
  auto migrated = data.GetProperty<bool>(ItemDataCountChangeUpdatedKey, false, dataContainerKey);
  if (!migrated->Value()) {
    for (const auto& item : configData.GetAllItems()) {
      if (!item || !item->isConsumable) continue;
      if (const auto* record = storeData->itemsDatas->Value().TryGet(item->itemID))
        if (*record) (*record)->countChanged = true;
    }
    migrated->SetValue(true);
  }

  std::vector<std::string> legacyKeys;
  for (const auto& currency : configData.GetAllCurrencies()) {
    if (!currency) continue;
    const std::string& id = currency->currencyID;
    const std::string usedKey = id + CurrencyData::UsedPostfix;
    const std::string countKey = id + CurrencyData::CountPostfix;
    const std::string legacyKey = id + CurrencyData::LegacyCountPostfix;
    // A stored balance with no flag beside it counts as set by the store, so it is not replaced by
    // the starting amount below.
    const bool defaultUsed = data.Properties().ContainsPropertyKey(countKey) &&
                             !data.Properties().ContainsPropertyKey(usedKey);
    CurrencyData entry;
    entry.used = data.GetProperty<bool>(usedKey, defaultUsed, dataContainerKey);
    std::int64_t start = currency->initialAmount;
    if (data.Properties().ContainsPropertyKey(legacyKey)) {
      const std::int32_t v =
          data.GetProperty<std::int32_t>(legacyKey, 0, dataContainerKey)->Value();
      // Older versions wrapped their balance this way; the odd constant is what they stored.
      start = v >= 0 ? v : static_cast<std::int64_t>(v) + 4'294'967'295LL;
      legacyKeys.push_back(legacyKey);
    }
    entry.count = data.GetProperty<std::int64_t>(countKey, start, dataContainerKey);
    // While the flag is unset the stored value gives way to start: with no legacy key, a stored
    // 100 becomes 150 if the configuration now says 150. This comes before the handlers are
    // connected, so loading a balance neither saves nor raises a currency event.
    if (!entry.used->Value()) entry.count->SetValue(start);
    entry.count->ValueChanged.Connect(
        [this, id](std::int64_t count) {
          SaveStoreData();
          CallEventSafely(CurrencyCountChanged, id, count);
        },
        lifetime);
    entry.count->ValueChangedFrom.Connect(
        [this, id](std::int64_t count, std::int64_t previous) {
          CallEventSafely(CurrencyCountChangedFrom, id, count, previous);
        },
        lifetime);
    storeData->currencies.Set(id, entry);
  }
  if (!legacyKeys.empty()) data.DeleteProperties(legacyKeys);
}

// Does nothing while a transaction is pending or when aggressive saving is off. Methods can
// therefore call it after each change, and inside a group those calls collapse into the single
// save made by EndTransaction.
void StoreService::SaveStoreData() {
  if (transactionPending.IsLocked() || !configData.AggresiveSavingEnabled()) return;
  if (Tarvello::Data::IDataService* data = Tarvello::Core::Data()) data->Save(dataContainerKey);
}

void StoreService::EndTransaction() {
  // Released first, because SaveStoreData returns early while the lock still holds.
  transactionPending.Release();
  SaveStoreData();
}

// Carries new initial amounts to whatever has not been touched yet: currencies whose used flag is
// unset and consumable records without countChanged. If the initial amount goes from 5 to 8, an
// untouched record moves to 8, while one the player has brought to 2 stays at 2.
void StoreService::OnConfigUpdated() {
  bool changed = false;
  for (const auto& currency : configData.GetAllCurrencies()) {
    if (!currency) continue;
    CurrencyData* entry = storeData->currencies.TryGet(currency->currencyID);
    if (!entry || entry->used->Value()) continue;
    if (entry->count->Value() != currency->initialAmount) {
      // The value's own handlers raise the currency events here. Item counts below are plain
      // fields, so their event is raised by hand.
      entry->count->SetValue(currency->initialAmount);
      changed = true;
    }
  }
  for (const auto& item : configData.GetAllItems()) {
    if (!item || !item->isConsumable) continue;
    const auto* record = storeData->itemsDatas->Value().TryGet(item->itemID);
    // An item without a record needs no update: GetOrCreateItemData gives it the current initial
    // amount when it is first asked for.
    if (!record || !*record || (*record)->countChanged) continue;
    const auto initial = static_cast<std::int32_t>(item->initialAmount);
    if ((*record)->itemCount != initial) {
      (*record)->itemCount = initial;
      changed = true;
      CallEventSafely(ItemCountChanged, item->itemID);
    }
  }
  if (changed) SaveStoreData();
}

// Compares the two maps and reports items that have become owned. An item owned in both is passed
// over, and one that is no longer owned raises nothing.
void StoreService::OnItemsDatasReplaced(const ItemDataMap& current, const ItemDataMap& previous) {
  for (const auto& [id, record] : current) {
    if (!record || !Owned(*record)) continue;
    const auto* before = previous.TryGet(id);
    if (before && *before && Owned(**before)) continue;
    CallEventSafely(ItemPurchaseSuccess, id);
  }
}

// Finds or adds the item's record, so even a query such as IsItemPurchased can grow the stored
// map. It dereferences storeData, which LoadStoreData must have created.
ItemData& StoreService::GetOrCreateItemData(const StoreItem& item) {
  const ItemDataMap& map = storeData->itemsDatas->Value();
  std::shared_ptr<ItemData> record;
  if (const auto* found = map.TryGet(item.itemID); found && *found) {
    record = *found;
  } else {
    record = std::make_shared<ItemData>();
    // The map is copied to be extended, but the copy shares the record objects. References to
    // other records that callers hold stay valid when the stored map is replaced.
    ItemDataMap grown = map;
    grown.Set(item.itemID, record);
    // A new record is part of the stored map, not a replacement of it: no events.
    storeData->itemsDatas->Update(std::move(grown));
  }
  // Until countChanged is set, the count is taken from the configuration again on each access.
  // Code that writes itemCount must therefore set the flag too, or the next access undoes the
  // write.
  if (item.isConsumable && !record->countChanged)
    record->itemCount = static_cast<std::int32_t>(item.initialAmount);
  return *record;
}

// Currencies.

std::shared_ptr<ICurrency> StoreService::DefaultCurrency() {
  // The first currency found is kept and returned from then on; a null answer is not kept, so the
  // lookup is repeated.
  if (!defaultCurrency) defaultCurrency = configData.DefaultCurrency();
  return defaultCurrency;
}

std::shared_ptr<ICurrency> StoreService::GetCurrency(const std::string& currencyID) {
  return configData.GetCurrency(currencyID);
}

bool StoreService::IsCurrencyConsumable(const std::string& currencyID) {
  return configData.IsCurrencyConsumable(currencyID);
}

std::int64_t StoreService::GetCurrencyCount() {
  return GetCurrencyCount(DefaultCurrency()->CurrencyID());
}

std::int64_t StoreService::GetCurrencyCount(const std::string& currencyId) {
  const CurrencyData* entry = storeData ? storeData->currencies.TryGet(currencyId) : nullptr;
  // A currency without an entry gives -1, which keeps it apart from an empty balance of 0.
  return entry ? entry->count->Value() : -1;
}

void StoreService::SetCurrencyCount(std::int64_t count) {
  SetCurrencyCount(DefaultCurrency()->CurrencyID(), count);
}

void StoreService::SetCurrencyCount(const std::string& currencyID, std::int64_t count) {
  StoreCurrencyCount(currencyID, count);
}

// Common path of the balance setters. It returns false with nothing changed if the currency is
// undefined or the container is not ready, and TryReduceCurrency relies on this to avoid reporting
// a payment that did not happen.
bool StoreService::StoreCurrencyCount(const std::string& currencyID, std::int64_t count) {
  CurrencyData* entry = storeData ? storeData->currencies.TryGet(currencyID) : nullptr;
  if (!configData.IsCurrencyDefined(currencyID) || !entry) {
    Log::ErrorFormat("Undefined currency '{0}'", currencyID);
    return false;
  }
  if (!ContainerReady()) {
    Log::ErrorFormat(
        "Cannot set count of currency '{0}' until data container '{1}' is initialized.", currencyID,
        dataContainerKey);
    return false;
  }
  // The new count is passed along because the stored balance still holds the old one at this
  // point.
  CheckCurrencyItemUnlock(currencyID, count);
  // The flag goes first: the balance's change saves the container, and a balance stored
  // without its flag would be reset to the initial amount by the next load.
  entry->used->SetValue(true);
  entry->count->SetValue(count);
  return true;
}

void StoreService::AddCurrency(std::int64_t amount) {
  AddCurrency(DefaultCurrency()->CurrencyID(), amount);
}

void StoreService::AddCurrency(const std::string& currencyId, std::int64_t amount) {
  // For an unknown currency the sum starts from -1, but it is not stored: StoreCurrencyCount
  // refuses the id.
  SetCurrencyCount(currencyId, GetCurrencyCount(currencyId) + amount);
}

bool StoreService::TryReduceCurrency(std::int64_t amount) {
  return TryReduceCurrency(DefaultCurrency()->CurrencyID(), amount);
}

bool StoreService::TryReduceCurrency(const std::string& currencyId, std::int64_t amount) {
  // A negative amount would raise the balance, as 100 - (-5) is 105. An unknown currency fails the
  // balance test below, since its -1 is less than the smallest accepted amount.
  if (amount < 1) {
    Log::ErrorFormat("Cannot reduce currency '{0}' by {1}: the amount must be at least 1",
                     currencyId, amount);
    return false;
  }
  const std::int64_t balance = GetCurrencyCount(currencyId);
  if (balance < amount) return false;
  if (!StoreCurrencyCount(currencyId, balance - amount)) return false;
  SaveStoreData();
  return true;
}

std::vector<std::string> StoreService::GetAllCurrencyIDs() {
  return configData.GetAllCurrencyIDs();
}

// Handles currencies that are counted up but not spent: an item unlocks when the count reaches its
// cost, and nothing is deducted. With a cost of 50, a count of 49 leaves the item locked and 50
// unlocks it.
void StoreService::CheckCurrencyItemUnlock(const std::string& currencyID, std::int64_t count) {
  if (configData.IsCurrencyConsumable(currencyID)) return;
  for (const auto& item : configData.GetAllItems()) {
    if (!item) continue;
    const ItemCurrencyCost* cost = item->FindCost(currencyID);
    if (!cost || cost->cost < 0) continue;
    // IsItemPurchased is false for consumable items, so without this skip such an item would pass
    // the test below on every balance change that reaches its cost.
    if (item->isConsumable) {
      Log::ErrorFormat(
          "Consumable item '{0}' cannot have cost defined in non consumable currency. Check "
          "store config!",
          item->itemID);
      continue;
    }
    if (cost->cost > count || IsItemPurchased(item->itemID)) continue;
    // One balance change can unlock several items, so purchase popups are off for the length of
    // each unlock.
    ClearedFlag quiet(showPurchasePopups);
    CurrencyPurchaseArgs purchase;
    ProcessUnlockStoreItem(*item, purchase);
  }
}

// Items.

bool StoreService::IsOwned(const StoreItem& item) { return Owned(GetOrCreateItemData(item)); }

bool StoreService::IsItemPurchased(const std::string& itemID) {
  auto item = configData.GetStoreItem(itemID);
  // Consumable items have a count rather than an owner state, so the answer for them is false no
  // matter how many units are held.
  if (!item || item->isConsumable || !storeData) return false;
  return IsOwned(*item);
}

bool StoreService::IsItemPurchasedForRealMoney(const std::string& itemID) {
  auto item = configData.GetStoreItem(itemID);
  if (!item || item->isConsumable || !storeData) return false;
  // Also true for an item bought with in-game currency, because TryItemPurchaseForCurrency sets
  // Purchased as well. An item that was only unlocked gives false.
  return GetOrCreateItemData(*item).itemState == ItemState::Purchased;
}

bool StoreService::IsItemConsumable(const std::string& itemID) {
  return configData.IsItemConsumable(itemID);
}

std::int32_t StoreService::GetItemCount(const std::string& itemId) {
  // No record is made for an item the configuration does not define.
  auto item = configData.GetStoreItem(itemId);
  if (!item || !storeData) return 0;
  return GetOrCreateItemData(*item).itemCount;
}

void StoreService::ExpandDependents(const std::string& itemID, const IPurchase& purchase) {
  if (auto item = configData.GetStoreItem(itemID)) CheckGameItemPack(*item, purchase);
}

// Grants what an item contains, depth first. If a pack lists 2 of a consumable bundle and the
// bundle lists 3 of another consumable, the bundle is expanded twice, which gives 6 of the inner
// item, and then 2 units of the bundle itself are added.
void StoreService::CheckGameItemPack(const StoreItem& item, const IPurchase& purchase) {
  if (item.dependentItems.empty()) return;
  // The set holds the ids on the current path of the recursion. Meeting one of them again means
  // the item contains itself, and going on would not end.
  if (!expanding.insert(item.itemID).second) {
    Log::ErrorFormat(
        "Dependent items of '{0}' form a cycle; the cycle is cut here. Check store config!",
        item.itemID);
    return;
  }
  for (const auto& entry : item.dependentItems) {
    if (!entry) continue;
    auto dependent = configData.GetStoreItem(entry->itemID);
    if (!dependent) {
      Log::ErrorFormat(
          "Item '{0}' has '{1}' set as dependent item, but '{1}' is not defined in store config",
          item.itemID, entry->itemID);
      continue;
    }
    if (dependent->isConsumable) {
      for (std::int32_t i = 0; i < entry->itemCount; ++i) CheckGameItemPack(*dependent, purchase);
      // A restored purchase gives no consumables again, as the units granted the first time may
      // already be spent.
      if (!purchase.Restored()) {
        AddConsumableItemsInternal(*dependent, entry->itemCount, purchase);
        CallEventSafely(ItemPurchaseSuccess, dependent->itemID);
      }
    } else if (IsOwned(*dependent)) {
      // An owned dependent is not granted again but is still walked, so that items missing further
      // down get unlocked.
      CheckGameItemPack(*dependent, purchase);
    } else {
      ClearedFlag quiet(showPurchasePopups);
      ProcessUnlockStoreItem(*dependent, purchase);
    }
  }
  // Removed on the way out, so the same item can be expanded again by another branch or by the
  // next unit of a repeat; only true cycles are cut.
  expanding.erase(item.itemID);
}

void StoreService::UpdateDependentItemsState() {
  // Works on a copy, because unlocking a dependent can add records and replace the stored map
  // during the loop.
  const ItemDataMap records = storeData->itemsDatas->Value();
  CurrencyPurchaseArgs purchase;
  // Marked as restored so that owned items pass on dependents added to the configuration since,
  // without handing out their consumables at each start.
  purchase.restored = true;
  for (const auto& [id, record] : records)
    if (record && Owned(*record)) ExpandDependents(id, purchase);
}

// The failing branches fall through to FailPurchase at the end, and the one that succeeds returns
// before it. An item already owned takes the success path and is not granted twice.
void StoreService::UnlockStoreItem(const std::string& itemID) {
  auto item = configData.GetStoreItem(itemID);
  if (!item) {
    Log::ErrorFormat("Item with identifier '{0}' not found", itemID);
  } else if (item->isConsumable) {
    Log::Error("Cannot Unlock consumable items. Use AddConsumableItems instead");
  } else if (!ContainerReady()) {
    Log::ErrorFormat("Cannot unlock item '{0}' until data container '{1}' is initialized.", itemID,
                     dataContainerKey);
  } else {
    CurrencyPurchaseArgs purchase;
    ProcessUnlockStoreItem(*item, purchase);
    return;
  }
  FailPurchase(itemID);
}

void StoreService::FailPurchase(const std::string& itemID) {
  // The request is cleared before the event, so a handler that starts a new purchase does not have
  // its request wiped afterwards.
  currentPurchaseRequest.reset();
  CallEventSafely(ItemPurchaseFail, itemID);
}

void StoreService::ProcessUnlockStoreItem(const StoreItem& item, const IPurchase& purchase) {
  Log::InfoFormat("Unlock Store Item '{0}'", item.itemID);
  // The reference stays valid while dependents are expanded, even if the stored map is replaced on
  // the way, since the maps share the record object.
  ItemData& record = GetOrCreateItemData(item);
  if (!Owned(record)) {
    // The item's state and what its binding grants reach the disk together.
    const Tarvello::Data::SaveTransaction whole;
    // Holds back the saves that granting consumable dependents would trigger. The record is filled
    // in before CheckGameItemPack, so the item already counts as owned while its contents are
    // granted.
    transactionPending.Raise();
    record.countChanged = true;
    record.itemState = ItemState::Unlocked;
    record.itemCount = 1;
    CheckGameItemPack(item, purchase);
    EndTransaction();
    if (IStoreItemBinding* binding = GetBinding(item.itemID))
      binding->ItemPurchased(item, purchase);
  }
  // Raised for an item that was already owned too, so the caller gets an answer in both cases.
  CallEventSafely(ItemPurchaseSuccess, item.itemID);
}

void StoreService::SetItemState(const StoreItem& item, ItemState newState,
                                const IPurchase& purchase) {
  ItemData& record = GetOrCreateItemData(item);
  record.countChanged = true;
  if (newState == ItemState::None) {
    record.itemState = ItemState::None;
    record.itemCount = 0;
  } else {
    // An existing count is kept; only zero becomes 1, so that an owned item does not show a count
    // of 0.
    if (record.itemCount == 0) record.itemCount = 1;
    record.itemState = newState;
    // The binding hears of a purchase only. Setting Unlocked or None changes the record and leaves
    // the binding alone.
    if (newState == ItemState::Purchased)
      if (IStoreItemBinding* binding = GetBinding(item.itemID))
        binding->ItemPurchased(item, purchase);
  }
  SaveStoreData();
}

void StoreService::AddConsumableItems(const std::string& itemId, std::int32_t count) {
  auto item = configData.GetStoreItem(itemId);
  if (!item || !item->isConsumable) {
    Log::Error(
        "Cannot use AddConsumableItems on non consumable item. Try using UnlockStoreItem instead");
    return;
  }
  if (!ContainerReady()) {
    Log::ErrorFormat("Cannot add consumable item '{0}' until data container '{1}' is initialized.",
                     itemId, dataContainerKey);
    return;
  }
  const Tarvello::Data::SaveTransaction whole;
  transactionPending.Raise();
  CurrencyPurchaseArgs purchase;
  // The contents are expanded once per unit: adding 3 of an item that contains 2 of another
  // consumable grants 6 of that one, before the 3 units themselves are added below.
  for (std::int32_t i = 0; i < count; ++i) CheckGameItemPack(*item, purchase);
  const bool granted = AddConsumableItemsInternal(*item, count, purchase);
  if (!granted)
    Log::ErrorFormat("Item '{0}' is consumed on purchase but has no binding: nothing was granted",
                     item->itemID);
  EndTransaction();
  // Comes after EndTransaction, so handlers see the final counts and their own changes are not
  // held back by this transaction.
  CallEventSafely(granted ? ItemPurchaseSuccess : ItemPurchaseFail, itemId);
}

bool StoreService::AddConsumableItemsInternal(const StoreItem& item, std::int32_t count,
                                              const IPurchase& purchase) {
  Log::InfoFormat("Add Consumable Items Internal '{0}' {1}", item.itemID, count);
  bool granted = true;
  // Such units are not written to the record: each goes straight to the binding and raises its own
  // ItemConsumed. Other items take the second branch, where the units are added to the stored
  // count.
  if (item.isConsumable && item.autoconsumeOnPurchase) {
    if (IStoreItemBinding* binding = GetBinding(item.itemID)) {
      for (std::int32_t i = 0; i < count; ++i) {
        binding->ItemPurchased(item, purchase);
        CallEventSafely(ItemConsumed, item.itemID);
      }
    } else {
      // Consumed on purchase means the binding is the only place the units go. A buyer for
      // currency grants them itself (lives refilled); the others say that nothing was granted.
      granted = false;
    }
  } else {
    ItemData& record = GetOrCreateItemData(item);
    record.countChanged = true;
    record.itemCount += count;
    CallEventSafely(ItemCountChanged, item.itemID);
  }
  // Has no effect while the caller's transaction is pending; the caller's EndTransaction then does
  // the saving.
  SaveStoreData();
  return granted;
}

// Takes units from the stored count and hands them to the binding. A request for more than is held
// is refused as a whole: with 2 units left, asking for 3 returns false and keeps the 2.
bool StoreService::ConsumeItem(const std::string& itemID, std::int32_t amountToConsume) {
  if (!ContainerReady()) {
    Log::ErrorFormat("Cannot consume item '{0}' until data container '{1}' is initialized.", itemID,
                     dataContainerKey);
    return false;
  }
  auto item = configData.GetStoreItem(itemID);
  if (!item || !item->isConsumable || amountToConsume < 1) return false;
  ItemData& record = GetOrCreateItemData(*item);
  if (record.itemCount < amountToConsume) return false;
  // The units taken and what their binding gives for them reach the disk together.
  const Tarvello::Data::SaveTransaction whole;
  // Taken off before the binding runs, so code reached from there sees the reduced count and
  // cannot spend the same units again.
  record.itemCount -= amountToConsume;
  record.countChanged = true;
  if (IStoreItemBinding* binding = GetBinding(itemID)) {
    for (std::int32_t i = 0; i < amountToConsume; ++i) {
      CurrencyPurchaseArgs purchase;
      // ItemPurchased is also how a binding learns of consumption, called once per unit: consuming
      // 3 makes 3 calls. ItemConsumed, in contrast, is raised once for the whole amount.
      binding->ItemPurchased(*item, purchase);
    }
  }
  CallEventSafely(ItemCountChanged, itemID);
  SaveStoreData();
  CallEventSafely(ItemConsumed, itemID);
  return true;
}

// Purchases for currency.

bool StoreService::TryItemPurchaseForCurrency(const std::string& itemID, std::int32_t itemAmount) {
  return TryItemPurchaseForCurrency(itemID, DefaultCurrency()->CurrencyID(), itemAmount);
}

bool StoreService::TryItemPurchaseForCurrency(const std::string& itemID,
                                              const std::string& currencyID,
                                              std::int32_t itemAmount) {
  auto fail = [&] {
    CallEventSafely(ItemPurchaseFail, itemID);
    return false;
  };
  // Only a running restore or real-money purchase blocks this path. NotInitialized and
  // Initializing do not, since paying with currency needs no in-app products.
  if (state == StoreState::Restoring || state == StoreState::Purchasing) {
    Log::InfoFormat("Cannot start purchase process. Current Store State is '{0}'",
                    std::string_view(StateName(state)));
    return fail();
  }
  if (!ContainerReady()) {
    Log::ErrorFormat(
        "Cannot purchase item '{0}' for currency '{1}' until data container '{2}' is initialized.",
        itemID, currencyID, dataContainerKey);
    return fail();
  }
  if (!configData.IsCurrencyConsumable(currencyID)) {
    Log::ErrorFormat("Cannot purchase items with non consumable currency '{0}'", currencyID);
    return fail();
  }
  Log::InfoFormat("Try Item Purchase For Currency, '{0}' for '{1}'", itemID, currencyID);
  auto item = configData.GetStoreItem(itemID);
  if (!item) {
    Log::InfoFormat("Failed to find item with ID '{0}' in store configuration.", itemID);
    return fail();
  }
  if (itemAmount < 1) {
    Log::ErrorFormat("Cannot purchase {0} units of item '{1}': the amount must be at least 1",
                     itemAmount, itemID);
    return fail();
  }
  currentPurchaseRequest = item;
  const ItemCurrencyCost* cost = item->FindCost(currencyID);
  if (!cost) {
    Log::InfoFormat("Item '{0}' has no cost in currency '{1}'", itemID, currencyID);
    return fail();
  }
  const std::int64_t balance = GetCurrencyCount(currencyID);
  // Widened before multiplying: 50000 units at a price of 50000 come to 2500000000, more than a
  // signed 32-bit integer holds. A result of exactly 0 is still affordable.
  const std::int64_t newBalance = balance - static_cast<std::int64_t>(cost->cost) * itemAmount;
  if (newBalance < 0) {
    Log::InfoFormat("Cannot afford item '{0}' for currency '{1}'", itemID, currencyID);
    return fail();
  }
  // An owned item that is not consumable is answered as a success without charging for it again.
  if (!item->isConsumable && IsOwned(*item)) {
    CallEventSafely(ItemPurchaseSuccess, itemID);
    return true;
  }
  // The price paid and the goods reach the disk together.
  const Tarvello::Data::SaveTransaction whole;
  transactionPending.Raise();
  // The price is taken before the goods are granted, because newBalance is an absolute value
  // computed earlier. With 100 in hand and a price of 30 the balance becomes 70, and a binding
  // that adds 10 brings it to 80; in the reverse order, setting 70 would wipe out the 10.
  StoreCurrencyCount(currencyID, newBalance);
  CurrencyPurchaseArgs purchase;
  for (std::int32_t i = 0; i < itemAmount; ++i) CheckGameItemPack(*item, purchase);
  if (item->isConsumable)
    AddConsumableItemsInternal(*item, itemAmount, purchase);
  else
    SetItemState(*item, ItemState::Purchased, purchase);
  EndTransaction();
  CallEventSafely(ItemPurchaseSuccess, itemID);
  return true;
}

bool StoreService::IsItemAffordable(const std::string& itemID) {
  return IsItemAffordable(itemID, DefaultCurrency()->CurrencyID());
}

bool StoreService::IsItemAffordable(const std::string& itemID, const std::string& currencyID) {
  // An item without a price in this currency cannot be bought with it.
  const std::int64_t cost = GetItemCurrencyCost(itemID, currencyID);
  return cost >= 0 && GetCurrencyCount(currencyID) >= cost;
}

bool StoreService::CanPurchaseForCurrency(const std::string& itemID, const std::string& currencyID,
                                          std::int64_t itemAmount) {
  const std::int64_t cost = GetItemCurrencyCost(itemID, currencyID);
  // The test for cost >= 0 comes first, since the -1 that stands for no price would otherwise be
  // multiplied and compared as if it were one.
  return cost >= 0 && GetCurrencyCount(currencyID) >= cost * itemAmount;
}

bool StoreService::CanPurchaseForCurrency(const std::string& itemID,
                                          const std::string& currencyID) {
  // Tells whether the item has a price in this currency; the player's balance plays no part,
  // unlike in the overload that takes an amount.
  return GetItemCurrencyCost(itemID, currencyID) != -1;
}

bool StoreService::CanPurchaseForCurrency(const std::string& itemID) {
  auto item = configData.GetStoreItem(itemID);
  return item && !item->itemsCurrencyCosts.empty();
}

std::int64_t StoreService::GetItemCurrencyCost(const std::string& itemID) {
  return GetItemCurrencyCost(itemID, DefaultCurrency()->CurrencyID());
}

std::int64_t StoreService::GetItemCurrencyCost(const std::string& itemID,
                                               const std::string& currencyID) {
  auto item = configData.GetStoreItem(itemID);
  const ItemCurrencyCost* cost = item ? item->FindCost(currencyID) : nullptr;
  // Returns -1 for an unknown item as well as for one without a price in this currency. A price of
  // 0 is a real price.
  return cost ? cost->cost : -1;
}

// Finds the smallest single currency pack that closes the gap. With 500 needed and 120 held, a
// pack of 300 reaches only 420, while 400 reaches 520 and is preferred to 1000. An empty result
// means either that the balance is already enough or that no single pack is, so a caller that has
// to tell these apart must check the balance itself.
std::optional<std::string> StoreService::GetMinimumSufficientPackToBuyItem(
    const std::string& itemID, const std::string& currencyID, std::int64_t itemCount) {
  const std::int64_t needed = GetItemCurrencyCost(itemID, currencyID) * itemCount;
  const std::int64_t balance = GetCurrencyCount(currencyID);
  if (balance >= needed) return std::nullopt;
  std::optional<std::string> best;
  std::int64_t bestSize = 0;
  for (const auto& [id, binding] : itemBindings) {
    // Only items with a binding in itemBindings are considered; a binding of another type gives
    // null and is skipped.
    const auto* pack = dynamic_cast<const CurrencyPackItemBinding*>(binding.get());
    if (!pack || pack->GetCurrencyId() != currencyID) continue;
    const std::int64_t size = pack->GetCurrencyCount();
    if (balance + size < needed) continue;
    // The strict comparison keeps the first of two equally large packs.
    if (!best || size < bestSize) {
      best = id;
      bestSize = size;
    }
  }
  return best;
}

// Queries.

std::optional<std::map<std::string, std::string>> StoreService::GetItemParameters(
    const std::string& itemID) {
  auto item = configData.GetStoreItem(itemID);
  if (!item || item->bindingParameters.empty()) return std::nullopt;
  std::map<std::string, std::string> parameters;
  // If two parameters share a name, the later one replaces the earlier.
  for (const auto& parameter : item->bindingParameters)
    if (parameter) parameters[parameter->name] = parameter->value;
  return parameters;
}

std::shared_ptr<IStoreItem> StoreService::GetStoreItem(const std::string& itemID) {
  return configData.GetStoreItem(itemID);
}

bool StoreService::IsItemUnlockDependent(const std::string& itemID,
                                         const std::string& dependencyItemID) {
  auto item = configData.GetStoreItem(itemID);
  if (!item) return false;
  // Looks at the direct dependents only; an item reached through another dependent is not found.
  for (const auto& entry : item->dependentItems)
    if (entry && entry->itemID == dependencyItemID) return true;
  return false;
}

bool StoreService::IsItemDefined(const std::string& itemID) {
  return configData.IsItemDefined(itemID);
}

std::string StoreService::GetItemFormattedPrice(const std::string& itemID,
                                                const std::string& currencyID, PriceFormat format) {
  auto item = configData.GetStoreItem(itemID);
  IInAppPurchasesService* inapp = InApp();
  auto product = inapp && item && item->isInapp ? inapp->GetProduct(itemID) : nullptr;
  // An empty currency id asks for the real-money price, which needs a known product. When there is
  // none, the lookup below finds no currency either and the answer is "N/A".
  if (product && currencyID.empty()) {
    const std::string trimmed = product->TrimmedPrice().value_or(std::string());
    switch (format) {
      case PriceFormat::Symbol:
        return product->Price();
      case PriceFormat::Name:
        return trimmed + " " + product->CurrencyCode();
      case PriceFormat::Raw:
        return trimmed;
    }
  }
  auto currency = currencyID.empty() ? nullptr : configData.GetCurrency(currencyID);
  if (!currency) return "N/A";
  const std::int64_t cost = GetItemCurrencyCost(itemID, currencyID);
  switch (format) {
    case PriceFormat::Raw:
      return std::to_string(cost);
    case PriceFormat::Symbol:
      // After the message a Symbol request goes on into the Name case, so the caller still gets
      // the currency's formatted text.
      Log::Error("Symbol formatting for currencies not yet implemented");
      [[fallthrough]];
    case PriceFormat::Name: {
      if (currency->priceFormatLocalizedStringKey.empty()) return "N/A";
      // The format is configured text: a malformed one is reported, never trusted.
      try {
        return Base::FormatInvariant(currency->priceFormatLocalizedStringKey, cost);
      } catch (const Base::FormatError& error) {
        Log::ErrorFormat("Price format of currency '{0}' is malformed: {1}", currencyID,
                         std::string_view(error.what()));
        return "N/A";
      }
    }
  }
  return "N/A";
}

std::vector<std::string> StoreService::GetAllItemIDs() { return configData.GetAllItemIDs(); }

std::vector<std::shared_ptr<IStoreItem>> StoreService::GetAllItems() {
  std::vector<std::shared_ptr<IStoreItem>> items;
  // Copies pointers, not items: the result shares its objects with the configuration.
  for (const auto& item : configData.GetAllItems()) items.push_back(item);
  return items;
}

}  // namespace RuvexStore
