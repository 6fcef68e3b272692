/*
 * Runs the whole framework start with a plug-in layer that the test controls, and checks how a
 * remote patch reaches the configuration. The patch text sits in TestPlugins under
 * CORE_CONFIG_DIFF. Start ships a document and initializes Core; Download replaces the patch and
 * raises NewConfigDownloaded, after which the merged value is read back through Core. Core creates
 * the plug-in and handler objects itself, so the tests steer them through static members.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/MainThread.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/testplugins/Tracking.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/KernelFixture.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/config/IRemoteConfigHandler.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/kernel/services/CoreInitializer.h"

namespace Tarvello::Testing {

/// A plug-in layer whose start-up, remote parameters and analytics the test controls.
class TestPlugins : public Plugins::IPluginsService,
                    public Plugins::IConfig,
                    public Tarvello::TestPlugins::Tracking::Tracking {
 public:
  static inline bool startsWithCore = true;
  static inline std::map<std::string, std::string> parameters;
  static inline std::vector<std::string> events;

  bool IsInitialized() const override { return up; }
  // With startsWithCore false the layer stays down after Core has started it, until FinishStartUp.
  void Initialize() override { up = startsWithCore; }
  void Deinitialize() override { up = false; }
  Plugins::IConfig* Config() override { return this; }
  Plugins::ITracking* Tracking() override { return this; }
  Plugins::ISystem* System() override { return nullptr; }
  Plugins::GameState GameState() const override { return Plugins::GameState::MainMenu; }
  Plugins::Adverts::IAds* Ads() override { return nullptr; }
  Plugins::Store::IStoreNative* Store() override { return nullptr; }
  Plugins::Social::ISocial* Social() override { return nullptr; }
  Plugins::PushNotifications::IPushNotification* PushNotification() override { return nullptr; }
  Plugins::LocalNotifications::ILocalNotification* LocalNotification() override { return nullptr; }
  Plugins::Leaderboards::IGameServices* GameServices() override { return nullptr; }
  void* Privacy() override { return nullptr; }
  void SetGameState(Plugins::GameState) override {}
  bool IsConfigDownloaded() const override { return true; }
  bool IsInReview() const override { return false; }
  std::string GetParameter(const std::string& key, const std::string& fallback) override {
    auto found = parameters.find(key);
    return found == parameters.end() ? fallback : found->second;
  }
  using Tracking::LogEvent;
  // Overriding one overload would hide the inherited others, hence the using-declaration. Names
  // are recorded in call order.
  void LogEvent(const std::string& name) override { events.push_back(name); }

  void FinishStartUp() {
    // The flag is set before the event, so a listener that asks IsInitialized gets true.
    up = true;
    Initialized.Raise();
  }

 private:
  bool up = false;
};

/// A handler that makes the services wait until the test lets it go on.
class WaitingHandler : public IRemoteConfigHandler {
 public:
  static inline std::function<void()> pending;
  bool IsAwaitable() const override { return true; }
  // Keeps the continuation instead of calling it, which leaves the start suspended until a test
  // runs it.
  void Initialize(std::function<void()> continuation) override { pending = continuation; }
  void Deinitialize(std::function<void()> continuation) override { continuation(); }
};

namespace {

class RemoteConfigHandlerTest : public KernelTest {
 protected:
  RemoteConfigHandlerTest() {
    registry.Add<TestPlugins>([](auto type) {
      type.Named("Tarvello.TestPlugins.TestPluginsService")
          .template Implements<Plugins::IPluginsService>();
    });
    registry.Add<WaitingHandler>([](auto type) {
      type.Named("Tarvello.Testing.WaitingHandler").template Implements<IRemoteConfigHandler>();
    });
    // These statics outlive a test, so each test begins by putting them back.
    TestPlugins::startsWithCore = true;
    TestPlugins::parameters.clear();
    TestPlugins::events.clear();
  }

  bool Start(const std::string& config) {
    ShipConfig(config);
    // The callback writes to a local, so this helper fits starts that answer before Initialize
    // returns.
    bool result = false;
    Core::Initialize([&](bool success) { result = success; });
    return result;
  }

  std::string Value(const std::string& path) const {
    auto leaf = Core::GetConfig()->GetProperty(path);
    return leaf ? leaf->Value() : "(none)";
  }

  TestPlugins& Plugins() { return *Core::GetService<TestPlugins>(); }
  void Download(const std::string& patch) {
    // Stored before the event is raised, because the parameter is read in response to it.
    TestPlugins::parameters["CORE_CONFIG_DIFF"] = patch;
    Plugins().NewConfigDownloaded.Raise();
  }
};

TEST_F(RemoteConfigHandlerTest, AppliesTheRemotePatchOnceStartedAndAfterEachDownload) {
  // The patch is there before the start, so the shipped 1 is overlaid with 2 without any download
  // event. Its text is also stored as it came, and downloading the same text again later is
  // recognised as already applied.
  TestPlugins::parameters["CORE_CONFIG_DIFF"] = R"({"shop":{"x":"2"}})";
  ASSERT_TRUE(Start(R"({"shop":{"x":"1"}})"));
  EXPECT_NE(Core::RemoteConfigHandler(), nullptr);
  EXPECT_EQ(Value("shop/x"), "2");
  EXPECT_EQ(storage.files[ConfigTools::LastPatchFilename], R"({"shop":{"x":"2"}})");
  Download(R"({"shop":{"x":"3"}})");
  EXPECT_EQ(Value("shop/x"), "3");
  Download(R"({"shop":{"x":"3"}})");
  EXPECT_TRUE(Logged("New patch is identical to currently applied one"));

  Core::Deinitialize();
  EXPECT_EQ(Core::RemoteConfigHandler(), nullptr);
}

TEST_F(RemoteConfigHandlerTest, WaitsForAPlugInLayerThatStartsLater) {
  TestPlugins::startsWithCore = false;
  TestPlugins::parameters["CORE_CONFIG_DIFF"] = R"({"shop":{"x":"2"}})";
  ASSERT_TRUE(Start(R"({"shop":{"x":"1"}})"));
  // Core counts as started while the layer is still down, and the shipped 1 holds until the layer
  // announces itself.
  EXPECT_EQ(Value("shop/x"), "1");
  Plugins().FinishStartUp();
  EXPECT_EQ(Value("shop/x"), "2");
}

TEST_F(RemoteConfigHandlerTest, AnEmptyParameterAppliesNothingButKeepsListening) {
  ASSERT_TRUE(Start(R"({"shop":{"x":"1"}})"));
  Download("");
  EXPECT_EQ(Value("shop/x"), "1");
  Download(R"({"shop":{"x":"4"}})");
  EXPECT_EQ(Value("shop/x"), "4");
}

TEST_F(RemoteConfigHandlerTest, AnEmptyKeyNeverListens) {
  ASSERT_TRUE(Start(R"({"shop":{"x":"1"},"PluginsRemoteHandlerConfig":{"coreDiffKey":""}})"));
  Download(R"({"shop":{"x":"4"}})");
  // This patch sits under the very key the document configures, so the unchanged 1 shows that
  // downloads are not listened to at all, rather than that a different parameter was read.
  TestPlugins::parameters[""] = R"({"shop":{"x":"5"}})";
  Plugins().NewConfigDownloaded.Raise();
  EXPECT_EQ(Value("shop/x"), "1");
}

TEST_F(RemoteConfigHandlerTest, AChangedShippedDocumentIsReportedToAnalytics) {
  // Any text other than the checksum of the shipped document stands for a changed one. The second
  // half stores the real checksum of {} and expects no event.
  ConfigTools::SetConfigHash("the hash of another document");
  ASSERT_TRUE(Start("{}"));
  EXPECT_EQ(TestPlugins::events, std::vector<std::string>{"core_config_hash_mismatch"});
  Core::Deinitialize();
  TestPlugins::events.clear();
  ConfigTools::SetConfigHash(ConfigTools::GetChecksum("{}"));
  ASSERT_TRUE(Start("{}"));
  EXPECT_TRUE(TestPlugins::events.empty());
}

TEST_F(RemoteConfigHandlerTest, AnAwaitableHandlerHoldsTheServicesBackWhenAskedTo) {
  ShipConfig(
      R"({"servicesFacade":{"remoteConfigHandlerTypeName":"Tarvello.Testing.WaitingHandler",)"
      R"("waitForRemoteConfig":true}})");
  bool result = false;
  Core::Initialize([&](bool success) { result = success; });
  EXPECT_TRUE(Core::IsInitializing());
  EXPECT_EQ(Core::GetService<TestPlugins>(), nullptr);
  // Until the continuation runs, no service exists. Moving it out of the static first gives the
  // call an object of its own, whatever is assigned to pending meanwhile.
  auto go = std::move(WaitingHandler::pending);
  go();
  EXPECT_TRUE(result);
  EXPECT_NE(Core::GetService<TestPlugins>(), nullptr);
}

}  // namespace
}  // namespace Tarvello::Testing
