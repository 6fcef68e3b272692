/*
 * Loads bundles and textures into their requests, from a local file or after a download. A
 * download goes through StartDownload, whose success handler passes the saved file to
 * LoadResourceFromFile, and that picks the loader by the request's dynamic type. Bundles are read
 * by routines that look at the load once a frame, while textures are read and decoded in a single
 * call. Outcomes are written into the request before Finish is called. Routines hold a session
 * token and the download's success handler a lifetime token, to learn after a wait whether the
 * loader may still be used.
 */
#include "framework/assets/AssetsResourcesLoader.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleLoad.h"
#include "engine/bundles/Resources.h"
#include "engine/platform/SafePath.h"
#include "engine/platform/TextFile.h"
#include "engine/render/Bitmap.h"
#include "framework/assets/AssetFileDownloadRequest.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/Cache.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Assets {

namespace fs = std::filesystem;
using Code = AssetsRequestStatusCode;
using Utility::TargetDirectory;

namespace {

constexpr const char* kBundleUnreadable =
    "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.";
constexpr const char* kTextureUnreadable =
    "Requested texture cannot be loaded. Make sure it is encoded as jpg or png.";
constexpr const char* kBundleReadStopped =
    "The bundle read was stopped because the assets service shut down.";
constexpr const char* kTextureReadStopped =
    "The texture read was stopped because the assets service shut down.";

}  // namespace

// Error, code and state are set before Finish, so they are in place when the end is reported. The
// setters do not look at whether the request is done, so a caller that may meet a finished request
// has to test IsDone first, as the download handlers do.
void AssetsResourcesLoader::Fail(AssetRequest& request, std::string error,
                                 std::int32_t statusCode) {
  request.SetError(std::move(error));
  request.SetStatusCode(statusCode);
  request.SetState(AssetRequestState::Idle);
  request.Finish(false);
}

std::optional<fs::path> AssetsResourcesLoader::Resolve(const std::string& relativePath,
                                                       TargetDirectory targetDirectory) const {
  if (targetDirectory == TargetDirectory::StreamingAssets) {
    // The shipped path comes from configuration that can be patched remotely: it must name a
    // file inside the shipped folder.
    auto inside = ::Engine::PathInside(sources.streamingAssets, relativePath);
    // A refused path is logged here with its reason; the callers see an empty result and end the
    // request with BadWebRequest.
    if (inside) return *inside;
    Log::Error(inside.Error());
    return std::nullopt;
  }
  // If the cache gives no data file path for this name, the relative path itself is made absolute.
  std::string data = Cache::DataFilePath(relativePath).value_or(relativePath);
  return Cache::Absolute(data);
}

// Sends the request to the loader for its kind. A texture that is not read by a routine can be
// finished before this returns, so listeners should be attached before the call.
void AssetsResourcesLoader::LoadResourceFromFile(const std::shared_ptr<AssetRequest>& request,
                                                 const std::string& relativePath,
                                                 TargetDirectory targetDirectory) {
  request->SetState(AssetRequestState::Loading);
  const bool shipped = targetDirectory == TargetDirectory::StreamingAssets;
  auto* host = Core::EngineBehaviourHost();
  if (auto bundle = std::dynamic_pointer_cast<BundleRequest>(request)) {
    // A bundle needs the host to run its routine and the engine's resources to receive it; without
    // either the request fails within this call.
    if (!host || !sources.resources)
      return Fail(*request, kBundleUnreadable, Code::ResourceLoadFailed);
    host->StartRoutine(shipped ? LoadBundleFromStreamingAssets(relativePath, bundle)
                               : LoadBundleFromFile(bundle, relativePath, targetDirectory));
    return;
  }
  if (auto texture = std::dynamic_pointer_cast<TextureRequest>(request)) {
    // Without a host a shipped texture is still loaded, just directly and not a frame later.
    if (shipped && host) {
      host->StartRoutine(LoadTextureFromStreamingAssets(relativePath, texture));
      return;
    }
    LoadTexture(texture, relativePath, targetDirectory);
    return;
  }
  // The request is put back to Idle before the exception is raised, as no loader will take it
  // further. It is not finished here.
  request->SetState(AssetRequestState::Idle);
  Exceptions::Throw(
      std::invalid_argument("Unsupported AssetRequest type: " + request->TypeName() + "."));
}

void AssetsResourcesLoader::LoadTexture(const std::shared_ptr<TextureRequest>& request,
                                        const std::string& relativePath,
                                        TargetDirectory targetDirectory) {
  std::optional<fs::path> path = Resolve(relativePath, targetDirectory);
  if (!path)
    return Fail(*request, "The path of the resource is refused: " + relativePath,
                Code::BadWebRequest);
  std::shared_ptr<AssetTexture> texture = LoadTexture(*path, request->GetTextureLoadArgs());
  // Set before Finish, so that a listener finds the texture in place; after a failed read or
  // decode it is null.
  request->SetLoadedTexture(texture);
  if (!texture) {
    request->SetError(kTextureUnreadable);
    request->SetStatusCode(Code::ResourceLoadFailed);
  } else {
    Log::Info(fmt::format("Loaded Texture from path {0}.", path->string()));
    request->SetStatusCode(Code::Success);
  }
  request->Finish(texture != nullptr);
}

