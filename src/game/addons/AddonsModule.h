#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "game/addons/IAddonsModule.h"

namespace Base {
template <typename T>
class TypeBuilder;
}
namespace Tarvello::States {
class IState;
}

namespace Simmerak::Modules {
class AsyncInitQueue;
class InternetAccessService;
}  // namespace Simmerak::Modules

namespace Simmerak::Addons {

/// While a city is shown, asks for the no-internet popup when access is lost, and when the city
/// state is entered without access.
class InternetAccessWatcher : public Modules::IAsyncInit {
 public:
  bool IsInitialized() const override { return initialized; }
  /// Does not call back.
  void Initialize(Callback callback) override;
  void Deinitialize() override;

 private:
  void StartWatch(std::string cityId);
  void StopWatch(std::string cityId);
  void HandleInternetAccessChanged(bool hasInternet);
  void OnActiveStateChanged(Tarvello::States::IState* previous, Tarvello::States::IState* current);
  Modules::InternetAccessService* Service();

  Modules::InternetAccessService* internetAccessService = nullptr;
  bool initialized = false;
  Base::Lifetime watching;
  Base::Lifetime lifetime;  // last
};

/// The server-id stub: both ids are empty.
class Server : public IServer {
 public:
  bool IsInitialized() const override { return initialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override { initialized = false; }
  std::string CumulativeQuestId() const override { return ""; }
  std::string FoodFestivalId() const override { return ""; }

 private:
  bool initialized = false;
};

/// The addons module: builds its submodules anew at each start and starts them in order.
class AddonsModule : public IAddonsModule {
 public:
  static void Describe(Base::TypeBuilder<AddonsModule> type);
  static constexpr const char* InputSubmoduleTypeName = "Simmerak.City.InputSubmodule";

  AddonsModule();
  ~AddonsModule() override;

  bool IsInitialized() const override { return initialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override;

  Addons::InternetAccessWatcher* InternetAccessWatcher() const override {
    return internetAccessWatcher.get();
  }
  Addons::Timers* Timers() const override { return timers.get(); }
  Addons::Adverts* Adverts() const override { return adverts.get(); }
  IServer* Server() const override { return server.get(); }
  IInputSubmodule* InputSubmodule() const override { return inputSubmodule.get(); }

 private:
  std::shared_ptr<Modules::AsyncInitQueue> initQueue;
  std::shared_ptr<Addons::InternetAccessWatcher> internetAccessWatcher;
  std::shared_ptr<Addons::Timers> timers;
  std::shared_ptr<Addons::Adverts> adverts;
  std::shared_ptr<Addons::Server> server;
  std::shared_ptr<IInputSubmodule> inputSubmodule;
  bool initialized = false;
};

}  // namespace Simmerak::Addons
