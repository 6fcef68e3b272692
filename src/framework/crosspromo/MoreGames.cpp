#include "framework/crosspromo/MoreGames.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "base/Guid.h"
#include "base/MainThread.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/assets/AssetsService.h"
#include "framework/crosspromo/AssetsDownloadManager.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/JsonRecord.h"
#include "framework/crosspromo/WebViewPlugin.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/json/Json.h"

namespace Tarvello::CrossPromo {
namespace {

constexpr const char* Prefix = MoreGamesController::LogPreamble;

CrossPromoService* Service() { return Core::GetService<CrossPromoService>(); }

std::shared_ptr<IAdInfo> InfoOf(const std::shared_ptr<IMoreGamesController::AdInfoMap>& infos,
                                const std::string& productId) {
  if (!infos) return nullptr;
  auto found = infos->Find(productId);
  return found == infos->end() ? nullptr : found->second;
}

std::string HttpsOf(std::string url) {
  if (url.starts_with("http://")) url.replace(0, 7, "https://");
  return url;
}

/// What the page download ended with: the local path, or why it failed.
struct Downloaded {
  std::string path;
  std::string error;
};

}  // namespace

// --- MoreGames ---------------------------------------------------------------------------

bool MoreGames::IsDownloaded() {
  MoreGamesController* controller = MoreGamesController::Instance();
  return controller && !controller->HostHtmlLocalPath().empty();
}

std::shared_ptr<IAdInfo> MoreGames::DisplayedAdInfo() const {
  Log::Warning("More Games do not support DisplayedAdInfo.");
  return std::make_shared<class DisplayedAdInfo>();
}

void MoreGames::AddTrackingParam(const std::string&, const std::string&) {
  Log::Warning("More Games do not support additional parameters.");
}

void MoreGames::Show() { Base::Spawn(WatchShow(), lifetime); }

Base::Task<> MoreGames::WatchShow() {
  // A fault of the show is told on the main thread, where the ad's subscribers live.
  std::exception_ptr fault;
  try {
    co_await ShowAsync();
  } catch (...) {
    fault = std::current_exception();
  }
  if (!fault) co_return;
  try {
    std::rethrow_exception(fault);
  } catch (const std::exception& error) {
    Log::WarningFormat("MoreGames Exception during show: {0}", error.what());
  } catch (...) {
    Log::Warning("MoreGames Exception during show: unknown error");
  }
  ShowFailed.Raise();
}

Base::Task<> MoreGames::ShowAsync() {
  if (isDestroyed) {
    Log::Warning("More Games ad is already destroyed, cannot reuse");
    co_return;
  }
  MoreGamesController* controller = MoreGamesController::Instance();
  if (!controller) throw std::runtime_error("the more-games controller is not running");
  co_await controller->ShowMoreGames();
}

void MoreGames::InvokeShown() {
  Log::InfoFormat("MoreGames invoking shown {0}", uid);
  Shown.Raise();
}

void MoreGames::InvokeHidden() {
  Log::InfoFormat("MoreGames invoking hidden {0}", uid);
  Hidden.Raise();
}

void MoreGames::InvokeShowFailed() {
  Log::InfoFormat("MoreGames invoking show failed {0}", uid);
  ShowFailed.Raise();
}

// --- MoreGamesController -----------------------------------------------------------------

void MoreGamesController::Describe(Base::TypeBuilder<MoreGamesController> type) {
  type.Named(CrossPromoService::MoreGamesControllerType).Implements<IAdUnitController>();
}

void MoreGamesController::Initialize() { controller = this; }

void MoreGamesController::Deinitialize() {
  if (controller == this) controller = nullptr;
  displayed = false;
}

void MoreGamesController::SetMoreGamesData(const std::string& url,
                                           const std::shared_ptr<AdInfoMap>& infos) {
  if (!infos) {
    Log::ErrorFormat("{0} Null click dictionary received.", Prefix);
    return;
  }
  if (url.empty()) {
    Log::ErrorFormat("{0} Empty content url!", Prefix);
    return;
  }
  contentUrl = url;
  adInfos = infos;
}

std::shared_ptr<IAd> MoreGamesController::GetAdForPlacement(const std::string&) {
  if (contentUrl.empty()) return nullptr;
  if (currentAd && !currentAd->IsDestroyed()) return currentAd;
  currentAd = std::make_shared<MoreGames>(Base::Guid::NewGuid().ToString());
  return currentAd;
}

std::string MoreGamesController::CheckLocalFilter() const {
  std::string refused;
  CrossPromoService* service = Service();
  if (!adInfos || !service) return refused;
  for (const auto& [productId, info] : *adInfos) {
    if (service->CanShowAd(AdFilterArgs(productId, productId))) continue;
    refused += (refused.empty() ? "" : ", ") + productId;
  }
  return refused;
}

void MoreGamesController::FailShow() {
  if (currentAd) currentAd->InvokeShowFailed();
  isDisplaying = false;
}

Base::Task<> MoreGamesController::ShowMoreGames() {
  if (isDisplaying) {
    Log::WarningFormat(
        "{0} The More Games ad is already being displayed. Calling {1} method while it is "
        "displayed won't do anything.",
        Prefix, "ShowMoreGames");
    co_return;
  }
  hostHtmlLocalPath.clear();
  isDisplaying = true;
  Base::TaskCompletionSource<Downloaded> pending;
  if (auto* assets = Core::GetService<Assets::AssetsService>()) {
    assets->DownloadTemporaryResource(
        HttpsOf(contentUrl), 1, nullptr,
        [pending](Assets::IAssetFileDownloadRequest& request) mutable {
          pending.TrySetResult(Downloaded{request.DestinationPath(), {}});
        },
        [pending](Assets::IAssetFileDownloadRequest& request) mutable {
          pending.TrySetResult(Downloaded{{},
                                          "Download failed: " + request.Error() + " (HTTP " +
                                              std::to_string(request.StatusCode()) + ")"});
        });
  }
  Base::Task<Downloaded> download = pending.GetTask();
  const std::size_t first =
      co_await Base::WhenAny(download, Base::Delay(DownloadTimeoutSeconds * 1000));
  if (first != 0) {
    Log::WarningFormat("{0} Download timed out after {1}s", Prefix, DownloadTimeoutSeconds);
    FailShow();
    co_return;
  }
  const Downloaded result = co_await download;
  if (!result.error.empty()) {
    Log::ErrorFormat("{0} Download error: {1}", Prefix, result.error);
    FailShow();
    co_return;
  }
  hostHtmlLocalPath = result.path;
  const std::string json = "{" + Json::Enquote(WhitelistKey) + ":" +
                           Json::Enquote(Json::Escape(CheckLocalFilter())) + "}";
  Log::InfoFormat("{0} Opening MoreGames, about to Call native, path={1}.", Prefix,
                  hostHtmlLocalPath);
  Log::InfoFormat("{0} Transfer content {1}.", Prefix, json);
  auto* view = Native::NativeBridge<IWebViewMoreGames>::Get();
  if (!view) {
    Log::ErrorFormat("{0} Download error: {1}", Prefix, "the more-games web view is not installed");
    FailShow();
    co_return;
  }
  view->ShowMoreGames(currentAd ? currentAd->Uid() : std::string(), hostHtmlLocalPath, json);
  view->SetAdEventListener(&MoreGamesController::HandleAdEvent);
}

void MoreGamesController::HandleAdEvent(const std::string& adId, const std::string& eventId,
                                        const std::string& data) {
  // Once the page is hidden its ad is gone: a late event has nothing to act on.
  if (!controller || !controller->currentAd) return;
  Log::InfoFormat("{0} More Games callback eventId:{1} data:{2}  adId:{3}.", Prefix, eventId, data,
                  adId);
  if (eventId == "click") return controller->OnClick(data);
  if (eventId == "hidden") return controller->OnHidden();
  if (eventId == "impression") return controller->OnImpression(data);
  if (eventId == "shown") {
    if (data == "true" || data == "True") return controller->OnShown(true);
    if (data == "false" || data == "False") return controller->OnShown(false);
    Log::ErrorFormat("{0} Shown error parsing parameter {1}.", Prefix, data);
    return;
  }
  Log::ErrorFormat("{0} Unrecognized event {1} for ad {2} with data {3}.", Prefix, eventId, adId,
                   data);
}

void MoreGamesController::OnClick(const std::string& data) {
  Log::InfoFormat("{0} Registered click {1}.", Prefix, data);
  std::optional<MoreGamesClickCallbackData> click;
  try {
    click = ReadJsonRecord<MoreGamesClickCallbackData>(data);
  } catch (const std::exception&) {
  }
  if (!click) {
    Log::ErrorFormat("{0} error deserializing callback data {1}.", Prefix, data);
    return;
  }
  Base::Spawn(HandleClick(click->platformId), lifetime);
  if (currentAd) currentAd->InvokeClick();
}

Base::Task<> MoreGamesController::HandleClick(std::string productId) {
  try {
    std::shared_ptr<IAdInfo> info = InfoOf(adInfos, productId);
    if (!info) {
      Log::ErrorFormat("{0} Could not find click target for {1}.", Prefix, productId);
      co_return;
    }
    CrossPromoService* service = Service();
    IAdFilter* filter = service ? service->AdFilter() : nullptr;
    info->SetIsInstalled(filter &&
                         !filter->IsTargetAppNotInstalled(AdFilterArgs(productId, productId)));
    Log::InfoFormat("{0} Will await HandleClick {1}.", Prefix, productId);
    if (!clickTarget) throw std::runtime_error("no click target is set");
    if (co_await clickTarget->ExecuteClick(AdUnit::MoreGames, info)) info->SetAlreadyClicked(true);
  } catch (const std::exception& error) {
    Log::ErrorFormat(
        "{0} Exception of type {1} message {2} when calling HandleClickTracking for product {3}.",
        Prefix, typeid(error).name(), error.what(), productId);
  }
}

void MoreGamesController::OnImpression(const std::string& data) {
  Log::InfoFormat("{0} Registered impression {1}.", Prefix, data);
  std::optional<MoreGamesImpressionCallbackData> impression;
  try {
    impression = ReadJsonRecord<MoreGamesImpressionCallbackData>(data);
  } catch (const std::exception&) {
  }
  if (!impression) {
    Log::ErrorFormat("{0} Encountered error deserializing callback data {1}.", Prefix, data);
    return;
  }
  HandleImpression(impression->platformIds);
}

void MoreGamesController::HandleImpression(const std::vector<std::string>& productIds) {
  Log::InfoFormat("{0} Impression data count = {1} first item {2}.", Prefix, productIds.size(),
                  productIds.empty() ? std::string("(null)") : productIds.front());
  for (const std::string& id : productIds) {
    try {
      std::shared_ptr<IAdInfo> info = InfoOf(adInfos, id);
      if (!info) {
        Log::ErrorFormat("{0} Could not find analytics data for {1}.", Prefix, id);
        continue;
      }
      if (info->AlreadyImpressed()) continue;
      if (CrossPromoService* service = Service())
        service->ExecuteImpression(info, info->Impressions(), false);
      info->SetAlreadyImpressed(true);
    } catch (const std::exception& error) {
      Log::ErrorFormat(
          "{0} Exception of type {1} message {2} when calling HandleImpressionTracking {3}.",
          Prefix, typeid(error).name(), error.what(), id);
    }
  }
}

void MoreGamesController::OnShown(bool success) {
  Log::InfoFormat("{0} More Games shown with result of {1}.", Prefix, success ? "True" : "False");
  if (success) {
    if (currentAd) currentAd->InvokeShown();
    displayed = true;
    return;
  }
  if (currentAd) currentAd->InvokeShowFailed();
  isDisplaying = false;
  displayed = false;
}

void MoreGamesController::OnHidden() {
  isDisplaying = false;
  Log::InfoFormat("{0} OnHidden isTemporaryHide={1}.", Prefix, "False");
  if (currentAd) {
    currentAd->InvokeHidden();
    currentAd->Destroy();
  }
  currentAd.reset();
  displayed = false;
}

// --- FullScreenHideMoreGamesMock ---------------------------------------------------------

void FullScreenHideMoreGamesMock::Awake() {
  Manager().KeepAcrossLoads(Object());
  if (auto* button = Object().GetComponentInChildren<::Engine::Button>())
    button->Clicked.Connect(this, &FullScreenHideMoreGamesMock::OnButton, Life());
}

void FullScreenHideMoreGamesMock::OnButton() {
  Clicked.Raise();
  Object().Destroy();
}

}  // namespace Tarvello::CrossPromo