// Gives null both for a file that cannot be read and for one that does not decode, so the caller
// handles the two alike.
std::shared_ptr<AssetTexture> AssetsResourcesLoader::LoadTexture(const fs::path& texturePath,
                                                                 const TextureLoadArgs& args) {
  auto bytes = ::Engine::ReadBinaryFile(texturePath);
  if (!bytes) {
    Log::Warning(fmt::format("Resource \"{0}\" is read as null, please check if file exist.",
                             texturePath.string()));
    return nullptr;
  }
  // An image that does not decode is no texture: the request fails rather than handing over a
  // placeholder as if it had loaded.
  try {
    auto texture = std::make_shared<AssetTexture>();
    texture->image = ::Engine::DecodeImage(*bytes, texturePath.string());
    // The decoder gets just the bytes and the path; the arguments are kept beside the image for
    // its users.
    texture->args = args;
    return texture;
  } catch (const std::exception& error) {
    Log::Warning(error.what());
    return nullptr;
  }
}

// The parameters are taken by value because the routine outlives the call that starts it:
// references could dangle after the first wait.
Base::Routine AssetsResourcesLoader::LoadBundleFromFile(std::shared_ptr<BundleRequest> request,
                                                        std::string relativePath,
                                                        TargetDirectory targetDirectory) {
  std::optional<fs::path> path = Resolve(relativePath, targetDirectory);
  if (!path) {
    Fail(*request, "The path of the resource is refused: " + relativePath, Code::BadWebRequest);
    co_return;
  }
  // The token and the resources pointer are taken before the first wait. After it the loop works
  // on these locals and on Fail, which needs no loader object, so it can still end the request
  // when the loader has gone.
  Base::LifetimeToken alive = session.GetToken();
  ::Engine::Resources* into = sources.resources;
  std::shared_ptr<::Engine::BundleLoad> load = into->LoadBundleAsync(*path);
  // The read is first looked at on the next frame, never inside the call that started it: a
  // worker quick enough (or a caller slow enough) would otherwise end some loads within the
  // call and others a frame later, and a shut-down just after the call would find the request
  // already successful or not by the machine's timing alone.
  co_await Base::NextFrame{};
  while (true) {
    // Tested before the load's own result, so a read that completes in the frame of the shut-down
    // is not handed over.
    if (!alive.Alive()) {
      // The service is going down: what the read produced is given back, and the request
      // fails rather than claiming a bundle it does not hand over.
      if (load->IsDone() && load->GetBundle()) into->UnloadBundle(load->GetBundle()->Name());
      request->SetProgress(0.0f);
      request->SetBundle(nullptr);
      Fail(*request, kBundleReadStopped, Code::ResourceLoadFailed);
      co_return;
    }
    if (load->IsDone()) {
      const ::Engine::Bundle* bundle = load->GetBundle();
      request->SetBundle(bundle);
      if (!bundle) {
        if (!load->Error().empty()) Log::Warning(load->Error());
        // The request gets this general text, while the load's own error goes to the log.
        request->SetError(kBundleUnreadable);
        request->SetStatusCode(Code::ResourceLoadFailed);
      } else {
        request->SetStatusCode(Code::Success);
      }
      request->Finish(bundle != nullptr);
      co_return;
    }
    // The download reported into the same field, so for a downloaded bundle the progress can fall
    // back when the read begins.
    request->SetProgress(load->Progress());
    co_await Base::NextFrame{};
  }
}

// The same frame-by-frame wait as LoadBundleFromFile, but the outcome is reported differently: the
// load's own error text reaches the request, and a status code set earlier is kept.
Base::Routine AssetsResourcesLoader::LoadBundleFromStreamingAssets(
    std::string relativeSavePath, std::shared_ptr<BundleRequest> bundleRequest) {
  std::optional<fs::path> path = Resolve(relativeSavePath, TargetDirectory::StreamingAssets);
  if (!path) {
    Fail(*bundleRequest, "The path of the resource is refused: " + relativeSavePath,
         Code::BadWebRequest);
    co_return;
  }
  Base::LifetimeToken alive = session.GetToken();
  ::Engine::Resources* into = sources.resources;
  std::shared_ptr<::Engine::BundleLoad> load = into->LoadBundleAsync(*path);
  co_await Base::NextFrame{};  // as for a file read: the first look is on the next frame
  while (true) {
    if (!alive.Alive()) {
      if (load->IsDone() && load->GetBundle()) into->UnloadBundle(load->GetBundle()->Name());
      bundleRequest->SetProgress(0.0f);
      bundleRequest->SetBundle(nullptr);
      Fail(*bundleRequest, kBundleReadStopped, Code::ResourceLoadFailed);
      co_return;
    }
    if (load->IsDone()) {
      const ::Engine::Bundle* bundle = load->GetBundle();
      bundleRequest->SetBundle(bundle);
      if (bundle) {
        // The status code is not touched here, so it stays 0 unless something set it before.
        bundleRequest->Finish(true);
      } else {
        // With code 0 the failure is reported as 200; a code such as 401 that is already there
        // stays.
        bundleRequest->SetError(load->Error().empty() ? kBundleUnreadable : load->Error());
        // A failure must not carry the success code.
        if (bundleRequest->StatusCode() == Code::Success)
          bundleRequest->SetStatusCode(Code::ResourceLoadFailed);
        bundleRequest->Finish(false);
      }
      co_return;
    }
    bundleRequest->SetProgress(load->Progress());
    co_await Base::NextFrame{};
  }
}

