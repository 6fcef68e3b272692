/*
 * Tracks and runs the downloads of an offer group's assets and loads single bundles and textures
 * for offers. The binding creates a tracker for a group on first request; the tracker hands its
 * URLs back to the binding, which passes them to the assets service. Results return through
 * callbacks that update the per-URL states and release a semaphore, and once it unlocks the
 * tracker signals success or failure. Loads bypass the trackers: an identifier is turned into a
 * URL, and the URL goes to the service.
 */
#include "framework/offers/OffersAssets.h"

#include <algorithm>

#include "base/reflection/TypeBuilder.h"
#include "framework/assets/AssetRequest.h"
#include "framework/assets/AssetsService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/offers/OffersGroup.h"

namespace Tarvello::LiveOps::Offers {

namespace {

// A null or differently typed service casts to null, so callers test the result before use.
Assets::AssetsService* Service() { return dynamic_cast<Assets::AssetsService*>(Core::Assets()); }

/// The URL under `id` in a presentation's assets; empty, after an error, when it names none.
std::string AssetUrl(const Base::OrderedMap<std::string, std::string>& assets,
                     const std::string& id) {
  if (const std::string* url = assets.TryGet(id)) return *url;
  Log::ErrorFormat("No offer asset is named {0}.", id);
  // The URL overloads refuse this empty text in turn, so an unknown name ends as not downloaded or
  // as a null result.
  return {};
}

}  // namespace

OffersGroupAssets::OffersGroupAssets(const OffersGroup& offersGroup, IOffersAssetsBinding& binding)
    : offersAssetsBinding(binding) {
  downloadingSemaphore.Unlocked.Connect([this] { OnDownloadsEnded(); }, lifetime);
  // Group and offer URLs go into one set, so an image named by the group and by two offers is
  // fetched and counted once.
  for (const auto& [id, url] : offersGroup.Presentation().assets) AddState(url);
  for (const auto& offer : offersGroup.Offers())
    if (offer)
      for (const auto& [id, url] : offer->Presentation().assets) AddState(url);
}

void OffersGroupAssets::AddState(const std::string& url) {
  if (assetDownloadsStates.TryGet(url)) return;
  AssetDownloadState state;
  state.AssetUrl = url;
  state.IsDownloaded = offersAssetsBinding.IsAssetDownloaded(url);
  state.Progress = state.IsDownloaded ? 1.0f : 0.0f;
  assetDownloadsStates[url] = state;
}

OffersGroupAssets::AssetDownloadState* OffersGroupAssets::Find(const std::string& url) {
  return assetDownloadsStates.TryGet(url);
}

const OffersGroupAssets::AssetDownloadState* OffersGroupAssets::State(
    const std::string& url) const {
  return assetDownloadsStates.TryGet(url);
}

std::int32_t OffersGroupAssets::DownloadedAssetsCount() const {
  std::int32_t count = 0;
  for (const auto& [url, state] : assetDownloadsStates)
    if (state.IsDownloaded) ++count;
  return count;
}

void OffersGroupAssets::DownloadRequiredAssets() {
  // The pass itself holds the semaphore while it starts transfers. Without that hold, a transfer
  // that ends inside its own call, such as a refused URL, would signal the end before the
  // remaining URLs were started. When nothing needs fetching, the final Release still unlocks it
  // and so reports the outcome.
  downloadingSemaphore.Raise();
  std::vector<std::string> urls;
  for (const auto& [url, state] : assetDownloadsStates) urls.push_back(url);
  for (const std::string& url : urls)
    if (AssetDownloadState* state = Find(url)) StartAssetDownload(*state);
  downloadingSemaphore.Release();
}

void OffersGroupAssets::StartAssetDownload(AssetDownloadState& state) {
  if (state.IsDownloading || state.IsDownloaded) return;
  if (offersAssetsBinding.IsAssetDownloaded(state.AssetUrl)) {
    state.IsDownloaded = true;
    state.Progress = 1.0f;
    RecalculateProgress();
    return;
  }
  // Both steps come before the call because the binding can report failure from inside
  // DownloadAsset. OnFailure would otherwise ignore that report, and the later Raise would never
  // be released.
  state.IsDownloading = true;
  downloadingSemaphore.Raise();
  // Transfers can outlast the tracker, so the callbacks test this token before they touch its
  // members.
  const Base::LifetimeToken alive = lifetime.GetToken();
  offersAssetsBinding.DownloadAsset(
      state.AssetUrl,
      [this, alive](const std::string& url, float value) {
        if (alive.Alive()) OnProgress(url, value);
      },
      [this, alive](const std::string& url) {
        if (alive.Alive()) OnSuccess(url);
      },
      [this, alive](const std::string& url) {
        if (alive.Alive()) OnFailure(url);
      });
}

void OffersGroupAssets::OnProgress(const std::string& url, float value) {
  AssetDownloadState* state = Find(url);
  if (!state) return;
  state->Progress = std::min(value, 1.0f);
  RecalculateProgress();
}

void OffersGroupAssets::OnSuccess(const std::string& url) {
  AssetDownloadState* state = Find(url);
  // A repeated report finds IsDownloading false and is dropped, which keeps one Release per Raise.
  if (!state || !state->IsDownloading) return;
  state->IsDownloading = false;
  // Set before Release, which may run OnDownloadsEnded at once and count this asset.
  state->IsDownloaded = true;
  downloadingSemaphore.Release();
}

void OffersGroupAssets::OnFailure(const std::string& url) {
  AssetDownloadState* state = Find(url);
  if (!state || !state->IsDownloading) return;
  // IsDownloaded stays false, so the end of the pass reports failure and a later
  // DownloadRequiredAssets tries this URL again.
  state->IsDownloading = false;
  downloadingSemaphore.Release();
}

// Each URL weighs the same whatever its size: states at 1, 0.5 and 0 give 1.5 / 3 = 0.5. The empty
// case avoids dividing by zero.
void OffersGroupAssets::RecalculateProgress() {
  float sum = 0;
  for (const auto& [url, state] : assetDownloadsStates) sum += state.Progress;
  progress = assetDownloadsStates.empty() ? 1.0f : sum / static_cast<float>(RequiredAssetsCount());
  ProgressChanged(progress);
}

// Runs when the last hold on the semaphore is released. With 2 of 3 assets downloaded it signals
// failure; a group without assets compares 0 with 0 and signals success.
void OffersGroupAssets::OnDownloadsEnded() {
  if (DownloadedAssetsCount() < RequiredAssetsCount())
    DownloadFailed();
  else
    DownloadSuccess();
}

void CoreOffersAssetsBinding::Describe(Base::TypeBuilder<CoreOffersAssetsBinding> type) {
  type.Named("Tarvello.LiveOps.Offers.CoreOffersAssetsBinding").Implements<IOffersAssetsBinding>();
}

CoreOffersAssetsBinding::CoreOffersAssetsBinding() = default;
CoreOffersAssetsBinding::~CoreOffersAssetsBinding() = default;

bool CoreOffersAssetsBinding::IsWebUrl(const std::string& url) {
  auto startsWith = [&](std::string_view prefix) {
    // At least one character must follow the prefix, so a bare scheme is refused. Upper-case
    // letters in the URL are lowered first, so the scheme matches in either case.
    return url.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
             return a == std::tolower(static_cast<unsigned char>(b));
           });
  };
  return startsWith("http://") || startsWith("https://");
}

