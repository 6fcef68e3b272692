#pragma once

#include <optional>
#include <string>

namespace Simmerak::Gameplay::Restaurants::ItemIds {

/// Content ids: city, restaurant and item joined by '.', devices with a "+level" suffix.
std::string GetCityId(const std::string& id);
std::string StripPrefixData(const std::string& id);
std::string GetFullRestaurantItemId(const std::string& restaurantId, const std::string& itemId);
std::string AppendItemLevel(const std::string& id, int level);
std::string StripItemLevel(const std::string& id);
/// The number after the last '+', when there is one.
std::optional<int> TryGetItemLevel(const std::string& id);

}  // namespace Simmerak::Gameplay::Restaurants::ItemIds
