#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "app/Application.h"
#include "base/Clock.h"
#include "base/MainThread.h"
#include "engine/bundles/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/ScratchFolder.h"
#include "framework/kernel/Core.h"

namespace App::Testing {

/// One frame of the game on a virtual clock, stepped as the driver steps it: jobs still running
/// on the workers, bundles still being read and requests still on the network are finished
/// first, so a busy machine spends no more game time on them than a quiet one, and a test
/// counting frames does not run out of them.
inline void SettledStep(Application& game, Base::VirtualClock& clock) {
  constexpr std::int64_t kWaitMilliseconds = 60'000;
  Base::ThreadPool::WaitUntilIdle(kWaitMilliseconds);
  game.Resources().WaitForLoads(kWaitMilliseconds);
  game.Http().SettleNetwork(std::chrono::milliseconds(kWaitMilliseconds));
  clock.Advance(1.0 / 60);
  game.Step();
}

/// The shipped game, headless, on a virtual clock and from an empty data folder of its own.
class HeadlessGame : public ::testing::Test {
 protected:
  explicit HeadlessGame(glm::ivec2 size) {
    Base::Clock::SetCurrent(&clock);
    Options options;
    options.headless = true;
    options.size = size;
    options.dataDir = data.Path();
    options.content = SIMMERAK_CONTENT;
    options.drawEachFrame = false;
    game = std::make_unique<Application>(options);
  }
  ~HeadlessGame() override {
    game.reset();
    Base::Clock::SetCurrent(nullptr);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Base::MainThread::WaitForPosted(5);
      SettledStep(*game, clock);
    }
  }
  /// Runs until the framework's core is up (a minute of game time at most).
  void RunUntilTheCoreIsUp() {
    for (int i = 0; i < 3000 && !Tarvello::Core::IsInitialized(); ++i) Run(1);
  }

  Base::VirtualClock clock;
  Engine::Testing::ScratchFolder data;
  std::unique_ptr<Application> game;
};

}  // namespace App::Testing
