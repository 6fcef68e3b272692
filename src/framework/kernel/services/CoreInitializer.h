#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "base/Lifetime.h"
#include "base/reflection/Type.h"

namespace Base {
class Registry;
}

namespace Tarvello {

class Config;
class CoreServiceInitializer;
class IRemoteConfigHandler;
class ServicesFacadeConfigNode;

/// The bootstrap behind `Core`: it owns the configuration document in use, the remote
/// configuration handler and one initializer per service. Initialization discovers the services
/// in the type registry, checks and orders them by their declarations, creates every instance,
/// and initializes them strictly one after another, each possibly reporting later;
/// deinitialization runs them down in reverse. A start that fails (a service, a requirement, a
/// cycle or an escaped error) runs down what it started and ends as failed, so it can be retried.
/// Dropped initializers are freed on the next pump of the main thread, never inside the callback
/// that drops them.
class CoreInitializer {
 public:
  CoreInitializer();
  ~CoreInitializer();
  CoreInitializer(const CoreInitializer&) = delete;
  CoreInitializer& operator=(const CoreInitializer&) = delete;

  /// Starts the framework; `callback` (may be empty) gets the result once. Refused with a
  /// warning, and without a call back, while initialized or initializing.
  void Initialize(std::function<void(bool)> callback);
  /// Stops the framework; `callback` is always called once.
  void Deinitialize(bool clearServiceInstances, std::function<void()> callback);

  /// Loads the local configuration when none is in use.
  void LoadLocalConfig();
  const std::shared_ptr<Config>& GetConfig() const { return config; }
  /// Forgets the document and its cached section objects, and empties its slot; the next start
  /// installs the cached document of `ConfigTools` again.
  void ResetConfig();
  /// The "servicesFacade" section, read on first use after the document was set.
  std::shared_ptr<ServicesFacadeConfigNode> ServicesFacadeConfig();

  /// The instance of the first service, in initialization order, whose implementation is (or
  /// derives from) the C++ type `type`; null when none is.
  void* GetService(std::type_index type) const;

  bool IsInitialized() const { return initialized; }
  bool IsInitializing() const { return initializing; }
  bool IsDeinitializing() const { return deinitializing; }
  const std::vector<std::unique_ptr<CoreServiceInitializer>>& Initializers() const {
    return coreServiceInitializers;
  }

 private:
  void CreateRemoteConfigHandler();
  void InitializeServices();
  bool BuildServiceList();
  void RunServices(std::size_t run);
  void OnServiceReported(std::size_t run, bool success);
  bool ContinuesAfter(const CoreServiceInitializer& service, bool success);
  void OnInitializationFinished(bool success);
  /// Ends a start that is still running as failed, then answers `callback`.
  void AbandonStart(bool clearServiceInstances, std::function<void()> callback);
  void RunDown(bool clearServiceInstances, bool onlyStarted, std::function<void()> finished);
  void DeinitializeFrom(std::size_t run, std::size_t count, bool onlyStarted,
                        std::function<void()> finished);
  void DeinitializeRemoteHandler(std::function<void()> finished);
  void Finish(bool clearServiceInstances);
  void ReleaseInitializers();
  /// Forgets the document without touching its slot.
  void ForgetConfig();

  const Base::Registry* registry = nullptr;  // taken from `TypeRegistry` at each start
  std::shared_ptr<IRemoteConfigHandler> remoteConfigHandler;
  std::vector<std::unique_ptr<CoreServiceInitializer>> coreServiceInitializers;
  std::function<void(bool)> initializationCallback;
  std::function<void()> deinitializationCallback;
  bool runningDownFailedStart = false;
  std::vector<std::function<void()>> stopsAfterRunDown;  // asked for while it runs down
  std::size_t currentlyInitializedServiceIndex = 0;
  std::shared_ptr<ServicesFacadeConfigNode> servicesFacadeConfigNode;
  std::shared_ptr<Config> config;
  std::shared_ptr<Config> keptConfig;  // the document a shut-down that kept its slots still names
  struct Kept {
    std::string slot;
    Base::ObjectRef instance;
  };
  std::vector<Kept> keptInstances;  // instances a shut-down chose to keep, with their slots
  bool initialized = false;
  bool initializing = false;
  bool deinitializing = false;
  std::size_t run = 0;  // counts initializations and deinitializations, so stale reports drop
  bool stepping = false;
  bool reportedInStep = false;
  bool resultOfStep = false;
  Base::Lifetime lifetime;  // last
};

}  // namespace Tarvello
