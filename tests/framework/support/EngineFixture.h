#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/Clock.h"
#include "base/Console.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineContext.h"

namespace Tarvello::Testing {

/// Captures what reaches the engine console (the framework's log ends there by default).
class ConsoleCapture {
 public:
  ConsoleCapture() {
    previous = Base::Console::SetSink(
        [this](Base::Console::Level, std::string_view text) { lines.emplace_back(text); });
  }
  ~ConsoleCapture() { Base::Console::SetSink(previous); }

  /// How many captured lines contain `text`.
  int Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos;
    }));
  }
  bool Has(std::string_view text) const { return Count(text) > 0; }

  std::vector<std::string> lines;

 private:
  Base::Console::Sink previous;
};

/// A scene manager and its frame on a virtual clock, bound for the framework's services.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() { Tarvello::Engine::EngineContext::Bind(&scenes, &frame); }
  ~EngineFixture() override { Tarvello::Engine::EngineContext::Bind(nullptr, nullptr); }

  /// One frame `seconds` after the last.
  void Step(double seconds = 0.1) {
    clock.Advance(seconds);
    frame.Step();
  }

  Base::VirtualClock clock;
  Base::ScopedClock useClock{clock};
  ConsoleCapture console;
  ::Engine::SceneManager scenes;
  ::Engine::Frame frame{scenes};
  ::Engine::Scene& scene = scenes.CreateScene("Main");
};

}  // namespace Tarvello::Testing
