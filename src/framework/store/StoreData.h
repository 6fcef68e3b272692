#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "base/OrderedMap.h"

namespace Base {
template <typename T>
class TypeBuilder;
}
namespace Tarvello {
template <typename T>
class SmartProperty;
}

namespace RuvexStore {

/// Purchased: bought, for real money or for currency. Unlocked: given without payment.
enum class ItemState : std::int32_t { None = 0, Purchased = 1, Unlocked = 2 };

/// The player's record of one item.
class ItemData {
 public:
  static void Describe(Base::TypeBuilder<ItemData> type);
  ItemState itemState = ItemState::None;
  /// Units of a consumable item; 1 for an owned non-consumable item.
  std::int32_t itemCount = 0;
  /// Changed by the player's actions: the configured initial amount no longer applies.
  bool countChanged = false;
};

using ItemDataMap = Base::OrderedMap<std::string, std::shared_ptr<ItemData>>;

/// "id:state:count" entries, for diagnostics.
std::ostream& operator<<(std::ostream& out, const ItemDataMap& map);

/// A currency's persisted balance and the flag that the store has set it.
struct CurrencyData {
  static constexpr const char* LegacyCountPostfix = "Count";
  static constexpr const char* CountPostfix = "LongCount";
  static constexpr const char* UsedPostfix = "_WasUsed";

  std::shared_ptr<Tarvello::SmartProperty<std::int64_t>> count;
  std::shared_ptr<Tarvello::SmartProperty<bool>> used;
};

/// Item records and currency balances, held by the store service.
struct StoreData {
  Base::OrderedMap<std::string, CurrencyData> currencies;
  std::shared_ptr<Tarvello::SmartProperty<ItemDataMap>> itemsDatas;
};

}  // namespace RuvexStore
