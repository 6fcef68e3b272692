/*
 * Builds and starts the addons submodules, and implements two small ones, the internet watcher and
 * the server stub. `AddonsModule::Initialize` makes new submodules, queues them and reports the
 * queue's result through its callback. The watcher listens to city and state changes under one
 * lifetime and to internet access under a second, which is restarted whenever a city starts or
 * stops. Both routes end in the same popup request.
 */
#include "game/addons/AddonsModule.h"

#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "base/reflection/Type.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/states/IStateService.h"
#include "framework/states/State.h"
#include "game/addons/Adverts.h"
#include "game/addons/Timers.h"
#include "game/flow/FlowSupport.h"
#include "game/flow/IGameplayModule.h"
#include "game/flow/IUIFacade.h"
#include "game/modules/AsyncInitQueue.h"
#include "game/modules/InternetAccessService.h"
#include "game/modules/Modules.h"

namespace Simmerak::Addons {

namespace {

// Without a gameplay module or its UI facade the request is dropped, not kept for later.
void AskForNoInternetPopup() {
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  if (gameplay && gameplay->UIFacade()) gameplay->UIFacade()->TryShowNoInternetPopupIfNeeded({});
}

}  // namespace

// A failed lookup leaves the pointer null, so the next call asks again; once found, the service is
// reused.
Modules::InternetAccessService* InternetAccessWatcher::Service() {
  if (!internetAccessService)
    internetAccessService = Tarvello::Core::GetService<Modules::InternetAccessService>();
  return internetAccessService;
}

void InternetAccessWatcher::Initialize(Callback) {
  if (Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay()) {
    gameplay->CityInitialized.Connect(this, &InternetAccessWatcher::StartWatch, lifetime);
    gameplay->CityWillDeinitialize.Connect(this, &InternetAccessWatcher::StopWatch, lifetime);
    // A city may already be up by now, its signal raised before the connection existed; watching
    // then starts here.
    if (gameplay->CurrentCity()) StartWatch(gameplay->CurrentCityId());
  }
  if (auto* states = Tarvello::Core::States())
    states->ActiveStateChanged.Connect(this, &InternetAccessWatcher::OnActiveStateChanged,
                                       lifetime);
  initialized = true;
}

void InternetAccessWatcher::Deinitialize() {
  watching.Restart();
  lifetime.Restart();
  initialized = false;
}

void InternetAccessWatcher::StartWatch(std::string) {
  // Ends the previous connection first, so a second city start without a stop in between leaves
  // one handler, not two.
  watching.Restart();
  if (Modules::InternetAccessService* service = Service())
    service->OnInternetAccessStatusChanged.Connect(
        this, &InternetAccessWatcher::HandleInternetAccessChanged, watching);
}

void InternetAccessWatcher::StopWatch(std::string) { watching.Restart(); }

void InternetAccessWatcher::HandleInternetAccessChanged(bool hasInternet) {
  if (!hasInternet) AskForNoInternetPopup();
}

// Covers entering the city already offline, when no access change arrives to trigger the other
// handler. It is tied to `lifetime`, so it does not depend on `watching`.
void InternetAccessWatcher::OnActiveStateChanged(Tarvello::States::IState*,
                                                 Tarvello::States::IState* current) {
  Modules::InternetAccessService* service = Service();
  if (Flow::IsCityState(current) && service && !service->HasAnyInternetAccess())
    AskForNoInternetPopup();
}

void Server::Initialize(Callback callback) {
  initialized = true;
  if (callback) callback(true);
}

void AddonsModule::Describe(Base::TypeBuilder<AddonsModule> type) {
  type.Named("Simmerak.Addons.AddonsModule")
      .Implements<IAddonsModule>()
      .Implements<Modules::IAsyncInit>();
}

AddonsModule::AddonsModule() = default;

AddonsModule::~AddonsModule() = default;

void AddonsModule::Initialize(Callback callback) {
  Tarvello::Log::Info("Starting initialization of Addons module.");
  // The submodules of an earlier start may still be in the callback that led here.
  Base::MainThread::Post([old = std::move(initQueue)] {});
  internetAccessWatcher = std::make_shared<Addons::InternetAccessWatcher>();
  timers = std::make_shared<Addons::Timers>();
  adverts = std::make_shared<Addons::Adverts>();
  server = std::make_shared<Addons::Server>();
  // The input submodule is made by its registered name and is optional: when the name is not
  // registered, the pointer stays null and the queue runs without it.
  inputSubmodule = nullptr;
  if (Base::Registry::Global().Find(InputSubmoduleTypeName))
    inputSubmodule = Base::Registry::Global().Create<IInputSubmodule>(InputSubmoduleTypeName);
  initQueue = std::make_shared<Modules::AsyncInitQueue>();
  initQueue->Add(internetAccessWatcher);
  initQueue->Add(timers);
  initQueue->Add(adverts);
  initQueue->Add(server);
  if (inputSubmodule) initQueue->Add(inputSubmodule);
  initQueue->Execute([this, callback = std::move(callback)](bool result) {
    Tarvello::Log::Info(std::string("Addons module finished initialization with ") +
                        (result ? "success" : "failure") + ".");
    // Set before the caller is told, so a callback that asks `IsInitialized` gets this result.
    initialized = result;
    if (callback) callback(result);
  });
}

// The submodules are kept, so the getters go on returning them until the next `Initialize`
// replaces them.
void AddonsModule::Deinitialize() {
  if (initQueue) initQueue->Deinitialize();
  initialized = false;
}

}  // namespace Simmerak::Addons
