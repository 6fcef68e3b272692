/*
 * Runs the framework's cloud services in a test against a real backend process on the loopback
 * address. BackendProcess writes that program's configuration, spawns it and learns its port from
 * what it prints; CloudTest binds engine objects, plug-ins and registries to its own members and
 * unbinds them again in its destructor. StartGame opens a preference store, ships the JSON from
 * ConfigJson and initializes Core, while StopGame takes Core down before it releases that store.
 * Waiting goes through PumpUntil, which repeats Step to move the virtual clock, the frame, the
 * HTTP transfers and the posted main-thread work.
 */
#include "framework/cloud/CloudFixture.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "framework/cloud/CloudTypes.h"
#include "framework/data/DataFixture.h"
#include "framework/data/DataService.h"
#include "framework/data/IDataService.h"
#include "framework/data/RegisterTypes.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/EngineTypes.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/json/JsonObjects.h"
#include "framework/kernel/services/CoreInitializer.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/web/WebRequest.h"

extern char** environ;

namespace Tarvello::Testing {
namespace {

// Resolves the running test binary through /proc, so the working directory does not matter; the
// backend program has to lie in the same directory as the tests.
std::filesystem::path BackendProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "simmerak-backend";
}

// The global registry outlives a single fixture, so the static flag turns the calls of later tests
// into no-ops.
void RegisterGlobalTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The data tests' registration holds the kernel's and data service's types once.
  RegisterDataTestTypes();
  Base::Registry& global = Base::Registry::Global();
  if (!global.Find("Tarvello.DataPoints.DataPointService")) Cloud::RegisterTypes(global);
}

}  // namespace

BackendProcess::BackendProcess(std::filesystem::path folder, std::string secret)
    : folder(std::move(folder)), secret(std::move(secret)) {}

BackendProcess::~BackendProcess() { Kill(); }

