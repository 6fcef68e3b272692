/*
 * Fetches ad creatives by URL and hands each file's local path to the ads that asked for it.
 * QueueAssetDownload keeps one AssetRequest per URL in `requests` and puts new ones in `queue`;
 * ProcessNextQueueElement takes one out when a slot is free and starts it through AssetsService.
 * The success and failure handlers find the request again by the download's URL and give the slot
 * back, and a failure worth retrying puts the request back in the queue after a pause.
 * `requestLock` has to be recursive, because QueueAssetDownload calls IsQueued and
 * ProcessNextQueueElement while holding it.
 */
#include "framework/crosspromo/AssetsDownloadManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "base/Task.h"
#include "framework/assets/AssetFileDownloadRequest.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/AssetsService.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello::CrossPromo {
namespace {

constexpr std::uint32_t kResourceVersion = 1;
constexpr std::uint32_t kHashFactor = 19343;

std::uint32_t TextHash(const std::string& text) {
  return text.empty() ? 0 : static_cast<std::uint32_t>(std::hash<std::string>{}(text));
}

/// A client error means the server will not give the file: asking again changes nothing.
/// Worth asking again: no answer came (the connection failed or timed out), or the server was in
/// trouble. A refusal (404 and the like) or a file that could not be stored is not.
bool IsWorthRetrying(const Assets::IAssetFileDownloadRequest& download) {
  // Tested first, because a cancelled download whose HTTP status is 0 would otherwise count as a
  // lost connection and be retried.
  if (download.StatusCode() == Assets::AssetsRequestStatusCode::WebRequestCanceled) return false;
  const int status = download.HttpStatus();
  return status == 0 || status >= 500;
}

// `retry` is taken by value so that the coroutine frame owns it through the delay; a reference to
// the caller's temporary would dangle by then.
Base::Task<> RetryAfter(int milliseconds, std::function<void()> retry) {
  co_await Base::Delay(milliseconds);
  retry();
}

}  // namespace

// Uses just the two ids that operator== compares, so equal arguments hash alike. The product wraps
// in 32 bits, and is 0 if either id is empty.
std::size_t AdFilterArgs::Hash() const {
  return static_cast<std::uint32_t>(TextHash(bundleId) * TextHash(numericId) * kHashFactor);
}

bool LocalAdFilter::IsTargetAppNotInstalled(const AdFilterArgs&) {
  // The desktop has no package manager that could report another game installed.
  return true;
}

void LocalAdFilter::AddToFilter(const AdFilterArgs&) {
  throw std::logic_error("The method or operation is not implemented.");
}

AssetsDownloadManager::AssetsDownloadManager() = default;
AssetsDownloadManager::~AssetsDownloadManager() = default;

// Fills in the video asset for a media creative and the HTML asset otherwise. An ad without
// content, or without that asset, is left as it was.
void AssetsDownloadManager::WriteLocation(AssetRequest& request, AdData& ad) {
  Content* content = ad.CurrentContent();
  if (!content) return;
  if (request.isContent) {
    if (Asset* video = content->VideoAsset()) video->LocalUri = request.localUrl;
  } else if (Asset* html = content->HtmlAsset()) {
    html->LocalUri = request.localUrl;
  }
}

// A URL seen before is not queued a second time: the ad joins the existing request, and gets the
// path at once if the file is already there.
void AssetsDownloadManager::QueueAssetDownload(const std::string& remoteUrl, bool isContent,
                                               const std::shared_ptr<AdData>& adData,
                                               int priority) {
  std::lock_guard lock(requestLock);
  if (auto found = requests.find(remoteUrl); found != requests.end()) {
    AssetRequest& request = *found->second;
    if (std::find(request.elements.begin(), request.elements.end(), adData) ==
        request.elements.end())
      request.elements.push_back(adData);
    // A lower number is more urgent. With a waiting request at 4 and new demand at 2, the priority
    // becomes min(4, 2) / 2 = 1. A request that is running or sitting out a retry pause keeps its
    // priority.
    if (request.localUrl.empty()) {
      // Repeated demand makes a waiting file more urgent.
      if (!request.isBeingDownloaded && IsQueued(remoteUrl))
        request.priority = std::min(request.priority, static_cast<float>(priority)) / 2;
    } else {
      request.isContent = isContent;
      WriteLocation(request, *adData);
    }
  } else {
    auto request = std::make_shared<AssetRequest>();
    request->remoteUrl = remoteUrl;
    request->isContent = isContent;
    request->elements.push_back(adData);
    request->priority = static_cast<float>(priority);
    requests[remoteUrl] = request;
    Enqueue(request);
  }
  ProcessNextQueueElement();
}

void AssetsDownloadManager::Enqueue(const std::shared_ptr<AssetRequest>& request) {
  queue.push_back(request);
}

