#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/crosspromo/AdData.h"

namespace Tarvello::CrossPromo {

class CrossPromoService;

/// The ads of one placement, in the order the server sent them. Hands out the next ad whose
/// creatives are on the device and whose game passes the installed-app filter, asks the
/// download manager for the creatives of the ads coming up, and moves on after an impression.
class AdQueue {
 public:
  /// The service answers the filter and owns the download manager; null leaves every ad
  /// showable and downloads nothing.
  AdQueue(std::string placementId, CrossPromoService* service);

  const std::string& PlacementId() const { return placementId; }
  int Size() const;
  void Append(std::shared_ptr<AdData> ad);
  const std::vector<std::shared_ptr<AdData>>& Ads() const { return queue; }
  int CurrentAdIndex() const { return currentAdIndex; }

  /// The next ready ad, or null.
  std::shared_ptr<AdData> GetNextReadyQueueElement(bool requireHostContent,
                                                   bool requireAssetContent);
  bool IsNextAdAvailable(bool requireHostContent, bool requireAssetContent);
  /// The ad at the index shows its next content next time, and the index moves on.
  void Advance();
  /// Queues the creatives of the next ad, from the index on, that still misses some.
  void QueueNextAdForDownload();
  void StartDownloadingAssets(int adsDownloadedInAdvance);

 private:
  bool IsAdReadyAtIndex(int index, bool requireHostContent, bool requireAssetContent,
                        bool recordWaiting);
  bool CanShow(const AdData& ad) const;
  int Wrap(int index) const;

  std::string placementId;
  CrossPromoService* service;
  std::vector<std::shared_ptr<AdData>> queue;
  int currentAdIndex = 0;
  std::vector<int> notReadyElements;
  mutable std::recursive_mutex queueLock;
  bool isAnyAdReady = false;
};

}  // namespace Tarvello::CrossPromo
