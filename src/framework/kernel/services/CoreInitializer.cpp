/*
 * Drives the start and stop of the services as a state machine that advances through callbacks. A
 * start loads the configuration, may wait for a remote configuration handler, builds and orders
 * the service list, creates the instances and then initializes them one at a time. A stop walks
 * the same list backwards, then stops the handler and lets go of the configuration. Each start and
 * each run-down takes a new number from `run`; a report carrying an older number is ignored, and a
 * `lifetime` token keeps late callbacks away from a destroyed object. Failures handled here end in
 * OnInitializationFinished(false), which runs down before it reports.
 */
#include "framework/kernel/services/CoreInitializer.h"

#include <fmt/format.h>

#include <stdexcept>

#include <algorithm>
#include <exception>
#include <set>

#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/config/IRemoteConfigHandler.h"
#include "framework/kernel/config/KernelNodes.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/kernel/services/CoreServiceInitializer.h"
#include "framework/kernel/services/ServiceOrder.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello {

namespace {

constexpr const char* FacadeName = "Core";
constexpr const char* ConfigSlot = "Tarvello.Config";
constexpr const char* RemoteHandlerSlot = "Tarvello.IRemoteConfigHandler";
constexpr const char* HashMismatchEvent = "core_config_hash_mismatch";

/// Frees `value` on the next pump of the main thread, outside whatever callback dropped it.
template <typename T>
void FreeLater(T value) {
  // The shared_ptr keeps the closure copyable even when T is move-only, as the vector of
  // unique_ptr initializers is. The posted body is empty because destroying the closure is what
  // frees the value.
  Base::MainThread::Post([held = std::make_shared<T>(std::move(value))] {});
}

/// An error's full text, as the log shows it: its type, then its message.
std::string Describe(const std::exception& error) {
  return DottedTypeName(typeid(error)) + ": " + error.what();
}

}  // namespace

CoreInitializer::CoreInitializer() = default;

CoreInitializer::~CoreInitializer() = default;

// A document already in use stays, so loading it ahead of Initialize does not make the start load
// another. The slot gets only a raw pointer; `config` is the owner.
void CoreInitializer::LoadLocalConfig() {
  if (config) return;
  config = ConfigTools::LoadConfig();
  Core::SetSlot(ConfigSlot, config.get());
}

// The defaults returned while there is no document or section are not cached, so a section that
// becomes available later is still picked up. Changes made to such a default object are lost with
// it.
std::shared_ptr<ServicesFacadeConfigNode> CoreInitializer::ServicesFacadeConfig() {
  if (!servicesFacadeConfigNode && config)
    servicesFacadeConfigNode =
        config->GetConfigNode<ServicesFacadeConfigNode>(ServicesFacadeConfigNode::ConfigKey);
  return servicesFacadeConfigNode ? servicesFacadeConfigNode
                                  : std::make_shared<ServicesFacadeConfigNode>();
}

