/*
 * Starts the whole game on a scratch data folder and checks that it gets its cloud document and
 * the server time from a backend in its own process. One helper does the start for each test: it
 * steps frames until both have arrived, then lends the running game to an optional callback. The
 * tests differ in what the folder holds beforehand and in what they examine during or after the
 * run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "SettledStep.h"
#include "app/Application.h"
#include "base/Clock.h"
#include "engine/platform/ScratchFolder.h"
#include "framework/cloud/datapoints/CachedDataPointDataProvider.h"
#include "framework/cloud/datapoints/DataPointService.h"
#include "framework/cloud/datapoints/aliasing/AliasingService.h"
#include "framework/cloud/datapoints/aliasing/DataPointAliasing.h"
#include "framework/cloud/servertime/ServerDateTimeService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/build/ModuleInfo.h"
#include "framework/platform/Platform.h"

namespace App {
namespace {

/// Starts the shipped game on `data` and reports whether its cloud document came from the
/// in-process backend and the server time was received; then runs `then`, if given, with the
/// game still running and a way to step it.
void ExpectTheGameSignsInWithoutAServer(
    const std::filesystem::path& data,
    const std::function<void(const std::function<void()>& step)>& then = {}) {
  Base::VirtualClock clock;
  Base::Clock::SetCurrent(&clock);
  Options options;
  options.headless = true;
  options.size = {1280, 720};
  options.dataDir = data;
  options.content = SIMMERAK_CONTENT;
  {
    // The block ends the game while the virtual clock is still installed; only then is the clock
    // taken away.
    Application game(options);
    std::shared_ptr<Tarvello::DataPoints::CachedDataPointDataProvider> provider;
    Tarvello::ServerTime::ServerDateTimeService* time = nullptr;
    for (int frame = 0; frame < 600; ++frame) {
      Testing::SettledStep(game, clock);
      // Looked up again on each frame, because the services may not exist yet in the early ones; a
      // null simply means another step.
      auto* service = Tarvello::Core::GetService<Tarvello::DataPoints::DataPointService>();
      time = Tarvello::Core::GetService<Tarvello::ServerTime::ServerDateTimeService>();
      provider = service
                     ? std::dynamic_pointer_cast<Tarvello::DataPoints::CachedDataPointDataProvider>(
                           service->GetDataProvider("DataPoint"))
                     : nullptr;
      // Being initialised is not enough to stop: the provider must also be online and the time
      // received, all in the same frame. Otherwise the wait ends after 600 frames, 10 seconds of
      // game time, and the checks below report what is lacking.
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
    // Called inside the block, so the game is still alive. The step function refers to the local
    // game and clock and must not be kept beyond this call.
    if (then) then([&] { Testing::SettledStep(game, clock); });
  }
  Base::Clock::SetCurrent(nullptr);
}

TEST(InProcessBackend, TheShippedGameOpensItsCloudDocumentAndGetsTheTimeWithoutAServer) {
  Engine::Testing::ScratchFolder data;
  ExpectTheGameSignsInWithoutAServer(data.Path());
}

TEST(InProcessBackend, ADamagedDatabaseIsKeptAsideAndTheGameStillSignsIn) {
  Engine::Testing::ScratchFolder data;
  const std::string garbage(4096, 'x');
  {
    // The inner scope closes the stream, so all 4096 bytes are written before the game opens the
    // file.
    std::ofstream file(data.Path() / "backend.db", std::ios::binary);
    file << garbage;
  }
  ExpectTheGameSignsInWithoutAServer(data.Path());
  std::vector<std::filesystem::path> aside;
  // Only the start of the new name is known here, so the folder is searched by prefix; exactly one
  // match is accepted.
  for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
    if (entry.path().filename().string().starts_with("backend.db.damaged-"))
      aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  std::ifstream kept(aside.front(), std::ios::binary);
  // The empty braces make the end-of-stream iterator, so the whole file is compared byte for byte
  // with what was written.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
}

TEST(InProcessBackend, TheBuildRunsAsThePhoneSoGameServicesAliasesAndAuthorizationWork) {
  Engine::Testing::ScratchFolder data;
  ExpectTheGameSignsInWithoutAServer(data.Path(), [](const std::function<void()>& step) {
    EXPECT_EQ(Tarvello::Platform::Current(), Tarvello::Platform::Android);
    EXPECT_TRUE(Tarvello::CoreModuleInfo::HasKey("tarvello_core"));
    auto* service = Tarvello::Core::GetService<Tarvello::DataPoints::DataPointService>();
    ASSERT_TRUE(service);
    Tarvello::DataPoints::Aliasing::AliasingService* aliasing = nullptr;
    ASSERT_TRUE(service->Aliases().TryGetAliasingService("GameServices", aliasing));
    EXPECT_EQ(aliasing->ServiceIdentifier(), "game_services_3");
    // `failure` is empty both before an answer and after a success, so `answered` has to tell the
    // two apart.
    std::optional<std::string> failure;
    bool answered = false;
    aliasing->AuthorizeDataPoints(service->DataPointClient(), {"any"},
                                  [&](Tarvello::DataPoints::DataPointResponse& reply) {
                                    answered = true;
                                    if (!reply.isSuccessful) failure = reply.errorMessage;
                                  });
    // The game moves only when stepped, so the wait for the reply has to drive it.
    for (int frame = 0; frame < 600 && !answered; ++frame) step();
    ASSERT_TRUE(answered);
    // The phone's path is taken: it asks game services, whatever the backend then answers.
    EXPECT_EQ(failure.value_or("").find("does not support current platform"), std::string::npos)
        << failure.value_or("");
  });
}

}  // namespace
}  // namespace App
