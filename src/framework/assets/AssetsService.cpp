/*
 * Keeps the configured remote files available on the device and hands them out as bundles or
 * textures. The start reads the configuration, fills in the sources left unset and sweeps the
 * cache, so a call that looks up a resource needs a started service. A load takes the shipped copy
 * first, then the cached one, then a download; a bundle with a resource name is looked for in
 * memory before that. Downloads started here or by the loader share one list that keeps them
 * alive, and a variant points at its running request so that a second download is refused. Files
 * asked for by url take a parallel path, with no configured resource behind them.
 */
#include "framework/assets/AssetsService.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "base/DateTime.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleLoad.h"
#include "engine/bundles/Resources.h"
#include "engine/platform/SafePath.h"
#include "engine/platform/TextFile.h"
#include "engine/render/Bitmap.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/Cache.h"
#include "framework/engine/Application.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/ServiceMarkers.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::Assets {

namespace fs = std::filesystem;
using Code = AssetsRequestStatusCode;

namespace {

/// A request of kind `R` whose end and progress reach the given handlers.
template <typename R, typename Handler, typename... A>
std::shared_ptr<R> NewRequest(Handler ended, Handler progressUpdated, A&&... arguments) {
  // Handlers are connected before the request is returned, so they are in place when a load ends
  // inside the call that starts it. An empty handler is skipped. The `Forever` token ties the
  // connection to no lifetime, so whatever a handler captures must stay valid for as long as the
  // request can still report.
  auto request = std::make_shared<R>(std::forward<A>(arguments)...);
  if (ended) request->Finished.Connect(std::move(ended), Base::LifetimeToken::Forever());
  if (progressUpdated)
    request->ProgressUpdated.Connect(std::move(progressUpdated), Base::LifetimeToken::Forever());
  return request;
}

constexpr const char* kAlreadyDownloading =
    "Another request is already downloading the resource variant. Check if any request is "
    "downloading the variant before starting the download. ";

// Gives two spellings of one path the same text, so they can be compared: "a/./b/../c" becomes
// "a/c". The work is purely lexical: the disk is not touched and links are not resolved.
std::string Normal(const std::string& path) { return fs::path(path).lexically_normal().string(); }

void Fail(AssetRequest& request, std::string error, std::int32_t code) {
  AssetsResourcesLoader::Fail(request, std::move(error), code);
}

}  // namespace

// The name given here is the same string as `DefaultImplementation` of the interface and the
// result of `ServiceTypeName`; change the three together.
void AssetsService::Describe(Base::TypeBuilder<AssetsService> type) {
  type.Named("Tarvello.Assets.AssetsService")
      .Module("Tarvello.Core")
      .Inherits<CoreService>()
      .Implements<IAssetsService>();
}

void RegisterTypes(Base::Registry& registry) {
  registry.Add<Config::AssetsServerConfig>();
  registry.Add<Config::AssetsResourceVariant>();
  registry.Add<Config::AssetsResource>();
  registry.Add<Config::AssetsConfigNode>();
  // The markers carry the interface's constants into the registry: the configuration key that
  // selects the implementation, the default one, and whether a failed start of this service fails
  // the framework start.
  registry.Add<IAssetsService>([](Base::TypeBuilder<IAssetsService> type) {
    type.Named("Tarvello.Assets.IAssetsService")
        .Module("Tarvello.Core")
        .Interface()
        .Implements<ICoreServiceBase>()
        .Marker(ServiceTypeKey{IAssetsService::ServiceTypeKeyPath,
                               IAssetsService::DefaultImplementation})
        .Marker(ServiceIdentifyingType{})
        .Marker(ServiceInitializationConfiguration{
            IAssetsService::FailCoreInitializationOnServiceInitializationFail});
  });
  registry.Add<AssetsService>();
}

AssetsService::AssetsService() = default;
AssetsService::~AssetsService() {
  // A variant's request holds its download, and the download's handlers hold that request, so the
  // two keep each other alive. Dropping the handlers breaks that ring, which emptying the list
  // alone would not do.
  for (auto& download : downloads) download->ReleaseHandlers();
}

