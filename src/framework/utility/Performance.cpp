#include "framework/utility/Performance.h"

#include <fmt/format.h>

#include "base/Console.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Diagnostics {

void Performance::StartExecution(const std::string& key) { registeredExecutions[key].Restart(); }

void Performance::EndExecution(const std::string& key) {
  auto found = registeredExecutions.find(key);
  if (found == registeredExecutions.end()) {
    if (Log::IsCreated())
      Log::Info(Log::Builder([&] {
        return fmt::format("{} The key \"{}\" not being currently measured. ignoring", Preamble,
                           key);
      }));
    return;
  }
  Base::Stopwatch& watch = found->second;
  watch.Stop();
  const std::int64_t ticks = watch.ElapsedTicks();
  const std::string line = fmt::format("{} Execution of \"{}\" took {} ms ({} ticks)", Preamble,
                                       key, ticks / Base::Clock::TicksPerMillisecond, ticks);
  if (Log::IsCreated())
    Log::Info(line);
  else
    Base::Console::Log(line);
}

bool Performance::TryGetExecutionTimeTicks(const std::string& key, std::int64_t& ticks) {
  auto found = registeredExecutions.find(key);
  if (found == registeredExecutions.end()) {
    Log::Info(Log::Builder(
        [&] { return fmt::format("{} The key \"{}\" has not been measured", Preamble, key); }));
    ticks = 0;
    return false;
  }
  ticks = found->second.ElapsedTicks();
  return true;
}

bool Performance::TryGetExecutionTimeSeconds(const std::string& key, float& seconds) {
  std::int64_t ticks = 0;
  const bool found = TryGetExecutionTimeTicks(key, ticks);
  seconds = static_cast<float>(static_cast<double>(ticks) / Base::Clock::TicksPerSecond);
  return found;
}

}  // namespace Tarvello::Diagnostics
