/*
 * Creates one controller per usable ad-result type, hands out controllers and selectors, and
 * passes ad events on to the controllers. Types are found through the registry: a result interface
 * counts when its closed AdUnitController form has a registered inheriting type. Initialize
 * prepares the configuration before it creates controllers, and GetControllerFor triggers it if it
 * has not started yet. Selectors are made on request from the class named in the configuration.
 * Deinitialize runs on application quit and again from the destructor.
 */
#include "framework/ads/AdvertisementsService.h"

#include <exception>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/ads/AdResults.h"
#include "framework/ads/AdUnitController.h"
#include "framework/ads/AdvertisementsConfigNode.h"
#include "framework/ads/AdvertisementsExtensions.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/kernel/services/TypeRegistry.h"

namespace Tarvello::Advertisements {

namespace {

constexpr const char* Tag = "AdvertisementsService";

/// "AdUnitController<IRewardedAdResult>": the name without its arity, with its arguments.
std::string Label(const Base::Type& type) {
  std::string name = type.Name();
  if (const auto tick = name.find('`'); tick != std::string::npos) name.erase(tick);
  // A type without arguments is labelled by its bare name, with no empty brackets.
  if (type.GenericArguments().empty()) return name;
  name += '<';
  bool first = true;
  for (const Base::Type* argument : type.GenericArguments()) {
    if (!first) name += ", ";
    name += argument->Name();
    first = false;
  }
  return name + '>';
}

/// The closed controller base of `resultType`: `AdUnitController<resultType>`.
const Base::Type* ControllerBaseOf(const Base::Type& resultType) {
  // The registry holds closed forms as types of their own, so the form is searched for rather than
  // built. Null means that no AdUnitController form is registered for this result type.
  const Base::Registry& registry = TypeRegistry::Current();
  const Base::Type* definition = registry.Resolve("Tarvello.Advertisements.AdUnitController`1");
  if (!definition) return nullptr;
  // The lookup may yield a closed form; the comparison below needs the open definition.
  if (definition->GenericDefinition()) definition = definition->GenericDefinition();
  for (const Base::Type* type : registry.AllTypes())
    if (type->GenericDefinition() == definition && type->GenericArguments().size() == 1 &&
        type->GenericArguments()[0] == &resultType)
      return type;
  return nullptr;
}

}  // namespace

void AdvertisementsService::Describe(Base::TypeBuilder<AdvertisementsService> type) {
  type.Named("Tarvello.Advertisements.AdvertisementsService")
      .Implements<IAdvertisementsService>()
      .Implements<ICoreService>()
      .Marker(InitializeAfterServices{{"Tarvello.Engine.IEngineBehaviourHostService",
                                       "Tarvello.Attribution.IAttributionService",
                                       "Tarvello.Privacy.IConsentService",
                                       "Tarvello.Advertisements.IUserJourneyService"}});
}

AdvertisementsService::AdvertisementsService() = default;

// Controllers are shut down while the service's members still exist. After an application quit
// this is a second pass over the same controllers, so their Deinitialize has to tolerate being
// repeated.
AdvertisementsService::~AdvertisementsService() { Deinitialize(); }

std::vector<const Base::Type*> AdvertisementsService::GetAdResultTypes() {
  const Base::Registry& registry = TypeRegistry::Current();
  const Base::Type* result = registry.Of<IAdResult>();
  if (!result) return {};
  Base::InheritingTypesQuery query;
  // The results looked for are interfaces, so the query has to ask for abstract types and
  // interfaces explicitly.
  query.includeAbstract = true;
  query.includeInterfaces = true;
  std::vector<const Base::Type*> found;
  for (const Base::Type* type : registry.InheritingTypes(*result, query)) {
    if (!type->IsInterface()) continue;
    const Base::Type* controllerBase = ControllerBaseOf(*type);
    // An interface without a controller implementation is left out, for example IMoreGamesAdResult
    // when RegisterMoreGamesTypes was not called. InitializeTypes uses the same list, so default
    // entries and controllers cover the same units.
    if (controllerBase && !registry.InheritingTypes(*controllerBase).empty()) found.push_back(type);
  }
  return found;
}

void AdvertisementsService::Initialize() {
  if (initialized) return;
  configNode = AdvertisementsExtensions::ConfigNode();
  // Must happen before the controllers start: asking for the selector of a type without an entry
  // throws.
  if (configNode->adUnitConfigs.empty()) {
    Log::InfoFormat("[{0}] No ad unit configurations found, creating defaults", Tag);
    configNode->InitializeTypes();
  }
  controllers.clear();
  // Set before the loop, while initialized is still false: a controller that calls
  // GetControllerFor from its own Initialize would otherwise start this method again from within.
  hasControllers = true;
  for (const Base::Type* resultType : GetAdResultTypes()) {
    if (auto controller = CreateController(*resultType)) {
      // Stored before its Initialize runs, so the controller can already be found by code that it
      // calls from there. Controllers later in the list do not exist yet at that point.
      controllers.emplace_back(resultType, controller);
      controller->Initialize();
    } else {
      Log::InfoFormat("[{0}] Controller not created for {1}", Tag, resultType->Name());
    }
    if (controllers.empty()) Log::InfoFormat("[{0}] No suitable providers found", Tag);
  }
  initialized = true;
  if (auto* host = Core::GetService<Engine::IEngineBehaviourHostService>())
    host->ApplicationQuit().Connect(this, &AdvertisementsService::Deinitialize, lifetime);
}

// Returns null when no implementation is registered or the instance cannot be made; Initialize
// then logs it and goes on with the next result type.
std::shared_ptr<IAdUnitControllerBase> AdvertisementsService::CreateController(
    const Base::Type& resultType) {
  const Base::Registry& registry = TypeRegistry::Current();
  const Base::Type* controllerBase = ControllerBaseOf(resultType);
  const std::vector<const Base::Type*> types =
      controllerBase ? registry.InheritingTypes(*controllerBase) : std::vector<const Base::Type*>{};
  if (types.empty()) {
    Log::InfoFormat("[{0}:{1}] Failed creating a type of controller for {2}", Tag, "Initialize",
                    resultType.Name());
    return nullptr;
  }
  if (types.size() > 1)
    Log::InfoFormat("[{0}:{1}] Multiple controller types found for {2},", Tag, "Initialize",
                    resultType.Name());
  // With several implementations the first in registry order is used and the others are ignored.
  // ControllerBase cannot be null from here on, since types would have been empty.
  auto controller = registry.Create<IAdUnitControllerBase>(*types.front());
  if (!controller)
    Log::InfoFormat("[{0}:{1}] Failed creating an instance of {2}", Tag, "Initialize",
                    Label(*controllerBase));
  return controller;
}

// The service keeps ownership of the returned controller, so the pointer must not outlive it. Null
// means there is no controller for that type.
IAdUnitControllerBase* AdvertisementsService::GetControllerFor(std::type_index resultType) {
  if (!hasControllers) Initialize();
  // An unregistered type gives null here, which equals no stored key, so it ends in the same "not
  // found" log.
  const Base::Type* wanted = TypeRegistry::Current().Of(resultType);
  for (const auto& [type, controller] : controllers)
    if (type == wanted) return controller.get();
  Log::InfoFormat("[{0}:{1}] could not find an instance of controller for result type {2}", Tag,
                  "GetAdUnitController", AdvertisementsExtensions::TypeName(resultType));
  return nullptr;
}

// Null tells the caller that no selector could be made. A missing entry or an empty selector name
// is not reported that way: the exception from GetSelectorTypeForAdUnit passes through.
std::shared_ptr<ISelectorMarker> AdvertisementsService::CreateSelector(std::type_index resultType) {
  const Base::Registry& registry = TypeRegistry::Current();
  const Base::Type* result = registry.Of(resultType);
  if (!result) return nullptr;
  // Lets selectors be created before Initialize has read the configuration.
  if (!configNode) configNode = AdvertisementsExtensions::ConfigNode();
  const Base::Type* definition = configNode->GetSelectorTypeForAdUnit(*result);
  if (!definition) {
    Log::ErrorFormat("[Advertisements:{0}] NO SELECTOR TYPE FOUND for {1}.", "GetSelector",
                     result->Name());
    return nullptr;
  }
  // Only a form of the named selector that is a selector of this result type is made.
  const Base::Type* marker = registry.Of<ISelectorMarker>();
  // Turns the open class into the closed one by search: FirstReadySelector`1 asked for
  // IRewardedAdResult matches just the form whose single argument is that interface.
  for (const Base::Type* selector : registry.InheritingTypes(*marker))
    if (selector->GenericDefinition() == definition && selector->GenericArguments().size() == 1 &&
        selector->GenericArguments()[0] == result)
      return registry.Create<ISelectorMarker>(*selector);
  // Kept for the message of LogSelectorFallback, which receives only the result type.
  lastSelectorName = definition->FullName();
  return nullptr;
}

// Writes the log line and nothing more; it does not create the fallback selector it names.
void AdvertisementsService::LogSelectorFallback(std::type_index resultType) const {
  Log::InfoFormat("[{0}:{1}] Failed creating selector instance of '{2}', using '{3}' as fallback.",
                  Tag, "GetSelector", lastSelectorName,
                  "FirstReadySelector`1[" + AdvertisementsExtensions::TypeName(resultType) + "]");
}

void AdvertisementsService::RaiseEventErased(std::type_index eventType, Dispatch dispatch,
                                             std::unique_ptr<IAdEvent> (*make)()) {
  // The first raise of an event type builds its chain, and later raises reuse the same event
  // instance and handler list. The controllers therefore have to exist before the first raise.
  auto [chain, added] = adEventDelegates.try_emplace(eventType);
  if (added) {
    chain->second.instance = make();
    chain->second.dispatch = dispatch;
    for (const auto& [type, controller] : controllers)
      chain->second.handlers.push_back(controller.get());
  }
  EventChain& events = chain->second;
  // Every controller in the list is passed to dispatch without a filter. An exception from it
  // leaves this method, and FullscreenAdShown is then not raised.
  for (IAdUnitControllerBase* controller : events.handlers)
    events.dispatch(*controller, *events.instance);
  // Two event types also drive the public signal: FullscreenAdShownEvent raises it with true,
  // FullscreenAdHiddenEvent with false. Others end here.
  const bool shown = eventType == typeid(FullscreenAdShownEvent);
  if (!shown && eventType != typeid(FullscreenAdHiddenEvent)) return;
  // A listener that throws a standard exception is logged and does not disturb the code that
  // raised the ad event.
  try {
    FullscreenAdShown.Raise(shown);
  } catch (const std::exception& error) {
    Log::ErrorFormat("[{0}:{1}] Exception while invoking event {2}.", Tag, "FullscreenAdShown",
                     error.what());
  }
}

void AdvertisementsService::Deinitialize() {
  // The service's own connections are dealt with before the controllers shut down. The controllers
  // stay in the list, so pointers handed out earlier remain valid.
  lifetime.Restart();
  for (const auto& [type, controller] : controllers) controller->Deinitialize();
}

}  // namespace Tarvello::Advertisements
