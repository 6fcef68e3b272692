#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/reflection/Type.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Base {
class Registry;
}

namespace Tarvello {

class Config;
class ICoreService;
class IAsyncCoreService;

/// One service as the bootstrap handles it: which implementation to create, what it depends on,
/// its instance and `Core` slot, and the steps that bring it up and down, whether it reports at
/// once or later. The bootstrap owns one per service for the span of one initialization.
class CoreServiceInitializer {
 public:
  /// A declared dependency: the name as declared, and the type it names (null when unknown).
  struct Dependency {
    std::string name;
    const Base::Type* type = nullptr;
  };

  explicit CoreServiceInitializer(const Base::Registry& registry);
  virtual ~CoreServiceInitializer();
  CoreServiceInitializer(const CoreServiceInitializer&) = delete;
  CoreServiceInitializer& operator=(const CoreServiceInitializer&) = delete;

  /// The implementation's full name, " - ", and the initializer's kind.
  virtual std::string ToString() const;
  /// The implementation type; null when none was resolved.
  virtual const Base::Type* ServiceType() const = 0;
  virtual const Base::Type* ServiceIdentifyingType() const = 0;
  virtual void Initialize() {}
  virtual void CreateServiceInstance();
  /// Drops the instance and clears its `Core` slot.
  virtual void ClearServiceInstance();

  /// Reports true once the service is up, false when it failed or has no instance.
  void InitializeService(std::function<void(bool)> callback);
  void DeinitializeService(std::function<void()> callback);

  bool CanCreateInstance() const { return ServiceType() != nullptr; }
  const Tarvello::ServiceInitializationConfiguration* ServiceInitializationConfiguration() const;
  bool FailCoreInitializationOnServiceInitializationFail() const;
  /// Whether this service can stand for a dependency on `type`.
  bool IsMatchingDependency(const Base::Type& type) const;

  ICoreService* ServiceInstance() const { return service; }
  const Base::ObjectRef& Instance() const { return instance; }
  /// The full name of the `Core` slot this service fills, or empty when it has none.
  const std::string& CorePropertyInfo() const { return coreProperty; }
  void SetCorePropertyInfo(std::string slotTypeName) { coreProperty = std::move(slotTypeName); }
  bool IsServiceInitialized() const { return serviceInitialized; }
  IAsyncCoreService* AsyncService() const { return asyncService; }

  std::optional<std::vector<Dependency>> RequiredServices;
  std::optional<std::vector<Dependency>> InitializeAfterServices;

 protected:
  /// Reads the ordering declarations of the implementation type: its own markers, else the
  /// declarations kept as data for it.
  void ReadRequirementLists();
  virtual std::string KindName() const = 0;

  const Base::Registry& registry;

 private:
  void OnAsyncSucceeded();
  void OnAsyncFailed();
  void OnAsyncDeinitialized();
  void SetSlot(void* value) const;

  std::function<void(bool)> initializeCallback;
  std::function<void()> deinitializeCallback;
  Base::ObjectRef instance;
  ICoreService* service = nullptr;
  IAsyncCoreService* asyncService = nullptr;
  std::string coreProperty;
  bool serviceInitialized = false;
  Base::Lifetime lifetime;  // last, so handlers on the service end first
};

/// A concrete service class found directly. Its identifying type is the first interface it
/// lists (searched depth first) that carries `ServiceIdentifyingType`, else the class itself.
class TypeCoreServiceInitializer : public CoreServiceInitializer {
 public:
  TypeCoreServiceInitializer(const Base::Registry& registry, const Base::Type& serviceType);

  const Base::Type* ServiceType() const override { return serviceType; }
  const Base::Type* ServiceIdentifyingType() const override { return serviceIdentifyingType; }

 protected:
  std::string KindName() const override { return "TypeCoreServiceInitializer"; }

 private:
  const Base::Type* serviceType;
  const Base::Type* serviceIdentifyingType;
};

/// A service interface that carries `ServiceTypeKey`: its implementation is named by the
/// configuration document, else by the marker's default.
class TypeConfigurableCoreServiceInitializer : public CoreServiceInitializer {
 public:
  /// `serviceIdentifyingType` must not be null.
  TypeConfigurableCoreServiceInitializer(const Base::Registry& registry,
                                         const Base::Type* serviceIdentifyingType,
                                         std::shared_ptr<Config> config);

  const Base::Type* ServiceType() const override { return serviceType; }
  const Base::Type* ServiceIdentifyingType() const override { return serviceIdentifyingType; }
  /// Resolves the implementation and, when there is one, reads its declarations.
  void Initialize() override;
  const Base::Type* ResolveServiceType() const;

 protected:
  std::string KindName() const override { return "TypeConfigurableCoreServiceInitializer"; }

 private:
  const Base::Type* serviceType = nullptr;
  const Base::Type* serviceIdentifyingType;
  std::shared_ptr<Config> config;
};

/// The first interface of `type` (its own in order, then theirs, then its base's) that carries
/// `ServiceIdentifyingType`, else `type` itself.
const Base::Type& FindServiceIdentifyingType(const Base::Type& type);

}  // namespace Tarvello