void CoreInitializer::Initialize(std::function<void(bool)> callback) {
  if (initialized) {
    Log::Warning(
        "Core is already initialized. Cannot initialize it again until it's "
        "deinitialized.");
    return;
  }
  if (initializing) {
    Log::Warning(
        "Core is in process of initialization. Cannot Initialize it again until current "
        "initialization process fails or until it's deinitialized.");
    return;
  }
  initializing = true;
  initializationCallback = std::move(callback);
  registry = &TypeRegistry::Current();
  // Instances kept by the previous stop are still named by raw pointers in their slots, so the
  // slots are emptied before the instances are handed over for freeing.
  for (const Kept& kept : keptInstances)
    if (!kept.slot.empty()) Core::SetSlot(kept.slot, nullptr);
  FreeLater(std::move(keptInstances));
  keptInstances.clear();
  // From here on, reports that belong to an earlier start or stop no longer match `run`. The local
  // copy lets this call notice when a nested callback has moved on to another phase.
  const std::size_t thisRun = ++run;
  try {
    LoadLocalConfig();
    // Released only after LoadLocalConfig has pointed the slot at the current document; the other
    // order could leave the slot naming a freed one.
    keptConfig = nullptr;
    CreateRemoteConfigHandler();
  } catch (const std::exception& error) {
    Log::Error(fmt::format("Exception while initializing services:\n{}", Describe(error)));
    OnInitializationFinished(false);
    return;
  }
  if (remoteConfigHandler) {
    auto facade = ServicesFacadeConfig();
    try {
      // Both conditions are needed to hold the services back: the handler must be awaitable and
      // the configuration must ask for the wait. The start then resumes from the handler's
      // callback, provided it is still the current one and has not ended.
      if (remoteConfigHandler->IsAwaitable() && facade->waitForRemoteConfig) {
        auto token = lifetime.GetToken();
        remoteConfigHandler->Initialize([this, token, thisRun] {
          if (token.Alive() && thisRun == run && initializing) InitializeServices();
        });
        return;
      }
      // No callback is passed here, so the services start without waiting for the remote
      // configuration.
      remoteConfigHandler->Initialize({});
    } catch (const std::exception& error) {
      Log::Error(fmt::format("Exception while initializing services:\n{}", Describe(error)));
      OnInitializationFinished(false);
      return;
    }
  }
  InitializeServices();
  // A failed start changes `run` as well, through RunDown, so the event below is considered only
  // for a start that has succeeded or is still waiting for a service.
  if (thisRun != run) return;  // a callback restarted the framework, and that start reports
  if (Plugins::IPluginsService* plugins = Core::Plugins();
      plugins && !ConfigTools::IsConfigFileUnchanged()) {
    if (Plugins::ITracking* tracking = plugins->Tracking()) tracking->LogEvent(HashMismatchEvent);
  }
}

void CoreInitializer::CreateRemoteConfigHandler() {
  // Without a registered slot or a configured type name there is no remote handler, and the start
  // goes on with the local configuration alone.
  if (!Core::HasSlot(RemoteHandlerSlot)) return;
  const std::string& name = ServicesFacadeConfig()->remoteConfigHandlerTypeName;
  if (name.empty()) return;
  const Base::Type* type = registry->Resolve(name);
  const Base::Type* contract = registry->Of<IRemoteConfigHandler>();
  // A handler the configuration names but the build cannot make is a configuration error: the
  // start fails with it rather than run without the remote configuration it asked for.
  if (!type || !contract || !type->IsAssignableTo(*contract) || !type->CanCreate())
    throw std::runtime_error(
        fmt::format("The remote config handler '{}' named by \"remoteConfigHandlerTypeName\" is "
                    "not a remote config handler this build can create",
                    name));
  remoteConfigHandler = registry->Create<IRemoteConfigHandler>(*type);
  Core::SetSlot(RemoteHandlerSlot, remoteConfigHandler.get());
}

void CoreInitializer::InitializeServices() {
  const std::size_t thisRun = run;
  Exceptions::Initialize(config->GetPropertyTree(DiagnosticsConfig::ConfigKey).get());
  try {
    if (!BuildServiceList()) {
      OnInitializationFinished(false);
      return;
    }
  } catch (const CyclicDependencyException& error) {
    Log::Error(
        fmt::format("Core initialization failed. Cyclic dependency between services "
                    "found. Details can be found in inner exception:\n'{}: {}'",
                    "Tarvello.CyclicDependencyException", error.what()));
    OnInitializationFinished(false);
    return;
  }
  try {
    // Every instance is created, and its slot filled, before the first one is initialized, so a
    // service can already reach the others through their slots while it initializes. When a
    // creation throws, no service has been initialized yet, and the run-down only has to clear
    // instances.
    for (const auto& service : coreServiceInitializers) service->CreateServiceInstance();
  } catch (const std::exception& error) {
    Log::Error(fmt::format("Exception while initializing services:\n{}", Describe(error)));
    OnInitializationFinished(false);
    return;
  }
  currentlyInitializedServiceIndex = 0;
  RunServices(thisRun);
}

bool CoreInitializer::BuildServiceList() {
  ServiceListBuilder builder(*registry, config);
  coreServiceInitializers = builder.Discover();
  if (builder.ConfigurationErrors() > 0) {
    Log::Error(
        "Core initialization failed. The services list names services that cannot be set up.");
    return false;
  }
  // The slot name has to be known before CreateServiceInstance runs, since that is where the slot
  // is written. Services whose identifying type has no slot are left without one and are reachable
  // through GetService.
  for (const auto& service : coreServiceInitializers) {
    const Base::Type* identifying = service->ServiceIdentifyingType();
    if (identifying && Core::HasSlot(identifying->FullName()))
      service->SetCorePropertyInfo(identifying->FullName());
  }
  return builder.Order(coreServiceInitializers);
}

