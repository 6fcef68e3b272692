#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "framework/assets/AssetRequest.h"
#include "framework/assets/AssetsConfig.h"
#include "framework/utility/FileUtility.h"

namespace Engine {
class HttpClient;
class Resources;
}  // namespace Engine

namespace Tarvello::Assets {

class AssetFileDownloadRequest;

/// Turns a file into what a request asks for: reads a bundle into the engine's resources
/// (asynchronously, polled once a frame on the engine host) or decodes a texture (at once), from
/// the shipped folder or the persistent data folder, and downloads the file first when asked.
/// Shipped files are read the way the phone build reads them, through a frame-polled request
/// for the packaged file. Every path is confined to its folder. `Stop` ends the reads under
/// way: their requests fail and what they loaded is given back.
class AssetsResourcesLoader {
 public:
  /// Where loads read from and download through; the owner keeps it current.
  struct Sources {
    ::Engine::Resources* resources = nullptr;
    ::Engine::HttpClient* client = nullptr;
    std::filesystem::path streamingAssets;
    /// Told of each download it starts, so its owner can cancel them all.
    std::function<void(std::shared_ptr<AssetFileDownloadRequest>)> downloadStarted;
  };

  explicit AssetsResourcesLoader(const Sources& sources) : sources(sources) {}

  /// Ends `request` as failed with that error and status code.
  static void Fail(AssetRequest& request, std::string error, std::int32_t statusCode);

  /// Ends the reads under way; later loads run as usual.
  void Stop() { session.Restart(); }

  /// Reads the file at `relativePath` in `targetDirectory` into a bundle or texture request.
  void LoadResourceFromFile(const std::shared_ptr<AssetRequest>& request,
                            const std::string& relativePath,
                            Utility::TargetDirectory targetDirectory);
  /// Decodes a texture at once.
  void LoadTexture(const std::shared_ptr<TextureRequest>& request, const std::string& relativePath,
                   Utility::TargetDirectory targetDirectory);
  /// The texture in the file at that absolute path; null (after a warning) when it cannot be
  /// read or decoded.
  static std::shared_ptr<AssetTexture> LoadTexture(const std::filesystem::path& texturePath,
                                                   const TextureLoadArgs& args);
  Base::Routine LoadBundleFromFile(std::shared_ptr<BundleRequest> request, std::string relativePath,
                                   Utility::TargetDirectory targetDirectory);
  Base::Routine LoadBundleFromStreamingAssets(std::string relativeSavePath,
                                              std::shared_ptr<BundleRequest> bundleRequest);
  Base::Routine LoadTextureFromStreamingAssets(std::string relativeSavePath,
                                               std::shared_ptr<TextureRequest> textureRequest);
  /// Downloads `url` to `relativeSavePath` in the cache and reads it: a temporary resource.
  void DownloadResourceFromRemoteAndLoad(const std::shared_ptr<AssetRequest>& request,
                                         const std::string& relativeSavePath,
                                         const std::string& url, std::uint32_t version,
                                         std::int32_t timeout);
  /// Downloads a configured variant into its cache path and reads it. The request is the
  /// variant's download request until the download ends.
  void DownloadResourceFromRemoteAndLoad(const std::shared_ptr<AssetRequest>& request,
                                         const Config::AssetsServerConfig* serverConfig,
                                         const Config::ResourcePtr& resource,
                                         const Config::VariantPtr& variant, std::int32_t timeout);

 private:
  /// The absolute path of a file in its folder; none (after an error line) for one outside it.
  std::optional<std::filesystem::path> Resolve(const std::string& relativePath,
                                               Utility::TargetDirectory targetDirectory) const;
  void StartDownload(const std::shared_ptr<AssetRequest>& request, const std::string& url,
                     const std::string& relativeSavePath, std::uint32_t version,
                     std::int32_t timeout, const Config::VariantPtr& variant);

  const Sources& sources;
  Base::Lifetime session;   // restarted by `Stop`: reads under way end
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Assets
