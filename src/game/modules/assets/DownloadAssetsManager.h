#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Routine.h"

namespace Tarvello::Assets {
class IAssetFileDownloadRequest;
}
namespace Simmerak::Data::AssetBundles {
class IAssetBundleBackend;
}

namespace Simmerak::Data::AssetBundles::DownloadAssetsManagerSpace {

/// Drives the download of one bundle. A failed download is tried again: during start-up after
/// the player pressed the retry dialog's button, otherwise on a later frame after
/// `RetryDelaySeconds`, so that a failure reported within the call (the bundle is already being
/// downloaded elsewhere) cannot recurse.
class DownloadAssetHelper {
 public:
  static constexpr float RetryDelaySeconds = 2.0f;

  DownloadAssetHelper(std::string assetName, std::string variantID,
                      std::shared_ptr<IAssetBundleBackend> backend);

  void DownloadBundle(std::function<void(DownloadAssetHelper&)> successCallback);
  void BundleRequestOnProgressUpdated(float progress);
  void BundleRequestOnDownloadingSuccessEnded(Tarvello::Assets::IAssetFileDownloadRequest& request);
  void BundleRequestOnDownloadingFailEnded(Tarvello::Assets::IAssetFileDownloadRequest& request);
  void OnPressButton(int index);

  const std::string& AssetName() const { return assetName; }
  float CurrentDownloadProgress() const { return currentDownloadProgress; }
  bool DownloadFinished() const { return downloadFinished; }
  bool DownloadFailed() const { return downloadFailed; }

 private:
  void StartDownload();

  std::string assetName;
  std::string variantID;
  float currentDownloadProgress = 0;
  bool downloadFinished = false;
  bool downloadFailed = false;
  std::function<void(DownloadAssetHelper&)> onSuccessfulDownload;
  std::shared_ptr<IAssetBundleBackend> backend;
  Base::Lifetime lifetime;  // last member, so pending retries end first
};

/// Downloads the bundles of a list that are not up to date, at most three at a time and at most
/// one new one per frame, reporting progress, and calls back once all have arrived.
class DownloadAssetsManager {
 public:
  static constexpr std::size_t maxDownloading = 3;
  using Progress = std::function<void(float progress, int downloaded, int toDownload)>;

  explicit DownloadAssetsManager(std::shared_ptr<IAssetBundleBackend> backend);
  ~DownloadAssetsManager();

  bool IsInitialized() const { return initialized; }
  void Initialize();
  /// Stops the running batch and drops every tracked bundle.
  void Deinitialize();
  /// True when a batch was started; false (after calling `onFinish`) when nothing needed it.
  bool StartDownloadingSpecificAssets(const std::vector<std::string>& bundlesIDs,
                                      std::function<void()> onFinish, Progress onProgress);
  void OnSuccessfulDownloadAction(DownloadAssetHelper& helper);

  const std::string& VariantID() const { return variantID; }
  std::size_t CurrentlyDownloadingCount() const { return curentlyDownloaded.size(); }

 private:
  using Batch = std::vector<std::shared_ptr<DownloadAssetHelper>>;
  Base::Routine UpdateDownloadingSpecificAssets(Batch batch, std::function<void()> onFinish,
                                                Progress onProgress, Base::LifetimeToken alive);

  std::shared_ptr<IAssetBundleBackend> backend;
  std::map<std::string, std::shared_ptr<DownloadAssetHelper>> allBundlesDictionary;
  std::vector<DownloadAssetHelper*> curentlyDownloaded;
  std::string variantID;
  bool initialized = false;
  Base::Lifetime session;  // ends at each deinitialization: the running batch stops
};

}  // namespace Simmerak::Data::AssetBundles::DownloadAssetsManagerSpace