// Runs services in a loop for as long as they report within their own call, and returns when one
// will report later. With a synchronous A and an asynchronous B, A reports during its call and the
// index goes from 0 to 1; B does not, so the loop returns. B's later report moves the index to 2
// and calls RunServices again, which finds the end of the list and finishes the start with
// success.
void CoreInitializer::RunServices(std::size_t thisRun) {
  auto token = lifetime.GetToken();
  while (thisRun == run && initializing) {
    if (currentlyInitializedServiceIndex >= coreServiceInitializers.size()) {
      OnInitializationFinished(true);
      return;
    }
    CoreServiceInitializer& service = *coreServiceInitializers[currentlyInitializedServiceIndex];
    stepping = true;
    reportedInStep = false;
    try {
      service.InitializeService([this, token, thisRun](bool success) {
        if (token.Alive()) OnServiceReported(thisRun, success);
      });
    } catch (const std::exception& error) {
      stepping = false;
      if (!token.Alive() || thisRun != run) return;
      Log::Error(fmt::format("Exception while initializing services:\n{}", Describe(error)));
      OnInitializationFinished(false);
      return;
    }
    stepping = false;
    // The step goes on only if the object still exists, no other phase has begun inside the call,
    // and the service has reported. In the last case OnServiceReported continues the start later.
    if (!token.Alive() || thisRun != run || !reportedInStep) return;
    if (!ContinuesAfter(service, resultOfStep)) {
      OnInitializationFinished(false);
      return;
    }
    ++currentlyInitializedServiceIndex;
  }
}

void CoreInitializer::OnServiceReported(std::size_t thisRun, bool success) {
  if (thisRun != run || !initializing) return;
  // A report made inside InitializeService is only recorded, and the loop in RunServices acts on
  // it once the call has returned. This keeps the stack from growing with each synchronous service
  // and avoids starting a run-down from inside the service's own call.
  if (stepping) {
    reportedInStep = true;
    resultOfStep = success;
    return;
  }
  if (!ContinuesAfter(*coreServiceInitializers[currentlyInitializedServiceIndex], success)) {
    OnInitializationFinished(false);
    return;
  }
  ++currentlyInitializedServiceIndex;
  RunServices(thisRun);
}

// A failure stops the start only when the service is declared as one that must not fail and its
// type is not on the configured ignore list. The ignore list is compared with Name(), not with the
// FullName() written to the log line above it.
bool CoreInitializer::ContinuesAfter(const CoreServiceInitializer& service, bool success) {
  const Base::Type* type = service.ServiceType();
  Log::Info(fmt::format("Initialize service of type '{}'", type->FullName()));
  if (success || !service.FailCoreInitializationOnServiceInitializationFail()) return true;
  const auto& ignored = ServicesFacadeConfig()->ignoredInitializationFailureTypes;
  if (std::find(ignored.begin(), ignored.end(), type->Name()) != ignored.end()) return true;
  Log::Error(fmt::format("Core initialization failed. Service that failed to initialize is '{}'",
                         type->Name()));
  return false;
}

void CoreInitializer::OnInitializationFinished(bool success) {
  Log::Info(fmt::format("'{}' initialization finished with {}.", FacadeName,
                        success ? "success" : "failure"));
  // The flags are settled and the callback is moved out of its member before it is called, so the
  // callback may itself start or stop the framework without its new state being overwritten
  // afterwards.
  auto report = [this, success] {
    initializing = false;
    initialized = success;
    currentlyInitializedServiceIndex = 0;
    auto callback = std::move(initializationCallback);
    initializationCallback = nullptr;
    if (callback) callback(success);
  };
  if (success) {
    report();
    return;
  }
  // A failed start runs down what it started, so that nothing stays alive and a retry starts
  // from scratch with new instances. Meanwhile the framework is going down for its services
  // too (a save on the way out must not wait for a service that will not come), and a stop
  // asked for meanwhile is answered once the run-down has ended.
  deinitializing = true;
  runningDownFailedStart = true;
  RunDown(true, true, [this, report] {
    // Cleared before the report so that a stop requested from the callback is handled normally
    // instead of being queued on a list that is about to be emptied. The start's callback runs
    // first, then the queued stops in the order they arrived.
    runningDownFailedStart = false;
    report();
    std::vector<std::function<void()>> stops = std::move(stopsAfterRunDown);
    stopsAfterRunDown.clear();
    for (const auto& stopped : stops)
      if (stopped) stopped();
  });
}

