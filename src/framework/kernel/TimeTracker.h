#pragma once

#include <cstdint>
#include <string>

#include "base/DateTime.h"

namespace Tarvello {

/// A stopwatch for diagnostics: the local time it was made at, and the whole milliseconds since.
class TimeTracker {
 public:
  TimeTracker();

  /// Whole milliseconds since creation, the fraction cut off.
  std::int32_t Millis() const;
  /// `Millis` followed by "ms".
  std::string ElapsedMs() const;
  std::string ToString() const { return ElapsedMs(); }

  Base::DateTime startTime;
};

}  // namespace Tarvello