void AssetsService::SetConfigurationSource(std::shared_ptr<PropertyTree> node) {
  configurationSource = std::move(node);
}

void AssetsService::SetPersistentDataFolder(fs::path folder) {
  // The folder is set on `Cache` itself and not in this object, so it applies to whoever uses the
  // cache. Set it before the start, because `OnInitialize` already sweeps the cache.
  Cache::SetCacheTargetDirectory(std::move(folder));
}

// Picks the configuration in order: the source set by hand, then the running configuration's node,
// then defaults. The result is never null on the last path, where a node that cannot be produced
// is replaced by a fresh record.
std::shared_ptr<Config::AssetsConfigNode> AssetsService::ReadConfigNode() const {
  using Config::AssetsConfigNode;
  if (configurationSource) return AssetsConfigNode::FromPropertyTree(configurationSource.get());
  ::Tarvello::Config* config = Core::GetConfig();
  // With no configuration, or none for this key, the node is built from a null tree, so a project
  // that declares no assets still gets a node.
  if (!config || !config->GetPropertyTree(AssetsConfigNode::ConfigKey))
    return AssetsConfigNode::FromPropertyTree(nullptr);
  auto node = config->GetConfigNode<AssetsConfigNode>(AssetsConfigNode::ConfigKey);
  return node ? node : std::make_shared<AssetsConfigNode>();
}

void AssetsService::OnInitialize() {
  // Comes first because `ClearCache` below reads the node without checking it for null.
  configNode = ReadConfigNode();
  // Sources are filled only where still unset, so values given through the setters win. What is
  // filled in stays for later starts as well.
  if (!sources.resources) sources.resources = Engine::EngineContext::GetResources();
  if (!sources.client) sources.client = Web::WebClients::Client();
  if (sources.streamingAssets.empty() && !Engine::Application::StreamingAssetsPath().empty())
    sources.streamingAssets = Engine::Application::StreamingAssetsPath();
  // The loader starts downloads of its own; this callback puts them in the same list as those
  // started here.
  sources.downloadStarted = [this](std::shared_ptr<AssetFileDownloadRequest> download) {
    TrackDownload(std::move(download));
  };
  // Default variants added before the start are dropped here, so callers have to add them after
  // it.
  defaultVariants.clear();
  loader.Stop();
  ClearCache();
}

void AssetsService::OnDeinitialize() {
  defaultVariants.clear();
  // Has to run before the node is reset: the running requests are found through the node's
  // resources, and without a node the call returns at once.
  CancelAllDownloads();
  loader.Stop();
  configNode.reset();
}

// --- variants ---------------------------------------------------------------------------------

Config::ResourcePtr AssetsService::Find(const std::string& resource) const {
  // The guard for the calls that take a resource name: before the start or after the stop they
  // throw instead of reading a null node.
  if (!configNode) throw std::logic_error("The assets service is not initialized.");
  return configNode->FindResource(resource);
}

Config::VariantPtr AssetsService::Selected(const ResourcePtr& resource) const {
  return resource->GetVariant(defaultVariants);
}

std::string AssetsService::VariantSuffix(const VariantPtr& variant) {
  // The leading space belongs to the result, so messages can place it right after the resource
  // name: identifier "hd" gives ` variant "hd"`, and an empty identifier adds nothing.
  return variant->identifier.empty() ? std::string()
                                     : fmt::format(" variant \"{0}\"", variant->identifier);
}

void AssetsService::AddDefaultVariant(const std::string& variantIdentifier) {
  defaultVariants.push_back(variantIdentifier);
}

bool AssetsService::IsDownloadingResource(const std::string& resource) {
  return Selected(Find(resource))->IsDownloading();
}
bool AssetsService::IsDownloadingResource(const std::string& resource, const std::string& variant) {
  return Find(resource)->GetVariant(variant)->IsDownloading();
}

