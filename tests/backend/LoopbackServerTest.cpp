#include "backend/LoopbackServer.h"

#include <gtest/gtest.h>

#include <thread>

#include "backend/Server.h"

namespace Backend {
namespace {

TEST(LoopbackServer, AStopBeforeOrJustAfterRunStartsEndsIt) {
  Server server{Settings{"s3cret-&-setting-not-built-in-x"}, ":memory:"};
  {
    LoopbackServer listener(server);
    ASSERT_TRUE(listener.Bind(0));
    listener.Stop();
    listener.Run();  // would serve for good if the stop were lost
  }
  // A stop racing the loop's start, many times over: every run must end.
  for (int round = 0; round < 50; ++round) {
    LoopbackServer listener(server);
    ASSERT_TRUE(listener.Bind(0));
    std::thread serving([&] { listener.Run(); });
    listener.Stop();
    serving.join();
  }
}

}  // namespace
}  // namespace Backend
