/*
 * Checks that a main-thread line reaches the subscribers of MainThreadLine, while a line from
 * another thread or from inside a handler does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/Console.h"
#include "base/MainThread.h"

namespace Base {
namespace {

TEST(Console, RaisesOnlyTheMainThreadsLinesAndNotTheLinesOfItsOwnHandlers) {
  // The calling thread must be registered first, or "here" would not count as a main-thread line.
  MainThread::SetCurrentThread();
  Console::Sink previous = Console::SetSink([](Console::Level, std::string_view) {});
  std::vector<std::string> seen;
  Lifetime life;
  Console::MainThreadLine().Connect(
      [&](Console::Level level, std::string_view text) {
        seen.push_back(std::to_string(static_cast<int>(level)) + std::string(text));
        Console::Log("echo");  // would loop for ever if it were raised again
      },
      life);
  Console::Warning("here");
  std::thread([] { Console::Error("elsewhere"); }).join();
  Console::SetSink(std::move(previous));
  // The leading 1 is the number of Level::Warning.
  EXPECT_EQ(seen, std::vector<std::string>{"1here"});
}

}  // namespace
}  // namespace Base
