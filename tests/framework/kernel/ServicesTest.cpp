/*
 * Drives the framework through start, stop, failure and restart with small fake services, and
 * compares what happened with expected sequences. Services append their steps to one shared
 * journal, the fixture collects Core's own events in a separate list, and Alive counts instances
 * so that leaks show. A test registers types with markers that declare requirements and order, and
 * calls Start; Core then creates the services, starts them in order and later stops them in
 * reverse. Tests that need an isolated set of types install a registry of their own and put the
 * fixture's back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineTypes.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/KernelFixture.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/kernel/services/CoreInitializer.h"
#include "framework/kernel/services/CoreServiceInitializer.h"
#include "framework/kernel/services/FacadeRoles.h"
#include "framework/kernel/services/ServiceDeclarations.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/kernel/services/ServiceOrder.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::Testing {

// One list for the whole process, since the services are created by Core and not by the test; the
// fixture clears it before each test. Alive is not reset, so an instance left over by one test
// would show in a later count.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

int& Alive() {
  static int alive = 0;
  return alive;
}

/// A synchronous service that writes its steps to the journal.
class Journaled : public CoreService {
 public:
  explicit Journaled(std::string label) : label(std::move(label)) {
    // The parameter hides the member of the same name and has been moved from, so the text is read
    // through this.
    Journal().push_back("new " + this->label);
    ++Alive();
  }
  ~Journaled() override { --Alive(); }

 protected:
  void OnInitialize() override { Journal().push_back("up " + label); }
  void OnDeinitialize() override { Journal().push_back("down " + label); }

 private:
  std::string label;
};

// Inheriting virtually keeps a single ICoreService in a class that reaches it through more than
// one such interface.
class ITestHost : public virtual ICoreService {};
class ITestData : public virtual ICoreService {};
class TestHost : public Journaled, public ITestHost {
 public:
  TestHost() : Journaled("TestHost") {}
};
class OtherHost : public Journaled, public ITestHost {
 public:
  OtherHost() : Journaled("OtherHost") {}
};
class TestData : public Journaled, public ITestData {
 public:
  TestData() : Journaled("TestData") {}
};
class PlainService : public Journaled {
 public:
  PlainService() : Journaled("PlainService") {}
};
class AfterData : public Journaled {
 public:
  AfterData() : Journaled("AfterData") {}
};
// Registered under two names: once with a requirement that nothing meets, and once as
// Tarvello.Testing.NotAHost, a real service that does not implement ITestHost.
class NeedsMissing : public Journaled {
 public:
  NeedsMissing() : Journaled("NeedsMissing") {}
};
class ITwin : public virtual ICoreService {};
class TwinA : public Journaled, public ITwin {
 public:
  TwinA() : Journaled("TwinA") {}
};
class TwinB : public Journaled, public ITwin {
 public:
  TwinB() : Journaled("TwinB") {}
};
class NeedsTwin : public Journaled {
 public:
  NeedsTwin() : Journaled("NeedsTwin") {}
};
class CycleA : public Journaled {
 public:
  CycleA() : Journaled("CycleA") {}
};
class CycleB : public Journaled {
 public:
  CycleB() : Journaled("CycleB") {}
};
class Throwing : public Journaled {
 public:
  Throwing() : Journaled("Throwing") {}

 protected:
  // Throws without writing to the journal, so the failed step leaves no up entry.
  void OnInitialize() override { throw std::runtime_error("boom"); }
};
class IOldStore : public virtual ICoreService {};
class INewStore : public IOldStore {};
class NewStore : public Journaled, public INewStore {
 public:
  NewStore() : Journaled("NewStore") {}
};
class DataService : public Journaled {
 public:
  DataService() : Journaled("DataService") {}
};
class StoreCustomer : public Journaled {
 public:
  StoreCustomer() : Journaled("StoreCustomer") {}
};

/// An asynchronous service whose report the test gives.
class Later : public AsyncCoreService {
 public:
  // Static, as the test never holds the instance. With reportAtOnce set, the service answers with
  // result inside OnInitialize; otherwise the callback waits in pending until the test calls it.
  static inline std::function<void(bool)> pending;
  static inline bool reportAtOnce = false;
  static inline bool result = true;

 protected:
  void OnInitialize(std::function<void(bool)> finished) override {
    Journal().push_back("up Later");
    if (reportAtOnce) {
      finished(result);
    } else {
      pending = std::move(finished);
    }
  }
  void OnDeinitialize(std::function<void()> finished) override {
    Journal().push_back("down Later");
    finished();
  }
};
// A separate type lets Later be registered as abstract and gives the ignore list in the
// configuration a name to hold.
class StrictLater : public Later {};

/// A service that takes its time to stop, as one that saves on its way out does; it notes
/// whether the framework said it was going down.
class SlowToStop : public AsyncCoreService {
 public:
  static inline std::function<void()> pending;
  static inline std::vector<bool> stoppedWhileGoingDown;

 protected:
  void OnInitialize(std::function<void(bool)> finished) override { finished(true); }
  void OnDeinitialize(std::function<void()> finished) override {
    stoppedWhileGoingDown.push_back(Core::IsDeinitializing());
    // Holding the callback keeps the stop open until the test calls it, which makes the state in
    // between observable.
    pending = std::move(finished);
  }
};

class FakeWindows : public Journaled, public IWindowsFacadeRole {
 public:
  static inline bool handles = false;
  FakeWindows() : Journaled("FakeWindows") {}
  bool ProcessFocusedWindowBackRequest() override {
    if (handles) Journal().push_back("window back");
    return handles;
  }
  void HideFocusedWindow() override { Journal().push_back("hide window"); }
};
class FakeStates : public Journaled, public IStatesFacadeRole {
 public:
  FakeStates() : Journaled("FakeStates") {}
  void StartUp() override { Journal().push_back("states start"); }
  void ShutDown(std::function<void()> finished) override {
    Journal().push_back("states stop");
    finished();
  }
  void ProcessBackRequest() override { Journal().push_back("states back"); }
};
// Writes nothing to the journal; it is there to occupy the plug-in slot of Core.
class FakePlugins : public CoreService, public Plugins::IPluginsService {
 public:
  Plugins::IConfig* Config() override { return nullptr; }
  Plugins::ITracking* Tracking() override { return nullptr; }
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

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}
};

namespace {

template <typename T, typename... Markers>
void AddService(Base::Registry& registry, const char* name, Markers... markers) {
  // The registry is told the base class explicitly, so the right call is picked at compile time
  // from the C++ bases: PlainService, for example, is registered as inheriting Journaled. The fold
  // expression then attaches the markers in the order given.
  registry.Add<T>([&](auto type) {
    type.Named(name);
    if constexpr (std::is_base_of_v<Journaled, T>) type.template Inherits<Journaled>();
    if constexpr (std::is_base_of_v<Later, T> && !std::is_same_v<Later, T>)
      type.template Inherits<Later>();
    if constexpr (std::is_same_v<Later, T>) type.template Inherits<AsyncCoreService>();
    (type.Marker(markers), ...);
  });
}

template <typename T, typename I>
void AddImplementation(Base::Registry& registry, const char* name) {
  registry.Add<T>(
      [&](auto type) { type.Named(name).template Inherits<Journaled>().template Implements<I>(); });
}

template <typename I, typename... Markers>
void AddInterface(Base::Registry& registry, const char* name, Markers... markers) {
  registry.Add<I>([&](auto type) {
    type.Named(name).Interface().template Implements<ICoreService>();
    (type.Marker(markers), ...);
  });
}

// As a marker it makes a failed initialization of the service fail the whole start; without it the
// start goes on.
const ServiceInitializationConfiguration Stops{true};

class ServicesTest : public KernelTest {
 protected:
  ServicesTest() {
    Journal().clear();
    // Abstract in the registry, so it acts as a base and is not itself created as a service; its
    // constructor needs a label anyway.
    registry.Add<Journaled>([](auto type) {
      type.Named("Tarvello.Testing.Journaled").Abstract().template Inherits<CoreService>();
    });
    ShipConfig("{}");
    // Connected before any start, so the list holds the complete sequence, and tied to a lifetime
    // owned by the fixture because the handlers capture it.
    Core::WillInitialize().Connect([this] { events.push_back("will"); }, lifetime);
    Core::InitializationSucceeded().Connect([this] { events.push_back("succeeded"); }, lifetime);
    Core::InitializationFailed().Connect([this] { events.push_back("failed"); }, lifetime);
    Core::Deinitialized().Connect([this] { events.push_back("deinitialized"); }, lifetime);
  }

  void AddStartUpServices() {
    // PlainService and AfterData are registered first yet start last, so the expected sequence
    // cannot come from registration order. The host requires nothing, the data service requires
    // the host, and AfterData follows the data service. Its mention of NotInstalled, which is not
    // registered, is no error because it states an order and not a requirement.
    AddService<PlainService>(registry, "Tarvello.Testing.PlainService");
    AddService<AfterData>(
        registry, "Tarvello.Testing.AfterData",
        InitializeAfterServices{{"Tarvello.Testing.ITestData", "Tarvello.Testing.NotInstalled"}});
    // The key pairs a path in the document with the type used when the document names none, here
    // TestHost.
    AddInterface<ITestHost>(
        registry, "Tarvello.Testing.ITestHost",
        ServiceTypeKey{"servicesFacade/servicesConfig/hostType", "Tarvello.Testing.TestHost"},
        ServiceIdentifyingType{}, Stops);
    AddInterface<ITestData>(
        registry, "Tarvello.Testing.ITestData",
        ServiceTypeKey{"servicesFacade/servicesConfig/dataType", "Tarvello.Testing.TestData"},
        ServiceIdentifyingType{}, Stops);
    registry.Add<TestHost>([](auto type) {
      type.Named("Tarvello.Testing.TestHost")
          .template Inherits<Journaled>()
          .template Implements<ITestHost>()
          .Marker(RequiredServices{});
    });
    registry.Add<OtherHost>([](auto type) {
      type.Named("Tarvello.Testing.OtherHost")
          .template Inherits<Journaled>()
          .template Implements<ITestHost>()
          .Marker(RequiredServices{});
    });
    registry.Add<TestData>([](auto type) {
      type.Named("Tarvello.Testing.TestData")
          .template Inherits<Journaled>()
          .template Implements<ITestData>()
          .Marker(RequiredServices{{"Tarvello.Testing.ITestHost"}});
    });
  }

  /// Starts the framework and gives the results its callback received.
  std::vector<bool> Start() {
    // Held by shared pointer because the callback may come after this function has returned. The
    // returned vector is a snapshot, empty while the start is still waiting; startResults goes on
    // receiving later answers.
    auto results = std::make_shared<std::vector<bool>>();
    Core::Initialize([results](bool success) { results->push_back(success); });
    startResults = results;
    return *results;
  }

  std::vector<std::string> events;
  std::shared_ptr<std::vector<bool>> startResults;
  Base::Lifetime lifetime;
};

TEST_F(ServicesTest, CreatesAllServicesThenStartsThemInDeclaredOrderAndStopsThemInReverse) {
  AddStartUpServices();
  EXPECT_EQ(Start(), std::vector<bool>{true});
  EXPECT_TRUE(Core::IsInitialized());
  // Every new entry comes before the first up entry, so a service can find the others from its own
  // initialization.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"new TestHost", "new TestData", "new PlainService",
                                                 "new AfterData", "up TestHost", "up TestData",
                                                 "up PlainService", "up AfterData"}));
  // The cast moves the pointer to the ITestHost part of the object, whose address may differ from
  // that of the TestHost.
  EXPECT_EQ(Core::GetService<ITestHost>(), static_cast<ITestHost*>(Core::GetService<TestHost>()));
  Journal().clear();
  bool stopped = false;
  Core::Deinitialize([&] { stopped = true; });
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(Core::IsInitialized());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"down AfterData", "down PlainService",
                                                 "down TestData", "down TestHost"}));
  EXPECT_EQ(events, (std::vector<std::string>{"will", "succeeded", "deinitialized"}));
  EXPECT_EQ(Core::GetService<TestHost>(), nullptr);
  // The count is taken after the main thread's queue has run, since instances may outlive
  // Deinitialize until then.
  Base::MainThread::Pump();
  EXPECT_EQ(Alive(), 0);
}

TEST_F(ServicesTest, TheDocumentNamesTheImplementationOfATypeConfiguredService) {
  AddStartUpServices();
  ShipConfig(R"({"servicesFacade":{"servicesConfig":{"hostType":"Tarvello.Testing.OtherHost"}}})");
  EXPECT_EQ(Start(), std::vector<bool>{true});
  EXPECT_NE(Core::GetService<OtherHost>(), nullptr);
  EXPECT_EQ(Core::GetService<TestHost>(), nullptr);
  Core::Deinitialize();

  Journal().clear();
  // Old.Host is not registered at all. The start fails before creating anything, so the journal
  // stays empty.
  ShipConfig(R"({"servicesFacade":{"servicesConfig":{"hostType":"Old.Host"}}})");
  EXPECT_EQ(Start(), std::vector<bool>{false});
  EXPECT_TRUE(
      Logged("The reflected type Old.Host was not found in Assembly. This might have "
             "happened because of namespace change. Please verify your 'Services "
             "Facade Config'"));
  EXPECT_TRUE(
      Logged("Core initialization failed. The services list names services that cannot be set up."))
      << "a misnamed service fails the start whether or not another service requires it";
  EXPECT_EQ(Journal().size(), 0u) << "nothing was created";

  // This name is found, unlike Old.Host, but the type lacks ITestHost, which gives a different
  // message.
  AddService<NeedsMissing>(registry, "Tarvello.Testing.NotAHost", RequiredServices{});
  ShipConfig(R"({"servicesFacade":{"servicesConfig":{"hostType":"Tarvello.Testing.NotAHost"}}})");
  EXPECT_EQ(Start(), std::vector<bool>{false});
  EXPECT_TRUE(
      Logged("'Tarvello.Testing.NotAHost' is not an implementation of "
             "'Tarvello.Testing.ITestHost'. Invalid 'Services Facade Config'."));
  Base::MainThread::Pump();
  EXPECT_EQ(Alive(), 0);
}

TEST_F(ServicesTest, ARequirementErrorNamesTheServicesAndNothingIsCreated) {
  struct Case {
    std::function<void(Base::Registry&)> install;
    std::string message;
  };
  const std::string tail =
      "\nCheck Service Facade Config Node, install missing services or remove redundant "
      "implementations of services.";
  // The first case needs a type nobody registered. The second finds two implementations where one
  // is expected, and the message lists both by short name, each followed by a comma and a space,
  // so that separator also precedes the closing advice.
  const std::vector<Case> cases = {
      {[](Base::Registry& types) {
         AddService<NeedsMissing>(types, "Tarvello.Testing.NeedsMissing",
                                  RequiredServices{{"Tarvello.Testing.IMissing"}});
       },
       "Cannot Initialize Core. Services required by 'NeedsMissing' are not set up correctly."
       "\nMissing required services: 'Tarvello.Testing.IMissing'." +
           tail},
      {[](Base::Registry& types) {
         AddInterface<ITwin>(types, "Tarvello.Testing.ITwin", ServiceIdentifyingType{});
         AddImplementation<TwinA, ITwin>(types, "Tarvello.Testing.TwinA");
         AddImplementation<TwinB, ITwin>(types, "Tarvello.Testing.TwinB");
         AddService<NeedsTwin>(types, "Tarvello.Testing.NeedsTwin",
                               RequiredServices{{"Tarvello.Testing.ITwin"}},
                               InitializeAfterServices{{"Tarvello.Testing.ITwin"}});
       },
       "Cannot Initialize Core. Services required by 'NeedsTwin' are not set up correctly."
       "\nRedundant implementations found of required service types:"
       "\n'ITwin': 'TwinA', 'TwinB', " +
           tail},
  };
  for (const Case& test : cases) {
    // A registry per case keeps the first case's services out of the second. It is a local of the
    // loop, so the fixture's registry is put back before the iteration ends.
    Base::Registry types;
    RegisterKernelTypes(types);
    types.Add<Journaled>([](auto type) {
      type.Named("Tarvello.Testing.Journaled").Abstract().template Inherits<CoreService>();
    });
    test.install(types);
    TypeRegistry::Use(types);
    Journal().clear();
    console.clear();
    events.clear();
    EXPECT_EQ(Start(), std::vector<bool>{false});
    EXPECT_TRUE(Logged(test.message)) << test.message;
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(Core::IsInitializing());
    EXPECT_EQ(Start(), std::vector<bool>{false});  // a retry runs the whole sequence again
    EXPECT_EQ(events, (std::vector<std::string>{"will", "failed", "will", "failed"}));
    Base::MainThread::Pump();
    TypeRegistry::Use(registry);
  }
}

TEST_F(ServicesTest, ACycleEndsAsAFailedStart) {
  // Each of the two has to start after the other, so no order exists. The start fails before
  // anything is created, and the message names CycleA as the item where the cycle was found.
  AddService<CycleA>(registry, "Tarvello.Testing.CycleA",
                     InitializeAfterServices{{"Tarvello.Testing.CycleB"}});
  AddService<CycleB>(registry, "Tarvello.Testing.CycleB",
                     InitializeAfterServices{{"Tarvello.Testing.CycleA"}});
  EXPECT_EQ(Start(), std::vector<bool>{false});
  EXPECT_TRUE(
      Logged("Core initialization failed. Cyclic dependency between services found. "
             "Details can be found in inner exception:\n'Tarvello."
             "CyclicDependencyException: Cyclic dependency found on item "
             "'Tarvello.Testing.CycleA - TypeCoreServiceInitializer''"));
  EXPECT_FALSE(Core::IsInitializing());
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(events, (std::vector<std::string>{"will", "failed"}));
}

TEST_F(ServicesTest, AServiceThatThrowsEndsTheStartAndWhatStartedIsRunDown) {
  AddService<PlainService>(registry, "Tarvello.Testing.PlainService", RequiredServices{});
  AddService<Throwing>(registry, "Tarvello.Testing.Throwing",
                       InitializeAfterServices{{"Tarvello.Testing.PlainService"}});
  // The second round shows that a failed start leaves nothing behind that would change the next
  // one. PlainService had started and is stopped again; Throwing never came up and so gets no down
  // entry.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Journal().clear();
    EXPECT_EQ(Start(), std::vector<bool>{false});
    EXPECT_TRUE(Logged("Exception while initializing services:\nstd.runtime_error: boom"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"new PlainService", "new Throwing",
                                                   "up PlainService", "down PlainService"}));
    EXPECT_FALSE(Core::IsInitializing());
    EXPECT_EQ(Core::GetService<PlainService>(), nullptr);
    Base::MainThread::Pump();
    EXPECT_EQ(Alive(), 0);
  }
}

TEST_F(ServicesTest, AFailedServiceStopsTheStartOnlyWhenItsConfigurationSaysSo) {
  struct Case {
    bool strict;
    std::string config;
    bool started;
  };
  // The service reports false in each case. With the marker the start fails; without it the start
  // succeeds; with the marker and the type's short name on the ignore list it succeeds again.
  const std::vector<Case> cases = {
      {true, "{}", false},
      {false, "{}", true},
      {true, R"({"servicesFacade":{"ignoredInitializationFailureTypes":["StrictLater"]}})", true},
  };
  for (const Case& test : cases) {
    Base::Registry types;
    RegisterKernelTypes(types);
    types.Add<Later>([](auto type) {
      type.Named("Tarvello.Testing.Later").Abstract().template Inherits<AsyncCoreService>();
    });
    types.Add<StrictLater>([&](auto type) {
      type.Named("Tarvello.Testing.StrictLater").template Inherits<Later>();
      if (test.strict) type.Marker(Stops);
    });
    TypeRegistry::Use(types);
    ShipConfig(test.config);
    Later::reportAtOnce = true;
    Later::result = false;
    EXPECT_EQ(Start(), std::vector<bool>{test.started}) << test.config;
    // A case that started has to be stopped, and its document dropped, before the next case ships
    // its own.
    if (Core::IsInitialized()) Core::Deinitialize();
    Core::Bootstrap().ResetConfig();
    Base::MainThread::Pump();
    TypeRegistry::Use(registry);
  }
  // Statics outlive the test, so the defaults are restored for the tests that let Later wait.
  Later::reportAtOnce = false;
  Later::result = true;
}

TEST_F(ServicesTest, AFailedStartRunsDownAsTheFrameworkGoingDownAndAStopWaitsForIt) {
  registry.Add<SlowToStop>([](auto type) {
    type.Named("Tarvello.Testing.SlowToStop").template Inherits<AsyncCoreService>();
  });
  registry.Add<Later>([](auto type) {
    type.Named("Tarvello.Testing.Later").Abstract().template Inherits<AsyncCoreService>();
  });
  // SlowToStop comes up first and StrictLater then reports failure, so there is one running
  // service to stop, and it delays its answer.
  registry.Add<StrictLater>([](auto type) {
    type.Named("Tarvello.Testing.StrictLater")
        .template Inherits<Later>()
        .Marker(InitializeAfterServices{{"Tarvello.Testing.SlowToStop"}})
        .Marker(Stops);
  });
  SlowToStop::stoppedWhileGoingDown.clear();
  Later::reportAtOnce = true;
  Later::result = false;
  EXPECT_TRUE(Start().empty()) << "the start ends once what it started has stopped";
  Later::reportAtOnce = false;
  Later::result = true;
  EXPECT_EQ(SlowToStop::stoppedWhileGoingDown, std::vector<bool>{true});
  ASSERT_TRUE(SlowToStop::pending);
  bool stopped = false;
  // The run-down is already under way, so this request does not begin another one; it is answered
  // when SlowToStop finishes.
  Core::Deinitialize([&] { stopped = true; });
  EXPECT_FALSE(stopped) << "a stop asked for during the run-down waits for its end";
  // One call settles everything that was waiting: the start answers false, failed is raised ahead
  // of deinitialized, and the stop answers.
  std::move(SlowToStop::pending)();
  EXPECT_EQ(*startResults, std::vector<bool>{false});
  EXPECT_EQ(events, (std::vector<std::string>{"will", "failed", "deinitialized"}));
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(Core::IsInitializing());
  EXPECT_FALSE(Core::IsDeinitializing());
}

TEST_F(ServicesTest, AnAsynchronousServiceIsWaitedForAndARepeatedStartIsIgnored) {
  registry.Add<Later>([](auto type) {
    type.Named("Tarvello.Testing.Later").template Inherits<AsyncCoreService>();
  });
  AddService<PlainService>(registry, "Tarvello.Testing.PlainService",
                           InitializeAfterServices{{"Tarvello.Testing.Later"}});
  EXPECT_TRUE(Start().empty());
  EXPECT_TRUE(Core::IsInitializing());
  EXPECT_NE(Core::GetService<PlainService>(), nullptr);  // created, not yet started
  bool second = false;
  Core::Initialize([&](bool) { second = true; });
  // Later writes no new entry, and the second Initialize adds nothing: no further creation here
  // and, below, no answer to its callback.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"new PlainService", "up Later"}));
  auto report = std::move(Later::pending);
  report(true);
  EXPECT_EQ(*startResults, std::vector<bool>{true});
  EXPECT_FALSE(second);
  EXPECT_EQ(Journal().back(), "up PlainService");
  EXPECT_EQ(events, (std::vector<std::string>{"will", "succeeded"}));
}

TEST_F(ServicesTest, DeinitializingDuringAStartAbandonsItSoTheNextStartRuns) {
  registry.Add<Later>([](auto type) {
    type.Named("Tarvello.Testing.Later").template Inherits<AsyncCoreService>();
  });
  EXPECT_TRUE(Start().empty());
  ASSERT_TRUE(Core::IsInitializing());
  bool stopped = false;
  // Later has not reported yet. The stop ends the start as failed and answers within the same
  // call, without waiting for that report.
  Core::Deinitialize([&] { stopped = true; });
  EXPECT_TRUE(stopped);
  EXPECT_EQ(*startResults, std::vector<bool>{false}) << "the start ends as failed";
  EXPECT_FALSE(Core::IsInitializing());
  EXPECT_FALSE(Core::IsDeinitializing());
  auto late = std::move(Later::pending);
  if (late) late(true);  // the abandoned service answers after all: nothing follows from it
  EXPECT_FALSE(Core::IsInitialized());

  std::vector<bool> again;
  Core::Initialize([&](bool success) { again.push_back(success); });
  // Filled by OnInitialize, so a callback here shows that the new start has reached Later again.
  ASSERT_TRUE(Later::pending) << "a new start runs";
  std::move(Later::pending)(true);
  EXPECT_EQ(again, std::vector<bool>{true});
  EXPECT_TRUE(Core::IsInitialized());
}

TEST_F(ServicesTest, TheFrameworkCanRestartFromInsideItsOwnSuccessEvent) {
  AddStartUpServices();
  int restarts = 0;
  std::vector<bool> second;
  Core::InitializationSucceeded().Connect(
      [&] {
        // Lets the first success restart the framework and the second pass; without it the nested
        // start would raise the event and restart without end.
        if (restarts++ > 0) return;
        Core::Deinitialize();
        Core::Initialize([&](bool success) { second.push_back(success); });
      },
      lifetime);
  EXPECT_EQ(Start(), std::vector<bool>{true});
  EXPECT_EQ(second, std::vector<bool>{true});
  EXPECT_TRUE(Core::IsInitialized());
  // Both starts answered true and each made its own TestHost; after the last stop neither is
  // alive.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "new TestHost"), 2);
  Core::Deinitialize();
  Base::MainThread::Pump();
  EXPECT_EQ(Alive(), 0);
}

TEST_F(ServicesTest, ADependencyThroughAnObsoleteBaseFindsTheNewerService) {
  // IOldStore is obsolete and not marked as identifying; its descendant INewStore is. A
  // requirement for the old interface is still met by NewStore, which is also ordered ahead of its
  // customer.
  AddInterface<IOldStore>(registry, "Tarvello.Testing.IOldStore", Base::Obsolete{"old"});
  registry.Add<INewStore>([](auto type) {
    type.Named("Tarvello.Testing.INewStore")
        .Interface()
        .template Implements<IOldStore>()
        .Marker(ServiceIdentifyingType{});
  });
  AddImplementation<NewStore, INewStore>(registry, "Tarvello.Testing.NewStore");
  AddService<StoreCustomer>(registry, "Tarvello.Testing.StoreCustomer",
                            RequiredServices{{"Tarvello.Testing.IOldStore"}});
  EXPECT_EQ(Start(), std::vector<bool>{true});
  EXPECT_EQ(Journal(), (std::vector<std::string>{"new NewStore", "new StoreCustomer", "up NewStore",
                                                 "up StoreCustomer"}));
}

TEST_F(ServicesTest, GetServiceGivesTheFirstInOrderOfSeveral) {
  AddInterface<ITwin>(registry, "Tarvello.Testing.ITwin", ServiceIdentifyingType{});
  AddImplementation<TwinA, ITwin>(registry, "Tarvello.Testing.TwinA");
  AddImplementation<TwinB, ITwin>(registry, "Tarvello.Testing.TwinB");
  // Null before the start, when no service exists. After it two match, and TwinA, the earlier in
  // order, is given. Having two is no error here, since nothing requires ITwin.
  EXPECT_EQ(Core::GetService<ITwin>(), nullptr);
  EXPECT_EQ(Start(), std::vector<bool>{true});
  EXPECT_EQ(Core::GetService<ITwin>(), static_cast<ITwin*>(Core::GetService<TwinA>()));
}

TEST_F(ServicesTest, DeinitializingBeforeAStartStillAnswers) {
  bool answered = false;
  // Nothing was started, yet the callback and the deinitialized event still come, so a caller that
  // waits for the answer is not left hanging.
  Core::Deinitialize([&] { answered = true; });
  EXPECT_TRUE(answered);
  EXPECT_TRUE(Logged("Cannot start deinitialization process until Core is initialized."));
  EXPECT_EQ(events, std::vector<std::string>{"deinitialized"});
  EXPECT_FALSE(Core::IsDeinitializing());
}

TEST_F(ServicesTest, AShutDownMayKeepTheInstancesInTheirSlots) {
  registry.Add<FakePlugins>([](auto type) {
    type.Named("Tarvello.TestPlugins.TestPluginsService")
        .template Inherits<CoreService>()
        .template Implements<Plugins::IPluginsService>();
  });
  EXPECT_EQ(Start(), std::vector<bool>{true});
  Plugins::IPluginsService* plugins = Core::Plugins();
  ASSERT_NE(plugins, nullptr);
  // False stops the service but leaves the object in its slot: the pointer is unchanged and
  // reports itself not initialized. True, further down, empties the slot.
  Core::ShutDown(false);
  EXPECT_EQ(Core::Plugins(), plugins);
  EXPECT_FALSE(plugins->IsInitialized());
  EXPECT_NE(Core::GetConfig(), nullptr);
  EXPECT_FALSE(Core::IsShuttingDown());
  EXPECT_EQ(Start(), std::vector<bool>{true});
  EXPECT_NE(Core::Plugins(), nullptr);
  Core::ShutDown(true);
  EXPECT_EQ(Core::Plugins(), nullptr);
}

TEST_F(ServicesTest, ABackRequestGoesToTheWindowTheStatesOrHidesTheWindow) {
  struct Case {
    bool windowHandles;
    bool withStates;
    std::string expected;
  };
  // The window is asked first. If it declines, the states get the request; without a states
  // service the focused window is hidden.
  for (const Case& test : {Case{true, true, "window back"}, Case{false, true, "states back"},
                           Case{false, false, "hide window"}}) {
    Base::Registry types;
    RegisterKernelTypes(types);
    types.Add<Journaled>([](auto type) {
      type.Named("Tarvello.Testing.Journaled").Abstract().template Inherits<CoreService>();
    });
    AddImplementation<FakeWindows, IWindowsFacadeRole>(types, "Tarvello.Testing.FakeWindows");
    if (test.withStates)
      AddImplementation<FakeStates, IStatesFacadeRole>(types, "Tarvello.Testing.FakeStates");
    TypeRegistry::Use(types);
    FakeWindows::handles = test.windowHandles;
    Journal().clear();
    EXPECT_EQ(Start(), std::vector<bool>{true});
    if (test.withStates) {
      EXPECT_EQ(Journal().back(), "states start");
    }
    Core::RequestBack();
    EXPECT_EQ(Journal().back(), test.expected);
    Core::Deinitialize();
    if (test.withStates) {
      // Looked up anywhere in the journal, because services going down write entries of their own.
      EXPECT_NE(std::find(Journal().begin(), Journal().end(), "states stop"), Journal().end());
    }
    Base::MainThread::Pump();
    TypeRegistry::Use(registry);
  }
}

TEST_F(ServicesTest, DeinitializingClearsTheCoreSceneWhichIsMadeAgainWhenGone) {
  ::Engine::SceneManager manager;
  // With no scene manager set the result is null. Once there is one, the scene is available on
  // request and asking again gives the same scene.
  EXPECT_EQ(Core::Scene(), nullptr);
  Core::SetSceneManager(&manager);
  ::Engine::Scene* scene = Core::Scene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->Name(), "Core");
  EXPECT_EQ(Core::Scene(), scene);
  ::Engine::GameObject& host = scene->CreateObject("EngineBehaviourHost");
  // No start took place, yet the object in the scene is destroyed. The scene manager is a local,
  // so Core is made to forget it before the test ends.
  Core::Deinitialize();
  EXPECT_TRUE(host.Destroyed());
  Core::SetSceneManager(nullptr);
}

TEST_F(ServicesTest, DeclarationsKeptAsDataApplyWhereTheTypeHasNoMarkers) {
  // No markers are given here, so the requirement in the message comes from a declaration kept
  // under the full name Tarvello.Data.DataService. The engine host it asks for is not registered.
  registry.Add<DataService>(
      [](auto type) { type.Named("Tarvello.Data.DataService").template Inherits<Journaled>(); });
  EXPECT_EQ(Start(), std::vector<bool>{false});
  EXPECT_TRUE(
      Logged("Services required by 'DataService' are not set up correctly.\nMissing "
             "required services: 'Tarvello.Engine.IEngineBehaviourHostService'."));

  AddService<StoreCustomer>(registry, "Tarvello.Testing.StoreCustomer");
  // Declares a requirement at run time for a type that was registered without markers.
  ServiceDeclarations::Declare("Tarvello.Testing.StoreCustomer",
                               {std::vector<std::string>{"Tarvello.Testing.Absent"}, {}});
  console.clear();
  EXPECT_EQ(Start(), std::vector<bool>{false});
  EXPECT_TRUE(Logged("Missing required services: 'Tarvello.Testing.Absent'."));
  // Declarations are not tied to the fixture's registry, so an empty one replaces this before
  // other tests use StoreCustomer.
  ServiceDeclarations::Declare("Tarvello.Testing.StoreCustomer", {});
}

TEST_F(ServicesTest, TheEngineHostIsATypeConfiguredServiceWithItsSlot) {
  Engine::RegisterTypes(registry);
  // Discovery alone is run here: no service is started, and what is examined is how the host was
  // declared.
  ServiceListBuilder builder(registry, nullptr);
  auto services = builder.Discover();
  auto host = std::find_if(services.begin(), services.end(), [](const auto& service) {
    return service->ServiceType()->FullName() == "Tarvello.Engine.EngineBehaviourHostService";
  });
  ASSERT_NE(host, services.end());
  EXPECT_EQ((*host)->ServiceIdentifyingType()->FullName(),
            "Tarvello.Engine.IEngineBehaviourHostService");
  EXPECT_TRUE((*host)->FailCoreInitializationOnServiceInitializationFail());
  EXPECT_TRUE(Core::HasSlot((*host)->ServiceIdentifyingType()->FullName()));
  // Tested in two steps because a missing list and an empty one differ: the host declares that it
  // needs nothing, rather than declaring nothing.
  EXPECT_TRUE((*host)->RequiredServices && (*host)->RequiredServices->empty());
}

TEST_F(ServicesTest, TheStartHookStartsTheFrameworkUnlessTheDocumentSaysNot) {
  AddService<PlainService>(registry, "Tarvello.Testing.PlainService");
  for (auto [config, starts] :
       {std::pair<std::string, bool>{"{}", true},
        {R"({"servicesFacade":{"initializeCoreAutomatically":false}})", false}}) {
    ShipConfig(config);
    // The start hook is called in place of Initialize. An empty document leaves the automatic
    // start on, and false in the document turns it off.
    Core::Start();
    EXPECT_EQ(Core::IsInitialized(), starts) << config;
    if (Core::IsInitialized()) Core::Deinitialize();
    // The document is dropped so that the next round reads its own.
    Core::Bootstrap().ResetConfig();
  }
}

}  // namespace
}  // namespace Tarvello::Testing
