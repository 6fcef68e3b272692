/*
 * Gives the flow states shared helpers for waiting on loads, reporting start-up failures and
 * asking which state or tutorial is active. LoadBundle and WaitFor poll once per frame as
 * coroutines, so the game keeps running while a state waits. A failed bundle ends in
 * ShowErrorPopup, whose button restarts the whole game.
 */
#include "game/flow/FlowSupport.h"

#include "base/Routine.h"
#include "base/reflection/Registry.h"
#include "engine/scene/SceneManager.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/states/IStateService.h"
#include "framework/states/State.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/TutorialsConfig.h"
#include "game/modules/IDataModule.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/IAssets.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/ui/LevelWindows.h"

namespace Simmerak::Flow {
namespace {

// The city state is looked up by this registered name, so the text must match its registration
// exactly; otherwise IsCityState answers false for everything.
constexpr const char* CityStateTypeName = "Simmerak.Flow.CityState";

}  // namespace

Data::AssetBundles::IAssets* Assets() {
  Modules::IDataModule* data = Modules::Modules::Data();
  return data ? data->Assets() : nullptr;
}

// The caller must pass a non-null flag set to false. It is only ever set to true here, so success
// leaves it untouched.
Base::Routine LoadBundle(std::string name, std::shared_ptr<bool> failed) {
  Data::AssetBundles::IAssets* assets = Assets();
  if (!assets) {
    Tarvello::Log::Error("Cannot load bundle " + name + " without the asset module.");
    *failed = true;
    co_return;
  }
  assets->LoadAssetBundle(name);
  // A bundle that is already loaded passes without waiting a frame. Otherwise the load must be
  // reported as running as soon as LoadAssetBundle returns, or the first pass takes it for a
  // failure.
  while (!assets->IsAssetBundleLoaded(name)) {
    // A failed load leaves the bundle neither loaded nor loading.
    if (!assets->IsLoadingAssetBundle(name)) {
      Tarvello::Log::Error("Stopped waiting for bundle " + name + ", whose load failed.");
      *failed = true;
      ShowErrorPopup("errAssets");
      co_return;
    }
    co_await Base::NextFrame{};
  }
}

// The operation is held by value, so it stays alive across the frames spent waiting.
Base::Routine WaitFor(std::shared_ptr<Engine::SceneOperation> operation) {
  while (operation && !operation->IsDone()) co_await Base::NextFrame{};
}

// The retry starts Initialize from the callback of Deinitialize, so start-up does not begin before
// the shutdown reports back. The lambdas capture nothing and so hold no pointer into objects being
// torn down.
void ShowErrorPopup(const std::string& messageKey) {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  Tarvello::UI::IMessageDialog* dialog =
      ui && ui->PredefinedWindows() ? ui->PredefinedWindows()->MessageDialog() : nullptr;
  if (!dialog) {
    Tarvello::Log::Error("No dialog to show the error " + messageKey + ".");
    return;
  }
  // The dialog resolves the keys; its one button starts the whole game again.
  dialog->Show("UIError", messageKey, {"UIRetry"},
               [](int) { Tarvello::Core::Deinitialize([] { Tarvello::Core::Initialize(); }); });
}

bool IsTutorialRunning() {
  Tutorial::ITutorialModule* tutorials = Modules::Modules::Tutorial();
  return tutorials && tutorials->GetCurrentTutorialType() != Data::TutorialType::None;
}

bool IsCityState(Tarvello::States::IState* state) {
  if (!state) return false;
  const Base::Registry& registry = Base::Registry::Global();
  const Base::Type* cityState = registry.Find(CityStateTypeName);
  const Base::Type* type = registry.TypeOfObject(*state);
  // A type missing from the registry, on either side, gives null and therefore false.
  return cityState && type && type->IsAssignableTo(*cityState);
}

bool IsCityStateCurrent() {
  auto* states = Tarvello::Core::States();
  return IsCityState(states ? states->CurrentState() : nullptr);
}

}  // namespace Simmerak::Flow