std::shared_ptr<AssetRequest> AssetsService::GetCurrentDownloadRequest(
    const std::string& resource) {
  // Null when no download is attached to the variant, since the field is cleared when a download
  // ends. A caller who keeps the returned pointer still owns that request afterwards.
  return Selected(Find(resource))->DownloadRequest;
}
std::shared_ptr<AssetRequest> AssetsService::GetCurrentDownloadRequest(const std::string& resource,
                                                                       const std::string& variant) {
  return Find(resource)->GetVariant(variant)->DownloadRequest;
}

void AssetsService::CancelDownload(const std::string& resource) {
  // A copy of the pointer is taken, so the request stays alive through the cancelling even if the
  // variant's field is cleared meanwhile.
  auto request = Selected(Find(resource))->DownloadRequest;
  if (!request) {
    Log::Warning(fmt::format(
        "There is no asset download request being active for the resource: {0}.", resource));
    return;
  }
  // A request attached to the variant but in another state is left alone, without a warning.
  if (request->State() == AssetRequestState::Downloading) request->CancelDownload();
}

void AssetsService::CancelDownload(const std::string& resource, const std::string& variant) {
  auto request = Find(resource)->GetVariant(variant)->DownloadRequest;
  if (!request) {
    Log::Warning(fmt::format(
        "There is no asset download request being active for the resource: {0} with variant {1}.",
        resource, variant));
    return;
  }
  if (request->State() == AssetRequestState::Downloading) request->CancelDownload();
}

void AssetsService::CancelAllDownloads() {
  if (!configNode) return;
  // Unlike `CancelDownload`, this passes over variants with no request silently, as having none is
  // the normal case here.
  auto cancel = [](const VariantPtr& variant) {
    if (variant->DownloadRequest &&
        variant->DownloadRequest->State() == AssetRequestState::Downloading)
      variant->DownloadRequest->CancelDownload();
  };
  for (const auto& resource : configNode->resources) {
    // A resource without declared variants keeps its single file in `defaultVariant`. `ClearCache`
    // makes the same distinction, so a change to this rule has to reach both.
    if (resource->HasVariants()) {
      for (const auto& variant : resource->variants) cancel(variant);
    } else {
      cancel(resource->defaultVariant);
    }
  }
}

std::shared_ptr<Config::AssetsServerConfig> AssetsService::GetServerConfig(
    const VariantPtr& variant) const {
  // A variant's own server counts only when it has a url; an entry with an empty url falls back to
  // the common server. The result can be null, which callers have to handle.
  if (variant->customServerConfig && !variant->customServerConfig->url.empty())
    return variant->customServerConfig;
  return configNode ? configNode->serverConfig : nullptr;
}

// --- up to date, paths, deletion --------------------------------------------------------------

bool AssetsService::IsStreamingAssetsResourceUpToDate(const VariantPtr& variant) const {
  // A shipped file may be newer than required: with version 2 required, a shipped 3 or 2 passes
  // and a shipped 1 does not. Without a shipped path the version is ignored.
  return !variant->streamingAssetsPath.empty() &&
         variant->versionInStreamingAssets >= variant->requiredVersion;
}

bool AssetsService::IsResourceUpToDate(const ResourcePtr& resource,
                                       const VariantPtr& variant) const {
  // The shipped copy is asked about first, and the cache is consulted only when that copy is
  // absent or too old. `LoadResource` uses the same order, so a resource reported as up to date
  // here loads without a download.
  if (IsStreamingAssetsResourceUpToDate(variant)) return true;
  return Cache::IsCachedVersionUpToDate(
      AssetsUtility::GetVariantCachePath(resource->identifier, variant->identifier),
      variant->requiredVersion);
}

bool AssetsService::IsResourceUpToDate(const std::string& resource) {
  auto found = Find(resource);
  return IsResourceUpToDate(found, Selected(found));
}
bool AssetsService::IsResourceUpToDate(const std::string& resource, const std::string& variant) {
  auto found = Find(resource);
  return IsResourceUpToDate(found, found->GetVariant(variant));
}