// Blocks until the child has printed its port. The first start passes port 0; later ones pass the
// port read before, so URLs already written into a shipped configuration stay valid.
bool BackendProcess::Start() {
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // child starts. The secret goes in unescaped and must hold no quote or backslash.
  std::ofstream(folder / "backend.json")
      << "{\"gameHostClient\":{\"authenticationSecretKey\":\"" << secret << "\"}}";
  int output[2];
  if (::pipe(output) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  std::string program = BackendProgram().string();
  std::string config = (folder / "backend.json").string();
  std::string database = (folder / "backend.db").string();
  std::string portText = std::to_string(port);
  // The array points into the strings above, which must live until the spawn returns, and it has
  // to end with a null pointer.
  std::vector<char*> arguments = {program.data(),  const_cast<char*>("--config"),
                                  config.data(),   const_cast<char*>("--database"),
                                  database.data(), const_cast<char*>("--port"),
                                  portText.data(), nullptr};
  // The parent closes its write end right after this call. Otherwise a child that dies early would
  // never produce end of file, and the loop below would sit out its whole timeout.
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  if (spawned != 0) {
    pid = -1;
    ::close(output[0]);
    return false;
  }
  std::string line;
  pollfd wait{output[0], POLLIN, 0};
  // The line may arrive in pieces, so reading goes on until a newline. The ten seconds apply to
  // each wait, not to the sum of them.
  while (line.find('\n') == std::string::npos && ::poll(&wait, 1, 10'000) > 0) {
    char buffer[256];
    ssize_t count = ::read(output[0], buffer, sizeof buffer);
    if (count <= 0) break;
    line.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(output[0]);
  auto colon = line.rfind(':');
  if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
    Kill();
    return false;
  }
  port = std::stoi(line.substr(colon + 1));
  return true;
}

// Waiting for the child reaps it, so it is really gone on return. The port is kept for the next
// Start, and a second call does nothing because pid is -1 by then.
void BackendProcess::Kill() {
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

CloudTest::CloudTest()
    : root(std::filesystem::temp_directory_path() /
           ("simmerak-cloud-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
      backend(root / "server") {
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  RegisterGlobalTypes();
  RegisterJsonTypes(registry);
  Data::RegisterTypes(registry);
  Engine::RegisterTypes(registry);
  Cloud::RegisterTypes(registry);
  Engine::EngineContext::Bind(&scenes, &frame);
  Core::SetSceneManager(&scenes);
  Web::WebClients::SetClient(&http);
  Core::SetSlot("Tarvello.Plugins.IPluginsService",
                static_cast<Plugins::IPluginsService*>(&plugins));
  // A constructor cannot use the ASSERT macros, which return from the function, so a failed start
  // is recorded and the test body still runs.
  EXPECT_TRUE(backend.Start()) << "simmerak-backend did not start";
}

// The game stops first, while the HTTP client, plug-ins and scenes it uses are still bound.
CloudTest::~CloudTest() {
  StopGame();
  Core::SetSlot("Tarvello.Plugins.IPluginsService", nullptr);
  Web::WebClients::SetClient(nullptr);
  Base::MainThread::Pump();
  Core::SetSceneManager(nullptr);
  Engine::EngineContext::Bind(nullptr, nullptr);
  backend.Kill();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

// Reads the backend's port and saveOnShutdown at the time of the call, so a test has to set that
// flag before StartGame. It also works while the backend is killed.
std::string CloudTest::ConfigJson() const {
  const std::string store = "Tarvello.Data.KeyValueStoreDataProvider";
  const std::string strings = "Tarvello.Data.StringContainerToDictionaryProviderFormatter";
  const std::string serializer = "Tarvello.Data.Serialization.BinaryDataSerializer";
  auto definition = [&](const std::string& provider, const std::string& formatter, bool profiles) {
    return "[{\"providerTypeName\":\"" + provider + "\",\"formatterTypeName\":\"" + formatter +
           "\",\"dataSerializerTypeName\":\"" + serializer +
           "\",\"enableProfileSupport\":" + (profiles ? "true" : "false") + "}]";
  };
  return R"({"diagnostics":{"throwExceptions":false},
"servicesFacade":{"remoteConfigHandlerTypeName":""},
"data":{"dataContainers":[
 {"key":"Local","uniqueDataIdentifier":"0","savingMode":"ManualOnly","dataContainerDefinitionHistory":)" +
         definition(store, strings, true) + R"(},
 {"key":"DataPoint","uniqueDataIdentifier":"DataPoint","savingMode":"ManualOnly","dataContainerDefinitionHistory":)" +
         definition("Tarvello.DataPoints.CachedDataPointDataProvider", strings, true) + R"(}],
 "internalDataContainer":{"key":"Internal","uniqueDataIdentifier":"-1","savingMode":"ManualOnly","dataContainerDefinitionHistory":)" +
         definition(store, "Tarvello.Data.DictionaryContainerFormatter", false) + R"(},
 "defaultLocalDataContainerKey":"Local","defaultCloudDataContainerKey":"DataPoint",
 "reinitializeCoreOnProfileSwitch":false,"saveAllDataOnDeinitialization":)" +
         (saveOnShutdown ? "true" : "false") + R"(},
"gameHostClient":{"serverEndpointUrlFormat":")" +
         backend.Url() + R"(/api/{0}","authenticationSecretKey":")" + kTestSecret + R"("},
"dataPointService":{"dataPointClientConfiguration":{"uniqueAppId":"simmerak-tests"},
 "defaultAliasingServiceKey":"GameServices",
 "aliasingServices":[{"key":"GameServices","dataPointAliasingServiceType":"Tarvello.DataPoints.Aliasing.GameServicesDataPointAliasingService"}],
 "cachedDataPointDataProviderConfiguration":{"defaultSaveToServer":true}},
"core_time":{"useNtpServerDateTimeRequest":false,"httpsRequestURL":")" +
         backend.Url() + R"(/time"}})";
}

// Posted work runs last, so callbacks posted by the frame or the transfers are handled within the
// same step.
void CloudTest::Step(double seconds) {
  clock.Advance(seconds);
  frame.Step();
  http.Pump(std::chrono::milliseconds(5));
  Base::MainThread::Pump();
}

bool CloudTest::PumpUntil(const std::function<bool()>& done, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Step();
  }
  return true;
}

bool CloudTest::StartGame(const std::string& dataFolder, const std::function<void()>& started) {
  std::filesystem::create_directories(root / dataFolder);
  auto opened = ::Engine::Preferences::Open(root / dataFolder / "preferences.db");
  if (!opened) return false;
  store = opened.Take();
  // The provider gets a plain pointer and the fixture keeps ownership, which is why StopGame
  // clears this pointer before it resets the store.
  Data::KeyValueStoreDataProvider::SetStore(store.get());
  ShipConfig(ConfigJson());
  Core::Initialize();
  if (started) started();
  return PumpUntil([] {
    return Core::IsInitialized() && Core::Data() &&
           Core::Data()->IsContainerInitialized("DataPoint");
  });
}

// The store doubles as the sign of a running game: the destructor's call returns at once when the
// test has already stopped it.
void CloudTest::StopGame() {
  if (!store) return;
  if (Core::IsInitialized() || Core::IsInitializing()) {
    bool down = false;
    Core::Deinitialize([&down] { down = true; });
    PumpUntil([&] { return down; });
  }
  Core::Bootstrap().ResetConfig();
  Base::MainThread::Pump();
  Data::KeyValueStoreDataProvider::SetStore(nullptr);
  store.reset();
}

void CloudTest::SetCoins(int value) {
  Core::Data()->GetProperty<int>("coins", 0, std::string("DataPoint"))->SetValue(value);
}

int CloudTest::Coins() {
  return Core::Data()->GetProperty<int>("coins", 0, std::string("DataPoint"))->Value();
}

// Success means the data service accepted the save, not that the server has it: an offline save
// that reaches the cache succeeds too.
bool CloudTest::SaveCloud() {
  bool answered = false;
  bool success = false;
  Core::Data()->Save("DataPoint", [&](const std::string&, const Data::DataOperationResult& result) {
    answered = true;
    success = result.IsSuccess;
  });
  return PumpUntil([&] { return answered; }) && success;
}

}  // namespace Tarvello::Testing
