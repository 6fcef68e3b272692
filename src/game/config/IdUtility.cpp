/*
 * Takes content ids apart and puts them together again as plain text, without checking that the
 * thing they name exists. Tokens are separated by ".", a level follows "+", and the path form
 * swaps "." for "/". Reading, stripping and appending a level each apply their own test for what
 * counts as a level, so they are not interchangeable. `LeveledItemData` relies on the appending
 * rule to form its full id.
 */
#include "game/config/IdUtility.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "base/Text.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"

namespace Simmerak::Data {

namespace {

using Base::Split;

// Joins the first `count` pieces, which must not exceed the number of pieces. Callers pass one
// less than the size to drop the level.
std::string Join(const std::vector<std::string>& pieces, std::size_t count, char separator) {
  std::string joined;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) joined += separator;
    joined += pieces[i];
  }
  return joined;
}

bool EndsInDigit(std::string_view id) {
  // The cast matters because `isdigit` is undefined for negative `char` values, which non-ASCII
  // bytes can be.
  return !id.empty() && std::isdigit(static_cast<unsigned char>(id.back()));
}

std::string Replace(std::string_view text, char from, char to) {
  std::string replaced(text);
  for (char& c : replaced)
    if (c == from) c = to;
  return replaced;
}

}  // namespace

// Leaves `value` untouched when it returns false, so callers can preset a default.
bool IdUtility::ParseNumber(std::string_view text, std::int32_t& value) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  std::int64_t magnitude = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    magnitude = magnitude * 10 + (c - '0');
    // Checking after every digit keeps the 64-bit sum from overflowing on long input. One more
    // than the 32-bit maximum passes here, because -2147483648 has that magnitude; the check after
    // the sign is applied rejects +2147483648.
    if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return false;
  }
  std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<std::int32_t>::max()) return false;
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

std::vector<std::string> IdUtility::Tokenize(std::string_view id) { return Split(id, '.'); }

bool IdUtility::TryGetItemLevel(std::string_view id, std::int32_t& level) {
  std::string stripped;
  return TryGetItemLevel(id, level, stripped);
}

// "sf.r1.oven+3" gives level 3 and "sf.r1.oven". On failure the level is 0 and `strippedId` is the
// whole id, as with "sf.r1.oven2", whose only piece is not a number. A bare "7" has no "+" but
// parses, giving level 7 with the id unchanged.
bool IdUtility::TryGetItemLevel(std::string_view id, std::int32_t& level, std::string& strippedId) {
  level = 0;
  strippedId = std::string(id);
  // Rejects most ids without a level before the split, and also "oven+3 ", whose trailing space
  // `ParseNumber` alone would accept.
  if (!EndsInDigit(id)) return false;
  std::vector<std::string> pieces = Split(id, '+');
  std::int32_t parsed = 0;
  if (!ParseNumber(pieces.back(), parsed)) return false;
  level = parsed;
  if (pieces.size() == 2)
    strippedId = pieces[0];
  else if (pieces.size() > 2)
    strippedId = Join(pieces, pieces.size() - 1, '.');
  return true;
}

// Does not require a number after the "+": "oven+new" becomes "oven" here, while `TryGetItemLevel`
// finds no level in it.
std::string IdUtility::StripItemLevel(std::string_view id) {
  if (id.find('+') == std::string_view::npos) return std::string(id);
  std::vector<std::string> pieces = Split(id, '+');
  // A "." after the last "+" means the "+" belongs to an earlier token, so "sf.a+b.oven" is
  // returned whole.
  if (pieces.back().find('.') != std::string::npos) return std::string(id);
  if (pieces.size() == 2) return pieces[0];
  return Join(pieces, pieces.size() - 1, '.');
}

// Replaces a numeric level and otherwise adds one: with level 3, "oven+2" becomes "oven+3",
// "oven+new" becomes "oven+new+3" and "a+b+2" becomes "a+b+3". The level itself is not checked, so
// 0 appends "+0".
std::string IdUtility::AppendItemLevel(std::string_view id, std::int32_t level) {
  std::vector<std::string> pieces = Split(id, '+');
  std::int32_t parsed = 0;
  std::string base(id);
  if (pieces.size() > 1 && ParseNumber(pieces.back(), parsed))
    base = pieces.size() == 2 ? pieces[0] : Join(pieces, pieces.size() - 1, '+');
  return base + "+" + std::to_string(level);
}

std::string IdUtility::GetCityId(std::string_view id) { return Tokenize(id).front(); }

std::string IdUtility::GetRestaurantId(std::string_view id) {
  std::vector<std::string> tokens = Tokenize(id);
  if (tokens.size() < 2) {
    Tarvello::Log::Error("Restaurant ID is not embedded in ID " + std::string(id));
    return {};
  }
  return tokens[0] + "." + tokens[1];
}

std::string IdUtility::IdToPath(std::string_view id) { return Replace(id, '.', '/'); }

std::string IdUtility::PathToId(std::string_view path) { return Replace(path, '/', '.'); }

// The prefix comes back in id form and not as a path: "sf/r1/oven" gives "sf.r1" and "oven". A
// path with one segment gives an empty prefix.
void IdUtility::SplitPath(std::string_view path, std::string& prefix, std::string& suffix) {
  std::vector<std::string> segments = Split(path, '/');
  if (segments.size() > 1) {
    suffix = segments.back();
    prefix = Join(segments, segments.size() - 1, '.');
  } else {
    prefix.clear();
    suffix = std::string(path);
  }
}

std::string IdUtility::StripPrefixData(std::string_view fullId) { return Tokenize(fullId).back(); }

std::string IdUtility::GetFullRestaurantItemId(std::string_view restaurantId,
                                               std::string_view itemId) {
  return std::string(restaurantId) + "." + std::string(itemId);
}

void LeveledItemData::Describe(Base::TypeBuilder<LeveledItemData> type) {
  type.Named("Simmerak.Data.LeveledItemData")
      .Struct()
      .Field("itemId", &LeveledItemData::itemId)
      .Field("itemLevel", &LeveledItemData::itemLevel);
}

// A level below 1 returns `itemId` as it stands, including a level already in it: "oven+1" stays
// so at level 0 but becomes "oven+3" at level 3.
std::string LeveledItemData::FullId() const {
  return itemLevel >= 1 ? IdUtility::AppendItemLevel(itemId, itemLevel) : itemId;
}

}  // namespace Simmerak::Data
