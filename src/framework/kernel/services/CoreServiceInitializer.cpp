/*
 * Handles one service for the bootstrap: finds its implementation and identifying type, reads what
 * it depends on, creates it, publishes it in its slot and turns its initialization and shutdown
 * into callbacks. Synchronous services report inside the call, asynchronous ones through signals
 * that may fire at any later time. One variant is given the implementation type directly, while
 * the other looks it up in the configuration through its Initialize, which has to run before an
 * instance can be created.
 */
#include "framework/kernel/services/CoreServiceInitializer.h"

#include <fmt/format.h>

#include "base/reflection/Registry.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/ServiceDeclarations.h"

namespace Tarvello {

namespace {

constexpr const char* QuietLoggerService = "EditorLoggerConfiguratorService";

bool Related(const Base::Type& a, const Base::Type& b) {
  return a.IsAssignableTo(b) || b.IsAssignableTo(a);
}

// Directly listed interfaces win over inherited ones. If a type lists an unmarked I1 that extends
// a marked M1, and also a marked I2, the first loop returns I2 and M1 is never reached. Only then
// are the nested interfaces searched depth first, and the base class last.
const Base::Type* FindMarkedInterface(const Base::Type& type) {
  for (const auto& link : type.Interfaces()) {
    if (link.type && link.type->Markers().Has<ServiceIdentifyingType>()) return link.type;
  }
  for (const auto& link : type.Interfaces()) {
    if (!link.type) continue;
    if (const Base::Type* found = FindMarkedInterface(*link.type)) return found;
  }
  return type.BaseType() ? FindMarkedInterface(*type.BaseType()) : nullptr;
}

std::vector<CoreServiceInitializer::Dependency> LookUp(const Base::Registry& registry,
                                                       const std::vector<std::string>& names) {
  std::vector<CoreServiceInitializer::Dependency> found;
  // A name that does not resolve still gets an entry, with its name and whatever Resolve returned,
  // so it is not silently dropped from the list.
  for (const std::string& name : names) found.push_back({name, registry.Resolve(name)});
  return found;
}

}  // namespace

const Base::Type& FindServiceIdentifyingType(const Base::Type& type) {
  const Base::Type* marked = FindMarkedInterface(type);
  return marked ? *marked : type;
}

CoreServiceInitializer::CoreServiceInitializer(const Base::Registry& registry)
    : registry(registry) {}

CoreServiceInitializer::~CoreServiceInitializer() = default;

std::string CoreServiceInitializer::ToString() const {
  const Base::Type* type = ServiceType();
  return (type ? type->FullName() : std::string("null")) + " - " + KindName();
}

// The marker on the identifying type takes precedence over the one on the implementation. The two
// are not merged: the first one found supplies all settings.
const Tarvello::ServiceInitializationConfiguration*
CoreServiceInitializer::ServiceInitializationConfiguration() const {
  if (const Base::Type* identifying = ServiceIdentifyingType()) {
    if (const auto* found =
            identifying->Markers().Find<Tarvello::ServiceInitializationConfiguration>())
      return found;
  }
  if (const Base::Type* type = ServiceType())
    return type->Markers().Find<Tarvello::ServiceInitializationConfiguration>();
  return nullptr;
}

// Without a marker the answer is false, so a reported failure of an undeclared service does not
// stop the start. An exception thrown from its initialization still does, since RunServices
// handles that separately.
bool CoreServiceInitializer::FailCoreInitializationOnServiceInitializationFail() const {
  const auto* configuration = ServiceInitializationConfiguration();
  return configuration && configuration->failCoreInitializationOnServiceInitializationFail;
}

// Besides the two exact types, an obsolete type related to the identifying one in either direction
// also matches, so dependencies declared on an old interface still find the service.
bool CoreServiceInitializer::IsMatchingDependency(const Base::Type& type) const {
  const Base::Type* implementation = ServiceType();
  const Base::Type* identifying = ServiceIdentifyingType();
  if (&type == implementation || &type == identifying) return true;
  return identifying && Related(type, *identifying) && type.Markers().Has<Base::Obsolete>();
}

// Each list is chosen on its own: a marker on the type wins, and the entry in ServiceDeclarations
// is used only when that marker is absent. One list can therefore come from a marker and the other
// from the declarations. It needs ServiceType(), so the derived classes call it once their type is
// set.
void CoreServiceInitializer::ReadRequirementLists() {
  const Base::Type* type = ServiceType();
  if (!type) return;
  const ServiceDeclaration* declared = ServiceDeclarations::Find(type->FullName());
  if (const auto* required = type->Markers().Find<Tarvello::RequiredServices>()) {
    RequiredServices = LookUp(registry, required->typeNames);
  } else if (declared && declared->requiredServices) {
    RequiredServices = LookUp(registry, *declared->requiredServices);
  }
  if (const auto* after = type->Markers().Find<Tarvello::InitializeAfterServices>()) {
    InitializeAfterServices = LookUp(registry, after->typeNames);
  } else if (declared && declared->initializeAfterServices) {
    InitializeAfterServices = LookUp(registry, *declared->initializeAfterServices);
  }
}

void CoreServiceInitializer::SetSlot(void* value) const {
  if (!coreProperty.empty()) Core::SetSlot(coreProperty, value);
}

// A second call keeps the existing instance. The signals are connected before the slot is filled,
// so an asynchronous service is already being listened to when others can reach it.
void CoreServiceInitializer::CreateServiceInstance() {
  if (instance) return;
  const Base::Type* type = ServiceType();
  if (!type) return;
  instance = type->CreateInstance();
  service = registry.Cast<ICoreService>(instance);
  const Base::Type* identifying = ServiceIdentifyingType();
  if (!identifying || !instance.type->IsAssignableTo(*identifying)) {
    Exceptions::Throw(InvalidOperationException(
        fmt::format("'{}' is not an implementation of '{}'. Invalid 'Services Facade Config'.",
                    instance.type->FullName(), identifying ? identifying->FullName() : "null")));
    // Ends the method here even if Throw returns, so that an instance of the wrong type is never
    // connected or put in the slot.
    return;
  }
  asyncService = service ? dynamic_cast<IAsyncCoreService*>(service) : nullptr;
  if (asyncService) {
    asyncService->InitializationSucceeded.Connect(this, &CoreServiceInitializer::OnAsyncSucceeded,
                                                  lifetime);
    asyncService->InitializationFailed.Connect(this, &CoreServiceInitializer::OnAsyncFailed,
                                               lifetime);
    asyncService->Deinitialized.Connect(this, &CoreServiceInitializer::OnAsyncDeinitialized,
                                        lifetime);
  }
  // The slot stores a plain void pointer, so the instance must be cast to the identifying type
  // first; the raw object address could be wrong for an interface that is not at the start of the
  // object.
  SetSlot(instance.type->Cast(instance.object.get(), *identifying));
}

// The slot is emptied before the instance is released, because it holds no ownership and would
// otherwise name a freed object.
void CoreServiceInitializer::ClearServiceInstance() {
  lifetime.Restart();
  SetSlot(nullptr);
  service = nullptr;
  asyncService = nullptr;
  instance = {};
}

// `callback` may run inside this call or later, and callers must cope with both. A service that is
// already initialized reports success without being initialized again.
void CoreServiceInitializer::InitializeService(std::function<void(bool)> callback) {
  if (serviceInitialized) {
    callback(true);
    return;
  }
  const std::string identifying =
      ServiceIdentifyingType() ? ServiceIdentifyingType()->Name() : std::string("null");
  if (asyncService) {
    // Stored before the service is started, since the success or failure signal may fire inside
    // Initialize itself.
    initializeCallback = std::move(callback);
    Log::Info("Will initialize service asynchronously: " + identifying);
    asyncService->Initialize();
    return;
  }
  if (!service) {
    callback(false);
    return;
  }
  if (ServiceType()->Name() != QuietLoggerService)
    Log::Info("Will initialize service synchronously: " + identifying);
  service->Initialize();
  // Returning normally is not enough for success: a synchronous service must also say that it is
  // initialized.
  serviceInitialized = service->IsInitialized();
  callback(serviceInitialized);
}

// The flag is cleared before a synchronous service reports. Without a service there is nothing to
// stop, and the callback is answered at once.
void CoreServiceInitializer::DeinitializeService(std::function<void()> callback) {
  if (asyncService) {
    deinitializeCallback = std::move(callback);
    asyncService->Deinitialize();
    return;
  }
  if (service) {
    service->Deinitialize();
    serviceInitialized = false;
  }
  callback();
}

void CoreServiceInitializer::OnAsyncSucceeded() {
  serviceInitialized = true;
  // The callback is taken out before it is called, so a repeated signal finds none and the
  // bootstrap is not told twice. The flag is updated even when nobody is waiting.
  if (auto callback = std::move(initializeCallback)) {
    initializeCallback = nullptr;
    callback(true);
  }
}

void CoreServiceInitializer::OnAsyncFailed() {
  serviceInitialized = false;
  if (auto callback = std::move(initializeCallback)) {
    initializeCallback = nullptr;
    callback(false);
  }
}

void CoreServiceInitializer::OnAsyncDeinitialized() {
  serviceInitialized = false;
  if (auto callback = std::move(deinitializeCallback)) {
    deinitializeCallback = nullptr;
    callback();
  }
}

TypeCoreServiceInitializer::TypeCoreServiceInitializer(const Base::Registry& registry,
                                                       const Base::Type& serviceType)
    : CoreServiceInitializer(registry),
      serviceType(&serviceType),
      serviceIdentifyingType(&FindServiceIdentifyingType(serviceType)) {
  // Called in the body because it relies on `serviceType`, which the initializer list has just
  // set.
  ReadRequirementLists();
}

TypeConfigurableCoreServiceInitializer::TypeConfigurableCoreServiceInitializer(
    const Base::Registry& registry, const Base::Type* serviceIdentifyingType,
    std::shared_ptr<Config> config)
    : CoreServiceInitializer(registry),
      serviceIdentifyingType(serviceIdentifyingType),
      config(std::move(config)) {
  if (!serviceIdentifyingType) throw ArgumentNullException("serviceIdentifyingType");
}

// If no type can be resolved, the requirement lists stay unread and CreateServiceInstance returns
// without creating anything.
void TypeConfigurableCoreServiceInitializer::Initialize() {
  serviceType = ResolveServiceType();
  if (serviceType) ReadRequirementLists();
}

// A non-empty configured name decides alone: if it does not resolve, the result is null and the
// default type is not tried. The default applies only when there is no document, no such property
// or an empty value.
const Base::Type* TypeConfigurableCoreServiceInitializer::ResolveServiceType() const {
  const auto* key = serviceIdentifyingType->Markers().Find<ServiceTypeKey>();
  if (!key) {
    Log::Error(
        fmt::format("Cannot Initialize Service of type {}. No 'ServiceTypeKeyAttribute' "
                    "found on it.",
                    serviceIdentifyingType->FullName()));
    return nullptr;
  }
  if (config) {
    auto leaf = config->GetProperty(key->typeKey);
    if (leaf && !leaf->Value().empty()) {
      const Base::Type* found = registry.Resolve(leaf->Value());
      if (!found) {
        Log::Error(fmt::format(
            "The reflected type {} was not found in Assembly. This might have happened because "
            "of namespace change. Please verify your 'Services Facade Config'",
            leaf->Value()));
      }
      return found;
    }
  }
  if (key->defaultType.empty()) return nullptr;
  return registry.Resolve(key->defaultType);
}

}  // namespace Tarvello
