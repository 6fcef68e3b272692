/*
 * Shows cross-promotion ads as a banner in a native web view or as a video square on a scene
 * object. InstallBannerAds registers the factories that build both from downloaded assets.
 * Banner::Show hands its files to the web view, and the outcome arrives in OnBannerExecuted.
 * EmbeddedSquare::Show plays its video through InnerShow; when the video ends or is clicked, the
 * square may go on, take over the next creative or hide. EngineNativeAdVideoPlayer asks the
 * service for a square in Update and lends it a render texture. Both ad types report impressions
 * and clicks to CrossPromoService.
 */
#include "framework/crosspromo/BannerAds.h"

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "base/Console.h"
#include "base/MainThread.h"
#include "engine/media/RawImage.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/VideoPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Font.h"
#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/WebViewPlugin.h"
#include "framework/engine/EngineContext.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Errors.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"

namespace Tarvello::CrossPromo {
namespace {

constexpr const char* DisposedAd =
    "This ad is disposed and should no longer be used. Request new ad through the service.";
constexpr const char* SquareShowNotSupported =
    "This method is not supported for EmbeddedSquare. Cast your IAdUnit to EmbeddedSquare and "
    "invoke Show(RenderTexture, SceneObject).";
constexpr int MillisecondsPerSecond = 1000;

CrossPromoService* Service() { return Core::GetService<CrossPromoService>(); }

IWebViewBanner* BannerView() { return Native::NativeBridge<IWebViewBanner>::Get(); }

std::shared_ptr<CrossPromoConfigNode> Node() {
  Config* config = Core::GetConfig();
  return config ? config->GetConfigNode<CrossPromoConfigNode>(CrossPromoConfigNode::ConfigNodeKey)
                : nullptr;
}

}  // namespace

// --- Banner ------------------------------------------------------------------------------

Banner::Banner(AdObjectArguments arguments)
    : identifier(std::move(arguments.identifier)),
      localHostAssetUrl(std::move(arguments.localHostAssetUrl)),
      localContentAssetUrl(std::move(arguments.localContentAssetUrl)),
      currentlyDisplayedAdInfo(std::move(arguments.displayedAdInfo)) {
  if (!viewInitialized) {
    viewInitialized = true;
    if (IWebViewBanner* view = BannerView()) view->Initialize();
  }
}

// Makes a new copy on each call, so setting `alreadyClicked` on the result does not change the
// banner's own record. The `class` keyword is needed because this method's name hides the type.
std::shared_ptr<IAdInfo> Banner::DisplayedAdInfo() const {
  return std::make_shared<class DisplayedAdInfo>(currentlyDisplayedAdInfo);
}

// Callers must test the result: where Exceptions::Throw returns instead of throwing, the false is
// what stops them.
bool Banner::CanBeUsed() const {
  if (!isDestroyed) return true;
  Exceptions::Throw(InvalidOperationException(DisposedAd));
  return false;
}

// Only starts the display; whether it worked is told later in OnBannerExecuted. A refusal here
// raises ShowFailed but leaves the banner usable, whereas a failure reported there destroys it.
void Banner::Show() {
  if (!CanBeUsed()) return;
  CrossPromoService* service = Service();
  if (service && service->IsFullscreenAdCurrentlyDisplayed()) {
    Log::Warning(
        "[CP] Attempted to show a banner on top of a fullscreen ad. Cannot show a banner over the "
        "fullscreen ad.");
    ShowFailed.Raise();
    return;
  }
  const std::string contents =
      "{" + Json::Enquote("$asset_path_0$") + ":" +
      Json::Enquote(Json::Escape("file://" + localContentAssetUrl.value_or(""))) + "}";
  Log::InfoFormat("[CP] Show banner with id {0}. Host asset {1}. Contents:{2}.", identifier,
                  localHostAssetUrl.value_or(""), contents);
  IWebViewBanner* view = BannerView();
  if (!view) {
    Log::Error("[CP] The cross-promotion web view is not installed.");
    ShowFailed.Raise();
    return;
  }
  // The listener is set before ShowBanner, so that events the call brings about already have a
  // handler.
  if (!callbackHandler) {
    callbackHandler = true;
    view->SetAdEventListener(&BannerController::HandleAdEvent);
  }
  view->ShowBanner(identifier, localHostAssetUrl.value_or(""), contents);
}

void Banner::Hide() {
  Log::Info("[CP] Hide banner");
  if (IWebViewBanner* view = BannerView()) view->HideBanner();
  Hidden.Raise();
}

void Banner::Destroy() {
  isDestroyed = true;
  if (IWebViewBanner* view = BannerView()) view->UnloadBanner();
}

// The impression goes to the service before Shown listeners run. On failure, listeners hear
// ShowFailed before the banner is unloaded.
void Banner::OnBannerExecuted(bool success) {
  if (success) {
    Impress();
    Shown.Raise();
    return;
  }
  ShowFailed.Raise();
  Destroy();
}

// Counts once per banner object, even if it is hidden and shown again.
void Banner::Impress() {
  if (impressionTracked) return;
  impressionTracked = true;
  if (CrossPromoService* service = Service())
    service->ExecuteImpression(AdUnit::Banner, DisplayedAdInfo(), true);
}

// The click works on its own copy of the ad info, and the task is bound to `lifetime` so that it
// does not resume on a banner that no longer exists.
void Banner::Click() {
  Log::Info("CP Banner has been clicked.");
  Base::Spawn(ClickAsync(std::make_shared<class DisplayedAdInfo>(currentlyDisplayedAdInfo)),
              lifetime);
}

// Clicked is raised after the service has finished the click, and not at all when it fails. A
// missing service is thrown so that it takes the same logging path.
Base::Task<> Banner::ClickAsync(std::shared_ptr<class DisplayedAdInfo> copy) {
  try {
    CrossPromoService* service = Service();
    if (!service) throw std::runtime_error("the cross-promotion service is not running");
    currentlyDisplayedAdInfo.alreadyClicked =
        co_await service->ExecuteClickAsync(AdUnit::Banner, copy);
    Clicked.Raise();
  } catch (const std::exception& error) {
    Log::ErrorFormat("[CP] Exception during click: {0}.", error.what());
  }
}

void Banner::AddTrackingParam(const std::string& key, const std::string& value) {
  if (currentlyDisplayedAdInfo.trackingEvents)
    currentlyDisplayedAdInfo.trackingEvents->AddParameter(key, value);
}

// --- Embedded square ---------------------------------------------------------------------

EmbeddedSquare::EmbeddedSquare(std::string assetUrl, bool isVideo, std::shared_ptr<IAdInfo> adInfo)
    : assetUrl(std::move(assetUrl)), isVideo(isVideo), adInfo(std::move(adInfo)) {}

// Takes the player off its host when the square goes without having been hidden; Hide resets the
// handle, so nothing is left to remove after it.
EmbeddedSquare::~EmbeddedSquare() {
  if (::Engine::VideoPlayer* player = videoPlayer.Get()) player->Object().DestroyComponent(*player);
}

bool EmbeddedSquare::CanBeUsed() const {
  if (!isDestroyed) return true;
  Exceptions::Throw(InvalidOperationException(DisposedAd));
  return false;
}

void EmbeddedSquare::Show() { Exceptions::Throw(NotSupportedException(SquareShowNotSupported)); }

// Checks and stores the arguments on the calling thread, and leaves the engine work to InnerShow
// on the main thread.
void EmbeddedSquare::Show(std::shared_ptr<::Engine::RenderTexture> targetTexture,
                          ::Engine::GameObject* host, HideHandler hide) {
  if (!CanBeUsed()) {
    ShowFailed.Raise();
    return;
  }
  if (!hide) return Exceptions::Throw(ArgumentNullException("hideElementDisplayingAdHandler"));
  if (!host) return Exceptions::Throw(ArgumentNullException("host"));
  if (!targetTexture) return Exceptions::Throw(ArgumentNullException("targetTexture"));
  hideElementDisplayingAd = std::move(hide);
  hostSceneObject = host;
  renderTexture = std::move(targetTexture);
  if (Base::MainThread::IsCurrent()) return InnerShow();
  // A weak pointer, so a square released before the post runs is simply not shown. The square must
  // be owned by a shared_ptr, as InstallBannerAds makes it; otherwise lock() gives null and
  // nothing is shown.
  std::weak_ptr<EmbeddedSquare> self = weak_from_this();
  Base::MainThread::Post([self] {
    if (auto square = self.lock()) square->InnerShow();
  });
}

// NextCreation runs this again on a square already on display, so the player component is reused,
// stopped and given the new file.
void EmbeddedSquare::InnerShow() {
  ::Engine::GameObject* host = hostSceneObject.Get();
  if (!host) return;
  if (!videoPlayer) videoPlayer = &host->AddComponent<::Engine::VideoPlayer>();
  ::Engine::VideoPlayer& player = *videoPlayer;
  player.Stop();
  player.targetTexture = renderTexture;
  // Disconnecting first leaves one connection however often this runs; a second would handle the
  // same video's end twice.
  player.LoopPointReached.Disconnect(this, &EmbeddedSquare::OnVideoEnded);
  player.LoopPointReached.Connect(this, &EmbeddedSquare::OnVideoEnded, lifetime);
  // Automatic display overrides the loop setting, because the video's end is the cue for
  // NextCreation.
  player.isLooping = AutoDisplayNextCreation ? false : LoopCreationInManualMode;
  player.url = assetUrl;
  player.Play();
  Shown.Raise();
  Log::Info("[CP] Show embedded square with promoted app id " + adInfo->PromotedAppId() + ".");
  if (AutoExecuteImpression) DispatchImpression();
}

void EmbeddedSquare::DispatchImpression() {
  if (CrossPromoService* service = Service())
    service->ExecuteImpression(AdUnit::EmbeddedSquare, adInfo, true);
}

// Meant for manual mode: with AutoExecuteImpression on, InnerShow reports the impression, and
// reporting here too would count it twice.
void EmbeddedSquare::Impress() {
  if (isDestroyed || AutoExecuteImpression) return;
  DispatchImpression();
}

// The handler hears one end per InnerShow. In looping manual mode the player therefore goes on
// repeating with no further calls here; with neither automatic display nor looping, the square
// hides.
void EmbeddedSquare::OnVideoEnded() {
  if (::Engine::VideoPlayer* player = videoPlayer.Get())
    player->LoopPointReached.Disconnect(this, &EmbeddedSquare::OnVideoEnded);
  if (AutoDisplayNextCreation) return NextCreation();
  if (LoopCreationInManualMode) return;
  NoAd();
}

// Takes over the file and ad info of another square for the same placement. This object stays the
// one on display, so its listeners, host, texture and hide handler carry on, and `next` itself is
// never shown. Without another ad the square hides.
void EmbeddedSquare::NextCreation() {
  Log::Info("[CP] Attempt to create the next ad in Embedded square.");
  if (!CanBeUsed()) {
    ShowFailed.Raise();
    return;
  }
  CrossPromoService* service = Service();
  std::shared_ptr<EmbeddedSquare> next =
      service ? std::dynamic_pointer_cast<EmbeddedSquare>(
                    service->GetAd(AdUnit::EmbeddedSquare, adInfo->PlacementIdentifier()))
              : nullptr;
  if (!next) return NoAd();
  assetUrl = next->assetUrl;
  isVideo = next->isVideo;
  adInfo = next->adInfo;
  InnerShow();
}

void EmbeddedSquare::NoAd() {
  Log::Info("[CP] No ad is available for embedded square.");
  Hide();
}

void EmbeddedSquare::DelayedNextCreation(float seconds) {
  if (seconds < 0) Base::Console::Warning("[CP] Delay has been set to be less than 0!");
  if (seconds < std::numeric_limits<float>::denorm_min()) return NextCreation();
  Base::Spawn(NextCreationAfter(static_cast<int>(seconds * MillisecondsPerSecond)), lifetime);
}

Base::Task<> EmbeddedSquare::NextCreationAfter(int milliseconds) {
  try {
    co_await Base::Delay(milliseconds);
  } catch (...) {
    // The delay resumes on the main thread, and so does its fault.
    Exceptions::Throw(std::current_exception(), "[CP] The delay before the next video failed.");
    co_return;
  }
  // The square may have been hidden during the wait, which NextCreation checks before it does
  // anything else.
  NextCreation();
}

// Clicked is raised and the configured reaction runs without waiting for the service to finish the
// click. Further clicks are ignored while that one is under way.
void EmbeddedSquare::Click() {
  try {
    if (!CanBeUsed() || currentClickTask) return;
    if (CrossPromoService* service = Service()) {
      // Set before the task starts, because WaitForClick clears it: if the task ran straight
      // through, setting it afterwards would block later clicks.
      currentClickTask = true;
      Base::Spawn(WaitForClick(service->ExecuteClickAsync(AdUnit::EmbeddedSquare, adInfo)),
                  lifetime);
    }
    std::shared_ptr<CrossPromoConfigNode> node = Node();
    if (!node)
      Exceptions::Throw(
          std::runtime_error("Object reference not set to an instance of an object."));
    Clicked.Raise();
    // If Throw returned, a missing node means the next video with a delay of 0, so the change is
    // immediate.
    const EmbeddedSquareBehaviourOnClick behaviour =
        node ? node->embeddedSquareConfiguration.behaviourOnClick
             : EmbeddedSquareBehaviourOnClick::ShowNextVideo;
    const float delay = node ? node->embeddedSquareConfiguration.nextVideoDelay : 0;
    switch (behaviour) {
      case EmbeddedSquareBehaviourOnClick::DoNothing:
        return;
      case EmbeddedSquareBehaviourOnClick::ShowNextVideo:
        // On this click: the next video follows the click that asked for it.
        return DelayedNextCreation(delay);
      case EmbeddedSquareBehaviourOnClick::Hide:
        return Hide();
    }
    // Reached only with a configured value outside the three cases, since each of those returns.
    Exceptions::Throw(std::out_of_range("behaviourOnClick"));
  } catch (const std::exception& error) {
    Log::Error(std::string("[CP] Exception during click.\n") + error.what());
  }
}

Base::Task<> EmbeddedSquare::WaitForClick(Base::Task<bool> click) {
  try {
    const bool carried = co_await click;
    adInfo->SetAlreadyClicked(carried);
  } catch (const std::exception& error) {
    Log::WarningFormat("[CP] Waiting for click task failed: {0}.", error.what());
  }
  // Also runs after a logged failure, so that one failed click does not block the next.
  currentClickTask = false;
}

// Hiding is final. The flag is set first, so a repeated Hide stops at CanBeUsed. The player is
// stopped and removed before the owner's handler is called, and Hidden is raised after that.
void EmbeddedSquare::Hide() {
  if (!CanBeUsed()) return;
  isDestroyed = true;
  if (::Engine::VideoPlayer* player = videoPlayer.Get()) {
    player->Stop();
    player->Object().DestroyComponent(*player);
  }
  videoPlayer.Reset();
  if (HideHandler hide = std::move(hideElementDisplayingAd)) hide(*this);
  hostSceneObject.Reset();
  renderTexture.reset();
  Hidden.Raise();
  Hidden.Clear();
  hideElementDisplayingAd = nullptr;
  Log::Info("[CP] Hiding embedded square.");
}

void EmbeddedSquare::AddTrackingParam(const std::string& key, const std::string& value) {
  if (std::shared_ptr<ITrackingEvents> events = adInfo->TrackingEvents())
    events->AddParameter(key, value);
}

// --- EngineNativeAdVideoPlayer ----------------------------------------------------------

void EngineNativeAdVideoPlayer::Awake() {
  // An image that is already assigned is kept; otherwise the one on this object is used.
  if (!rawImage) rawImage = Object().GetComponent<::Engine::RawImage>();
  ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
  ::Engine::FontLibrary* fonts = scenes ? scenes->Fonts() : nullptr;
  // The render texture needs the font library's texture store. Without it `renderTexture` stays
  // null and Update does nothing.
  if (!fonts) return;
  renderTexture = std::make_shared<::Engine::RenderTexture>(
      fonts->Textures(), renderTextureResolution, renderTextureResolution);
  if (rawImage) rawImage->texture = renderTexture->Get();
}

void EngineNativeAdVideoPlayer::Update() {
  if (isShowingAd || !renderTexture) return;
  CrossPromoService* service = Service();
  if (!service || !service->IsAdAvailable(AdUnit::EmbeddedSquare, Placement())) return;
  Log::Info("[CP] Show Ad");
  // Bars further requests until OnHideElement clears it, so one ad is shown at a time.
  isShowingAd = true;
  if (!currentAd)
    currentAd = std::dynamic_pointer_cast<EmbeddedSquare>(
        service->GetAd(AdUnit::EmbeddedSquare, Placement()));
  if (!currentAd) return;  // it stays marked as showing and asks no more
  currentAd->Shown.Connect(this, &EngineNativeAdVideoPlayer::OnAdShown, subscriptions);
  currentAd->Show(renderTexture, &Object(),
                  [this](EmbeddedSquare& square) { OnHideElement(square); });
}

// The square raises Shown again for each further creative, but the image needs enabling just once,
// so the handler disconnects itself.
void EngineNativeAdVideoPlayer::OnAdShown() {
  if (currentAd) currentAd->Shown.Disconnect(this, &EngineNativeAdVideoPlayer::OnAdShown);
  if (rawImage) rawImage->SetEnabled(true);
}

void EngineNativeAdVideoPlayer::OnHideElement(EmbeddedSquare&) {
  // OnDestroy releases these fields itself once Hide has returned.
  if (isInOnDestroy) return;
  currentAd.reset();
  isShowingAd = false;
  if (rawImage) rawImage->SetEnabled(false);
}

void EngineNativeAdVideoPlayer::OnPointerClick(::Engine::PointerEvent&) {
  Log::Info("[CP] Clicked an ad");
  if (currentAd) currentAd->Click();
}

// The flag comes first because Hide calls back into OnHideElement. The image then lets go of the
// texture before the render texture is released.
void EngineNativeAdVideoPlayer::OnDestroy() {
  isInOnDestroy = true;
  subscriptions.Restart();
  if (currentAd && currentAd->CanBeUsed()) currentAd->Hide();
  currentAd.reset();
  if (rawImage) rawImage->texture = {};
  renderTexture.reset();
}

// Ties each ad unit to a factory and to its class. A square is built as a video, with an empty URL
// when no content file was given.
void InstallBannerAds() {
  AdObjects::Install(AdUnit::Banner, [](AdObjectArguments arguments) {
    return std::make_shared<Banner>(std::move(arguments));
  });
  AdObjects::Install(AdUnit::EmbeddedSquare, [](AdObjectArguments arguments) {
    return std::make_shared<EmbeddedSquare>(
        arguments.localContentAssetUrl.value_or(""), true,
        std::make_shared<class DisplayedAdInfo>(std::move(arguments.displayedAdInfo)));
  });
  CrossPromoService::RegisterAdClass(typeid(Banner), AdUnit::Banner);
  CrossPromoService::RegisterAdClass(typeid(EmbeddedSquare), AdUnit::EmbeddedSquare);
}

}  // namespace Tarvello::CrossPromo