void AssetsService::DeleteCachedResource(const std::string& resource) {
  auto found = Find(resource);
  Cache::DeleteFile(
      AssetsUtility::GetVariantCachePath(found->identifier, Selected(found)->identifier), true);
}
void AssetsService::DeleteCachedResource(const std::string& resource, const std::string& variant) {
  auto found = Find(resource);
  Cache::DeleteFile(
      AssetsUtility::GetVariantCachePath(found->identifier, found->GetVariant(variant)->identifier),
      true);
}

std::string AssetsService::GetCachedResourcePath(const std::string& resource) {
  auto found = Find(resource);
  auto path = Cache::Absolute(
      AssetsUtility::GetVariantCachePath(found->identifier, Selected(found)->identifier));
  // An empty string means that the cache could not give an absolute path. The version of the file
  // is not looked at.
  return path ? path->string() : std::string();
}
std::string AssetsService::GetCachedResourcePath(const std::string& resource,
                                                 const std::string& variant) {
  auto found = Find(resource);
  auto path = Cache::Absolute(AssetsUtility::GetVariantCachePath(
      found->identifier, found->GetVariant(variant)->identifier));
  return path ? path->string() : std::string();
}

std::optional<std::string> AssetsService::GetCachedTemporaryResourcePath(const std::string& url) {
  std::optional<AssetMetadata> metadata;
  std::string path = AssetsUtility::GetTemporaryCachePathForUrl(url, metadata);
  // Metadata is filled in only for a url the cache knows, so its absence means there is no path to
  // report.
  if (!metadata) return std::nullopt;
  auto absolute = Cache::Absolute(path);
  if (!absolute) return std::nullopt;
  return absolute->string();
}

bool AssetsService::IsTemporaryResourceUpToDate(const std::string& url, std::uint32_t version) {
  // Only the flag matters here and the path is dropped. It starts as false, so a url the cache has
  // no file for counts as out of date.
  bool upToDate = false;
  (void)Cache::GetCachedFilePathForUrl(url, version, upToDate);
  return upToDate;
}

void AssetsService::DeleteTemporaryResource(const std::string& url) {
  std::optional<AssetMetadata> metadata;
  std::string path = AssetsUtility::GetTemporaryCachePathForUrl(url, metadata);
  // With metadata the path comes back with the file's extension at its end, while the cache call
  // wants it without. A 20-character path with a 4-character extension is cut to 16. The cut
  // relies on the extension really being the end of the path.
  if (metadata && !metadata->fileExtension.empty())
    path.resize(path.size() - metadata->fileExtension.size());
  Cache::DeleteFile(path, true);
}

void AssetsService::ClearCache() {
  // Works by subtraction: it lists the cached resource files, strikes out the path of each
  // configured variant and deletes what remains. With files a, b and c cached and variants for a
  // and c configured, only b goes. Versions play no part, so an outdated file of a configured
  // variant stays.
  if (auto cached = Cache::GetFilesInDirectory(AssetsUtility::ResourcesRelativePath)) {
    std::vector<std::string> files;
    for (const auto& file : *cached) files.push_back(Normal(file));
    for (const auto& resource : configNode->resources) {
      std::vector<VariantPtr> kept = resource->HasVariants()
                                         ? resource->variants
                                         : std::vector<VariantPtr>{resource->defaultVariant};
      // Both sides go through `Normal`; otherwise a mere difference in spelling would leave a
      // configured file in the list, and it would be deleted.
      for (const auto& variant : kept)
        std::erase(files, Normal(AssetsUtility::GetVariantCachePath(resource->identifier,
                                                                    variant->identifier)));
    }
    for (const auto& file : files) {
      Log::Info(fmt::format("Removed undefined assets resource from the cache: {0}", file));
      Cache::DeleteFile(file, true);
    }
  }
  if (auto temporary = Cache::GetFilesInDirectory(AssetsUtility::TemporaryFilesRelativePath)) {
    const Base::TimeSpan retention = configNode->TemporaryResourcesRetentionTimeSpan();
    for (const auto& file : *temporary) {
      // The age is taken from the data file when the cache can name one, and otherwise from the
      // listed file itself.
      std::string data = Cache::DataFilePath(file).value_or(file);
      Base::TimeSpan age = Base::DateTime::UtcNow() - Cache::GetLastAccessTimeToFile(data);
      // Age counts from the last access, not from the download, so a file in regular use is kept.
      // A file exactly as old as the retention time stays; it goes once it is older.
      if (age <= retention) continue;
      Log::Info(fmt::format("Removed unused assets temporary file from the cache: {0}", file));
      Cache::DeleteFile(file, false);
    }
  }
}

