#pragma once

#include <cstdint>
#include <string>

namespace Tarvello::FilteredLogger {

/// Severities as flags, so a filter is a set of them.
enum class Severity : std::int32_t { None = 0, Info = 1, Warning = 2, Error = 4, All = 7 };

/// The filter value that admits every severity.
constexpr std::int32_t AllSeverities = 0x7FFFFFFF;

constexpr bool Admits(std::int32_t filter, Severity severity) {
  return (filter & static_cast<std::int32_t>(severity)) != 0;
}

/// One category rule of an output: the severities and lowest priority admitted for the code in
/// `category` (a dotted name such as "Tarvello.Web") and everything below it.
struct CategoryConfig {
  std::string category;
  std::int32_t logTypeFilter = AllSeverities;
  std::uint32_t minimumPriority = 0;
  bool readOnlyCategory = false;  // for configuration editors; the filter ignores it

  static std::int32_t EvaluateSeverityFilter(bool info, bool warning, bool error) {
    return (info ? 1 : 0) | (warning ? 2 : 0) | (error ? 4 : 0);
  }
};

}  // namespace Tarvello::FilteredLogger
