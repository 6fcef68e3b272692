#pragma once

#include <cstdint>

namespace Simmerak::Modules {

/// The kinds of local notification, the keys of the player's per-kind switches.
enum class LocalNotificationType : std::int32_t {
  LifeRefill = 0,
  FoodFestival = 1,
  CumulativeEvent = 2,
  DailyReward = 3,
  WelcomeBack = 4
};

}  // namespace Simmerak::Modules