// --- downloads --------------------------------------------------------------------------------

void AssetsService::DownloadResource(const std::string& resource, ProgressHandler progressChangedTo,
                                     DownloadHandler succeeded, DownloadHandler failed) {
  auto found = Find(resource);
  DownloadVariant(found, Selected(found), std::move(progressChangedTo), std::move(succeeded),
                  std::move(failed));
}

void AssetsService::DownloadResource(const std::string& resource, const std::string& variant,
                                     ProgressHandler progressChangedTo, DownloadHandler succeeded,
                                     DownloadHandler failed) {
  auto found = Find(resource);
  DownloadVariant(found, found->GetVariant(variant), std::move(progressChangedTo),
                  std::move(succeeded), std::move(failed));
}

void AssetsService::DownloadVariant(const ResourcePtr& resource, const VariantPtr& variant,
                                    ProgressHandler progressChangedTo, DownloadHandler succeeded,
                                    DownloadHandler failed) {
  // Cases are tried in order: up to date, movable from the former path, already downloading, and
  // only then a new download. The first three end before this method returns, so the caller's
  // handlers run inside the call.
  auto server = GetServerConfig(variant);
  const std::string url =
      AssetsUtility::CombineUri(server ? server->url : "", variant->serverRelativePath);
  const std::string cachePath =
      AssetsUtility::GetVariantCachePath(resource->identifier, variant->identifier);
  // Ends the call without any transfer, through a request made just for the handlers. It captures
  // by reference, so it must not outlive this method. Progress is reported as 1 before the end
  // handler, on failure too, and the status code is set before `failed` can read it.
  auto finishAtOnce = [&](bool success) {
    auto request = std::make_shared<AssetFileDownloadRequest>(
        sources.client, url, cachePath, variant->requiredVersion, configNode->timeout);
    request->Finalize(success);
    if (!success) request->SetStatusCode(Code::AlreadyDownloading);
    if (progressChangedTo) progressChangedTo(1.0f);
    if (success && succeeded) succeeded(*request);
    if (!success && failed) failed(*request);
  };
  if (IsResourceUpToDate(resource, variant)) {
    finishAtOnce(true);
    return;
  }
  const std::string suffix = VariantSuffix(variant);
  const std::string formerPath = AssetsUtility::GetFilePathInCache(variant->serverRelativePath);
  // A file may still lie under the path derived from its server path. It is moved rather than
  // fetched again, provided its version suffices. When both paths are the same there is nothing to
  // move, and the normal check above has already judged that file.
  if (Normal(formerPath) != Normal(cachePath) &&
      Cache::IsCachedVersionUpToDate(formerPath, variant->requiredVersion)) {
    Log::Info(
        fmt::format("Moving resource \"{0}\"{1} to the new path...", resource->identifier, suffix));
    Cache::MoveFile(formerPath, cachePath);
    finishAtOnce(true);
    return;
  }
  if (variant->IsDownloading()) {
    finishAtOnce(false);
    return;
  }
  auto request = std::make_shared<AssetRequest>();
  request->SetState(AssetRequestState::Downloading);
  // From here on the variant counts this request as its own, which is what a later call finds when
  // it asks for the current download or tries to start another.
  variant->DownloadRequest = request;
  auto download = std::make_shared<AssetFileDownloadRequest>(
      sources.client, url, cachePath, variant->requiredVersion, configNode->timeout);
  request->FileDownloadRequest = download;
  // The variant owns the request, which owns the download and its handlers. A strong pointer here
  // would close a further ring and keep the variant alive after its configuration is dropped.
  std::weak_ptr<Config::AssetsResourceVariant> weakVariant = variant;
  auto release = [weakVariant, request] {
    // The field is cleared only if it still holds this request, so the late end of an old download
    // cannot detach a newer one.
    if (auto held = weakVariant.lock(); held && held->DownloadRequest == request)
      held->DownloadRequest = nullptr;
  };
  download->serviceProgress = [request](float value) { request->SetProgress(value); };
  // The service's handlers are kept apart from the caller's and set before the start, so an end
  // reported from within `StartDownload` still reaches them. `release` comes last: the variant
  // keeps the request while it is being finished.
  download->serviceSucceeded = [request, release](IAssetFileDownloadRequest&) {
    request->SetStatusCode(Code::Success);
    request->Finish(true);
    request->SetState(AssetRequestState::Idle);
    release();
  };
  download->serviceFailed = [request, release](IAssetFileDownloadRequest& file) {
    // A request that has already ended keeps its result; only one still open takes over the file's
    // error and status code.
    if (!request->IsDone()) Fail(*request, file.Error(), file.StatusCode());
    release();
  };
  Log::Info(fmt::format("Downloading resource \"{0}\"{1} from remote server...",
                        resource->identifier, suffix));
  // Recorded before it starts, so the list already shares ownership when the first handler runs.
  TrackDownload(download);
  download->StartDownload(std::move(progressChangedTo), std::move(succeeded), std::move(failed));
}

