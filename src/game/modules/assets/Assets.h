#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "game/modules/assets/IAssets.h"

namespace Base {
template <typename T>
class TypeBuilder;
}
namespace Simmerak::Data {
class IAssetsConfig;
}

namespace Simmerak::Data::AssetBundles {

class IAssetBundleBackend;
namespace DownloadAssetsManagerSpace {
class DownloadAssetsManager;
}

/// The data module's asset-bundle submodule. Its start loads the shared bundles (downloading
/// missing ones first) and succeeds once all of them are loaded; a failure reports "errAssets".
/// Every bundle uses the variant "android". Names that would lead out of the asset folders
/// (absolute, "..") are refused.
class Assets : public IAssets {
 public:
  static void Describe(Base::TypeBuilder<Assets> type);
  static constexpr const char* Variant = "android";
  /// The extension of a baked scene in a bundle; a scene's path is its entry without it.
  static constexpr const char* SceneExtension = ".scene.json";

  /// `config` gives the shared and per-city bundle names; null reads the current configuration.
  explicit Assets(std::shared_ptr<IAssetBundleBackend> backend = nullptr,
                  const IAssetsConfig* config = nullptr);
  ~Assets() override;

  bool IsInitialized() const override { return initialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override;

  bool IsAssetBundleLoaded(const std::string& assetBundleName) const override;
  bool IsLoadingAssetBundle(const std::string& assetBundleName) const override;
  std::shared_ptr<Tarvello::Assets::BundleRequest> GetAssetBundleRequest(
      const std::string& assetBundleName) const override;
  bool IsAssetBundleUpToDate(const std::string& bundleName) override;
  void LoadAssetBundle(const std::string& assetBundleName) override;
  void UnloadAssetBundle(const std::string& assetBundleName, bool unloadAllLoadedObjects) override;
  void LoadAssetBundleList(const std::vector<std::string>& assetBundleNames) override;
  const ::Engine::Bundle* GetAssetBundle(const std::string& assetBundleName) const override;
  std::optional<std::vector<std::uint8_t>> LoadAsset(const std::string& assetBundleName,
                                                     const std::string& assetName) override;
  std::shared_ptr<::Engine::SceneOperation> FindAndLoadScene(const std::string& sceneName,
                                                             ::Engine::LoadMode mode,
                                                             std::string& fullScenePath) override;
  bool AreCityAssetBundlesDownloaded(const std::string& cityId) override;
  bool DownloadCityAssetBundles(const std::string& cityId,
                                std::function<void()> onDownloadFinish) override;
  void DownloadAssetBundles(const std::vector<std::string>& bundlesIds,
                            std::function<void()> onDownloadSpecificFinish) override;
  bool AreAssetBundlesLoaded(const std::vector<std::string>& assetBundleNames) const override;
  bool IsLoadingAnyOfAssetBundles(const std::vector<std::string>& names) const;

  DownloadAssetsManagerSpace::DownloadAssetsManager* DownloadManager() const {
    return downloadAssetsManager.get();
  }

 private:
  struct LoadedBundle {
    const ::Engine::Bundle* bundle = nullptr;
    std::vector<std::string> soundKeys;
  };
  const IAssetsConfig* Config() const;
  void BundleRequestOnFinished(const std::string& name,
                               const std::shared_ptr<Tarvello::Assets::BundleRequest>& request);
  Base::Routine LoadSharedBundles(std::vector<std::string> names, Base::LifetimeToken alive);
  void Release(LoadedBundle& loaded, bool unloadAllLoadedObjects);

  std::shared_ptr<IAssetBundleBackend> backend;
  const IAssetsConfig* config;
  bool initialized = false;
  std::map<std::string, LoadedBundle> LoadedAssetBundles;
  std::map<std::string, std::shared_ptr<Tarvello::Assets::BundleRequest>> LoadingAssetBundles;
  std::unique_ptr<DownloadAssetsManagerSpace::DownloadAssetsManager> downloadAssetsManager;
  std::string variantID;
  Callback callback;
  Base::Lifetime session;  // ends at each deinitialization: the start-up routine stops
};

}  // namespace Simmerak::Data::AssetBundles
