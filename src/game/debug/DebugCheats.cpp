/*
 * Holds the arithmetic and save changes behind the debug cheats as free functions without state of
 * their own. The two number helpers and the clock check reject input before it can overflow, and
 * CompleteStages walks a city's configuration and writes wins into the save it is given.
 */
#include "game/debug/DebugCheats.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "game/config/FoodFestivals.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/save/ProgressSections.h"

namespace Simmerak::Debug {

namespace {

/// The most stages a level of any kitchen has.
constexpr int MaxStagesPerLevel = 3;
/// How far inside the calendar a shifted clock must stay.
constexpr std::int64_t ClockMarginDays = 366;

}  // namespace

std::optional<std::int32_t> ParseWhole(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  if (begin == end) return std::nullopt;
  // std::from_chars accepts a minus but no plus, so the plus is stepped over by hand: "+5" gives
  // 5, and a lone "+" leaves nothing to parse and fails below.
  if (text[begin] == '+') ++begin;
  std::int32_t value = 0;
  auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, value);
  // Checking stop refuses a number with a tail: "12a" parses as 12 but stops at the "a". A value
  // such as 2147483648 sets error instead.
  if (error != std::errc() || stop != text.data() + end) return std::nullopt;
  return value;
}

std::optional<std::int32_t> AddLives(std::int32_t lives, std::int32_t amount) {
  // Widened before the addition, so 2147483647 + 1 becomes 2147483648 and is caught by the range
  // test rather than overflowing.
  const std::int64_t sum = std::int64_t{lives} + amount;
  if (sum < std::numeric_limits<std::int32_t>::min() ||
      sum > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(sum);
}

bool ClockOffsetFits(Base::DateTime serverNow, std::int64_t days, std::int64_t seconds) {
  using Base::DateTime;
  constexpr std::int64_t limitDays = DateTime::MaxTicks / DateTime::TicksPerDay;
  // Both offsets are bounded before they are multiplied into ticks, as a huge count could overflow
  // in the product itself.
  if (days < -limitDays || days > limitDays) return false;
  if (seconds < -limitDays * 86'400 || seconds > limitDays * 86'400) return false;
  const std::int64_t shifted =
      serverNow.Ticks() + days * DateTime::TicksPerDay + seconds * DateTime::TicksPerSecond;
  const std::int64_t margin = ClockMarginDays * DateTime::TicksPerDay;
  return shifted >= margin && shifted <= DateTime::MaxTicks - margin;
}

int CompleteStages(const Data::IRestaurantsConfig& restaurants,
                   const Data::IFoodFestivalsConfig* festivals, Save::RestaurantsSave& save,
                   const std::string& cityId, int count) {
  int done = 0;
  // Needed because the count is tested only after a stage is marked: without this, a count of 0
  // would still mark one.
  if (count <= 0) return done;
  const auto city = restaurants.GetRestaurantsDataForCity(cityId);
  for (int stage = 0; stage < MaxStagesPerLevel; ++stage) {
    for (const auto& restaurant : city) {
      if (!restaurant) continue;
      // A festival's level is played as its first stage alone: the stages the configuration
      // fills in behind it are never offered, so they are not won either.
      const bool festival =
          festivals && !festivals->GetFoodFestivalIdFromRestaurantId(restaurant->Id()).empty();
      // With no festival configuration, each restaurant is treated as an ordinary one.
      const int playedStages = festival ? 1 : MaxStagesPerLevel;
      if (stage >= playedStages) continue;
      for (const auto& [levelIndex, group] : restaurant->LevelGroupsData()) {
        if (!group || stage >= static_cast<int>(group->Levels().size())) continue;
        const auto& level = group->Levels()[static_cast<std::size_t>(stage)];
        // Stages already won are passed over without using up the count.
        if (!level || save.IsStageCompleted(restaurant->Id(), levelIndex, stage)) continue;
        save.SetLevelCompleted(*level);
        if (++done >= count) return done;
      }
    }
  }
  return done;
}

}  // namespace Simmerak::Debug