// The order of the checks matters. A failed start that is running down also has `initializing` and
// `deinitializing` set, so it is caught first and the request waits. A start in progress is
// abandoned next. The remaining refusals log a warning and answer at once, even while another
// run-down is still going on.
void CoreInitializer::Deinitialize(bool clearServiceInstances, std::function<void()> callback) {
  if (runningDownFailedStart) {
    stopsAfterRunDown.push_back(std::move(callback));
    return;
  }
  if (initializing && !initialized && !deinitializing) {
    AbandonStart(clearServiceInstances, std::move(callback));
    return;
  }
  if (!initialized) {
    Log::Warning("Cannot start deinitialization process until Core is initialized.");
    if (callback) callback();
    return;
  }
  if (deinitializing) {
    Log::Warning(
        "Core is being deinitialized. Cannot start another deinitialization process "
        "until current one is finished.");
    if (callback) callback();
    return;
  }
  deinitializationCallback = std::move(callback);
  // `initialized` stays true until Finish, so Initialize is refused for as long as this run-down
  // lasts.
  deinitializing = true;
  Log::Info(fmt::format("Deinitializing Core class of type '{}'", FacadeName));
  RunDown(clearServiceInstances, false, [this] {
    auto callback = std::move(deinitializationCallback);
    deinitializationCallback = nullptr;
    if (callback) callback();
  });
}

void CoreInitializer::AbandonStart(bool clearServiceInstances, std::function<void()> callback) {
  // Left running, the start would keep the framework "initializing" for good, and every later
  // start would be refused: it ends as a failed start, and what it started is run down.
  Log::Warning("Core is deinitialized while it initializes: the start is abandoned.");
  deinitializationCallback = std::move(callback);
  deinitializing = true;
  RunDown(clearServiceInstances, true, [this] {
    initializing = false;
    currentlyInitializedServiceIndex = 0;
    // Both callbacks are taken out before either is called, because the first may start the
    // framework again and store a new one. The start hears of its failure before the stop is
    // answered.
    auto started = std::move(initializationCallback);
    initializationCallback = nullptr;
    auto finished = std::move(deinitializationCallback);
    deinitializationCallback = nullptr;
    if (started) started(false);
    if (finished) finished();
  });
}

void CoreInitializer::RunDown(bool clearServiceInstances, bool onlyStarted,
                              std::function<void()> finished) {
  // Taking a new number makes outstanding initialization reports stale, so a service that reports
  // late cannot push the abandoned sequence forward. The steps are chained: services, then the
  // remote handler, then Finish, and only then `finished`.
  const std::size_t thisRun = ++run;
  auto token = lifetime.GetToken();
  DeinitializeFrom(
      thisRun, coreServiceInitializers.size(), onlyStarted,
      [this, token, thisRun, clearServiceInstances, finished] {
        if (!token.Alive() || thisRun != run) return;
        DeinitializeRemoteHandler([this, token, thisRun, clearServiceInstances, finished] {
          if (!token.Alive() || thisRun != run) return;
          Finish(clearServiceInstances);
          finished();
        });
      });
}

