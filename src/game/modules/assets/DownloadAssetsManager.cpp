/*
 * Fetches a list of bundles through the backend, with one helper object per bundle that needs
 * downloading and a routine that drives the batch frame by frame. The routine starts helpers and
 * adds up their progress; each helper reacts to the backend's callbacks and arranges its own
 * retries. A helper that succeeds calls back into the manager, which frees its slot for the next
 * one. Lifetime tokens tie routine and callbacks to their owners, so that work still pending when
 * an owner goes does nothing.
 */
#include "game/modules/assets/DownloadAssetsManager.h"

#include <algorithm>

#include "framework/assets/AssetRequest.h"
#include "framework/kernel/Log.h"
#include "game/modules/assets/AssetBundleBackend.h"

namespace Simmerak::Data::AssetBundles::DownloadAssetsManagerSpace {

DownloadAssetHelper::DownloadAssetHelper(std::string assetName, std::string variantID,
                                         std::shared_ptr<IAssetBundleBackend> backend)
    : assetName(std::move(assetName)),
      variantID(std::move(variantID)),
      backend(std::move(backend)) {}

void DownloadAssetHelper::DownloadBundle(
    std::function<void(DownloadAssetHelper&)> successCallback) {
  // A finished helper returns here without calling the new callback, so callers have to check
  // DownloadFinished first, as the batch routine does.
  if (downloadFinished) return;
  // Kept as a member because retries go through StartDownload, which takes no callback: the first
  // success after any number of failures still reports to it.
  onSuccessfulDownload = std::move(successCallback);
  StartDownload();
}

void DownloadAssetHelper::StartDownload() {
  // The callbacks hold a plain `this`, and the backend may call them after the helper is
  // destroyed. The token is checked before `this` is touched.
  const Base::LifetimeToken alive = lifetime.GetToken();
  backend->DownloadResource(
      assetName, variantID,
      [this, alive](float progress) {
        if (alive.Alive()) BundleRequestOnProgressUpdated(progress);
      },
      [this, alive](Tarvello::Assets::IAssetFileDownloadRequest& request) {
        if (alive.Alive()) BundleRequestOnDownloadingSuccessEnded(request);
      },
      [this, alive](Tarvello::Assets::IAssetFileDownloadRequest& request) {
        if (alive.Alive()) BundleRequestOnDownloadingFailEnded(request);
      });
}

void DownloadAssetHelper::BundleRequestOnProgressUpdated(float progress) {
  currentDownloadProgress = progress;
}

void DownloadAssetHelper::BundleRequestOnDownloadingSuccessEnded(
    Tarvello::Assets::IAssetFileDownloadRequest&) {
  // Set outright, because the last progress report may have stopped short of 1 and the batch
  // average counts this value.
  currentDownloadProgress = 1;
  downloadFinished = true;
  downloadFailed = false;
  if (onSuccessfulDownload) onSuccessfulDownload(*this);
}

void DownloadAssetHelper::BundleRequestOnDownloadingFailEnded(
    Tarvello::Assets::IAssetFileDownloadRequest& request) {
  // Progress falls back to 0 until the retry reports, so the batch's overall progress can drop
  // after a failure. The manager is not told: the helper keeps its download slot while it waits.
  downloadFinished = false;
  downloadFailed = true;
  currentDownloadProgress = 0;
  Tarvello::Log::Warning("Download of bundle " + assetName + " failed: " + request.Error());
  const Base::LifetimeToken alive = lifetime.GetToken();
  // The dialog is only asked for during start-up. When ShowRetryDialog returns false, control
  // falls through to the timed retry below, so the download is not left without a next attempt.
  if (backend->IsStartingUp() && backend->ShowRetryDialog("downloadError", request.Error(),
                                                          "UIRetry", [this, alive](int index) {
                                                            if (alive.Alive()) OnPressButton(index);
                                                          }))
    return;
  // Never again within this call: a failure reported at once would otherwise recurse, and a
  // server that is down would be asked without pause.
  backend->InvokeAfter([this] { StartDownload(); }, RetryDelaySeconds, alive);
}

void DownloadAssetHelper::OnPressButton(int index) {
  // Only the button with index 0 retries; other indexes start nothing.
  if (index != 0) return;
  // The dialog may answer within the failure's own call: the retry goes to a later frame too.
  backend->InvokeAfter([this] { StartDownload(); }, 0.0f, lifetime.GetToken());
}

DownloadAssetsManager::DownloadAssetsManager(std::shared_ptr<IAssetBundleBackend> backend)
    : backend(std::move(backend)) {}

DownloadAssetsManager::~DownloadAssetsManager() = default;

void DownloadAssetsManager::Initialize() {
  variantID = "android";
  allBundlesDictionary.clear();
  curentlyDownloaded.clear();
  // Tokens handed out before this point end here, so a routine from an earlier session leaves its
  // loop instead of working on the cleared lists.
  session.Restart();
  initialized = true;
}

void DownloadAssetsManager::Deinitialize() {
  session.Restart();
  curentlyDownloaded.clear();
  allBundlesDictionary.clear();
  initialized = false;
}

bool DownloadAssetsManager::StartDownloadingSpecificAssets(
    const std::vector<std::string>& bundlesIDs, std::function<void()> onFinish,
    Progress onProgress) {
  Batch batch;
  for (const std::string& id : bundlesIDs) {
    // An id that is already tracked gets no second helper. The list {"a", "a", "b"} gives one
    // helper for "a" and one for "b".
    if (allBundlesDictionary.contains(id)) continue;
    auto helper = std::make_shared<DownloadAssetHelper>(id, variantID, backend);
    allBundlesDictionary.emplace(id, helper);
    // Bundles that are up to date are tracked but stay out of the batch, so they do not count in
    // the progress totals.
    if (!backend->IsResourceUpToDate(id, variantID)) batch.push_back(helper);
  }
  // With nothing to download, onFinish runs inside this call, before the caller sees the false
  // result.
  if (batch.empty()) {
    allBundlesDictionary.clear();
    if (onFinish) onFinish();
    return false;
  }
  backend->StartRoutine(UpdateDownloadingSpecificAssets(std::move(batch), std::move(onFinish),
                                                        std::move(onProgress), session.GetToken()),
                        session.GetToken());
  return true;
}

void DownloadAssetsManager::OnSuccessfulDownloadAction(DownloadAssetHelper& helper) {
  // Removes the pointer only; the helper itself lives on in the batch that owns it.
  std::erase(curentlyDownloaded, &helper);
}

Base::Routine DownloadAssetsManager::UpdateDownloadingSpecificAssets(Batch batch,
                                                                     std::function<void()> onFinish,
                                                                     Progress onProgress,
                                                                     Base::LifetimeToken alive) {
  while (alive.Alive()) {
    // Checked before anything is started or reported, so the pass that finds everything finished
    // ends without another onProgress call.
    if (std::ranges::all_of(batch, [](const auto& helper) { return helper->DownloadFinished(); })) {
      // Cleared before onFinish, so that the callback can request the same ids again without their
      // being skipped as tracked. The helpers stay alive through `batch`.
      allBundlesDictionary.clear();
      if (onFinish) onFinish();
      co_return;
    }
    if (curentlyDownloaded.size() < maxDownloading) {
      for (const auto& helper : batch) {
        // A failed helper waiting for its retry is still in the list, so it is not started a
        // second time here.
        if (helper->DownloadFinished() ||
            std::ranges::find(curentlyDownloaded, helper.get()) != curentlyDownloaded.end())
          continue;
        // Listed before the download starts: if the backend reports success within the call, the
        // erase must find the entry, or the slot would stay taken.
        curentlyDownloaded.push_back(helper.get());
        helper->DownloadBundle(
            [this](DownloadAssetHelper& finished) { OnSuccessfulDownloadAction(finished); });
        // One start per frame: with five bundles, the first three frames start one each, and the
        // fourth waits for a slot.
        break;
      }
    }
    if (onProgress) {
      float sum = 0;
      int finished = 0;
      for (const auto& helper : batch) {
        sum += helper->CurrentDownloadProgress();
        if (helper->DownloadFinished()) ++finished;
      }
      const int count = static_cast<int>(batch.size());
      // The batch is never empty here, so the division is sound. Progress values 1, 0.5 and 0 give
      // 0.5, with 1 finished of 3.
      onProgress(sum / static_cast<float>(count), finished, count);
    }
    co_await Base::NextFrame{};
  }
}

}  // namespace Simmerak::Data::AssetBundles::DownloadAssetsManagerSpace
