/*
 * Cuts content ids apart at '.' and at a trailing "+level" and joins them again; an id without the
 * separator comes back whole.
 */
#include "game/gameplay/dishes/ItemIds.h"

#include <charconv>

namespace Simmerak::Gameplay::Restaurants::ItemIds {

std::string GetCityId(const std::string& id) { return id.substr(0, id.find('.')); }

std::string StripPrefixData(const std::string& id) {
  std::size_t dot = id.rfind('.');
  return dot == std::string::npos ? id : id.substr(dot + 1);
}

std::string GetFullRestaurantItemId(const std::string& restaurantId, const std::string& itemId) {
  return restaurantId + "." + itemId;
}

// "oven+3" gives 3, while "oven", "oven+" and "oven+3x" give none, because the digits must run to
// the end of the id.
std::optional<int> TryGetItemLevel(const std::string& id) {
  std::size_t plus = id.rfind('+');
  if (plus == std::string::npos || plus + 1 >= id.size()) return std::nullopt;
  int level = 0;
  const char* begin = id.data() + plus + 1;
  const char* end = id.data() + id.size();
  auto [last, error] = std::from_chars(begin, end, level);
  if (error != std::errc() || last != end) return std::nullopt;
  return level;
}

std::string StripItemLevel(const std::string& id) {
  if (!TryGetItemLevel(id)) return id;
  return id.substr(0, id.rfind('+'));
}

// An existing level is replaced, not stacked: "oven+2" with level 3 becomes "oven+3".
std::string AppendItemLevel(const std::string& id, int level) {
  return StripItemLevel(id) + "+" + std::to_string(level);
}

}  // namespace Simmerak::Gameplay::Restaurants::ItemIds
