/*
 * Loads and unloads the old kitchen as a framework state, and turns window events into pausing,
 * resuming and leaving. ProcessLoad sets the level, the sorting layers and the customers bundle
 * before it adds the scene; ProcessUnload takes the scene away first and then undoes the rest.
 * While the state is entered, hiding the pause panel resumes the level, and hiding a result panel
 * leads to the city.
 */
#include "game/legacy/LegacyKitchenState.h"

#include "base/Routine.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SortingLayers.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/states/IStateService.h"
#include "framework/ui/service/IUIService.h"
#include "game/flow/FlowSupport.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/legacy/tutorials/TutorialManager.h"
#include "game/modules/assets/IAssets.h"
#include "game/ui/level/UILevelResultPanels.h"
#include "game/ui/level/UIPauseGamePanel.h"

namespace Simmerak::Legacy {

void LegacyLevelConfig::Describe(Base::TypeBuilder<LegacyLevelConfig> type) {
  type.Named("Simmerak.Legacy.LegacyLevelConfig")
      .Inherits<Tarvello::ConfigNode>()
      .Field("sceneName", &LegacyLevelConfig::sceneName)
      .Field("level", &LegacyLevelConfig::level);
}

namespace {

// Falls back to a default-made config when there is no configuration or no such node, so callers
// need no null check.
std::shared_ptr<LegacyLevelConfig> Settings() {
  Tarvello::Config* config = Tarvello::Core::GetConfig();
  auto node =
      config ? config->GetConfigNode<LegacyLevelConfig>(LegacyLevelConfig::ConfigKey) : nullptr;
  return node ? node : std::make_shared<LegacyLevelConfig>();
}

Engine::SceneManager* Scenes() { return Tarvello::Engine::EngineContext::Scenes(); }

void SetTimeScale(float scale) {
  if (Engine::SceneManager* scenes = Scenes()) scenes->Time().SetTimeScale(scale);
}

}  // namespace

Base::Routine LegacyKitchenState::ProcessLoad() {
  // The same state object can be loaded again, and a flag left from the last visit would block
  // ReturnToCity.
  leaving = false;
  auto settings = Settings();
  auto record = std::make_shared<Data::LevelDataExternal>(settings->level);
  std::string error;
  auto level = Data::LevelData::TryCreate(record, error);
  if (!level) {
    Tarvello::Log::Error("The legacy level cannot be played: " + error);
    co_return;
  }
  // The kitchen reads its level as it comes alive, so the record is in place before the scene.
  LevelProgress::SetCurrentLevel(level);
  // Dishes in a device sit under the counter; orders and dishes in flight above the kitchen.
  Engine::SortingLayers::SetNames({"UnderCounter", "Default", "OrderFrames", "UI"});
  // The awaited routine reports failure through this shared flag, which is read as soon as the
  // wait ends.
  auto failed = std::make_shared<bool>(false);
  co_await Flow::LoadBundle(CustomersBundle, failed);
  if (*failed) co_return;
  Engine::SceneManager* scenes = Scenes();
  if (!scenes || !scenes->IsRegistered(settings->sceneName)) {
    Tarvello::Log::Error("The legacy kitchen has no scene " + settings->sceneName);
    co_return;
  }
  auto operation = scenes->LoadSceneAsync(settings->sceneName, Engine::LoadMode::Additive);
  co_await Flow::WaitFor(operation);
  // The name is kept only after a successful load. After a failure or an early exit it stays
  // empty, so ProcessUnload skips the scene but still clears the level, the layers and the bundle.
  if (!operation->Failed()) loadedScene = settings->sceneName;
}

Base::Routine LegacyKitchenState::ProcessUnload(std::shared_ptr<Tarvello::States::State>) {
  // The kitchen may be left while time is slowed or stopped, and by ways other than ReturnToCity,
  // so normal time is restored here as well.
  SetTimeScale(1);
  TutorialManager::TimeIsStoppedByTutorial = false;
  if (!loadedScene.empty()) {
    // The copy keeps the name for the unload, as the member is cleared before the wait.
    const std::string scene = loadedScene;
    loadedScene.clear();
    if (Engine::SceneManager* scenes = Scenes(); scenes && scenes->IsLoaded(scene))
      co_await Flow::WaitFor(scenes->UnloadSceneAsync(scene));
  }
  // The level and the bundle go only after the wait for the scene's unload, so kitchen objects do
  // not lose them while the scene is still there.
  LevelProgress::SetCurrentLevel(nullptr);
  Engine::SortingLayers::SetNames({});
  if (Data::AssetBundles::IAssets* assets = Flow::Assets())
    assets->UnloadAssetBundle(CustomersBundle, true);
}

void LegacyKitchenState::OnEntered(Tarvello::States::State* previousState) {
  State::OnEntered(previousState);
  // Drops connections from an earlier entry, so one window event does not pause or resume twice.
  windowsLife.Restart();
  if (Tarvello::UI::IUIService* ui = Tarvello::Core::UI()) {
    ui->WindowWillShow().Connect(this, &LegacyKitchenState::OnWindowWillShow, windowsLife);
    ui->WindowWillHide().Connect(this, &LegacyKitchenState::OnWindowWillHide, windowsLife);
  }
}

void LegacyKitchenState::OnExited(Tarvello::States::State* nextState) {
  State::OnExited(nextState);
  windowsLife.Restart();
}

void LegacyKitchenState::OnWindowWillShow(Tarvello::UI::Window* window) {
  if (dynamic_cast<UI::UIPauseGamePanel*>(window) && LevelProgress::Instance)
    LevelProgress::Instance->Pause(true);
}

void LegacyKitchenState::OnWindowWillHide(Tarvello::UI::Window* window) {
  if (dynamic_cast<UI::UIPauseGamePanel*>(window) && LevelProgress::Instance) {
    LevelProgress::Instance->Pause(false);
    return;
  }
  if (dynamic_cast<UI::UILevelSuccessPanel*>(window) || dynamic_cast<UI::UILevelFailPanel*>(window))
    ReturnToCity();
}

void LegacyKitchenState::ReturnToCity() {
  // Only the first call switches state; a second result panel hiding during the switch has no
  // effect.
  if (leaving) return;
  leaving = true;
  SetTimeScale(1);
  TutorialManager::TimeIsStoppedByTutorial = false;
  if (Tarvello::States::IStateService* states = Tarvello::Core::States())
    states->SwitchState(CityState);
}

void LegacyKitchenState::ProcessBackRequest() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  // A leading lesson swallows the back request, even with a window in focus. Otherwise a focused
  // window gets it through the base class, and the pause panel opens only when no window has
  // focus.
  if (TutorialManager::LessonLeads()) return;
  if (ui && ui->GetCurrentFocusedWindow()) {
    State::ProcessBackRequest();
    return;
  }
  // The qualified name calls UIElement's own Show rather than one declared in the panel. Pausing
  // is not done here but in OnWindowWillShow.
  if (auto* pause = ui ? ui->GetWindow<UI::UIPauseGamePanel>() : nullptr)
    pause->Tarvello::UI::UIElement::Show();
}

}  // namespace Simmerak::Legacy
