/*
 * Declares the interface for offer assets, the download tracker of a group and the binding that
 * works through the assets service. DownloadAssets gives back a tracker whose signals and counters
 * follow the pass, while the load calls answer through their own callbacks. Binding and tracker
 * refer to each other: the binding owns the trackers, and a tracker calls the binding to check and
 * fetch URLs. A load refused for its URL answers with null.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/OrderedMap.h"
#include "base/Signal.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/Semaphore.h"

namespace Engine {
class Bundle;
}
namespace Tarvello::Assets {
class AssetTexture;
}

namespace Tarvello::LiveOps::Offers {

class Offer;
class OffersGroup;
class OffersGroupAssets;

/// Downloads and loads the assets that offer groups and offers name.
class IOffersAssetsBinding {
 public:
  using ProgressCallback = std::function<void(const std::string&, float)>;
  using UrlCallback = std::function<void(const std::string&)>;
  using BundleCallback = std::function<void(const ::Engine::Bundle*)>;
  using TextureCallback = std::function<void(std::shared_ptr<Assets::AssetTexture>)>;

  virtual ~IOffersAssetsBinding() = default;
  virtual OffersGroupAssets& DownloadAssets(const OffersGroup& offersGroup) = 0;
  virtual bool AreAssetsDownloaded(const OffersGroup& offersGroup) = 0;
  // Callbacks may be empty and may run before the call returns, as CoreOffersAssetsBinding does
  // when it refuses a URL.
  virtual void DownloadAsset(const std::string& assetUrl, ProgressCallback progressChanged,
                             UrlCallback downloadSuccess, UrlCallback downloadFail) = 0;
  // The identifier is a key in the offer's presentation assets; the overload below takes the URL
  // itself.
  virtual bool IsAssetDownloaded(const Offer& offer, const std::string& assetIdentifier) = 0;
  virtual bool IsAssetDownloaded(const std::string& assetUrl) = 0;
  virtual void LoadAssetBundle(const OffersGroup& offersGroup, const std::string& assetIdentifier,
                               BundleCallback callback) = 0;
  virtual void LoadAssetBundle(const Offer& offer, const std::string& assetIdentifier,
                               BundleCallback callback) = 0;
  virtual void LoadAssetBundle(const std::string& assetUrl, BundleCallback callback) = 0;
  virtual void LoadTexture(const OffersGroup& offersGroup, const std::string& assetIdentifier,
                           TextureCallback callback) = 0;
  virtual void LoadTexture(const Offer& offer, const std::string& assetIdentifier,
                           TextureCallback callback) = 0;
  virtual void LoadTexture(const std::string& assetUrl, TextureCallback callback) = 0;
};

/// The downloads of one group's assets: one state per distinct URL, a counter of the pass and
/// the transfers in flight, and the mean progress.
class OffersGroupAssets {
 public:
  // A state goes from idle to downloading and then to downloaded, or back to idle on failure,
  // which allows another try. The two flags are not true together.
  struct AssetDownloadState {
    std::string AssetUrl;
    float Progress = 0;
    bool IsDownloading = false;
    bool IsDownloaded = false;
  };

  // Carries the mean progress over the URLs, not that of one asset.
  Base::Signal<float> ProgressChanged;
  // One of these two fires each time the semaphore unlocks, so a repeated pass signals again.
  Base::Signal<> DownloadSuccess;
  Base::Signal<> DownloadFailed;

  OffersGroupAssets(const OffersGroup& offersGroup, IOffersAssetsBinding& binding);

  /// Starts every asset that is neither downloading nor downloaded.
  void DownloadRequiredAssets();

  // Shared by reference: a holder that raises it delays the end signal until it releases it again.
  Semaphore& DownloadingSemaphore() { return downloadingSemaphore; }
  float Progress() const { return progress; }
  // Counts distinct URLs, not asset names: two names with one URL make one required asset.
  std::int32_t RequiredAssetsCount() const {
    return static_cast<std::int32_t>(assetDownloadsStates.size());
  }
  std::int32_t DownloadedAssetsCount() const;
  bool AreAssetsDownloaded() const { return DownloadedAssetsCount() >= RequiredAssetsCount(); }
  // Also true while a pass is still starting transfers.
  bool IsDownloading() const { return downloadingSemaphore.IsLocked(); }
  // Null for a URL the group does not track.
  const AssetDownloadState* State(const std::string& url) const;

 private:
  void AddState(const std::string& url);
  void StartAssetDownload(AssetDownloadState& state);
  void OnProgress(const std::string& url, float value);
  void OnSuccess(const std::string& url);
  void OnFailure(const std::string& url);
  void RecalculateProgress();
  void OnDownloadsEnded();
  AssetDownloadState* Find(const std::string& url);

  // Filled in the constructor and not extended later, so the set of required URLs is fixed for the
  // tracker's life.
  Base::OrderedMap<std::string, AssetDownloadState> assetDownloadsStates;
  Semaphore downloadingSemaphore;
  // Held by reference, so the binding must outlive the tracker; CoreOffersAssetsBinding owns its
  // trackers.
  IOffersAssetsBinding& offersAssetsBinding;
  float progress = 0;
  Base::Lifetime lifetime;  // last, so it ends first
};

/// Offer assets through the assets service's temporary resources. Only http and https URLs are
/// fetched or loaded; any other text is refused as a failed download.
class CoreOffersAssetsBinding : public IOffersAssetsBinding {
 public:
  static void Describe(Base::TypeBuilder<CoreOffersAssetsBinding> type);
  // Passed alike to the up-to-date check, the download and the loads, which must agree on it.
  static constexpr std::uint32_t ApiVersion = 0;

  CoreOffersAssetsBinding();
  ~CoreOffersAssetsBinding() override;

  OffersGroupAssets& DownloadAssets(const OffersGroup& offersGroup) override;
  bool AreAssetsDownloaded(const OffersGroup& offersGroup) override;
  void DownloadAsset(const std::string& assetUrl, ProgressCallback progressChanged,
                     UrlCallback downloadSuccess, UrlCallback downloadFail) override;
  bool IsAssetDownloaded(const Offer& offer, const std::string& assetIdentifier) override;
  bool IsAssetDownloaded(const std::string& assetUrl) override;
  void LoadAssetBundle(const OffersGroup& offersGroup, const std::string& assetIdentifier,
                       BundleCallback callback) override;
  void LoadAssetBundle(const Offer& offer, const std::string& assetIdentifier,
                       BundleCallback callback) override;
  void LoadAssetBundle(const std::string& assetUrl, BundleCallback callback) override;
  void LoadTexture(const OffersGroup& offersGroup, const std::string& assetIdentifier,
                   TextureCallback callback) override;
  void LoadTexture(const Offer& offer, const std::string& assetIdentifier,
                   TextureCallback callback) override;
  void LoadTexture(const std::string& assetUrl, TextureCallback callback) override;

  /// Whether `url` is an http or https address.
  static bool IsWebUrl(const std::string& url);

 private:
  OffersGroupAssets& Tracker(const OffersGroup& offersGroup);

  // Keyed by the group's address, not its identifier, so a group must keep its address while its
  // tracker is in use.
  std::map<const OffersGroup*, std::unique_ptr<OffersGroupAssets>> offersGroupsAssets;
};

}  // namespace Tarvello::LiveOps::Offers
