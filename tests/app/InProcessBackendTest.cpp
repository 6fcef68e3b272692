#include <gtest/gtest.h>

#include "app/Application.h"
#include "base/Clock.h"
#include "engine/platform/ScratchFolder.h"
#include "framework/cloud/datapoints/CachedDataPointDataProvider.h"
#include "framework/cloud/datapoints/DataPointService.h"
#include "framework/cloud/servertime/ServerDateTimeService.h"
#include "framework/kernel/Core.h"

namespace App {
namespace {

TEST(InProcessBackend, TheShippedGameOpensItsCloudDocumentAndGetsTheTimeWithoutAServer) {
  Base::VirtualClock clock;
  Base::Clock::SetCurrent(&clock);
  Engine::Testing::ScratchFolder data;
  Options options;
  options.headless = true;
  options.size = {1280, 720};
  options.dataDir = data.Path();
  options.content = SIMMERAK_CONTENT;
  {
    Application game(options);
    std::shared_ptr<Tarvello::DataPoints::CachedDataPointDataProvider> provider;
    Tarvello::ServerTime::ServerDateTimeService* time = nullptr;
    for (int frame = 0; frame < 600; ++frame) {
      clock.Advance(1.0 / 60);
      game.Step();
      auto* service = Tarvello::Core::GetService<Tarvello::DataPoints::DataPointService>();
      time = Tarvello::Core::GetService<Tarvello::ServerTime::ServerDateTimeService>();
      provider = service
                     ? std::dynamic_pointer_cast<Tarvello::DataPoints::CachedDataPointDataProvider>(
                           service->GetDataProvider("DataPoint"))
                     : nullptr;
      if (provider && provider->IsInitialized() && !provider->IsOffline() && time &&
          time->WasReceived())
        break;
    }
    ASSERT_TRUE(provider);
    EXPECT_TRUE(provider->IsInitialized());
    EXPECT_FALSE(provider->IsOffline());  // the document came from the in-process backend
    EXPECT_EQ(provider->DataPointId().size(), 32u);
    ASSERT_TRUE(time);
    EXPECT_TRUE(time->WasReceived());
  }
  Base::Clock::SetCurrent(nullptr);
}

}  // namespace
}  // namespace App
