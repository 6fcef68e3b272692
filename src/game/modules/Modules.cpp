/*
 * Builds the module set, starts it through a queue and reacts to session and quit events, all on
 * static state. Initialize checks for a connection, retires the previous set, creates and
 * publishes the new one, connects the handlers and runs the queue, whose result becomes the
 * initialized flag. The handlers share a single lifetime, so restarting it disconnects them all at
 * once. An expired session goes through the framework's own Deinitialize and Initialize rather
 * than replacing modules here.
 */
#include "game/modules/Modules.h"

#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "base/reflection/Type.h"
#include "engine/scene/SceneManager.h"
#include "framework/activity/IActivityService.h"
#include "framework/data/IDataService.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/states/IStateService.h"
#include "framework/states/State.h"
#include "game/addons/Adverts.h"
#include "game/addons/IAddonsModule.h"
#include "game/flow/FlowSupport.h"
#include "game/flow/IGameplayModule.h"
#include "game/modules/AsyncInitQueue.h"
#include "game/modules/IAudioModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/InitializationErrorPopupSettings.h"
#include "game/modules/InternetAccessService.h"
#include "game/modules/LocalNotificationsModule.h"
#include "game/modules/ModulesTypesDefinitions.h"
#include "game/modules/SmallModules.h"
#include "game/store/IStoreModule.h"
#include "game/tracking/ITrackingModule.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/ui/IUIModule.h"

