#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Base {
class Registry;
template <typename T>
class TypeBuilder;
}  // namespace Base

namespace Simmerak::Data {

/// Who an A/B test applies to: everybody, only new players, or only players who already have a
/// tutorials record.
enum class ABTestUserGroup : std::int32_t { All = 0, New = 1, Old = 2 };

/// One group of an A/B test and its share of the draw.
struct ABGroupData {
  static void Describe(Base::TypeBuilder<ABGroupData> type);
  std::string groupName;
  std::int32_t percent = 0;
  /// A configuration patch, used only for the test "balance".
  std::string additionalData;
};

/// One A/B test (a flag).
struct ABFlagData {
  static void Describe(Base::TypeBuilder<ABFlagData> type);
  std::string flagName;
  std::string countrySpecific;
  ABTestUserGroup users = ABTestUserGroup::All;
  std::string defaultGroup;
  std::string deployedGroup;
  std::vector<ABGroupData> groups;
};

/// Registers the records above; the configuration's A/B node holds them.
void RegisterABTestRecords(Base::Registry& registry);

}  // namespace Simmerak::Data
