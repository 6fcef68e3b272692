#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/DateTime.h"

namespace Simmerak::Data {
class IFoodFestivalsConfig;
class IRestaurantsConfig;
}  // namespace Simmerak::Data
namespace Simmerak::Save {
class RestaurantsSave;
}

namespace Simmerak::Debug {

/// The whole 32-bit number a cheat field holds, surrounding blanks allowed; none for any other
/// text.
std::optional<std::int32_t> ParseWhole(const std::string& text);

/// Lives plus `amount`, added without overflow; none when the sum leaves the 32-bit range, which
/// the field then treats as text it cannot read. The save clamps what it is given.
std::optional<std::int32_t> AddLives(std::int32_t lives, std::int32_t amount);

/// Whether the server clock, now reading `serverNow` without its debug offsets, can run `days`
/// days and `seconds` seconds ahead and still give a date a year inside the calendar, so that no
/// later read of it (a day's end, a week's end) leaves the calendar.
bool ClockOffsetFits(Base::DateTime serverNow, std::int64_t days, std::int64_t seconds);

/// Marks up to `count` not yet won stages of the city's restaurants won: the first stage of
/// every level of every restaurant (configuration order) before any second stage, then the
/// third. A level is skipped at the stages it lacks, and a festival's levels, played as one
/// stage each, at every stage but the first. Returns how many stages it marked.
int CompleteStages(const Data::IRestaurantsConfig& restaurants,
                   const Data::IFoodFestivalsConfig* festivals, Save::RestaurantsSave& save,
                   const std::string& cityId, int count);

}  // namespace Simmerak::Debug