Base::Routine AssetsResourcesLoader::LoadTextureFromStreamingAssets(
    std::string relativeSavePath, std::shared_ptr<TextureRequest> textureRequest) {
  // The token is taken while the loader surely exists. After the wait it must be tested before the
  // member LoadTexture is called.
  Base::LifetimeToken alive = session.GetToken();
  co_await Base::NextFrame{};
  if (!alive.Alive()) {
    textureRequest->SetProgress(0.0f);
    Fail(*textureRequest, kTextureReadStopped, Code::ResourceLoadFailed);
    co_return;
  }
  LoadTexture(textureRequest, relativeSavePath, TargetDirectory::StreamingAssets);
}

void AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(
    const std::shared_ptr<AssetRequest>& request, const std::string& relativeSavePath,
    const std::string& url, std::uint32_t version, std::int32_t timeout) {
  // No variant is passed, so no configuration entry is marked as downloading.
  StartDownload(request, url, relativeSavePath, version, timeout, nullptr);
}

void AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(
    const std::shared_ptr<AssetRequest>& request, const Config::AssetsServerConfig* serverConfig,
    const Config::ResourcePtr& resource, const Config::VariantPtr& variant, std::int32_t timeout) {
  // A null server configuration counts as an empty base address. The caller chooses the server:
  // the variant's customServerConfig is not looked at here. The variant and the resource must not
  // be null.
  const std::string url =
      AssetsUtility::CombineUri(serverConfig ? serverConfig->url : "", variant->serverRelativePath);
  StartDownload(request, url,
                AssetsUtility::GetVariantCachePath(resource->identifier, variant->identifier),
                variant->requiredVersion, timeout, variant);
}

void AssetsResourcesLoader::StartDownload(const std::shared_ptr<AssetRequest>& request,
                                          const std::string& url,
                                          const std::string& relativeSavePath,
                                          std::uint32_t version, std::int32_t timeout,
                                          const Config::VariantPtr& variant) {
  request->SetState(AssetRequestState::Downloading);
  // Marked before the download starts. If it ended within the starting call, a mark set afterwards
  // would stay on the variant with nothing left to clear it.
  if (variant) variant->DownloadRequest = request;
  auto download = std::make_shared<AssetFileDownloadRequest>(sources.client, url, relativeSavePath,
                                                             version, timeout);
  // Stored before the start, so that code running from then on can reach the download through the
  // request.
  request->FileDownloadRequest = download;
  // The variant holds the request, which holds the download and its handlers, so a strong pointer
  // here would close a ring. For a null variant, or one already destroyed, lock gives null and the
  // release does nothing.
  std::weak_ptr<Config::AssetsResourceVariant> weakVariant = variant;
  // Clears the mark just when it still names this request: if request B has replaced A on the
  // variant, the end of A leaves B's mark in place.
  auto release = [weakVariant, request] {
    if (auto held = weakVariant.lock(); held && held->DownloadRequest == request)
      held->DownloadRequest = nullptr;
  };
  // Called before the start, so the receiver knows the download before its first progress or its
  // end.
  if (sources.downloadStarted) sources.downloadStarted(download);
  Base::LifetimeToken alive = lifetime.GetToken();
  download->StartDownload([request](float value) { request->SetProgress(value); },
                          [this, alive, request, release](IAssetFileDownloadRequest& file) {
                            // The release comes before the checks, so the variant is freed even
                            // when the loader has gone or the request was cancelled. A file that
                            // arrives after a cancel is not loaded.
                            release();
                            if (!alive.Alive() || request->IsDone()) return;
                            // The location is relative to the persistent data folder, hence the
                            // target directory.
                            LoadResourceFromFile(request, file.DownloadedFileLocation(),
                                                 TargetDirectory::PersistentDataPath);
                          },
                          [request, release](IAssetFileDownloadRequest& file) {
                            // Released before Fail, so a listener that retries at once finds the
                            // variant free. This handler does not capture the loader and so needs
                            // no token.
                            release();
                            // A cancelled request has already finished with its own code.
                            if (!request->IsDone()) Fail(*request, file.Error(), file.StatusCode());
                          });
}

}  // namespace Tarvello::Assets
