/*
 * Builds the started framework that integration tests run against, with the device side replaced
 * by in-memory recorders. The constructor registers the service types, opens a preference store
 * and installs the recording analytics in the process-wide bridge, but the core starts later, in
 * `Start`, so a test can first set consents or add more types. Calls then flow from the
 * framework's services into the recorder's vectors, which tests read directly. Because the store,
 * bridge and consent answers are global state, each test resets them on the way in, and the
 * destructor undoes the installations in a fixed order.
 */
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Clock.h"
#include "base/MainThread.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/storage/Preferences.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/Application.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/firebase/FirebaseService.h"
#include "framework/integrations/firebase/FirebaseWrapper.h"
#include "framework/integrations/firebase/android/AndroidFirebase.h"
#include "framework/integrations/firebase/android/FirebaseAnalyticsBridge.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/KernelFixture.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Testing {

/// A consent service whose statuses the test sets; `Change` raises `ConsentChanged`.
class FakeConsent : public CoreService, public Privacy::IConsentService {
 public:
  // Static, because the core creates the service itself: a test can fill the map before `Start`,
  // and the entries outlive a stop and restart of the core within one test.
  static inline std::map<std::string, Privacy::ConsentStatus> statuses;
  static inline bool askedLegal = false;

  // Reports a consent for the advertising identifier alone, and an empty list while the map has no
  // entry for it, so "never answered" differs from "denied".
  std::vector<Privacy::Consent> GetConsents(Privacy::ConsentType type) const override {
    auto found = statuses.find("advertisingIdentifier");
    if (type != Privacy::ConsentType::AdvertisingIdentifier || found == statuses.end()) return {};
    return {Privacy::Consent(type, found->second)};
  }
  Privacy::ConsentStatus GetConsentStatus(const std::string& id) const override {
    auto found = statuses.find(id);
    return found == statuses.end() ? Privacy::ConsentStatus::Unknown : found->second;
  }
  // For types other than legal, one stored status of any id counts as having been asked.
  bool DidAskForConsent(Privacy::ConsentType type) const override {
    return type == Privacy::ConsentType::Legal ? askedLegal : !statuses.empty();
  }
  Base::Task<Privacy::ConsentViewResult> AskForConsentAsync(Privacy::ConsentType) override {
    co_return Privacy::ConsentViewResult(std::string("not here"));
  }
  Base::Task<Privacy::ConsentViewResult> OpenConsentManagementAsync() override {
    co_return Privacy::ConsentViewResult(std::string("not here"));
  }
  // Raises the signal without touching `statuses`, so set the new status first if listeners are to
  // read it.
  void Change(Privacy::ConsentType type) { ConsentChanged.Raise(type); }

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}
};

/// The native analytics wrapper, recording what it is sent.
struct RecordingAnalytics : Firebase::Android::IAnalytics {
  std::shared_ptr<Firebase::Android::IAnalyticsEngineProxyListener> listener;
  std::vector<std::string> events;
  // Grows only with the two-argument `logEvent`, so an index here need not match the same index in
  // `events`.
  std::vector<Firebase::Android::Bundle> bundles;
  std::vector<bool> consents;
  std::vector<std::pair<std::string, std::optional<std::string>>> properties;
  std::vector<std::string> userIds;

  void setEngineProxyListener(
      std::shared_ptr<Firebase::Android::IAnalyticsEngineProxyListener> given) override {
    listener = std::move(given);
  }
  void getAppInstanceId() override {}
  void logEvent(const std::string& name) override { events.push_back(name); }
  void logEvent(const std::string& name, const Firebase::Android::Bundle& bundle) override {
    events.push_back(name);
    bundles.push_back(bundle);
  }
  void setConsent(bool consent) override { consents.push_back(consent); }
  void setUserId(const std::string& id) override { userIds.push_back(id); }
  void setUserProperty(const std::string& name, const std::optional<std::string>& value) override {
    properties.emplace_back(name, value);
  }
  void setSessionTimeoutDuration(std::int64_t) override {}
};

