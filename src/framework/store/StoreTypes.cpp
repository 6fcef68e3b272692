/*
 * Describes the store library's types to the reflection registry and gives the item-record map a
 * text form. RegisterTypes is the single entry point: interfaces and enums are described by
 * lambdas here, while the remaining types are added without one. Names are written out as strings,
 * so renaming a C++ type or enumerator leaves the registered name as it was until the string is
 * changed too.
 */
#include "framework/store/StoreTypes.h"

#include <ostream>

#include "base/reflection/TypeBuilder.h"
#include "framework/data/properties/PropertyCell.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/store/CurrencyPackItemBinding.h"
#include "framework/store/StoreCommands.h"
#include "framework/store/StoreService.h"

namespace RuvexStore {

void ItemData::Describe(Base::TypeBuilder<ItemData> type) {
  type.Named("RuvexStore.ItemData")
      .Field("itemState", &ItemData::itemState)
      .Field("itemCount", &ItemData::itemCount)
      .Field("countChanged", &ItemData::countChanged);
}

// Writes entries in the map's own order, separated by single spaces, with nothing before the
// first, so an empty map prints nothing. Each entry is id:state:count, the state as its number. A
// null record leaves only the id: "gem" with state 1 and count 3, then "sword" without a record,
// gives "gem:1:3 sword". Ids are not escaped.
std::ostream& operator<<(std::ostream& out, const ItemDataMap& map) {
  const char* separator = "";
  for (const auto& [id, record] : map) {
    out << separator << id;
    if (record) out << ':' << static_cast<int>(record->itemState) << ':' << record->itemCount;
    separator = " ";
  }
  return out;
}

void RegisterTypes(Base::Registry& registry) {
  registry.Add<ICurrency>(
      [](Base::TypeBuilder<ICurrency> type) { type.Named("RuvexStore.ICurrency").Interface(); });
  registry.Add<IStoreItem>(
      [](Base::TypeBuilder<IStoreItem> type) { type.Named("RuvexStore.IStoreItem").Interface(); });
  registry.Add<IStoreItemBinding>([](Base::TypeBuilder<IStoreItemBinding> type) {
    type.Named("RuvexStore.IStoreItemBinding").Interface();
  });
  // The enumerators are listed by hand, here and in the two enums below, so a newly added one
  // stays unregistered until it gets its own Value line.
  registry.Add<StorePopupType>([](Base::TypeBuilder<StorePopupType> type) {
    type.Named("RuvexStore.StorePopupType")
        .Value("MessageDialog", StorePopupType::MessageDialog)
        .Value("UIWindow", StorePopupType::UIWindow)
        .Value("None", StorePopupType::None);
  });
  registry.Add<StoreState>([](Base::TypeBuilder<StoreState> type) {
    type.Named("RuvexStore.StoreState")
        .Value("NotInitialized", StoreState::NotInitialized)
        .Value("Initializing", StoreState::Initializing)
        .Value("Idle", StoreState::Idle)
        .Value("Restoring", StoreState::Restoring)
        .Value("Purchasing", StoreState::Purchasing);
  });
  registry.Add<ItemState>([](Base::TypeBuilder<ItemState> type) {
    type.Named("RuvexStore.ItemState")
        .Value("None", ItemState::None)
        .Value("Purchased", ItemState::Purchased)
        .Value("Unlocked", ItemState::Unlocked);
  });
  registry.Add<Currency>();
  registry.Add<DependentItem>();
  registry.Add<ItemCurrencyCost>();
  registry.Add<BindingParameter>();
  registry.Add<StoreItem>();
  registry.Add<StorePopupConfig>();
  registry.Add<StorePopupsConfig>();
  registry.Add<StoreConfig>();
  registry.Add<StoreConfigExtension>();
  registry.Add<ItemData>();
  // The map goes in as the value type of a property cell, not through Add like its neighbours.
  Tarvello::Data::RegisterPropertyCell<ItemDataMap>(registry);
  registry.Add<CurrencyPackItemBinding>();
  registry.Add<BuyItemParam>();
  registry.Add<BuyItemForCurrencyParam>();
  registry.Add<AddCurrencyParam>();
  registry.Add<StoreCommands>();
  // The service interface also carries markers: its key path paired with its default
  // implementation, both taken from constants on IStoreService.
  registry.Add<IStoreService>([](Base::TypeBuilder<IStoreService> type) {
    type.Named("RuvexStore.IStoreService")
        .Interface()
        .Implements<Tarvello::ICoreServiceBase>()
        .Marker(Tarvello::ServiceTypeKey{IStoreService::ServiceTypeKeyPath,
                                         IStoreService::DefaultImplementation})
        .Marker(Tarvello::ServiceIdentifyingType{});
  });
  registry.Add<StoreService>();
}

}  // namespace RuvexStore
