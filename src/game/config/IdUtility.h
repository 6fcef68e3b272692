#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/reflection/Reflection.h"

namespace Simmerak::Data {

/// The string operations on content ids. An id names where a thing lives: a city ("sf"), a
/// building of it ("sf.r1_pancakes_cafe"), an item of the building
/// ("sf.r1_pancakes_cafe.coffee_machine"), optionally with a level after the last "+". Stored and
/// configured data depends on these exact rules, odd corners included (with several "+",
/// stripping joins the pieces with "." while appending keeps "+").
class IdUtility {
 public:
  static std::vector<std::string> Tokenize(std::string_view id);
  static bool TryGetItemLevel(std::string_view id, std::int32_t& level);
  static bool TryGetItemLevel(std::string_view id, std::int32_t& level, std::string& strippedId);
  static std::string StripItemLevel(std::string_view id);
  static std::string AppendItemLevel(std::string_view id, std::int32_t level);
  static std::string GetCityId(std::string_view id);
  /// The first two tokens; logs an error and gives "" for an id with fewer.
  static std::string GetRestaurantId(std::string_view id);
  static std::string IdToPath(std::string_view id);
  static std::string PathToId(std::string_view path);
  static void SplitPath(std::string_view path, std::string& prefix, std::string& suffix);
  /// The last token, with any level suffix it carries.
  static std::string StripPrefixData(std::string_view fullId);
  static std::string GetFullRestaurantItemId(std::string_view restaurantId,
                                             std::string_view itemId);
  /// A signed 32-bit decimal, optional sign and surrounding white space allowed.
  static bool ParseNumber(std::string_view text, std::int32_t& value);
};

/// An item id with a level; level 0 means the item has no level.
struct LeveledItemData {
  static void Describe(Base::TypeBuilder<LeveledItemData> type);

  LeveledItemData() = default;
  explicit LeveledItemData(std::string id, std::int32_t level = 0)
      : itemId(std::move(id)), itemLevel(level) {}

  const std::string& Id() const { return itemId; }
  std::int32_t Level() const { return itemLevel; }
  /// The id with its level appended when the level is 1 or more.
  std::string FullId() const;
  std::string ToString() const { return FullId(); }

  std::string itemId;
  std::int32_t itemLevel = 0;
};

}  // namespace Simmerak::Data