OffersGroupAssets& CoreOffersAssetsBinding::Tracker(const OffersGroup& offersGroup) {
  // A new group gets a null entry here, filled on the next line. The map owns the trackers by
  // pointer and drops none, so returned references hold as long as the binding lives.
  auto& tracker = offersGroupsAssets[&offersGroup];
  if (!tracker) tracker = std::make_unique<OffersGroupAssets>(offersGroup, *this);
  return *tracker;
}

// A pass with nothing to wait for signals its end before this returns; IsDownloading and
// AreAssetsDownloaded on the returned tracker then give the outcome.
OffersGroupAssets& CoreOffersAssetsBinding::DownloadAssets(const OffersGroup& offersGroup) {
  OffersGroupAssets& tracker = Tracker(offersGroup);
  tracker.DownloadRequiredAssets();
  return tracker;
}

bool CoreOffersAssetsBinding::AreAssetsDownloaded(const OffersGroup& offersGroup) {
  return Tracker(offersGroup).AreAssetsDownloaded();
}

void CoreOffersAssetsBinding::DownloadAsset(const std::string& assetUrl,
                                            ProgressCallback progressChanged,
                                            UrlCallback downloadSuccess, UrlCallback downloadFail) {
  Assets::AssetsService* assets = Service();
  if (!assets || !IsWebUrl(assetUrl)) {
    // Offer assets come from patchable configuration: only web addresses are fetched.
    Log::ErrorFormat("The offer asset '{0}' is not downloaded: it is no http or https address.",
                     assetUrl);
    // Runs inside the call, so the caller must be ready for the answer before DownloadAsset
    // returns.
    if (downloadFail) downloadFail(assetUrl);
    return;
  }
  Assets::ProgressHandler progress;
  // An empty callback leaves an empty handler, since calling it through a wrapper would throw
  // std::bad_function_call. The URL is copied because the request can outlast the caller's string.
  if (progressChanged)
    progress = [progressChanged, assetUrl](float value) { progressChanged(assetUrl, value); };
  Assets::DownloadHandler succeeded;
  if (downloadSuccess)
    succeeded = [downloadSuccess, assetUrl](Assets::IAssetFileDownloadRequest&) {
      downloadSuccess(assetUrl);
    };
  Assets::DownloadHandler failed;
  if (downloadFail)
    failed = [downloadFail, assetUrl](Assets::IAssetFileDownloadRequest&) {
      downloadFail(assetUrl);
    };
  assets->DownloadTemporaryResource(assetUrl, ApiVersion, std::move(progress), std::move(succeeded),
                                    std::move(failed));
}

