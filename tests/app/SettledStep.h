#pragma once

#include <cstdint>

#include "app/Application.h"
#include "base/Clock.h"
#include "base/MainThread.h"
#include "engine/bundles/Resources.h"

namespace App::Testing {

/// One frame of the game on a virtual clock, stepped as the driver steps it: jobs still running
/// on the workers and bundles still being read are finished first, so a busy machine spends no
/// more game time on them than a quiet one, and a test counting frames does not run out of them.
inline void SettledStep(Application& game, Base::VirtualClock& clock) {
  constexpr std::int64_t kWaitMilliseconds = 60'000;
  Base::ThreadPool::WaitUntilIdle(kWaitMilliseconds);
  game.Resources().WaitForLoads(kWaitMilliseconds);
  clock.Advance(1.0 / 60);
  game.Step();
}

}  // namespace App::Testing
