/*
 * Remote configuration is tested from the native fetch up to the start of the core. A scripted
 * wrapper stands in for the native library, counts fetches and answers them from another thread
 * when told to; the platform object takes the answer over on Pump, merges the values and informs
 * callers and event listeners. The first tests drive that platform object directly. The later ones
 * ship a configuration that names the remote config handler, and check whether Core::Initialize
 * waits, applies the patch, goes on or fails. Wrapper and platform are installed in static slots,
 * which the fixture clears afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/integrations/RemoteFixture.h"
#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigConfigNode.h"
#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigHandler.h"
#include "framework/integrations/firebase/remoteconfig/android/AndroidFirebaseRemoteConfig.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/config/KernelNodes.h"

namespace Tarvello::Testing {
namespace {

using Firebase::RemoteValues;
using Firebase::Android::AndroidFirebaseRemoteConfig;
using Firebase::Android::JavaFetchData;
using Privacy::ConsentStatus;

/// The native remote-config wrapper; the test answers its fetches from another thread.
struct ScriptedWrapper : Firebase::Android::IFirebaseRemoteConfigWrapper {
  // Has to be set before initialize, Answer or Fail is used, since each of them calls through it
  // unchecked. The threads take their own copy of the pointer.
  std::shared_ptr<Firebase::Android::IJavaNativeProxy> proxy;
  int initializations = 0;
  int fetches = 0;
  void setEngineProxyListener(std::shared_ptr<Firebase::Android::IJavaNativeProxy> given) override {
    proxy = std::move(given);
  }
  // Reports success from another thread while the caller is still inside the call, so the platform
  // counts as initialized after the next Pump.
  void initialize(std::int64_t) override {
    ++initializations;
    std::thread([p = proxy] { p->InitializeSucceeded(); }).join();
  }
  void fetch() override { ++fetches; }
  void Answer(JavaFetchData data) {
    std::thread([p = proxy, data] { p->FetchSucceeded(data); }).join();
  }
  void Fail() {
    std::thread([p = proxy] { p->FetchFailed(); }).join();
  }
};

// With `fetched` false and no entries this builds the answer of a throttled fetch. Removed entries
// stay unset and are filled in by the test that needs them.
JavaFetchData Values(std::vector<JavaFetchData::Entry> entries, bool fetched = true) {
  JavaFetchData data;
  data.fetched = fetched;
  data.changedEntries = std::move(entries);
  return data;
}

class RemoteConfigCoreTest : public RemoteTest {
 protected:
  RemoteConfigCoreTest() {
    Native::NativeBridge<Firebase::Android::IFirebaseRemoteConfigWrapper>::Install(wrapper);
    using Firebase::Configuration::RemoteConfigEditorMode;
    registry.Add<RemoteConfigEditorMode>([](Base::TypeBuilder<RemoteConfigEditorMode> type) {
      type.Named("Tarvello.Firebase.Configuration.RemoteConfigEditorMode")
          .Value("Disabled", RemoteConfigEditorMode::Disabled);
    });
    registry.Add<Firebase::Configuration::OverrideKeyValuePair>();
    registry.Add<Firebase::Configuration::FirebaseRemoteConfigConfigNode>();
    registry.Add<Firebase::IFirebaseRemoteConfig>(
        [](Base::TypeBuilder<Firebase::IFirebaseRemoteConfig> type) {
          type.Named("Tarvello.Firebase.IFirebaseRemoteConfig").Interface();
        });
    registry.Add<Firebase::Android::AndroidFirebaseRemoteConfig>();
    registry.Add<Firebase::FirebaseRemoteConfigHandler>();
    // The handler started by the core and the test then work on the same platform object, so a
    // test can watch a fetch that the handler began.
    Firebase::FirebaseRemoteConfigWrapper::Use(platform);
  }
  ~RemoteConfigCoreTest() override {
    // The platform lets go of its work while the native wrapper is still installed; the slots are
    // emptied after that.
    platform->Deinitialize();
    Firebase::FirebaseRemoteConfigWrapper::Use(nullptr);
    Native::NativeBridge<Firebase::Android::IFirebaseRemoteConfigWrapper>::Install(nullptr);
  }

  std::shared_ptr<ScriptedWrapper> wrapper = std::make_shared<ScriptedWrapper>();
  std::shared_ptr<AndroidFirebaseRemoteConfig> platform =
      std::make_shared<AndroidFirebaseRemoteConfig>();
};

TEST_F(RemoteConfigCoreTest, CallersDuringAFetchShareOneNativeFetchAnsweredOnTheMainThread) {
  Start();
  platform->Initialize();
  Pump();
  ASSERT_TRUE(platform->IsInitialized());
  std::vector<RemoteValues> got;
  int failures = 0;
  // Both calls come before the Pump that starts the native fetch, so they share one fetch and each
  // callback gets the same values.
  for (int i = 0; i < 2; ++i)
    platform->FetchRemoteConfig([&](const RemoteValues& values) { got.push_back(values); },
                                [&] { ++failures; });
  Pump();
  EXPECT_EQ(wrapper->fetches, 1);
  EXPECT_TRUE(platform->IsFetching());
  wrapper->Answer(Values({{"CORE_CONFIG_DIFF", "{}"}, {"A", "1"}}));
  EXPECT_TRUE(got.empty()) << "nothing on the platform thread";
  Pump();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], got[1]);
  EXPECT_EQ(got[0].at("A"), "1");

  // A throttled answer keeps the last values; a later caller gets a fetch of its own.
  platform->FetchRemoteConfig([&](const RemoteValues& values) { got.push_back(values); },
                              [&] { ++failures; });
  Pump();
  EXPECT_EQ(wrapper->fetches, 2);
  // Nothing was fetched and nothing changed, yet the caller succeeds with "A" = "1" from the
  // earlier fetch, and no failure is counted.
  wrapper->Answer(Values({}, false));
  Pump();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2].at("A"), "1");
  EXPECT_EQ(failures, 0);
}

TEST_F(RemoteConfigCoreTest, AnEmptyAnswerOrAFailedFetchFails) {
  Start();
  platform->Initialize();
  Pump();
  int failures = 0;
  int loaded = 0;
  Base::Lifetime owner;
  platform->Events().RemoteConfigLoadingFailed.Connect([&] { ++failures; }, owner);
  platform->Events().RemoteConfigLoadingSucceeded.Connect([&](const RemoteValues&) { ++loaded; },
                                                          owner);
  platform->FetchRemoteConfig();
  Pump();
  // The same kind of answer is a failure here, because no earlier values exist to fall back on.
  // Together with the failed fetch below that makes two failures.
  wrapper->Answer(Values({}, false));
  Pump();
  platform->FetchRemoteConfig();
  Pump();
  wrapper->Fail();
  Pump();
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(platform->IsRemoteConfigLoaded());
}

TEST_F(RemoteConfigCoreTest, AFetchWaitsForConsentAndDeinitializingDropsTheWait) {
  Start(R"({"core_firebaseRemoteConfig":{"delayFetchUntilConsent":true}})");
  platform->Initialize();
  Pump();
  int answers = 0;
  // Both callbacks raise the same counter, so it shows an answer of either kind; a fetch that is
  // dropped must leave it alone.
  platform->FetchRemoteConfig([&](const RemoteValues&) { ++answers; }, [&] { ++answers; });
  Pump();
  EXPECT_EQ(wrapper->fetches, 0);
  EXPECT_TRUE(platform->IsFetching());
  EXPECT_EQ(CountLogged("Waiting for consent."), 1u);

  FakeConsent::statuses[Firebase::Android::AndroidFirebase::UsercentricsID] =
      ConsentStatus::Granted;
  // Setting the status alone starts nothing. The change has to be announced, and that wakes the
  // waiting fetch.
  Consent().Change(Privacy::ConsentType::Legal);
  Pump();
  EXPECT_EQ(wrapper->fetches, 1) << "the fetch starts once consent is there";
  wrapper->Answer(Values({{"A", "1"}}));
  Pump();
  EXPECT_EQ(answers, 1);

  FakeConsent::statuses[Firebase::Android::AndroidFirebase::UsercentricsID] = ConsentStatus::Denied;
  Consent().Change(Privacy::ConsentType::Legal);
  platform->FetchRemoteConfig([&](const RemoteValues&) { ++answers; }, [&] { ++answers; });
  Pump();
  // The second fetch is still waiting for consent at this point. Deinitialize must forget it, or
  // the grant announced below would start a native fetch.
  platform->Deinitialize();
  FakeConsent::statuses[Firebase::Android::AndroidFirebase::UsercentricsID] =
      ConsentStatus::Granted;
  Consent().Change(Privacy::ConsentType::Legal);
  Pump();
  EXPECT_EQ(wrapper->fetches, 1) << "nothing starts on a platform that was let go";
  EXPECT_EQ(answers, 1) << "a cancelled fetch calls neither callback";
  EXPECT_FALSE(platform->IsFetching());
}

TEST_F(RemoteConfigCoreTest, UpdatesReportChangedAndRemovedKeysOnceAndOverridesNeedTheSwitch) {
  // Three kinds of override are shipped: a usable one for "A", one with an empty key, and one for
  // "B" that is switched off.
  Start(R"({"core_firebaseRemoteConfig":{"overrideValues":[
    {"key":"A","value":"tester"},{"key":"","value":"x"},{"key":"B","value":"off","enabled":false}]}})");
  platform->Initialize();
  Pump();
  platform->FetchRemoteConfig({}, {});
  Pump();
  wrapper->Answer(Values({{"A", "1"}, {"B", "2"}}));
  Pump();
  EXPECT_EQ(platform->RemoteConfig().at("A"), "1") << "overrides are off until a tester switches";

  auto node =
      Core::GetConfig()->GetConfigNode<Firebase::Configuration::FirebaseRemoteConfigConfigNode>(
          "core_firebaseRemoteConfig");
  // The switch is flipped on the live node and takes effect with the next fetch: "A" becomes
  // "tester", "B" keeps the fetched "2", and the empty key is skipped.
  node->SetUseOverrideValues(true);
  platform->FetchRemoteConfig({}, {});
  Pump();
  wrapper->Answer(Values({{"A", "1"}, {"B", "2"}}));
  Pump();
  EXPECT_EQ(platform->RemoteConfig().at("A"), "tester");
  EXPECT_EQ(platform->RemoteConfig().at("B"), "2");
  EXPECT_FALSE(platform->RemoteConfig().contains(""));

  std::vector<std::string> changed;
  Base::Lifetime owner;
  platform->Events().RemoteConfigUpdated.Connect(
      [&](const RemoteValues&, const std::vector<std::string>& keys) { changed = keys; }, owner);
  JavaFetchData update = Values({{"C", "3"}, {"B", "5"}});
  // "B" is both changed and removed. Removal wins, so its "5" is not kept, and the list of keys
  // names it once: C, B, A. "A" goes too, although an override for it is switched on, which leaves
  // "C" = "3".
  update.removedEntries = std::vector<std::string>{"B", "A"};
  std::thread([p = wrapper->proxy, update] { p->UpdateValues(update); }).join();
  Pump();
  EXPECT_EQ(changed, (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(platform->RemoteConfig(), (RemoteValues{{"C", "3"}}));
}

class RemoteConfigHandlerStartTest : public RemoteConfigCoreTest {
 protected:
  // The key is pasted into the JSON text as it is, so it must not contain characters that need
  // escaping. "stars" is shipped as 3, the value to compare with after a patch.
  void Ship(const std::string& key, bool wait) {
    ShipConfig(
        R"({"servicesFacade":{"remoteConfigHandlerTypeName":"Tarvello.Firebase.FirebaseRemoteConfigHandler","waitForRemoteConfig":)" +
        std::string(wait ? "true" : "false") + R"(},"core_firebaseRemoteConfig":{"coreDiffKey":")" +
        key + R"("},"kitchen":{"stars":3}})");
  }
  // Reads through the current configuration each time, so it shows a patch as soon as that is
  // applied. Both "kitchen" and "stars" must exist, since the results are used unchecked.
  std::string Stars() {
    return Core::GetConfig()->GetPropertyTree("kitchen")->GetProperty("stars")->Value();
  }
};

TEST_F(RemoteConfigHandlerStartTest, AWaitingStartBeginsTheServicesWithThePatchInPlace) {
  Ship("CORE_CONFIG_DIFF", true);
  Core::Initialize();
  EXPECT_FALSE(Core::IsInitialized()) << "the services wait for the remote patch";
  // This Pump delivers the platform's initialization, upon which the handler starts its fetch.
  Pump();
  ASSERT_EQ(wrapper->fetches, 1);
  // The value under the configured key is itself a JSON document, laid over the shipped
  // configuration: "stars" goes from 3 to 7 before the services begin.
  wrapper->Answer(Values({{"CORE_CONFIG_DIFF", R"({"kitchen":{"stars":7}})"}}));
  Pump();
  ASSERT_TRUE(Core::IsInitialized());
  EXPECT_EQ(Stars(), "7");
  EXPECT_TRUE(storage.files.contains(ConfigTools::LastPatchFilename)) << "a permanent patch";

  // Again in the same process: the platform is up already and will not report it again.
  Core::Deinitialize();
  Pump();
  // The platform outlives the core's shutdown, so no new initialization event will come. A handler
  // that waited for one would hold up this start for good.
  Core::Initialize();
  Pump();
  ASSERT_EQ(wrapper->fetches, 2) << "a platform already up is fetched from at once";
  wrapper->Fail();
  Pump();
  EXPECT_TRUE(Core::IsInitialized()) << "a failed fetch lets the start go on";
  EXPECT_TRUE(Logged("Downloading Firebase Remote Config failed."));
}

TEST_F(RemoteConfigHandlerStartTest, AnUnreadablePatchStillLetsTheStartGoOn) {
  Ship("CORE_CONFIG_DIFF", true);
  Core::Initialize();
  Pump();
  // The fetch succeeds but its value cannot be parsed. The start must not hang on that; it goes on
  // with the shipped "stars" of 3.
  wrapper->Answer(Values({{"CORE_CONFIG_DIFF", "{not json"}}));
  Pump();
  EXPECT_TRUE(Core::IsInitialized());
  EXPECT_EQ(Stars(), "3");
}

TEST_F(RemoteConfigHandlerStartTest, AnEmptyKeyFailsAWaitingStartAndOnlyWarnsOtherwise) {
  Ship("", true);
  // Starts as true, so a false afterwards proves that the callback ran and reported the failure.
  bool result = true;
  Core::Initialize([&](bool ok) { result = ok; });
  Pump();
  EXPECT_FALSE(result);
  EXPECT_FALSE(Core::IsInitialized());
  EXPECT_TRUE(Logged(Firebase::FirebaseRemoteConfigHandler::EmptyKeyMessage));
  EXPECT_FALSE(Core::IsInitializing()) << "the failed start can be tried again";

  // Without waiting, the empty key does not stop the start; the handler has nothing to look up and
  // never asks for a fetch.
  Ship("", false);
  Core::Initialize();
  Pump();
  EXPECT_TRUE(Core::IsInitialized());
  EXPECT_EQ(wrapper->fetches, 0);
}

TEST_F(RemoteConfigHandlerStartTest, AnUnknownHandlerNameFailsTheStart) {
  ShipConfig(R"({"servicesFacade":{"remoteConfigHandlerTypeName":"Tarvello.NoSuchHandler"}})");
  bool result = true;
  Core::Initialize([&](bool ok) { result = ok; });
  Pump();
  EXPECT_FALSE(result);
  // The log has to contain the name that could not be found, so that a misspelt entry in the
  // configuration can be traced.
  EXPECT_TRUE(Logged("Tarvello.NoSuchHandler"));
}

}  // namespace
}  // namespace Tarvello::Testing