void AssetsDownloadManager::StopAllDownloads() {
  std::lock_guard lock(requestLock);
  queue.clear();
  retries.Restart();
}

bool AssetsDownloadManager::IsQueued(const std::string& remoteUrl) const {
  std::lock_guard lock(requestLock);
  return std::any_of(queue.begin(), queue.end(),
                     [&](const auto& request) { return request->remoteUrl == remoteUrl; });
}

bool AssetsDownloadManager::IsPending(const std::string& remoteUrl) const {
  std::lock_guard lock(requestLock);
  auto found = requests.find(remoteUrl);
  return found != requests.end() && found->second->localUrl.empty() &&
         !found->second->failedForGood;
}

const AssetRequest* AssetsDownloadManager::Find(const std::string& remoteUrl) const {
  std::lock_guard lock(requestLock);
  auto found = requests.find(remoteUrl);
  return found == requests.end() ? nullptr : found->second.get();
}

// Starts at most one download per call. Picking the request, removing it and taking the slot
// happen under one hold of the lock, so two calls cannot take the same request.
void AssetsDownloadManager::ProcessNextQueueElement() {
  std::shared_ptr<AssetRequest> next;
  {
    std::lock_guard lock(requestLock);
    if (activeDownloads >= maximumActiveDownloads || queue.empty()) return;
    // The smallest priority first; among equals, the one queued first.
    auto smallest = std::min_element(queue.begin(), queue.end(), [](const auto& a, const auto& b) {
      return a->priority < b->priority;
    });
    next = *smallest;
    queue.erase(smallest);
    ++activeDownloads;
    next->isBeingDownloaded = true;
  }
  auto* assets = Core::GetService<Assets::AssetsService>();
  if (!assets) return;
  // The callbacks test this token before they touch `this`, in case a reply comes after the
  // manager has gone.
  const Base::Lifetime::Token alive = lifetime.GetToken();
  assets->DownloadTemporaryResource(
      next->remoteUrl, kResourceVersion, {},
      [this, alive](Assets::IAssetFileDownloadRequest& download) {
        if (alive.Alive()) OnContentAssetDownloadSucceeded(download);
      },
      [this, alive](Assets::IAssetFileDownloadRequest& download) {
        if (alive.Alive()) OnContentAssetDownloadFailed(download);
      });
}

void AssetsDownloadManager::OnContentAssetDownloadSucceeded(
    const Assets::IAssetFileDownloadRequest& download) {
  Log::InfoFormat("[CP] Received asset {0} {1}", download.FileUrl(), download.DestinationPath());
  {
    std::lock_guard lock(requestLock);
    auto found = requests.find(download.FileUrl());
    if (found == requests.end()) {
      Log::WarningFormat("[CP] Could not find matching request for url {0}", download.FileUrl());
    } else {
      AssetRequest& request = *found->second;
      request.localUrl = download.DestinationPath();
      request.isBeingDownloaded = false;
      // Ads that asked for the URL while it was downloading are in `elements` too; later ones get
      // the path in QueueAssetDownload.
      for (const std::shared_ptr<AdData>& ad : request.elements) WriteLocation(request, *ad);
    }
  }
  --activeDownloads;
  ProcessNextQueueElement();
}

void AssetsDownloadManager::OnContentAssetDownloadFailed(
    const Assets::IAssetFileDownloadRequest& download) {
  --activeDownloads;
  std::shared_ptr<AssetRequest> request;
  {
    std::lock_guard lock(requestLock);
    if (auto found = requests.find(download.FileUrl()); found != requests.end())
      request = found->second;
  }
  if (request) {
    request->isBeingDownloaded = false;
    ++request->failures;
    // The count already includes this failure, so failures 1 to 5 lead to a retry and the sixth
    // gives up.
    if (!IsWorthRetrying(download) || request->failures > MaximumRetries) {
      request->failedForGood = true;
    } else {
      // A lost connection or a server in trouble: the file is asked for again a little later.
      const int delay =
          static_cast<int>(FirstRetryDelaySeconds * 1000 * std::pow(2.0, request->failures - 1));
      // The pause doubles with each failure: 2 * 1000 * 2^0 = 2000 ms after the first, 4000 after
      // the second, 32000 after the fifth. The task belongs to `retries`, whose end keeps the
      // lambda from using `this` later.
      Base::Spawn(RetryAfter(delay,
                             [this, request] {
                               {
                                 std::lock_guard lock(requestLock);
                                 Enqueue(request);
                               }
                               ProcessNextQueueElement();
                             }),
                  retries);
    }
  }
  if (NetworkHandler::Offline()) return;
  Log::ErrorFormat("[CP] Could not download asset {0} with error {1} status code {2}",
                   download.FileUrl(), download.Error(), download.StatusCode());
  ProcessNextQueueElement();
}

}  // namespace Tarvello::CrossPromo
