#pragma once

#include <cstdint>
#include <string>

#include "framework/states/events/Event.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace RuvexStore {

/// The item a store command names, as a serialized control event's parameter.
class BuyItemParam : public Tarvello::Events::EventParameterComponent {
 public:
  static void Describe(Base::TypeBuilder<BuyItemParam> type);
  std::string itemID;
};

class BuyItemForCurrencyParam : public BuyItemParam {
 public:
  static void Describe(Base::TypeBuilder<BuyItemForCurrencyParam> type);
  std::string currencyID;
};

class AddCurrencyParam : public Tarvello::Events::EventParameterComponent {
 public:
  static void Describe(Base::TypeBuilder<AddCurrencyParam> type);
  std::int32_t currencyCount = 0;
  std::string currencyID;
};

/// Store calls that scene controls make through their events, on `Core::Store`. Without a store
/// or a parameter nothing happens.
class StoreCommands {
 public:
  static void Describe(Base::TypeBuilder<StoreCommands> type);
  static void BuyItem(BuyItemParam* param);
  static void UnlockItem(BuyItemParam* param);
  /// Always exactly one unit.
  static void BuyItemForCurrency(BuyItemForCurrencyParam* param);
  static void AddCurrency(AddCurrencyParam* param);
  static void RestoreItems();
};

}  // namespace RuvexStore
