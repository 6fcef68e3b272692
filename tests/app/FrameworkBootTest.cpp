#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/Framework.h"
#include "base/Clock.h"
#include "base/MainThread.h"
#include "engine/platform/ScratchFolder.h"
#include "framework/data/IDataService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/states/IStateService.h"

namespace App {
namespace {

/// The whole game headless, with the framework core started from the baked configuration.
class FrameworkBoot : public ::testing::Test {
 protected:
  FrameworkBoot() { Base::Clock::SetCurrent(&clock); }
  ~FrameworkBoot() override { Base::Clock::SetCurrent(nullptr); }

  Options Settings() const {
    Options options;
    options.headless = true;
    options.size = {640, 360};
    options.dataDir = data.Path();
    options.content = SIMMERAK_CONTENT;
    options.drawEachFrame = false;
    return options;
  }

  /// Steps frames until `done` holds, at most `frames` of them. Saves serialize on a worker, so
  /// each frame also gives a worker's answer a moment to arrive.
  template <typename F>
  bool RunUntil(Application& game, F done, int frames = 300) {
    for (int i = 0; i < frames && !done(); ++i) {
      Base::MainThread::WaitForPosted(5);
      clock.Advance(1.0 / 60);
      game.Step();
    }
    return done();
  }

  Base::VirtualClock clock;
  Engine::Testing::ScratchFolder data;
};

TEST_F(FrameworkBoot, TheCoreStartsFromTheBakedConfigurationOnceTheFirstSceneHasLoaded) {
  Application game(Settings());
  EXPECT_FALSE(Tarvello::Core::IsInitialized());
  ASSERT_TRUE(RunUntil(game, [] { return Tarvello::Core::IsInitialized(); }));

  // The document in use is the shipped one, unchanged since the bake.
  Tarvello::Config* config = Tarvello::Core::GetConfig();
  ASSERT_NE(config, nullptr);
  EXPECT_TRUE(Tarvello::ConfigTools::IsConfigFileUnchanged());
  auto data = config->GetPropertyTree("data");
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->GetProperty("defaultCloudDataContainerKey"), nullptr);
  EXPECT_EQ(data->GetProperty("defaultCloudDataContainerKey")->Value(), "DataPoint");

  // The framework's services run on the engine the game opened.
  ASSERT_NE(Tarvello::Core::Data(), nullptr);
  EXPECT_TRUE(Tarvello::Core::Data()->IsInitialized());
  EXPECT_EQ(Tarvello::Core::Data()->DefaultLocalContainerKey(), "Local");
  ASSERT_NE(Tarvello::Core::States(), nullptr);
  EXPECT_NE(Tarvello::Core::UI(), nullptr);
  EXPECT_NE(Tarvello::Core::Audio(), nullptr);
  EXPECT_NE(Tarvello::Core::Assets(), nullptr);
  EXPECT_NE(Tarvello::Core::EngineBehaviourHost(), nullptr);

  EXPECT_TRUE(game.Framework().Stop());
  EXPECT_FALSE(Tarvello::Core::IsInitialized());
  EXPECT_EQ(Tarvello::Core::Data(), nullptr);
}

TEST_F(FrameworkBoot, TheCoreStopsAndStartsAgainFromInsideItsOwnSuccessEvent) {
  Application game(Settings());
  int successes = 0;
  bool restarted = false;
  bool restartResult = false;
  Base::Lifetime lifetime;
  Tarvello::Core::InitializationSucceeded().Connect(
      [&] {
        if (++successes != 1) return;
        Tarvello::Core::Deinitialize([&] {
          Tarvello::Core::Initialize([&](bool success) {
            restarted = true;
            restartResult = success;
          });
        });
      },
      lifetime);
  ASSERT_TRUE(RunUntil(game, [&] { return restarted; }));
  EXPECT_TRUE(restartResult);
  EXPECT_EQ(successes, 2);
  EXPECT_TRUE(Tarvello::Core::IsInitialized());
  EXPECT_NE(Tarvello::Core::Data(), nullptr);
  // The restarted core runs frames like the first one, and stops with the game.
  RunUntil(
      game, [] { return false; }, 10);
  EXPECT_TRUE(Tarvello::Core::IsInitialized());
}

TEST_F(FrameworkBoot, AGameStartedAfterAnotherBootsAFreshCore) {
  {
    Application first(Settings());
    ASSERT_TRUE(RunUntil(first, [] { return Tarvello::Core::IsInitialized(); }));
  }
  EXPECT_FALSE(Tarvello::Core::IsInitialized());
  EXPECT_EQ(Tarvello::Core::Data(), nullptr);
  Application second(Settings());
  ASSERT_TRUE(RunUntil(second, [] { return Tarvello::Core::IsInitialized(); }));
}

}  // namespace
}  // namespace App
