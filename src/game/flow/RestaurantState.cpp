/*
 * Loads and unloads a restaurant's scene and, between entry and exit, decides when the level is
 * interrupted. `ProcessLoad` records the scene's path in `additionalSceneName` once loading has
 * succeeded, and `ProcessUnload` relies on that path. `OnEntered` connects the window and
 * application handlers under `pauseLife`, and `OnExited` ends them together by restarting it. The
 * window handlers share `noticesShown`, which lets overlapping notices hold the game once and
 * release it once.
 */
#include "game/flow/RestaurantState.h"

#include "base/Routine.h"
#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"
#include "game/flow/FlowSupport.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/IAssets.h"
#include "game/modules/assets/SceneLocaleUtils.h"
#include "game/ui/LevelWindows.h"
#include "game/ui/city/InitializationErrorPopup.h"

namespace Simmerak::Flow {

using Tarvello::Log;

namespace {

void ShowPausePanel() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* pause = ui ? ui->GetWindow<UI::UIPauseGamePanel>() : nullptr) pause->Show();
}

// With no UI service this reports no focus, so callers go on to `ShowPausePanel`, which then does
// nothing.
bool HasFocusedWindow() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  return ui && ui->GetCurrentFocusedWindow();
}

/// A window that tells the player something they must read and answer.
bool IsNotice(const Tarvello::UI::Window* window) {
  // The casts also match derived window types, and a null window is simply not a notice.
  return dynamic_cast<const Tarvello::UI::MessageDialogWindow*>(window) ||
         dynamic_cast<const UI::InitializationErrorPopup*>(window);
}

// Gives null unless a game exists and is running, so a notice before the start or after the end
// holds nothing. `HasGame` is tested before `Game` is called for the reference.
Gameplay::Restaurants::Game* RunningGame() {
  IGameplayModule* gameplay = Modules::Modules::Gameplay();
  auto* restaurant = gameplay ? gameplay->CurrentRestaurant() : nullptr;
  if (!restaurant || !restaurant->HasGame()) return nullptr;
  Gameplay::Restaurants::Game& game = restaurant->Game();
  return game.GameIsRunning() ? &game : nullptr;
}

}  // namespace

Base::Routine RestaurantState::ProcessLoad() {
  IGameplayModule* gameplay = Modules::Modules::Gameplay();
  auto* restaurant = gameplay ? gameplay->CurrentRestaurant() : nullptr;
  if (!restaurant || restaurant->Data().SceneName.empty()) {
    Log::Error("Attempting to enter RestaurantState with no RestaurantData defined.");
    co_return;
  }
  const std::string sceneName =
      Utilities::SceneLocaleUtils::LocalizedSceneName(restaurant->Data().SceneName);
  // A routine hands back no value here, so `LoadBundle` reports failure through this flag. Shared
  // ownership keeps it alive for both routines.
  auto failed = std::make_shared<bool>(false);
  co_await LoadBundle(CustomersBundle, failed);
  if (*failed) co_return;
  Data::AssetBundles::IAssets* assets = Assets();
  if (!assets) co_return;
  std::string fullPath;
  std::shared_ptr<::Engine::SceneOperation> operation =
      assets->FindAndLoadScene(sceneName, ::Engine::LoadMode::Additive, fullPath);
  if (!operation) co_return;
  co_await WaitFor(operation);
  // Stores the path filled in by `FindAndLoadScene`, not the name searched for, because unloading
  // asks the scene manager by that path.
  if (!operation->Failed()) additionalSceneName = fullPath;
}

Base::Routine RestaurantState::ProcessUnload(std::shared_ptr<Tarvello::States::State>) {
  if (additionalSceneName.empty()) co_return;
  // The name is copied and cleared before the first wait, so a second unload that starts meanwhile
  // finds it empty and stops.
  const std::string scene = additionalSceneName;
  additionalSceneName.clear();
  if (::Engine::SceneManager* manager = Tarvello::Engine::EngineContext::Scenes();
      manager && manager->IsLoaded(scene))
    co_await WaitFor(manager->UnloadSceneAsync(scene));
  // The customer bundle goes after the scene, whose objects may still be using its assets.
  if (Data::AssetBundles::IAssets* assets = Assets())
    assets->UnloadAssetBundle(CustomersBundle, true);
}

void RestaurantState::OnEntered(Tarvello::States::State* previousState) {
  State::OnEntered(previousState);
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* popup = ui ? ui->GetWindow<UI::UINoInternetAccessPopUp>() : nullptr)
    popup->OnRestaurantStateEnterDisable();
  // Ends connections left from an earlier entry; otherwise one window event would reach the
  // handlers twice.
  pauseLife.Restart();
  noticesShown.clear();
  if (auto* host = Tarvello::Core::EngineBehaviourHost())
    host->ApplicationPause().Connect(this, &RestaurantState::OnApplicationPause, pauseLife);
  if (ui) {
    ui->WindowWillShow().Connect(this, &RestaurantState::OnWindowWillShow, pauseLife);
    ui->WindowHidden().Connect(this, &RestaurantState::OnWindowHidden, pauseLife);
  }
}

void RestaurantState::OnExited(Tarvello::States::State* nextState) {
  State::OnExited(nextState);
  pauseLife.Restart();
  noticesShown.clear();
}

// Only the first notice holds the game. If A opens, then B, the set grows to 1 and then 2, and the
// second call returns early. Showing A again changes nothing, as the insert fails. The type test
// runs first, so other windows never enter the set.
void RestaurantState::OnWindowWillShow(Tarvello::UI::Window* window) {
  if (!IsNotice(window) || !noticesShown.insert(window).second || noticesShown.size() > 1) return;
  if (Gameplay::Restaurants::Game* game = RunningGame()) game->HoldForNotice(true);
}

// Releases the hold with the last notice: after A and B, hiding A leaves one entry and the game
// stays held, and hiding B empties the set. The erase also filters out windows that were never
// counted.
void RestaurantState::OnWindowHidden(Tarvello::UI::Window* window) {
  if (noticesShown.erase(window) == 0 || !noticesShown.empty()) return;
  if (Gameplay::Restaurants::Game* game = RunningGame()) game->HoldForNotice(false);
}

// A running tutorial swallows the key. A focused window gets the base state's handling, so the
// pause panel opens only over the bare level.
void RestaurantState::ProcessBackRequest() {
  if (IsTutorialRunning()) return;
  if (HasFocusedWindow()) {
    State::ProcessBackRequest();
    return;
  }
  ShowPausePanel();
}

// Coming back to the foreground does nothing, so a panel opened here waits for the player.
void RestaurantState::OnApplicationPause(bool paused) {
  if (!paused || IsTutorialRunning() || HasFocusedWindow()) return;
  ShowPausePanel();
}

}  // namespace Simmerak::Flow
