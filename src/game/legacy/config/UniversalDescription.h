#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Simmerak::Legacy {

/// What one line of a restaurant's dish and device description is about.
enum class eCellType : std::int32_t {
  Generator = 0,
  Ingredient = 1,
  Transformer = 2,
  DishSpot = 3,
  Transformation = 4,
  Recipe = 5,
};

/// One line of the description: its meaning per type is read by the dishes and devices.
struct UniversalDescriptionCell {
  eCellType Type = eCellType::Generator;
  std::string Id;
  std::int32_t Level = 0;
  std::int32_t Price = 0;
  std::string Id2;
  std::int32_t Value = 0;
  float Time = 0;
  std::int32_t Count = 0;
  std::string Specials;
  std::int32_t LockedUntil = 0;
};

/// The description of one device chain of a restaurant: a generator and what follows from it.
/// Dishes and devices share one description by identity.
class UniversalDescription {
 public:
  std::vector<UniversalDescriptionCell> Cells;

  /// The first cell of that id and level; null when there is none.
  const UniversalDescriptionCell* GetDescriptionCell(const std::string& id, int level) const;
  /// The cells of one type, in order.
  std::vector<UniversalDescriptionCell> GetCells(eCellType type) const;
};

using DescriptionRef = std::shared_ptr<UniversalDescription>;

}  // namespace Simmerak::Legacy
