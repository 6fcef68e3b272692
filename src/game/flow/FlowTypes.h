#pragma once

#include <cstdint>

namespace Simmerak::Flow {

/// How a level ended.
enum class LevelEndType : std::int32_t { Win = 0, Lose = 1, Exit = 2 };
/// Why a level was entered.
enum class TransitionType : std::int32_t { LevelSelect = 0, Retry = 1 };
/// How the last level was left.
enum class LastGameExitType : std::int32_t { None = 0, Normal = 1, FoodFestival = 2 };

}  // namespace Simmerak::Flow
