/*
 * Picks which ad of a placement is shown next and keeps downloads running ahead of it. A pick
 * first serves ads that were passed over while their files were loading, then walks round the
 * queue from currentAdIndex, asking for a download whenever it meets another unready ad. The pick
 * holds queueLock while it calls QueueNextAdForDownload, which locks again, so the mutex has to be
 * recursive. Advance moves the index on without wrapping it, and the readers bring it back into
 * range.
 */
#include "framework/crosspromo/AdQueue.h"

#include <algorithm>

#include "framework/crosspromo/AssetsDownloadManager.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/kernel/Log.h"

namespace Tarvello::CrossPromo {
namespace {

constexpr int kDownloadPriority = 2;

}  // namespace

AdQueue::AdQueue(std::string placementId, CrossPromoService* service)
    : placementId(std::move(placementId)), service(service) {}

int AdQueue::Size() const {
  std::lock_guard lock(queueLock);
  return static_cast<int>(queue.size());
}

void AdQueue::Append(std::shared_ptr<AdData> ad) {
  std::lock_guard lock(queueLock);
  queue.push_back(std::move(ad));
}

int AdQueue::Wrap(int index) const {
  return queue.empty() ? 0 : (index + 1) % static_cast<int>(queue.size());
}

bool AdQueue::CanShow(const AdData& ad) const { return !service || service->CanShowAd(ad); }

// Takes no lock itself, so callers must hold queueLock. The two flags only ask that the content
// names a file of that kind; HostAssetReady and ContentAssetReady must both hold whatever the
// flags say.
bool AdQueue::IsAdReadyAtIndex(int index, bool requireHostContent, bool requireAssetContent,
                               bool recordWaiting) {
  if (index < 0 || index >= static_cast<int>(queue.size())) return false;
  const AdData& ad = *queue[index];
  const Content* content = ad.CurrentContent();
  if (!content) return false;
  const Asset* html = content->HtmlAsset();
  const Asset* video = content->VideoAsset();
  if (requireHostContent && (!html || html->RemoteUri.empty())) return false;
  if (requireAssetContent && (!video || video->RemoteUri.empty())) return false;
  if (!CanShow(ad)) return false;
  if (ad.HostAssetReady() && ad.ContentAssetReady()) return true;
  // Only an ad that lacks nothing but its files is remembered; one without usable content, or
  // turned down by the filter, is passed over without a note.
  if (recordWaiting) notReadyElements.push_back(index);
  return false;
}

std::shared_ptr<AdData> AdQueue::GetNextReadyQueueElement(bool requireHostContent,
                                                          bool requireAssetContent) {
  std::lock_guard lock(queueLock);
  const int size = static_cast<int>(queue.size());
  // Until some ad has been found ready once, a call only looks and leaves the index and the
  // waiting list alone. After that the flag stays set and this scan is skipped.
  if (!isAnyAdReady) {
    for (int i = 0; i < size && !isAnyAdReady; ++i)
      if (IsAdReadyAtIndex(i, requireHostContent, requireAssetContent, false)) isAnyAdReady = true;
    if (!isAnyAdReady) return nullptr;
  }
  if (currentAdIndex >= size) currentAdIndex = 0;
  for (auto waiting = notReadyElements.begin(); waiting != notReadyElements.end(); ++waiting) {
    const int index = *waiting;
    if (!IsAdReadyAtIndex(index, requireHostContent, requireAssetContent, false)) continue;
    notReadyElements.erase(waiting);
    Log::InfoFormat("[CP] Next ad is ready at {0} of {1}", index + 1, size);
    return queue[index];
  }
  for (int step = 0; step < size; ++step) {
    // Waiting ads were already tried in the loop above, and skipping them here keeps an index from
    // being listed twice.
    if (std::find(notReadyElements.begin(), notReadyElements.end(), currentAdIndex) !=
        notReadyElements.end()) {
      currentAdIndex = Wrap(currentAdIndex);
      continue;
    }
    if (IsAdReadyAtIndex(currentAdIndex, requireHostContent, requireAssetContent, true))
      return queue[currentAdIndex];
    currentAdIndex = Wrap(currentAdIndex);
    QueueNextAdForDownload();
  }
  return nullptr;
}

bool AdQueue::IsNextAdAvailable(bool requireHostContent, bool requireAssetContent) {
  return GetNextReadyQueueElement(requireHostContent, requireAssetContent) != nullptr;
}

void AdQueue::Advance() {
  if (currentAdIndex >= 0 && currentAdIndex < static_cast<int>(queue.size()))
    queue[currentAdIndex]->RotateContent();
  ++currentAdIndex;
  QueueNextAdForDownload();
}

void AdQueue::QueueNextAdForDownload() {
  std::lock_guard lock(queueLock);
  const int size = static_cast<int>(queue.size());
  if (!service || size == 0) return;
  // With three ads, an index of 3 left by Advance stays 3 after the clamp, and 3 % 3 starts the
  // walk at 0.
  const int start = std::clamp(currentAdIndex, 0, size) % size;
  for (int step = 0; step < size; ++step) {
    const std::shared_ptr<AdData>& ad = queue[(start + step) % size];
    if (!CanShow(*ad)) continue;
    if (ad->HostAssetReady() && ad->ContentAssetReady()) continue;
    const Content* content = ad->CurrentContent();
    if (!content) continue;
    AssetsDownloadManager& downloads = service->GetAssetsDownloadManager();
    const Asset* video = ad->ContentAssetReady() ? nullptr : content->VideoAsset();
    const Asset* html = ad->HostAssetReady() ? nullptr : content->HtmlAsset();
    // When this ad's missing files were already on their way, the walk goes on to the next
    // ad, so that asking n times gets n ads downloading.
    const bool alreadyPending = (!video || downloads.IsPending(video->RemoteUri)) &&
                                (!html || downloads.IsPending(html->RemoteUri));
    // The pending check has to come before these two calls, because afterwards the files would
    // count as pending and the walk would run on past this ad.
    if (video) downloads.QueueAssetDownload(video->RemoteUri, true, ad, kDownloadPriority);
    if (html) downloads.QueueAssetDownload(html->RemoteUri, false, ad, kDownloadPriority);
    if (!alreadyPending) return;
  }
}

void AdQueue::StartDownloadingAssets(int adsDownloadedInAdvance) {
  Log::InfoFormat("[CP] Starting assets prewarm for placement {0}", placementId);
  // The count is capped by the queue: 5 in advance with 3 ads makes 3 rounds. Each round relies on
  // the pending check to reach a further ad.
  const int count = std::min(adsDownloadedInAdvance, Size());
  for (int i = 0; i < count; ++i) QueueNextAdForDownload();
}

}  // namespace Tarvello::CrossPromo
