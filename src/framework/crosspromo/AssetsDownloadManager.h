#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "framework/crosspromo/AdData.h"
#include "framework/crosspromo/CrossPromoInterfaces.h"

namespace Tarvello::Assets {
class IAssetFileDownloadRequest;
}

namespace Tarvello::CrossPromo {

/// The identity of a promoted game for a filter. Two are equal when their bundle id and numeric
/// id are.
class AdFilterArgs : public IAdFilterArgs {
 public:
  AdFilterArgs() = default;
  AdFilterArgs(std::string bundleId, std::string numericId, std::string name = {})
      : bundleId(std::move(bundleId)), numericId(std::move(numericId)), name(std::move(name)) {}

  std::string BundleId() const override { return bundleId; }
  std::string NumericId() const override { return numericId; }
  bool operator==(const AdFilterArgs& other) const {
    return bundleId == other.bundleId && numericId == other.numericId;
  }
  std::size_t Hash() const;

  std::string bundleId;
  std::string numericId;
  std::string advertisingIdentifier;
  std::string idfv;
  std::string name;
};

struct AdFilterArgsHash {
  std::size_t operator()(const AdFilterArgs& args) const { return args.Hash(); }
};

/// Whether a promoted game is installed, asked of the platform's package manager.
class LocalAdFilter {
 public:
  void Initialize() {}
  void Deinitialize() {}
  bool CanShowAd(const AdFilterArgs& args) { return IsTargetAppNotInstalled(args); }
  bool IsTargetAppNotInstalled(const AdFilterArgs& args);
  std::string GetIosSchema(const AdFilterArgs& args) { return "NewPluginManager" + args.numericId; }
  /// Not supported: throws `std::logic_error`.
  void AddToFilter(const AdFilterArgs& args);
};

/// One creative file and the ads waiting for it.
struct AssetRequest {
  std::string remoteUrl;
  /// Empty until the file is on the device.
  std::string localUrl;
  /// The file is the ad's media creative; otherwise its HTML page.
  bool isContent = false;
  bool isBeingDownloaded = false;
  std::vector<std::shared_ptr<AdData>> elements;
  float priority = 0;
  /// Failed downloads so far; a connection failure is tried again after a pause.
  int failures = 0;
  bool failedForGood = false;
};

/// Downloads the creatives of queued ads into the assets service's temporary cache, a few at a
/// time and the most urgent first, and writes each file's local path into every ad waiting for
/// it. A download that failed for want of a connection is tried again after a growing pause; a
/// file the server refuses is not asked for again.
class AssetsDownloadManager {
 public:
  static constexpr int DefaultMaximumActiveDownloads = 3;
  static constexpr int MaximumRetries = 5;
  static constexpr double FirstRetryDelaySeconds = 2;

  AssetsDownloadManager();
  ~AssetsDownloadManager();

  void QueueAssetDownload(const std::string& remoteUrl, bool isContent,
                          const std::shared_ptr<AdData>& adData, int priority);
  /// Empties the queue and ends pending retries; downloads already running report as usual.
  void StopAllDownloads();
  bool IsQueued(const std::string& remoteUrl) const;
  /// A request for the file is waiting, running or due to be tried again.
  bool IsPending(const std::string& remoteUrl) const;
  int MaximumActiveDownloads() const { return maximumActiveDownloads; }
  void SetMaximumActiveDownloads(int value) { maximumActiveDownloads = value; }
  int ActiveDownloads() const { return activeDownloads; }
  const AssetRequest* Find(const std::string& remoteUrl) const;

 private:
  void ProcessNextQueueElement();
  void OnContentAssetDownloadSucceeded(const Assets::IAssetFileDownloadRequest& download);
  void OnContentAssetDownloadFailed(const Assets::IAssetFileDownloadRequest& download);
  void Enqueue(const std::shared_ptr<AssetRequest>& request);
  static void WriteLocation(AssetRequest& request, AdData& ad);

  mutable std::recursive_mutex requestLock;
  std::map<std::string, std::shared_ptr<AssetRequest>> requests;
  /// Waiting requests in the order they were queued; the smallest priority is taken first.
  std::vector<std::shared_ptr<AssetRequest>> queue;
  int activeDownloads = 0;
  int maximumActiveDownloads = DefaultMaximumActiveDownloads;
  Base::Lifetime retries;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::CrossPromo