void AssetsService::DownloadTemporaryResource(const std::string& url, std::uint32_t version,
                                              ProgressHandler progressChangedTo,
                                              DownloadHandler succeeded, DownloadHandler failed) {
  // Reports a refusal the way a real download would: progress 1, then `failed`. The request is a
  // local object, so the handler may use the reference only during the call.
  auto refuse = [&] {
    if (progressChangedTo) progressChangedTo(1.0f);
    FailedProcessingAssetFileDownloadRequest request(url);
    if (failed) failed(request);
  };
  if (url.empty()) {
    Log::Error(fmt::format("Invalid url `{0}`.", url));
    refuse();
    return;
  }
  // No resource lookup guards this method, so it can run without a configuration; 60000 is then
  // used as the timeout.
  const std::int32_t timeout = configNode ? configNode->timeout : 60000;
  bool upToDate = false;
  auto cached = Cache::GetCachedFilePathForUrl(url, version, upToDate);
  if (cached && upToDate) {
    if (progressChangedTo) progressChangedTo(1.0f);
    // This request is also local: `succeeded` gets a reference that is valid only until it
    // returns.
    AssetFileDownloadRequest request(sources.client, url, *cached, version, timeout);
    request.Finalize(true);
    if (succeeded) succeeded(request);
    return;
  }
  std::optional<AssetMetadata> metadata;
  std::string path = AssetsUtility::GetTemporaryCachePathForUrl(url, metadata);
  // The download is given the path without its extension, even when an older copy is already known
  // with one.
  if (metadata && !metadata->fileExtension.empty())
    path.resize(path.size() - metadata->fileExtension.size());
  // A url whose path the cache cannot place is refused before any transfer starts.
  if (!Cache::Absolute(path)) {
    Log::Warning(
        fmt::format("Cache processing failed `{0}`. This will result in a failed request.", url));
    refuse();
    return;
  }
  Log::Info(fmt::format("Downloading resource \"{0}\" from remote server...", url));
  auto download =
      std::make_shared<AssetFileDownloadRequest>(sources.client, url, path, version, timeout);
  TrackDownload(download);
  download->StartDownload(std::move(progressChangedTo), std::move(succeeded), std::move(failed));
}

// --- loads ------------------------------------------------------------------------------------

std::shared_ptr<TextureRequest> AssetsService::LoadTexture(const std::string& resource,
                                                           TextureHandler ended,
                                                           TextureHandler progressUpdated) {
  // The lookups come before the request is made, so an unstarted service throws and no handler is
  // called. A texture from a local file may be decoded within `LoadResource`; `ended` can then run
  // before the caller has the returned pointer, and should use its argument.
  auto found = Find(resource);
  auto variant = Selected(found);
  auto request = NewRequest<TextureRequest>(std::move(ended), std::move(progressUpdated));
  LoadResource(request, found, variant);
  return request;
}

