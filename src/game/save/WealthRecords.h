#pragma once

#include <cstdint>
#include <string>

#include "base/DateTime.h"
#include "base/OrderedMap.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Simmerak::Save {

/// Coins by city ("Save.Items.SoftCurrency"); a city without an entry has none.
class SoftCurrencyContainer {
 public:
  static void Describe(Base::TypeBuilder<SoftCurrencyContainer> type);
  Base::OrderedMap<std::string, std::int32_t> softCurrency;
};

/// When infinite lives end ("Save.Boosters"); the minimum date-time while none run.
class BoostersSaveDataContainer {
 public:
  static void Describe(Base::TypeBuilder<BoostersSaveDataContainer> type);
  Base::DateTime infinityLifeEndDateTime = Base::DateTime::MinValue();
};

}  // namespace Simmerak::Save
