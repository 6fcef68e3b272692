/*
 * Decides where the game goes once start-up has ended. OnEntered takes the first case that fits: a
 * pending silent re-initialisation, then the last played city, then a popup that tells why
 * start-up failed. The way into the city may pass through the installed hook, and through a bundle
 * download when the city's assets are not on the device. A silent restart and a retry from the
 * no-internet popup both end in Reinitialize, which takes the whole core down and up again.
 */
#include "game/flow/InitState.h"

#include <memory>

#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"
#include "framework/ui/windows/Window.h"
#include "game/flow/FlowSupport.h"
#include "game/flow/GameplayModule.h"
#include "game/modules/IDataModule.h"
#include "game/modules/InitializationErrorPopupSettings.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/IAssets.h"
#include "game/save/ProgressSections.h"
#include "game/save/SaveData.h"
#include "game/ui/LevelWindows.h"

namespace Simmerak::Flow {

using Tarvello::Log;

namespace {

void ShowLoadingWindow() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (!ui || !ui->PredefinedWindows()) return;
  if (auto* loading = dynamic_cast<Tarvello::UI::Window*>(ui->PredefinedWindows()->LoadingWindow()))
    loading->Show();
}

// Initialize runs as the completion of Deinitialize, so the core does not start again before its
// shutdown has reported its end. The lambda captures nothing and so needs no InitState to be alive
// by then.
void Reinitialize() {
  Tarvello::Core::Deinitialize([] { Tarvello::Core::Initialize(); });
}

}  // namespace

void InitState::OnEntered(Tarvello::States::State* previousState) {
  State::OnEntered(previousState);
  // Tested ahead of Initialized, so a pending restart wins even when the modules are ready.
  if (Modules::Modules::SilentReinitNeeded()) {
    ShowLoadingWindow();
    Reinitialize();
    Log::Info("Core reinit - InitState OnEntered");
    return;
  }
  if (Modules::Modules::Initialized()) {
    // The hook may keep this step until the player closes what it shows, by which time the state
    // may be gone; the token is therefore checked before any member is touched.
    auto enter = [this, alive = lifetime.GetToken()] {
      if (!alive.Alive()) return;
      tellingBeforePlay = false;
      EnterLastCity();
    };
    // Set before the hook is asked, because ProcessBackRequest forwards the back key only while it
    // is true. If the hook answers false, enter() clears it at once; if it answers true, the hook
    // itself must run the step.
    tellingBeforePlay = true;
    if (!beforePlay || !beforePlay(enter)) enter();
    return;
  }
  ShowLoadingWindow();
  const Modules::InitializationErrorPopupSettings* settings =
      Modules::Modules::ErrorPopupSettings();
  // Missing settings count as a general error, and ShowErrorPopup handles the null.
  if (settings && settings->NoInternet)
    ShowNoConnectionPopup();
  else
    ShowErrorPopup();
}

// The hook is static, so it also serves InitState objects created later, until it is replaced.
void InitState::SetBeforePlay(BeforePlay hook) { beforePlay = std::move(hook); }

void InitState::ProcessBackRequest() {
  if (tellingBeforePlay) State::ProcessBackRequest();
}

void InitState::EnterLastCity() {
  Modules::IDataModule* data = Modules::Modules::Data();
  std::string cityId =
      data && data->SaveData() ? data->SaveData()->Cities().LastPlayedCityId() : "";
  // A city that is gone from the configuration, or not finished, is never entered.
  cityId = GameplayModule::PlayableCityId(cityId);
  IGameplayModule* gameplay = Modules::Modules::Gameplay();
  if (!gameplay) return;
  Data::AssetBundles::IAssets* assets = Assets();
  // Without an asset service there is nothing to ask, and the city is entered directly.
  if (!assets || assets->AreCityAssetBundlesDownloaded(cityId)) {
    gameplay->TransitionToCity(cityId);
    return;
  }
  // The id is captured by value and the gameplay module is looked up again when the download ends,
  // so no pointer is held across the wait.
  assets->DownloadCityAssetBundles(cityId, [cityId] {
    if (IGameplayModule* current = Modules::Modules::Gameplay()) current->TransitionToCity(cityId);
  });
}

void InitState::ShowNoConnectionPopup() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* popup = ui ? ui->GetWindow<UI::UINoInternetAccessPopUp>() : nullptr;
  if (!popup) {
    Log::Error("The no-internet popup is not registered.");
    return;
  }
  // The popup's own retry re-checks access and hands over only when access is back.
  popup->TryShowIfNeeded([] {
    Reinitialize();
    Log::Info("Core reinit - InitsState ShowNoConnectionPopup -> OnRetryClicked()");
  });
}

void InitState::ShowErrorPopup() {
  std::shared_ptr<Modules::InitializationErrorPopupSettings> settings =
      Modules::Modules::SharedErrorPopupSettings();
  if (!settings) {
    // The qualifier is needed: inside this class the plain name finds the member, which takes no
    // argument.
    Flow::ShowErrorPopup("errGeneric");
    return;
  }
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* popup = ui ? ui->GetWindow<UI::InitializationErrorPopup>() : nullptr)
    popup->ShowSettings(settings);
  else
    Log::Error("The start-up error popup is not registered: " + settings->message);
}

void InitState::OnExited(Tarvello::States::State* nextState) {
  State::OnExited(nextState);
  ::Engine::SceneManager* scenes = Tarvello::Engine::EngineContext::Scenes();
  // The check makes a later exit harmless, when the start scene has already been unloaded.
  if (scenes && scenes->IsLoaded(StartScene)) scenes->UnloadSceneAsync(StartScene);
}

}  // namespace Simmerak::Flow
