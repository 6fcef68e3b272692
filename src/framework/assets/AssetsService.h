#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "framework/assets/AssetFileDownloadRequest.h"
#include "framework/assets/AssetRequest.h"
#include "framework/assets/AssetsConfig.h"
#include "framework/assets/AssetsResourcesLoader.h"
#include "framework/kernel/CoreService.h"

namespace Base {
class Registry;
template <typename T>
class TypeBuilder;
}  // namespace Base
namespace Engine {
class BundleLoad;
class HttpClient;
class Resources;
}  // namespace Engine
namespace Tarvello {
class PropertyTree;
}

namespace Tarvello::Assets {

using ProgressHandler = std::function<void(float)>;
using DownloadHandler = std::function<void(IAssetFileDownloadRequest&)>;
using BundleHandler = std::function<void(BundleRequest&)>;
using TextureHandler = std::function<void(TextureRequest&)>;

/// The framework's access to remote resources (`Core::Assets`): files declared in "CoreAssets"
/// that are not shipped with the game, downloaded from an asset server into a versioned cache
/// in the persistent data folder (or found shipped with the game), and loaded as bundles into
/// the engine's resources or as textures. Callers ask by resource and, optionally, variant; the
/// service picks the variant, decides whether the local copy is up to date, downloads when it is
/// not and reports through request objects.
class IAssetsService : public virtual ICoreServiceBase {
 public:
  static constexpr const char* ServiceTypeKeyPath =
      "servicesFacade/servicesConfig/assetsServiceType";
  static constexpr const char* DefaultImplementation = "Tarvello.Assets.AssetsService";
  /// A failed start of this service fails the whole framework start, unless the configuration
  /// lists it among the ignored failures.
  static constexpr bool FailCoreInitializationOnServiceInitializationFail = true;
};

class AssetsService : public CoreService, public IAssetsService {
 public:
  using VariantPtr = Config::VariantPtr;
  using ResourcePtr = Config::ResourcePtr;

  static void Describe(Base::TypeBuilder<AssetsService> type);
  /// Started after these services, and only once they are up.
  static constexpr const char* RequiredServices[] = {"Tarvello.Engine.IEngineBehaviourHostService"};
  AssetsService();
  ~AssetsService() override;

  /// A "CoreAssets" subtree to read in place of the running configuration's node; null for that
  /// node. Read at each start.
  void SetConfigurationSource(std::shared_ptr<PropertyTree> node);
  /// The persistent data folder the cache lives in, the folder shipped with the game, the web
  /// client downloads go through and the engine resources bundles are loaded into; unset, the
  /// application's folders, the framework's web client and the engine context's resources.
  /// Not owned.
  void SetPersistentDataFolder(std::filesystem::path folder);
  void SetStreamingAssetsFolder(std::filesystem::path folder) {
    sources.streamingAssets = std::move(folder);
  }
  void SetHttpClient(::Engine::HttpClient* value) { sources.client = value; }
  void SetResources(::Engine::Resources* value) { sources.resources = value; }

  void AddDefaultVariant(const std::string& variantIdentifier);
  std::vector<std::string>& GetDefaultVariants() { return defaultVariants; }
  bool IsDownloadingResource(const std::string& resource);
  bool IsDownloadingResource(const std::string& resource, const std::string& variant);
  std::shared_ptr<AssetRequest> GetCurrentDownloadRequest(const std::string& resource);
  std::shared_ptr<AssetRequest> GetCurrentDownloadRequest(const std::string& resource,
                                                          const std::string& variant);
  void CancelDownload(const std::string& resource);
  void CancelDownload(const std::string& resource, const std::string& variant);
  bool IsResourceUpToDate(const std::string& resource);
  bool IsResourceUpToDate(const std::string& resource, const std::string& variant);
  void DeleteCachedResource(const std::string& resource);
  void DeleteCachedResource(const std::string& resource, const std::string& variant);
  void DownloadResource(const std::string& resource, ProgressHandler progressChangedTo = nullptr,
                        DownloadHandler succeeded = nullptr, DownloadHandler failed = nullptr);
  void DownloadResource(const std::string& resource, const std::string& variant,
                        ProgressHandler progressChangedTo, DownloadHandler succeeded,
                        DownloadHandler failed);
  void DownloadTemporaryResource(const std::string& url, std::uint32_t resourceVersion,
                                 ProgressHandler progressChangedTo, DownloadHandler succeeded,
                                 DownloadHandler failed);
  bool IsTemporaryResourceUpToDate(const std::string& url, std::uint32_t resourceVersion);
  void DeleteTemporaryResource(const std::string& url);
  std::string GetCachedResourcePath(const std::string& resource);
  std::string GetCachedResourcePath(const std::string& resource, const std::string& variant);
  std::optional<std::string> GetCachedTemporaryResourcePath(const std::string& url);

