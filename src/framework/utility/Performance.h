#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "base/Clock.h"

namespace Tarvello::Diagnostics {

/// Named stopwatches on the current clock that log how long a piece of work took. Entries live
/// until the process ends. One thread at a time.
class Performance {
 public:
  static constexpr std::string_view Preamble = "Performance:";

  /// Starts the key's stopwatch from zero.
  static void StartExecution(const std::string& key);
  /// Stops it and logs the time taken.
  static void EndExecution(const std::string& key);
  /// Elapsed ticks of 100 ns, also while it runs.
  static bool TryGetExecutionTimeTicks(const std::string& key, std::int64_t& ticks);
  static bool TryGetExecutionTimeSeconds(const std::string& key, float& seconds);
  static void BeginProfilerSample(std::string_view) {}
  static void EndProfilerSample() {}

 private:
  static inline std::map<std::string, Base::Stopwatch, std::less<>> registeredExecutions;
};

}  // namespace Tarvello::Diagnostics