// `count` is how many services are still to be visited, so the next one is at `count - 1`. With
// three services the order is index 2, 1, 0. With `onlyStarted`, services that never reached the
// initialized state are passed over without a call.
void CoreInitializer::DeinitializeFrom(std::size_t thisRun, std::size_t count, bool onlyStarted,
                                       std::function<void()> finished) {
  auto token = lifetime.GetToken();
  while (thisRun == run && count > 0) {
    CoreServiceInitializer& service = *coreServiceInitializers[count - 1];
    if (onlyStarted && !service.IsServiceInitialized()) {
      --count;
      continue;
    }
    Log::Info(fmt::format("Deinitialize service of type '{}'", service.ServiceType()->FullName()));
    struct Step {
      bool reported = false;
      bool waiting = false;
    };
    // Shared with the callback because a late report arrives after this frame is gone. A report
    // during the call sets `reported` and the loop goes on; one that comes after `waiting` was set
    // resumes the walk at `count - 1`.
    auto step = std::make_shared<Step>();
    try {
      service.DeinitializeService([this, token, thisRun, count, onlyStarted, finished, step] {
        if (!step->waiting) {
          step->reported = true;
          return;
        }
        if (token.Alive()) DeinitializeFrom(thisRun, count - 1, onlyStarted, finished);
      });
    } catch (const std::exception& error) {
      Log::Error(fmt::format("Exception while deinitializing services:\n{}", Describe(error)));
      // A service that throws counts as done, so one failing service does not keep the others from
      // being stopped.
      step->reported = true;
    }
    if (!token.Alive()) return;
    if (!step->reported) {
      step->waiting = true;  // the service reports later; its report goes on from there
      return;
    }
    --count;
  }
  if (thisRun == run) finished();
}

void CoreInitializer::DeinitializeRemoteHandler(std::function<void()> finished) {
  if (!remoteConfigHandler) {
    finished();
    return;
  }
  // The local copy keeps the handler alive through its own Deinitialize call, and the member is
  // freed later because this callback may be running inside the handler's code.
  auto handler = remoteConfigHandler;
  auto token = lifetime.GetToken();
  handler->Deinitialize([this, token, handler, finished] {
    if (!token.Alive()) return;
    Core::SetSlot(RemoteHandlerSlot, nullptr);
    if (remoteConfigHandler == handler) {
      FreeLater(std::move(remoteConfigHandler));
      remoteConfigHandler = nullptr;
    }
    finished();
  });
}

// With clearing, each initializer empties its slot and drops its instance. Without it, the
// instances and their slot names move to `keptInstances`, and the slots stay filled until the next
// Initialize. The flags are lowered last, before the caller's callback runs, so that callback can
// start the framework again.
void CoreInitializer::Finish(bool clearServiceInstances) {
  for (const auto& service : coreServiceInitializers) {
    if (clearServiceInstances) {
      service->ClearServiceInstance();
    } else if (service->Instance()) {
      keptInstances.push_back({service->CorePropertyInfo(), service->Instance()});
    }
  }
  if (clearServiceInstances) {
    ResetConfig();
  } else {
    keptConfig = config;  // the kept slots go on naming it
    ForgetConfig();
  }
  ReleaseInitializers();
  initialized = false;
  deinitializing = false;
}

// Both the current and the kept document are checked, and the slot is emptied only if it names one
// of them; a document installed by someone else stays in place.
void CoreInitializer::ResetConfig() {
  // The slot must not outlive the document: nothing else may be keeping it.
  for (const auto& document : {config, keptConfig})
    if (document && Core::GetConfig() == document.get()) Core::SetSlot(ConfigSlot, nullptr);
  keptConfig = nullptr;
  ForgetConfig();
}

// The cached section goes together with the document it was read from, otherwise the next start
// would keep using the old section's values.
void CoreInitializer::ForgetConfig() {
  if (config) config->ClearWeakReferences();
  config = nullptr;
  servicesFacadeConfigNode = nullptr;
}

void CoreInitializer::ReleaseInitializers() {
  FreeLater(std::move(coreServiceInitializers));
  coreServiceInitializers.clear();
  currentlyInitializedServiceIndex = 0;
}

// Instances are skipped while they have not been created yet. Finish empties the list, so after a
// stop this returns null even for instances that were kept. The cast yields a pointer valid for
// the requested type, which may differ from the object's own address when base classes are
// involved.
void* CoreInitializer::GetService(std::type_index type) const {
  if (!registry || coreServiceInitializers.empty()) return nullptr;
  const Base::Type* wanted = registry->Of(type);
  if (!wanted) return nullptr;
  for (const auto& service : coreServiceInitializers) {
    const Base::ObjectRef& instance = service->Instance();
    if (instance && instance.type->IsAssignableTo(*wanted))
      return instance.type->Cast(instance.object.get(), *wanted);
  }
  return nullptr;
}

}  // namespace Tarvello