  std::shared_ptr<TextureRequest> LoadTexture(const std::string& resource,
                                              TextureHandler ended = nullptr,
                                              TextureHandler progressUpdated = nullptr);
  std::shared_ptr<TextureRequest> LoadTexture(const std::string& resource,
                                              const std::string& variant, TextureHandler ended,
                                              TextureHandler progressUpdated = nullptr);
  std::shared_ptr<TextureRequest> LoadTemporaryTexture(const std::string& url,
                                                       std::uint32_t resourceVersion,
                                                       TextureLoadArgs args = {},
                                                       TextureHandler ended = nullptr,
                                                       TextureHandler progressUpdated = nullptr);
  std::shared_ptr<BundleRequest> LoadBundle(const std::string& resource,
                                            BundleHandler ended = nullptr,
                                            BundleHandler progressUpdated = nullptr);
  std::shared_ptr<BundleRequest> LoadBundle(const std::string& resource, const std::string& variant,
                                            BundleHandler ended,
                                            BundleHandler progressUpdated = nullptr);
  std::shared_ptr<BundleRequest> LoadTemporaryBundle(const std::string& url,
                                                     std::uint32_t resourceVersion,
                                                     BundleHandler ended = nullptr,
                                                     BundleHandler progressUpdated = nullptr);

  [[deprecated("IsBundleUpToDate is obsolete. Use IsResourceUpToDate instead.")]] bool
  IsBundleUpToDate(const std::string& resource) {
    return IsResourceUpToDate(resource);
  }
  [[deprecated("DeleteCachedBundle is obsolete. Use DeleteCachedResource instead.")]] void
  DeleteCachedBundle(const std::string& resource) {
    DeleteCachedResource(resource);
  }
  [[deprecated("DownloadBundle is obsolete. Use DownloadResource instead.")]] void DownloadBundle(
      const std::string& resource, ProgressHandler progress = nullptr,
      DownloadHandler succeeded = nullptr, DownloadHandler failed = nullptr) {
    DownloadResource(resource, std::move(progress), std::move(succeeded), std::move(failed));
  }

  // Used by the download and load steps.
  std::shared_ptr<Config::AssetsServerConfig> GetServerConfig(const VariantPtr& variant) const;
  bool IsStreamingAssetsResourceUpToDate(const VariantPtr& variant) const;
  bool IsResourceUpToDate(const ResourcePtr& resource, const VariantPtr& variant) const;
  void ClearCache();
  void CancelAllDownloads();
  Config::AssetsConfigNode* ConfigNode() const { return configNode.get(); }

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override { return "Tarvello.Assets.AssetsService"; }

 private:
  std::shared_ptr<Config::AssetsConfigNode> ReadConfigNode() const;
  ResourcePtr Find(const std::string& resource) const;
  VariantPtr Selected(const ResourcePtr& resource) const;
  void DownloadVariant(const ResourcePtr& resource, const VariantPtr& variant,
                       ProgressHandler progressChangedTo, DownloadHandler succeeded,
                       DownloadHandler failed);
  void LoadResource(const std::shared_ptr<AssetRequest>& request, const ResourcePtr& resource,
                    const VariantPtr& variant);
  void LoadBundleVariant(const std::shared_ptr<BundleRequest>& request, const ResourcePtr& resource,
                         const VariantPtr& variant);
  bool TryLoadBundleFromMemory(const std::string& bundleName,
                               const std::shared_ptr<BundleRequest>& request);
  void LoadTemporaryResource(const std::shared_ptr<AssetRequest>& request, const std::string& url,
                             std::uint32_t version);
  void TrackDownload(std::shared_ptr<AssetFileDownloadRequest> download);
  std::int32_t Timeout() const;
  static std::string VariantSuffix(const VariantPtr& variant);

  std::shared_ptr<PropertyTree> configurationSource;
  std::shared_ptr<Config::AssetsConfigNode> configNode;
  std::vector<std::string> defaultVariants;
  AssetsResourcesLoader::Sources sources;
  AssetsResourcesLoader loader{sources};
  std::vector<std::shared_ptr<AssetFileDownloadRequest>> downloads;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// Registers the assets service, its contract and its configuration records.
void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::Assets
