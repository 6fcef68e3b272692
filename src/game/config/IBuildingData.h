#pragma once

#include <cstdint>
#include <string>

namespace Simmerak::Data {

/// The city map's view of a restaurant or landmark record: its building level runs from 0
/// (not built) to 3, and each level costs progress points. Levels are read from the save at
/// every call.
class IBuildingData {
 public:
  virtual ~IBuildingData() = default;
  virtual const std::string& Id() const = 0;
  /// The localized name, looked up at every call.
  virtual std::string Name() const = 0;
  virtual bool IsAtMaximumLevel() const = 0;
  virtual bool IsFoodFestival() const = 0;
  virtual std::int32_t CurrentLevel() const = 0;
  virtual std::int32_t ProgressPointsRequiredForLevel(std::int32_t level) const = 0;
};

}  // namespace Simmerak::Data