/// The framework started with the fake consent service and the analytics service over a
/// recording native wrapper, and a preference store in a folder of its own.
class RemoteTest : public KernelTest {
 protected:
  RemoteTest() {
    FakeConsent::statuses.clear();
    FakeConsent::askedLegal = false;
    registry.Add<Privacy::IConsentService>([](Base::TypeBuilder<Privacy::IConsentService> type) {
      type.Named("Tarvello.Privacy.IConsentService")
          .Interface()
          .Implements<ICoreService>()
          .Marker(ServiceIdentifyingType{});
    });
    registry.Add<FakeConsent>([](Base::TypeBuilder<FakeConsent> type) {
      type.Named("Tests.FakeConsent")
          .Inherits<CoreService>()
          .Implements<Privacy::IConsentService>();
    });
    registry.Add<Firebase::IFirebase>([](Base::TypeBuilder<Firebase::IFirebase> type) {
      type.Named("Tarvello.Firebase.IFirebase").Interface();
    });
    registry.Add<Firebase::IFirebaseService>(
        [](Base::TypeBuilder<Firebase::IFirebaseService> type) {
          type.Named("Tarvello.Firebase.IFirebaseService")
              .Interface()
              .Implements<ICoreService>()
              .Marker(ServiceIdentifyingType{});
        });
    registry.Add<Firebase::Android::AndroidFirebase>();
    registry.Add<Firebase::FirebaseService>();
    // The process id keeps parallel runs apart, and the test name separates tests within one
    // process. A folder left behind under the same name is removed first, so the store starts
    // empty.
    folder = std::filesystem::temp_directory_path() /
             ("simmerak-remote-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto opened = ::Engine::Preferences::Open(folder / "preferences.db");
    prefs = opened.Take();
    // The store is passed as a raw pointer while `prefs` keeps ownership, so it has to be unset
    // before `prefs` is released.
    Data::KeyValueStoreDataProvider::SetStore(prefs.get());
    Engine::Application::SetPersistentDataPath(folder.string());
    Native::NativeBridge<Firebase::Android::IAnalytics>::Install(analytics);
    Firebase::FirebaseWrapper::Use(nullptr);
  }
  // The core stops first, while the store and the bridge are still in place, and `Pump` then runs
  // the callbacks it left queued. Only after that are the globals cleared. The store is closed
  // before its folder is deleted, and the error code overload keeps a failed delete from throwing
  // out of a destructor.
  ~RemoteTest() override {
    Core::Deinitialize();
    Pump();
    Native::NativeBridge<Firebase::Android::IAnalytics>::Install(nullptr);
    Firebase::FirebaseWrapper::Use(nullptr);
    Data::KeyValueStoreDataProvider::SetStore(nullptr);
    Engine::Application::SetPersistentDataPath({});
    prefs.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // A fatal assertion leaves only this function, so the calling test carries on after a failed
  // start. The collected console lines are added to the failure message to show why.
  void Start(const std::string& json = "{}") {
    ShipConfig(json);
    Core::Initialize();
    ASSERT_TRUE(Core::IsInitialized()) << [this] {
      std::string all;
      for (auto& l : console) all += l + "\n";
      return all;
    }();
  }
  FakeConsent& Consent() { return *Core::GetService<FakeConsent>(); }
  Firebase::IFirebaseService& Analytics() {
    return *Core::GetService<Firebase::IFirebaseService>();
  }

  /// Runs the main thread's queues as frames would: an answer from the SDK's thread hops to the
  /// main thread, then to the framework's queue, and may post on again, so several rounds.
  static void Pump() {
    // A round drains the framework's queue before the main thread's, so work that the main thread
    // passes to the framework in round one runs in round two.
    for (int i = 0; i < 6; ++i) {
      ThreadUtility::InvokeAwaitingCallbacks();
      Base::MainThread::Pump();
    }
  }

  // Must stay above `useClock`, which holds on to it: members are built in this order and
  // destroyed in reverse.
  Base::VirtualClock clock;
  Base::ScopedClock useClock{clock};
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  std::filesystem::path folder;
  std::unique_ptr<::Engine::Preferences> prefs;
};

}  // namespace Tarvello::Testing
