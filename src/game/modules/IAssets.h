#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/modules/IAsyncInit.h"

namespace Engine {
class SceneOperation;
}

namespace Simmerak::Data::AssetBundles {

/// The game's asset-bundle module (`IDataModule::Assets()`): loads and unloads bundles by name,
/// finds scenes in the loaded bundles and downloads a city's bundles. Names pass through the
/// language marker replacement first.
class IAssets : public Modules::IAsyncInit {
 public:
  virtual bool IsAssetBundleLoaded(const std::string& name) const = 0;
  /// Whether the last load of the bundle failed; such a bundle never becomes loaded.
  virtual bool HasAssetBundleFailed(const std::string& name) const = 0;
  /// Starts loading unless the bundle is loaded or loading.
  virtual void LoadAssetBundle(const std::string& name) = 0;
  virtual void UnloadAssetBundle(const std::string& name, bool unloadAllLoadedObjects) = 0;
  /// Starts loading the scene found in the loaded bundles, additively; null (after a log line)
  /// and an empty path when no loaded bundle holds it.
  virtual std::shared_ptr<Engine::SceneOperation> FindAndLoadScene(const std::string& sceneName,
                                                                   std::string& fullScenePath) = 0;
  virtual bool AreCityAssetBundlesDownloaded(const std::string& cityId) const = 0;
  virtual void DownloadCityAssetBundles(const std::string& cityId,
                                        std::function<void()> onDownloadFinish) = 0;
};

}  // namespace Simmerak::Data::AssetBundles