namespace Simmerak::Modules {

namespace {

constexpr int TargetFrameRate = 60;

/// A module made by name; null, with an error, when the name names no suitable type.
template <typename I>
std::shared_ptr<I> CreateModule(const std::string& typeName) {
  // Creation by name can fail in two ways, by an exception or by a null result; both are logged
  // and end as null, which Initialize turns into a failed start-up.
  std::shared_ptr<I> module;
  try {
    module = Base::Registry::Global().Create<I>(typeName);
  } catch (const std::exception& error) {
    Tarvello::Log::Error("Module type '" + typeName + "' cannot be made: " + error.what());
    return nullptr;
  }
  if (!module) Tarvello::Log::Error("Module type '" + typeName + "' is not known.");
  return module;
}

}  // namespace

// A function-local static is built on first use, so it does not depend on the initialization order
// of other static objects.
Base::Lifetime& Modules::HandlerLifetime() {
  static Base::Lifetime lifetime;
  return lifetime;
}

void Modules::Initialize(std::function<void(bool)> callback) {
  Initialize(ModulesTypesDefinitions(), std::move(callback));
}

void Modules::Initialize(const ModulesTypesDefinitions& types, std::function<void(bool)> callback) {
  if (::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes())
    scenes->Time().SetTargetFrameRate(TargetFrameRate);
  Tarvello::Log::Info("Modules Initialize");
  // Results of the previous start-up are cleared before the connection check, because that check
  // may record the first error of this one.
  silentReinitNeeded = false;
  errorPopupSettings = nullptr;

  auto* internet = Tarvello::Core::GetService<InternetAccessService>();
  const bool online =
      internet ? internet->HasAnyInternetAccess() : InternetAccessService::IsNetworkReachable();
  // Being offline ends the start-up before the old set is touched: the slots and handlers stay as
  // they were, and only the flag and the error change.
  if (!online) {
    ReportInitializationErrorNoInternet();
    initialized = false;
    if (callback) callback(false);
    return;
  }

  ReleaseSlots();
  // Drops handlers left from an earlier start-up; otherwise each new Initialize would add another
  // quit handler and another set of session handlers.
  HandlerLifetime().Restart();
  // Filled aside and published in one assignment below. Until then the accessors return null, so a
  // module's constructor cannot reach its siblings through them.
  Slots made;
  made.versionCheck = std::make_shared<VersionCheckModule>();
  made.flagsAccess = std::make_shared<FlagsAccessModule>();
  made.data = CreateModule<IDataModule>(types.dataModuleType);
  made.addons = CreateModule<Addons::IAddonsModule>(types.addonsModuleType);
  made.store = CreateModule<Store::IStoreModule>(types.storeModuleType);
  made.gameplay = CreateModule<Flow::IGameplayModule>(types.gameplayModuleType);
  made.tracking = CreateModule<Tracking::ITrackingModule>(types.trackingModuleType);
  made.audio = CreateModule<IAudioModule>(types.audioModuleType);
  made.ui = CreateModule<UI::IUIModule>(types.uiModuleType);
  made.tutorial = CreateModule<Tutorial::ITutorialModule>(types.tutorialModuleType);
  // This module is optional: it is created only when its type is registered, and a null slot does
  // not fail the start-up.
  if (Base::Registry::Global().Find("Simmerak.Store.SubscriptionModule"))
    made.subscription =
        CreateModule<Store::SubscriptionModule>("Simmerak.Store.SubscriptionModule");
  made.localNotifications = std::make_shared<LocalNotificationsModule>();
  made.applicationListener = std::make_shared<ApplicationListenerModule>();
  slots = made;

  // The start order. The flags and subscription modules have slots but are not queued, so the
  // queue neither starts them nor checks them for null.
  const std::shared_ptr<IAsyncInit> queued[] = {
      slots.versionCheck,       slots.data,  slots.addons, slots.store,    slots.gameplay,
      slots.tracking,           slots.audio, slots.ui,     slots.tutorial, slots.localNotifications,
      slots.applicationListener};
  for (const auto& module : queued) {
    if (module) continue;
    // A module the game cannot make would leave a hole that every later module relies on.
    initialized = false;
    if (callback) callback(false);
    return;
  }

  // Created only after the check above, so a set with a hole never starts any of its modules.
  initQueue = std::make_shared<AsyncInitQueue>();
  for (const auto& module : queued) initQueue->Add(module);
  if (auto* host = Tarvello::Core::EngineBehaviourHost())
    host->ApplicationQuit().Connect([] { OnApplicationQuit(); }, HandlerLifetime());
  // Connected before the queue runs, so session events that arrive during the start-up are handled
  // too.
  ConnectSessionHandlers();
  initQueue->Execute([callback = std::move(callback)](bool result) {
    // Set before the callback, which may already ask Initialized().
    initialized = result;
    if (callback) callback(result);
  });
}

// The slots keep their modules, so the accessors still return them, deinitialized, until the next
// Initialize releases them. Handlers go first, so that no event reaches them while the modules
// shut down.
void Modules::Deinitialize() {
  HandlerLifetime().Restart();
  if (initQueue) initQueue->Deinitialize();
  DisconnectSessionHandlers();
  initialized = false;
}

void Modules::ReleaseSlots() {
  // Nothing to hand over on the first start-up.
  if (!initQueue && !slots.data && !slots.versionCheck) return;
  // The old modules may be the ones whose callback led here: they go at the next pump.
  Base::MainThread::Post([held = std::move(slots), queue = std::move(initQueue)] {});
  slots = {};
  initQueue = nullptr;
}

void Modules::ReportInitializationErrorMessage(const std::string& message) {
  if (!errorPopupSettings)
    errorPopupSettings = InitializationErrorPopupSettings::DefaultWithMessage(message);
}

void Modules::ReportInitializationErrorMessage(
    std::shared_ptr<InitializationErrorPopupSettings> popupSettings) {
  if (!errorPopupSettings) errorPopupSettings = std::move(popupSettings);
}

void Modules::ReportInitializationErrorNoInternet() {
  if (!errorPopupSettings)
    errorPopupSettings = InitializationErrorPopupSettings::DefaultNoInternet();
}

void Modules::SetForSilentReinit() {
  Tarvello::Log::Info("Called SetForSilentReinit");
  silentReinitNeeded = true;
}

void Modules::OnApplicationQuit() {
  if (auto* data = Tarvello::Core::Data()) data->SaveAll();
}

// Shows the activity overlay while the session is checked, but only in a settled city state and
// only once at a time.
void Modules::OnWillValidateSession() {
  auto* states = Tarvello::Core::States();
  if (isSessionValidating || !states || states->IsSwitchingState() || !Flow::IsCityStateCurrent())
    return;
  auto* activity = Tarvello::Core::Activity();
  if (!activity) return;
  // Set only when the overlay is really entered here, so the finish handler never closes an
  // overlay that someone else opened.
  isSessionValidating = true;
  activity->Enter(true, nullptr);
}

void Modules::OnSessionValidationFinished() {
  if (!isSessionValidating) return;
  isSessionValidating = false;
  if (auto* activity = Tarvello::Core::Activity(); activity && activity->IsEntered())
    activity->Exit(true, nullptr);
}

// Restarts the whole framework when the session expires. Each early return drops the event, and
// nothing is stored for later: no state yet, a state switch under way, a video advert showing, or
// no event system.
void Modules::OnSessionExpired(std::string) {
  auto* states = Tarvello::Core::States();
  if (!states || !states->CurrentState() || states->IsSwitchingState()) return;
  Addons::IAddonsModule* addons = slots.addons.get();
  if (addons && addons->Adverts() && addons->Adverts()->VideoShowing()) return;
  if (!Tarvello::Engine::EngineContext::GetEventSystem()) return;
  // The restart replaces the normal end of a validation, so the flag is cleared here and a late
  // finish event does nothing.
  isSessionValidating = false;
  // Initialize runs from the completion callback, so the new start begins only after the old
  // framework reports it is down.
  Tarvello::Core::Deinitialize([] { Tarvello::Core::Initialize(); });
}

void Modules::ConnectSessionHandlers() {
  // The backend client's session events reach the registry through `SessionEvents`, which the
  // client's owner feeds; the handlers stay until the next `Deinitialize`.
  SessionEvents& events = Sessions();
  events.WillValidateSession.Connect([] { OnWillValidateSession(); }, HandlerLifetime());
  events.SessionValidationFinished.Connect([] { OnSessionValidationFinished(); },
                                           HandlerLifetime());
  events.SessionExpired.Connect([](std::string reason) { OnSessionExpired(std::move(reason)); },
                                HandlerLifetime());
}

// Restarts the shared lifetime, so this disconnects the quit handler as well as the session
// handlers.
void Modules::DisconnectSessionHandlers() { HandlerLifetime().Restart(); }

Modules::SessionEvents& Modules::Sessions() {
  static SessionEvents events;
  return events;
}

}  // namespace Simmerak::Modules