std::shared_ptr<TextureRequest> AssetsService::LoadTexture(const std::string& resource,
                                                           const std::string& variantName,
                                                           TextureHandler ended,
                                                           TextureHandler progressUpdated) {
  auto found = Find(resource);
  auto variant = found->GetVariant(variantName);
  auto request = NewRequest<TextureRequest>(std::move(ended), std::move(progressUpdated));
  LoadResource(request, found, variant);
  return request;
}

std::shared_ptr<TextureRequest> AssetsService::LoadTemporaryTexture(
    const std::string& url, std::uint32_t version, TextureLoadArgs args, TextureHandler ended,
    TextureHandler progressUpdated) {
  auto request = NewRequest<TextureRequest>(std::move(ended), std::move(progressUpdated), args);
  // Goes straight to the url path, skipping the configuration and default variants; `args` travel
  // inside the request.
  LoadTemporaryResource(request, url, version);
  return request;
}

std::shared_ptr<BundleRequest> AssetsService::LoadBundle(const std::string& resource,
                                                         BundleHandler ended,
                                                         BundleHandler progressUpdated) {
  auto found = Find(resource);
  auto variant = Selected(found);
  auto request = NewRequest<BundleRequest>(std::move(ended), std::move(progressUpdated));
  LoadBundleVariant(request, found, variant);
  return request;
}

std::shared_ptr<BundleRequest> AssetsService::LoadBundle(const std::string& resource,
                                                         const std::string& variantName,
                                                         BundleHandler ended,
                                                         BundleHandler progressUpdated) {
  auto found = Find(resource);
  auto variant = found->GetVariant(variantName);
  auto request = NewRequest<BundleRequest>(std::move(ended), std::move(progressUpdated));
  LoadBundleVariant(request, found, variant);
  return request;
}

std::shared_ptr<BundleRequest> AssetsService::LoadTemporaryBundle(const std::string& url,
                                                                  std::uint32_t version,
                                                                  BundleHandler ended,
                                                                  BundleHandler progressUpdated) {
  auto request = NewRequest<BundleRequest>(std::move(ended), std::move(progressUpdated));
  LoadTemporaryResource(request, url, version);
  return request;
}

void AssetsService::LoadBundleVariant(const std::shared_ptr<BundleRequest>& request,
                                      const ResourcePtr& resource, const VariantPtr& variant) {
  // The memory lookup needs a resource name. Without one, or when no such bundle is loaded, the
  // load goes on through the files.
  if (!variant->resourceName.empty() && TryLoadBundleFromMemory(variant->resourceName, request))
    return;
  LoadResource(request, resource, variant);
}

bool AssetsService::TryLoadBundleFromMemory(const std::string& bundleName,
                                            const std::shared_ptr<BundleRequest>& request) {
  // Null resources count as not found, so the caller falls through to the file path.
  const ::Engine::Bundle* bundle =
      sources.resources ? sources.resources->FindBundle(bundleName) : nullptr;
  if (!bundle) return false;
  Log::Info(fmt::format("Loading asset bundle \"{0}\" from memory...", bundleName));
  // The bundle is set before the request finishes, so a handler told of the end finds it there. No
  // version is compared on this path.
  request->SetBundle(bundle);
  request->Finish(true);
  return true;
}

