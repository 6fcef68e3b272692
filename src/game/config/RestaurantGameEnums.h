#pragma once

#include <cstdint>

namespace Simmerak::Data::Enums {

/// A stage's goal; stored and compared as these numbers.
enum class RestaurantGameGoal : std::int32_t {
  None = 0,
  ServeCustomers = 1,
  ServeDishes = 2,
  CollectMoney = 3,
  CollectLikes = 4,
};

/// A stage's failing conditions, as flags.
enum class RestaurantGameFailCondition : std::int32_t {
  None = 0,
  FoodBurned = 1,
  FoodTrashed = 2,
  CustomerNotServed = 4,
};

constexpr RestaurantGameFailCondition operator|(RestaurantGameFailCondition a,
                                                RestaurantGameFailCondition b) {
  return static_cast<RestaurantGameFailCondition>(static_cast<std::int32_t>(a) |
                                                  static_cast<std::int32_t>(b));
}
constexpr RestaurantGameFailCondition operator&(RestaurantGameFailCondition a,
                                                RestaurantGameFailCondition b) {
  return static_cast<RestaurantGameFailCondition>(static_cast<std::int32_t>(a) &
                                                  static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(RestaurantGameFailCondition value, RestaurantGameFailCondition flag) {
  return (value & flag) == flag;
}

/// What limits a stage: a number of customers or the clock.
enum class RestaurantGameRestriction : std::int32_t {
  None = 0,
  CustomersCount = 1,
  Time = 2,
};

}  // namespace Simmerak::Data::Enums

namespace Simmerak::Data {
using Enums::RestaurantGameFailCondition;
using Enums::RestaurantGameGoal;
using Enums::RestaurantGameRestriction;
}  // namespace Simmerak::Data
