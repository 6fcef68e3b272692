#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "game/modules/IAsyncInit.h"

namespace Engine {
class Bundle;
class SceneOperation;
enum class LoadMode;
}  // namespace Engine
namespace Tarvello::Assets {
class BundleRequest;
}

namespace Simmerak::Data::AssetBundles {

/// The game's single entry to its asset bundles (`IDataModule::Assets()`): loads bundles by name
/// through the assets service and keeps the loaded ones, hands out their files, registers their
/// sounds and downloads missing ones. Every name is localized ("lanXX" replaced) first.
class IAssets : public Modules::IAsyncInit {
 public:
  /// Raised with the (localized) name of each bundle that finished loading.
  Base::Signal<std::string> AssetBundleLoaded;

  virtual bool IsAssetBundleLoaded(const std::string& assetBundleName) const = 0;
  virtual bool IsLoadingAssetBundle(const std::string& assetBundleName) const = 0;
  /// The request still loading the bundle, or null.
  virtual std::shared_ptr<Tarvello::Assets::BundleRequest> GetAssetBundleRequest(
      const std::string& assetBundleName) const = 0;
  virtual bool IsAssetBundleUpToDate(const std::string& bundleName) = 0;
  virtual void LoadAssetBundle(const std::string& assetBundleName) = 0;
  virtual void UnloadAssetBundle(const std::string& assetBundleName,
                                 bool unloadAllLoadedObjects) = 0;
  virtual void LoadAssetBundleList(const std::vector<std::string>& assetBundleNames) = 0;
  /// The loaded bundle, or null.
  virtual const ::Engine::Bundle* GetAssetBundle(const std::string& assetBundleName) const = 0;
  /// The bytes of a file of a loaded bundle; none when the bundle is not loaded, the name is
  /// empty or the bundle has no such file.
  virtual std::optional<std::vector<std::uint8_t>> LoadAsset(const std::string& assetBundleName,
                                                             const std::string& assetName) = 0;
  /// Loads, in `mode`, the first scene of the loaded bundles whose path without extension ends
  /// in "/" + `sceneName`, and sets `fullScenePath` to that path (the name the scene is loaded
  /// and unloaded under). None, and an empty path, when no loaded bundle holds it. The name is
  /// used as given: callers localize it.
  virtual std::shared_ptr<::Engine::SceneOperation> FindAndLoadScene(
      const std::string& sceneName, ::Engine::LoadMode mode, std::string& fullScenePath) = 0;
  virtual bool AreCityAssetBundlesDownloaded(const std::string& cityId) = 0;
  /// Downloads the city's bundles; always true.
  virtual bool DownloadCityAssetBundles(const std::string& cityId,
                                        std::function<void()> onDownloadFinish) = 0;
  virtual void DownloadAssetBundles(const std::vector<std::string>& bundlesIds,
                                    std::function<void()> onDownloadSpecificFinish) = 0;
  /// True when every name is loaded, and for an empty list.
  virtual bool AreAssetBundlesLoaded(const std::vector<std::string>& assetBundleNames) const = 0;
};

}  // namespace Simmerak::Data::AssetBundles