bool CoreOffersAssetsBinding::IsAssetDownloaded(const std::string& assetUrl) {
  Assets::AssetsService* assets = Service();
  return assets && IsWebUrl(assetUrl) && assets->IsTemporaryResourceUpToDate(assetUrl, ApiVersion);
}

bool CoreOffersAssetsBinding::IsAssetDownloaded(const Offer& offer,
                                                const std::string& assetIdentifier) {
  return IsAssetDownloaded(AssetUrl(offer.Presentation().assets, assetIdentifier));
}

// A refused URL answers with null before this returns; otherwise the answer comes with the
// service's request.
void CoreOffersAssetsBinding::LoadAssetBundle(const std::string& assetUrl,
                                              BundleCallback callback) {
  Assets::AssetsService* assets = Service();
  if (!assets || !IsWebUrl(assetUrl)) {
    Log::ErrorFormat("The offer asset '{0}' is not loaded: it is no http or https address.",
                     assetUrl);
    if (callback) callback(nullptr);
    return;
  }
  assets->LoadTemporaryBundle(assetUrl, ApiVersion, [callback](Assets::BundleRequest& request) {
    if (callback) callback(request.Bundle());
  });
}

void CoreOffersAssetsBinding::LoadAssetBundle(const OffersGroup& offersGroup,
                                              const std::string& assetIdentifier,
                                              BundleCallback callback) {
  LoadAssetBundle(AssetUrl(offersGroup.Presentation().assets, assetIdentifier),
                  std::move(callback));
}

void CoreOffersAssetsBinding::LoadAssetBundle(const Offer& offer,
                                              const std::string& assetIdentifier,
                                              BundleCallback callback) {
  LoadAssetBundle(AssetUrl(offer.Presentation().assets, assetIdentifier), std::move(callback));
}

void CoreOffersAssetsBinding::LoadTexture(const std::string& assetUrl, TextureCallback callback) {
  Assets::AssetsService* assets = Service();
  if (!assets || !IsWebUrl(assetUrl)) {
    Log::ErrorFormat("The offer asset '{0}' is not loaded: it is no http or https address.",
                     assetUrl);
    if (callback) callback(nullptr);
    return;
  }
  assets->LoadTemporaryTexture(assetUrl, ApiVersion, {},
                               [callback](Assets::TextureRequest& request) {
                                 if (callback) callback(request.LoadedTexture());
                               });
}

void CoreOffersAssetsBinding::LoadTexture(const OffersGroup& offersGroup,
                                          const std::string& assetIdentifier,
                                          TextureCallback callback) {
  LoadTexture(AssetUrl(offersGroup.Presentation().assets, assetIdentifier), std::move(callback));
}

void CoreOffersAssetsBinding::LoadTexture(const Offer& offer, const std::string& assetIdentifier,
                                          TextureCallback callback) {
  LoadTexture(AssetUrl(offer.Presentation().assets, assetIdentifier), std::move(callback));
}

}  // namespace Tarvello::LiveOps::Offers
