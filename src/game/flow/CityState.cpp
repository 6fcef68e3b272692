/*
 * Runs the city map as an application state, from loading to leaving. ProcessLoad reads the city
 * that GameplayModule has already made current, swaps asset bundles through ResolveAssetBundles,
 * then loads the scenes additively and notes each loaded path in additionalSceneNames, the list
 * that ProcessUnload empties. A failed bundle stops the load through bundlesFailed, before any
 * scene is requested. OnEntered and OnExited toggle multi-touch, and OnEntered also reads the exit
 * marks kept by the gameplay module to tell a return from a festival level from an ordinary
 * arrival.
 */
#include "game/flow/CityState.h"

#include "base/Routine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/ui/service/IUIService.h"
#include "game/city/City.h"
#include "game/config/AssetsConfig.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/FoodFestivals.h"
#include "game/config/Restaurants.h"
#include "game/flow/FlowSupport.h"
#include "game/flow/IGameplayModule.h"
#include "game/flow/InitState.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/IAssets.h"
#include "game/modules/assets/SceneLocaleUtils.h"
#include "game/ui/city/UICityHUD.h"
#include "game/ui/events/UIFoodFestivalPanels.h"
#include "game/ui/settings/UIGeneralPopups.h"

namespace Simmerak::Flow {

using Tarvello::Log;

namespace {

void SetMultiTouch(bool enabled) {
  if (::Engine::Input* input = Tarvello::Engine::EngineContext::GetInput())
    input->multiTouchEnabled = enabled;
}

}  // namespace

Base::Routine CityState::ProcessLoad() {
  IGameplayModule* gameplay = Modules::Modules::Gameplay();
  City::City* city = gameplay ? gameplay->CurrentCity() : nullptr;
  if (!city || city->Data().SceneName().empty()) {
    Log::Error("Attempting to enter CityState with no CityData defined.");
    co_return;
  }
  // The ids and scene names are copied before the first co_await. The routine can be suspended for
  // many frames below, and from here on it no longer depends on the city object staying alive.
  const std::string cityId = city->Id();
  const std::string sceneName = city->Data().SceneName();
  std::vector<std::string> upgradesScenes;
  for (const auto& restaurant : city->Data().RestaurantsData())
    if (restaurant && !restaurant->UpgradesSceneName().empty())
      upgradesScenes.push_back(restaurant->UpgradesSceneName());

  // ResolveAssetBundles can return without writing this flag, for example when there is no
  // configuration, so a true left by an earlier load would otherwise end this one.
  bundlesFailed = false;
  co_await ResolveAssetBundles(lastLoadedCityId, cityId);
  // Recorded even when a bundle failed. If loading "sf" breaks off halfway, the next load compares
  // "sf" with "sf" and requests just the bundles that are not loaded yet. The id is static, so it
  // outlives this state object.
  lastLoadedCityId = cityId;
  if (bundlesFailed) co_return;  // the error popup is up; its retry starts the game again
  co_await LoadScene(sceneName);
  // The upgrades scenes go through LocalizedSceneName, unlike the city scene. On a change of city
  // the names are resolved after ResolveAssetBundles has called SetActiveLanguage, so keep this
  // loop behind it.
  for (const std::string& upgrades : upgradesScenes)
    co_await LoadScene(Utilities::SceneLocaleUtils::LocalizedSceneName(upgrades));
  // One search after the last scene covers the windows of all the scenes loaded above.
  if (Tarvello::UI::IUIService* ui = Tarvello::Core::UI()) ui->LookForNewWindows();
}

// Takes the name by value so that the coroutine frame owns it while the routine is suspended.
Base::Routine CityState::LoadScene(std::string sceneName) {
  Data::AssetBundles::IAssets* assets = Assets();
  if (!assets) co_return;
  std::string fullPath;
  std::shared_ptr<::Engine::SceneOperation> operation =
      assets->FindAndLoadScene(sceneName, ::Engine::LoadMode::Additive, fullPath);
  if (!operation) co_return;  // the asset module has logged it
  co_await WaitFor(operation);
  // Keeps the full path found by the asset module, not the short name, because ProcessUnload asks
  // the scene manager by it. A failed scene is left out, so nothing tries to unload it later.
  if (!operation->Failed()) additionalSceneNames.push_back(fullPath);
}

// With an equal id, the missing bundles of the city are loaded and nothing is unloaded. With a
// different id, the old city's bundles go first and the new city's follow. On the first run the
// old id is empty, so there is nothing to unload and the whole list is loaded.
Base::Routine CityState::ResolveAssetBundles(std::string currentlyLoadedCityId,
                                             std::string newCityId) {
  Data::Configuration* configuration = Data::Configuration::Current();
  Data::AssetBundles::IAssets* assets = Assets();
  if (!configuration || !assets) co_return;
  Data::IAssetsConfig& bundles = *configuration->Assets();
  const std::vector<std::string> oldBundles =
      currentlyLoadedCityId.empty() ? std::vector<std::string>{}
                                    : bundles.GetCityAssetBundleNames(currentlyLoadedCityId);
  // LoadBundle is a routine and reports failure through this shared flag, which both coroutine
  // frames keep alive. It never resets the flag, which is enough here because each loop stops at
  // the first failure.
  auto failed = std::make_shared<bool>(false);
  if (currentlyLoadedCityId == newCityId) {
    for (const std::string& bundle : oldBundles) {
      if (assets->IsAssetBundleLoaded(bundle)) continue;
      co_await LoadBundle(bundle, failed);
      // Copied to the member before returning, since ProcessLoad looks at bundlesFailed and cannot
      // see the local flag.
      bundlesFailed = *failed;
      if (*failed) co_return;
    }
    co_return;
  }
  // Unloading comes before loading, so the bundle sets of two cities are not requested side by
  // side. A bundle named in both lists is unloaded and then requested again.
  for (const std::string& bundle : oldBundles) assets->UnloadAssetBundle(bundle, true);
  Utilities::SceneLocaleUtils::SetActiveLanguage();
  for (const std::string& bundle : bundles.GetCityAssetBundleNames(newCityId)) {
    co_await LoadBundle(bundle, failed);
    bundlesFailed = *failed;
    if (*failed) co_return;
  }
}

Base::Routine CityState::ProcessUnload(std::shared_ptr<Tarvello::States::State>) {
  if (additionalSceneNames.empty()) co_return;
  // The list is copied and cleared before the first wait, so a path added while the scenes unload
  // is neither lost nor mixed into this pass. Bundles are not touched here; the next ProcessLoad
  // settles them by city id.
  const std::vector<std::string> scenes = additionalSceneNames;
  additionalSceneNames.clear();
  if (::Engine::SceneManager* manager = Tarvello::Engine::EngineContext::Scenes()) {
    for (const std::string& scene : scenes) {
      if (!manager->IsLoaded(scene)) continue;
      co_await WaitFor(manager->UnloadSceneAsync(scene));
    }
  }
}

namespace {

/// The festival entry of the city HUD, once the city's windows are there.
UI::UIFoodFestivalIndicator* FestivalIndicator() {
  // Gives null when the UI service, the HUD or its indicator is absent, and the caller then skips
  // the panel.
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* hud = ui ? ui->GetWindow<UI::UICityHUD>() : nullptr;
  return hud ? hud->foodFestivalIndicator.Get() : nullptr;
}

}  // namespace

void CityState::OnEntered(Tarvello::States::State* previousState) {
  State::OnEntered(previousState);
  SetMultiTouch(false);
  // dynamic_cast on a null previous state gives null, so entering with no state before counts as
  // not coming from InitState.
  fromInitState = dynamic_cast<InitState*>(previousState) != nullptr;
  IGameplayModule* gameplay = Modules::Modules::Gameplay();
  if (!gameplay) return;
  // An ordinary arrival also lifts the block that an earlier festival return may have left on.
  if (gameplay->LastGameExited() != LastGameExitType::FoodFestival) {
    gameplay->SetForceOpenFoodFestivalBlockCity(false);
    return;
  }
  Data::Configuration* configuration = Data::Configuration::Current();
  if (!configuration) return;
  const std::string restaurantId =
      configuration->FoodFestivals()->GetFoodFestivalRestaurantId(gameplay->LastFoodFestivalId());
  std::shared_ptr<Data::RestaurantData> festival =
      configuration->Restaurants()->GetRestaurantData(restaurantId);
  if (!festival) {
    Log::Error("No festival restaurant for festival " + gameplay->LastFoodFestivalId() + ".");
    gameplay->SetLastFoodFestivalId("");
    gameplay->SetLastGameExited(LastGameExitType::None);
    return;
  }
  // Set before the levels are examined. GameplayModule::OffersBoostersAtStart reads the same mark
  // to keep the booster window out of festival levels.
  festival->SetIsFoodFestival(true);
  // Levels count from 0: five groups give lastLevel 4. An empty festival gives -1 and takes the
  // unfinished branch without asking for a level.
  const int lastLevel = static_cast<int>(festival->LevelGroupsData().size()) - 1;
  if (lastLevel < 0 || !festival->IsLevelCompleted(lastLevel)) {
    // The festival panel of the city HUD opens over the map and clears the exit marks.
    gameplay->SetForceOpenFoodFestivalBlockCity(true);
    if (auto* indicator = FestivalIndicator()) indicator->ShowFoodFestivalPanel();
    return;
  }
  // Copied before the next line clears the mark, because the finished panel still needs the id.
  const std::string festivalId = gameplay->LastFoodFestivalId();
  gameplay->SetLastFoodFestivalId("");
  gameplay->SetLastGameExited(LastGameExitType::None);
  // The festival's end is this entry's greeting: the city's own popups, which follow once the
  // map's upgrades have played, wait for the next entry instead of covering it.
  gameplay->SetForceOpenFoodFestivalBlockCity(true);
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* finished = ui ? ui->GetWindow<UI::UIFoodFestivalFinishedPanel>() : nullptr)
    finished->Show(festivalId);
}

void CityState::OnExited(Tarvello::States::State* nextState) {
  State::OnExited(nextState);
  SetMultiTouch(true);
}

// The order sets who gets the back key: a running tutorial swallows it, then a visible rate popup
// handles it, and otherwise the base state does.
void CityState::ProcessBackRequest() {
  if (IsTutorialRunning()) return;
  if (UI::UIRateMePopUp* rateMe = VisibleRateMePopUp()) {
    rateMe->ProcessBackRequest();
    return;
  }
  State::ProcessBackRequest();
}

UI::UIRateMePopUp* CityState::VisibleRateMePopUp() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  auto* popup = ui ? ui->GetWindow<UI::UIRateMePopUp>() : nullptr;
  return popup && popup->IsVisible() && !popup->IsHiding() ? popup : nullptr;
}

}  // namespace Simmerak::Flow