void AssetsService::LoadResource(const std::shared_ptr<AssetRequest>& request,
                                 const ResourcePtr& resource, const VariantPtr& variant) {
  const std::string suffix = VariantSuffix(variant);
  const std::string cachePath =
      AssetsUtility::GetVariantCachePath(resource->identifier, variant->identifier);
  // The first source that satisfies the required version wins. With version 5 required, a shipped
  // 4 is passed over and a cached 5 is read; a shipped 6 is read at once, with a warning.
  if (IsStreamingAssetsResourceUpToDate(variant)) {
    if (variant->versionInStreamingAssets > variant->requiredVersion)
      Log::Warning(fmt::format(
          "Resource \"{0}\"{1} version in streaming assets is higher than required. It can cause "
          "unexpected error in future updates.",
          resource->identifier, suffix));
    Log::Info(fmt::format("Loading resource \"{0}\"{1} from streaming assets...",
                          resource->identifier, suffix));
    loader.LoadResourceFromFile(request, variant->streamingAssetsPath,
                                Utility::TargetDirectory::StreamingAssets);
    return;
  }
  const std::string formerPath = AssetsUtility::GetFilePathInCache(variant->serverRelativePath);
  bool cached = false;
  // The same move as in `DownloadVariant`; keep both in step, or a load and a download would
  // disagree about where a file lies.
  if (Normal(formerPath) != Normal(cachePath) &&
      Cache::IsCachedVersionUpToDate(formerPath, variant->requiredVersion)) {
    Log::Info(
        fmt::format("Moving resource \"{0}\"{1} to the new path...", resource->identifier, suffix));
    Cache::MoveFile(formerPath, cachePath);
    cached = true;
  } else {
    cached = Cache::IsCachedVersionUpToDate(cachePath, variant->requiredVersion);
  }
  if (cached) {
    Log::Info(fmt::format("Loading resource \"{0}\"{1} from local cache...", resource->identifier,
                          suffix));
    loader.LoadResourceFromFile(request, cachePath, Utility::TargetDirectory::PersistentDataPath);
    return;
  }
  // Reached only when no local copy will do. The load is failed, not joined to the running
  // download, because a second transfer would write to the same cache path.
  if (variant->IsDownloading()) {
    AssetsResourcesLoader::Fail(*request, kAlreadyDownloading, Code::AlreadyDownloading);
    return;
  }
  Log::Info(fmt::format("Downloading resource \"{0}\"{1} from remote server...",
                        resource->identifier, suffix));
  // The local pointer keeps the server record alive during the call below, which receives only a
  // raw pointer.
  auto server = GetServerConfig(variant);
  loader.DownloadResourceFromRemoteAndLoad(request, server.get(), resource, variant, Timeout());
}

void AssetsService::LoadTemporaryResource(const std::shared_ptr<AssetRequest>& request,
                                          const std::string& url, std::uint32_t version) {
  bool upToDate = false;
  auto cached = Cache::GetCachedFilePathForUrl(url, version, upToDate);
  // A cached path alone is not enough: a file of an insufficient version is downloaded again.
  if (cached && upToDate) {
    Log::Info(
        fmt::format("Will load resource '{0}' from local cache under path '{1}'.", url, *cached));
    loader.LoadResourceFromFile(request, *cached, Utility::TargetDirectory::PersistentDataPath);
    return;
  }
  std::optional<AssetMetadata> metadata;
  std::string path = AssetsUtility::GetTemporaryCachePathForUrl(url, metadata);
  // Same cut as in `DownloadTemporaryResource`, so both ways of fetching a url save under the same
  // path.
  if (metadata && !metadata->fileExtension.empty())
    path.resize(path.size() - metadata->fileExtension.size());
  Log::Info(fmt::format("Will download resource '{0}' from remote server.", url));
  loader.DownloadResourceFromRemoteAndLoad(request, path, url, version, Timeout());
}

void AssetsService::TrackDownload(std::shared_ptr<AssetFileDownloadRequest> download) {
  // Ended downloads are dropped only when a new one is added, so the last ones stay in the list
  // until then. With two ended and one running, adding another leaves two entries.
  std::erase_if(downloads, [](const auto& entry) { return entry->IsDone(); });
  downloads.push_back(std::move(download));
}

std::int32_t AssetsService::Timeout() const {
  // Temporary loads get here without a resource lookup, so the node may be missing; the default of
  // a fresh record is used then.
  return configNode ? configNode->timeout : Config::AssetsConfigNode{}.timeout;
}

}  // namespace Tarvello::Assets
