/*
 * Tracks asset bundles by localized name in two maps, one for requests still running and one for
 * loaded bundles with their sound keys. LoadAssetBundle puts a running request in the first map;
 * BundleRequestOnFinished takes it out and, on success, files the bundle in the second. Initialize
 * loads the shared bundles through a routine that polls these maps each frame and then reports the
 * outcome. The routine and the load handlers carry a token of the session lifetime, which each
 * start and stop restarts, so late results of an earlier run are ignored. Downloads go through a
 * separate manager that Initialize creates.
 */
#include "game/modules/assets/Assets.h"

#include <algorithm>

#include "base/reflection/TypeBuilder.h"
#include "engine/bundles/Bundle.h"
#include "framework/assets/AssetRequest.h"
#include "framework/kernel/Log.h"
#include "game/config/AssetsConfig.h"
#include "game/config/Configuration.h"
#include "game/modules/Modules.h"
#include "game/modules/assets/AssetBundleBackend.h"
#include "game/modules/assets/DownloadAssetsManager.h"
#include "game/modules/assets/SceneLocaleUtils.h"
#include "game/ui/city/DownloadingBundlesPopup.h"

namespace Simmerak::Data::AssetBundles {

using Utilities::SceneLocaleUtils;

void Assets::Describe(Base::TypeBuilder<Assets> type) {
  type.Named("Simmerak.Data.AssetBundles.Assets")
      .Implements<IAssets>()
      .Implements<Modules::IAsyncInit>();
}

Assets::Assets(std::shared_ptr<IAssetBundleBackend> given, const IAssetsConfig* config)
    : backend(given ? std::move(given) : IAssetBundleBackend::Default()), config(config) {}

Assets::~Assets() = default;

// A configuration given to the constructor wins over the current one. Otherwise the current one is
// looked up at each call, and the result can be null, so callers test it.
const IAssetsConfig* Assets::Config() const {
  if (config) return config;
  auto* configuration = Data::Configuration::Current();
  return configuration ? configuration->Assets() : nullptr;
}

void Assets::Initialize(Callback given) {
  callback = std::move(given);
  variantID = Variant;
  backend->AddDefaultVariant(variantID);
  Tarvello::Log::Info("Starting initialization of Assets submodule.");
  LoadedAssetBundles.clear();
  LoadingAssetBundles.clear();
  // Ends the tokens of an earlier start, so its routine and load handlers stop. The tokens for the
  // new routine must be taken after this.
  session.Restart();
  downloadAssetsManager =
      std::make_unique<DownloadAssetsManagerSpace::DownloadAssetsManager>(backend);
  downloadAssetsManager->Initialize();
  const IAssetsConfig* assetsConfig = Config();
  std::vector<std::string> shared;
  // Without a configuration the list stays empty, and the start then succeeds with nothing loaded,
  // since no name is loading and none is missing.
  if (assetsConfig) shared = assetsConfig->SharedAssetBundleNames();
  backend->StartRoutine(LoadSharedBundles(std::move(shared), session.GetToken()),
                        session.GetToken());
}

// Starts the loads, then waits until none of the names is in the loading map, whether each load
// succeeded or failed. If one of two bundles fails, both have left the loading map, so the wait
// ends, but only one is in the loaded map and the result is false. The names are held by value
// because the routine outlives Initialize.
Base::Routine Assets::LoadSharedBundles(std::vector<std::string> names, Base::LifetimeToken alive) {
  for (const std::string& name : names) LoadAssetBundle(name);
  while (alive.Alive() && IsLoadingAnyOfAssetBundles(names)) co_await Base::NextFrame{};
  // After a stop or a new start the members no longer belong to this routine, so it leaves without
  // reporting.
  if (!alive.Alive()) co_return;
  initialized = AreAssetBundlesLoaded(names);
  Tarvello::Log::Info(std::string("Assets submodule finished initialization with ") +
                      (initialized ? "success" : "failure") + ".");
  // Moved out before it is called, so it runs once and may itself start the module again with a
  // new callback. On failure Deinitialize has by then released the bundles that did load, and the
  // callback gets false.
  Callback finished = std::move(callback);
  if (!initialized) {
    Modules::Modules::ReportInitializationErrorMessage(backend->GetString("errAssets"));
    Deinitialize();
  }
  if (finished) finished(initialized);
}

void Assets::Release(LoadedBundle& loaded, bool unloadAllLoadedObjects) {
  // The sounds go with their bundle: their keys would name clips that are gone, and the next
  // load of the bundle would be refused as loading them twice.
  if (!loaded.soundKeys.empty()) backend->UnloadBundleSounds(loaded.soundKeys);
  if (loaded.bundle) backend->UnloadBundle(*loaded.bundle, unloadAllLoadedObjects);
}

void Assets::Deinitialize() {
  // Comes first, so handlers of requests still running find their token ended and cannot refill
  // the maps cleared below.
  session.Restart();
  if (downloadAssetsManager) downloadAssetsManager->Deinitialize();
  for (auto& [name, loaded] : LoadedAssetBundles) Release(loaded, true);
  LoadedAssetBundles.clear();
  LoadingAssetBundles.clear();
  initialized = false;
}

bool Assets::IsAssetBundleLoaded(const std::string& name) const {
  return LoadedAssetBundles.contains(SceneLocaleUtils::LocalizedBundleName(name));
}

bool Assets::IsLoadingAssetBundle(const std::string& name) const {
  return LoadingAssetBundles.contains(SceneLocaleUtils::LocalizedBundleName(name));
}

std::shared_ptr<Tarvello::Assets::BundleRequest> Assets::GetAssetBundleRequest(
    const std::string& name) const {
  auto found = LoadingAssetBundles.find(SceneLocaleUtils::LocalizedBundleName(name));
  return found == LoadingAssetBundles.end() ? nullptr : found->second;
}

bool Assets::IsAssetBundleUpToDate(const std::string& name) {
  const std::string localized = SceneLocaleUtils::LocalizedBundleName(name);
  // An invalid name is answered with false without asking the backend.
  return IsSafeContentName(localized) && backend->IsResourceUpToDate(localized, variantID);
}

void Assets::LoadAssetBundle(const std::string& name) {
  const std::string localized = SceneLocaleUtils::LocalizedBundleName(name);
  // A name already loaded or loading is left alone, so overlapping lists can be requested without
  // a second load.
  if (LoadedAssetBundles.contains(localized) || LoadingAssetBundles.contains(localized)) return;
  if (!IsSafeContentName(localized)) {
    Tarvello::Log::Error("Bundle load fail: " + localized + " is not a valid bundle name.");
    return;
  }
  auto request = backend->LoadBundle(localized, variantID);
  if (!request) {
    Tarvello::Log::Info("Bundle load fail: " + localized);
    return;
  }
  // A request that is already done may have raised its signal before anyone could connect, so it
  // is handled directly and never enters the loading map.
  if (request->IsDone()) {
    BundleRequestOnFinished(localized, request);
    return;
  }
  LoadingAssetBundles[localized] = request;
  const Base::LifetimeToken alive = session.GetToken();
  // The handler holds the request weakly, because a shared pointer stored in the request's own
  // signal would keep the request alive through itself.
  request->Finished.Connect(
      [this, localized, alive, weak = std::weak_ptr(request)](Tarvello::Assets::BundleRequest&) {
        auto finished = weak.lock();
        if (alive.Alive() && finished) BundleRequestOnFinished(localized, finished);
      },
      session);
}

// Expects a name that is already localized. A request that was done at once has no entry in the
// loading map and passes the check below; a failed one leaves that map without joining the loaded
// one, which is how the start-up routine notices it.
void Assets::BundleRequestOnFinished(
    const std::string& name, const std::shared_ptr<Tarvello::Assets::BundleRequest>& request) {
  auto loading = LoadingAssetBundles.find(name);
  // A request of an earlier start, or one replaced since, no longer speaks for this name.
  if (loading != LoadingAssetBundles.end()) {
    if (loading->second != request) return;
    LoadingAssetBundles.erase(loading);
  }
  const ::Engine::Bundle* bundle = request->IsSuccessful() ? request->Bundle() : nullptr;
  if (!bundle) {
    Tarvello::Log::Info("Bundle load fail: " + name);
    return;
  }
  LoadedBundle loaded{bundle, {}};
  // A refused sound batch does not fail the load: the bundle is kept with no sound keys, and
  // Release then skips the sounds.
  if (auto keys = backend->LoadBundleSounds(*bundle)) loaded.soundKeys = std::move(*keys);
  // Stored before the event is raised, so a listener finds the bundle in place. Listeners receive
  // the localized name.
  LoadedAssetBundles[name] = std::move(loaded);
  AssetBundleLoaded.Raise(name);
  Tarvello::Log::Info("Bundle loaded: " + name);
}

void Assets::UnloadAssetBundle(const std::string& name, bool unloadAllLoadedObjects) {
  const std::string localized = SceneLocaleUtils::LocalizedBundleName(name);
  if (LoadingAssetBundles.contains(localized)) {
    Tarvello::Log::Error("Attempting to unload bundle " + localized +
                         " while it's still being loaded. This is not implemented.");
    return;
  }
  auto found = LoadedAssetBundles.find(localized);
  if (found == LoadedAssetBundles.end()) {
    Tarvello::Log::Warning("Attempting to unload bundle " + localized + ", but it's not loaded.");
    return;
  }
  // Taken out of the map before the release, so the name already counts as not loaded while the
  // backend lets the sounds and the bundle go.
  LoadedBundle loaded = std::move(found->second);
  LoadedAssetBundles.erase(found);
  Release(loaded, unloadAllLoadedObjects);
}

void Assets::LoadAssetBundleList(const std::vector<std::string>& names) {
  for (const std::string& name : names) LoadAssetBundle(name);
}

// The pointer is borrowed from the engine; do not keep it past UnloadAssetBundle or Deinitialize.
const ::Engine::Bundle* Assets::GetAssetBundle(const std::string& name) const {
  auto found = LoadedAssetBundles.find(SceneLocaleUtils::LocalizedBundleName(name));
  return found == LoadedAssetBundles.end() ? nullptr : found->second.bundle;
}

std::optional<std::vector<std::uint8_t>> Assets::LoadAsset(const std::string& bundleName,
                                                           const std::string& assetName) {
  const ::Engine::Bundle* bundle = GetAssetBundle(bundleName);
  // An unloaded bundle, an empty name and an unknown entry give nothing without a log line; only a
  // failed read is logged.
  if (!bundle || assetName.empty() || !bundle->Contains(assetName)) return std::nullopt;
  auto bytes = bundle->Read(assetName);
  if (!bytes) {
    Tarvello::Log::Error("Unable to read asset " + assetName + " of bundle " + bundle->Name() +
                         ": " + bytes.Error());
    return std::nullopt;
  }
  return bytes.Take();
}

std::shared_ptr<::Engine::SceneOperation> Assets::FindAndLoadScene(const std::string& sceneName,
                                                                   ::Engine::LoadMode mode,
                                                                   std::string& fullScenePath) {
  const std::string extension = SceneExtension;
  // The slash makes the whole last part of the path match. For the scene Paris, the entry
  // scenes/Paris.scene.json loses its 11-character extension and the path scenes/Paris ends with
  // /Paris, while scenes/OldParis does not. An entry with no folder in its name is not matched.
  const std::string ending = "/" + sceneName;
  for (const auto& [name, loaded] : LoadedAssetBundles) {
    if (!loaded.bundle || sceneName.empty()) continue;
    for (const std::string& entry : loaded.bundle->Entries()) {
      if (!entry.ends_with(extension)) continue;
      const std::string path = entry.substr(0, entry.size() - extension.size());
      if (!path.ends_with(ending)) continue;
      fullScenePath = path;
      // The first match ends the search, and the map visits bundles in name order, so that order
      // decides between scenes of the same name. The path stays set even when the backend returns
      // null.
      return backend->LoadBundleScene(*loaded.bundle, entry, path, mode);
    }
  }
  Tarvello::Log::Error("No scene with name " + sceneName + " found in loaded bundles.");
  fullScenePath.clear();
  return nullptr;
}

bool Assets::AreCityAssetBundlesDownloaded(const std::string& cityId) {
  const IAssetsConfig* assetsConfig = Config();
  // With no configuration there are no city bundles to miss, so the city counts as downloaded; an
  // empty list gives the same answer.
  if (!assetsConfig) return true;
  for (const std::string& name : assetsConfig->GetCityAssetBundleNames(cityId))
    if (!IsAssetBundleUpToDate(name)) return false;
  return true;
}

bool Assets::DownloadCityAssetBundles(const std::string& cityId,
                                      std::function<void()> onDownloadFinish) {
  const IAssetsConfig* assetsConfig = Config();
  DownloadAssetBundles(
      assetsConfig ? assetsConfig->GetCityAssetBundleNames(cityId) : std::vector<std::string>{},
      std::move(onDownloadFinish));
  // The result says nothing about the outcome of the download; its end is reported through the
  // callback.
  return true;
}

void Assets::DownloadAssetBundles(const std::vector<std::string>& bundlesIds,
                                  std::function<void()> onDownloadSpecificFinish) {
  // Downloaded under the names the loads and the up-to-date test use.
  std::vector<std::string> names;
  for (const std::string& id : bundlesIds) {
    std::string localized = SceneLocaleUtils::LocalizedBundleName(id);
    if (!IsSafeContentName(localized)) {
      Tarvello::Log::Error("Bundle " + localized + " is not a valid bundle name; not downloaded.");
      // A refused name is dropped and the rest go on, so the finish callback does not show that
      // every requested bundle was downloaded.
      continue;
    }
    names.push_back(std::move(localized));
  }
  // Before the first Initialize there is no manager, so the caller is told at once that the
  // download is over, although nothing was downloaded.
  if (!downloadAssetsManager) {
    if (onDownloadSpecificFinish) onDownloadSpecificFinish();
    return;
  }
  DownloadingBundlesPopup* popup = backend->DownloadPopup();
  if (!popup) {
    downloadAssetsManager->StartDownloadingSpecificAssets(
        names, std::move(onDownloadSpecificFinish), nullptr);
    return;
  }
  // The player sees the progress; the caller hears the end through the popup as it closes.
  popup->Show(std::move(onDownloadSpecificFinish));
  // The download can outlast the popup, so the handlers test this handle at each call and drop
  // what arrives once the popup is gone.
  Base::Handle<DownloadingBundlesPopup> shown(popup);
  downloadAssetsManager->StartDownloadingSpecificAssets(
      names,
      [shown] {
        if (shown) shown->OnDownloadFinish();
      },
      [shown](float progress, int downloaded, int all) {
        if (shown) shown->DownloadUpdate(progress, downloaded, all);
      });
}

bool Assets::AreAssetBundlesLoaded(const std::vector<std::string>& names) const {
  // True for an empty list, which the start-up relies on when no shared bundles are configured.
  return std::ranges::all_of(names, [this](const auto& name) { return IsAssetBundleLoaded(name); });
}

bool Assets::IsLoadingAnyOfAssetBundles(const std::vector<std::string>& names) const {
  return std::ranges::any_of(names,
                             [this](const auto& name) { return IsLoadingAssetBundle(name); });
}

}  // namespace Simmerak::Data::AssetBundles
