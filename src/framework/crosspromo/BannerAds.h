#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Task.h"
#include "base/reflection/Reflection.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "framework/crosspromo/AdUnitControllers.h"

namespace Engine {
class RawImage;
class GameObject;
class RenderTexture;
class VideoPlayer;
}  // namespace Engine

namespace Tarvello::CrossPromo {

/// A promoted game's banner in the plug-in's banner web view. The banner controller makes one
/// per shown banner and passes it the web view's events; a banner that another one replaced
/// ("override") is only marked destroyed.
class Banner final : public IWebViewAd, public std::enable_shared_from_this<Banner> {
 public:
  explicit Banner(AdObjectArguments arguments);

  std::shared_ptr<IAdInfo> DisplayedAdInfo() const override;
  /// Shows the banner, unless a full-screen cross-promotion ad is on screen.
  void Show() override;
  /// Hides the native banner and raises `Hidden`.
  void Hide() override;
  /// Marks the banner destroyed and unloads the native banner.
  void Destroy() override;
  /// Marks it destroyed only: the web view already showed another banner in its place.
  void DestroyInternal() { isDestroyed = true; }
  void MarkDestroyed() override { DestroyInternal(); }
  void Click() override;
  void Impress() override;
  void AddTrackingParam(const std::string& key, const std::string& value) override;
  /// The web view could (impression, then `Shown`) or could not (`ShowFailed`, then unloaded)
  /// show the banner.
  void OnBannerExecuted(bool success);
  void OnAdExecuted(bool success) override { OnBannerExecuted(success); }
  void HideWithResult(bool) override { Hide(); }
  /// A banner shows one game: the sides of a split creative do not apply.
  void Click(const std::string&, const std::vector<std::string>&) override {}
  void Impress(const std::string&, const std::vector<std::string>&) override {}
  bool CanBeUsed() const;
  const std::string& Identifier() const { return identifier; }

 private:
  Base::Task<> ClickAsync(std::shared_ptr<class DisplayedAdInfo> copy);

  /// Whether the process registered its one listener with the native banner view.
  static inline bool callbackHandler = false;
  static inline bool viewInitialized = false;
  bool isDestroyed = false;
  std::string identifier;
  std::optional<std::string> localHostAssetUrl;
  std::optional<std::string> localContentAssetUrl;
  bool impressionTracked = false;
  class DisplayedAdInfo currentlyDisplayedAdInfo;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// Plays the promoted games' videos inside the game's own interface: the caller gives a render
/// texture and a scene object, and the square plays one creative after another into the texture
/// with the engine's video player, reacting to clicks as the configuration says.
class EmbeddedSquare final : public IWebViewAd,
                             public std::enable_shared_from_this<EmbeddedSquare> {
 public:
  using HideHandler = std::function<void(EmbeddedSquare&)>;

  EmbeddedSquare(std::string assetUrl, bool isVideo, std::shared_ptr<IAdInfo> adInfo);
  ~EmbeddedSquare() override;

  bool AutoExecuteImpression = true;
  bool AutoDisplayNextCreation = true;
  bool LoopCreationInManualMode = true;

  /// Plays the creative into `targetTexture` with a video player added to `host`; `hide` is
  /// called when the square hides. From another thread the work moves to the main thread.
  void Show(std::shared_ptr<::Engine::RenderTexture> targetTexture, ::Engine::GameObject* host,
            HideHandler hide);
  /// Not supported: the square needs a texture and a host.
  void Show() override;
  void Click() override;
  /// Stops the video, releases the caller's objects and raises `Hidden`.
  void Hide() override;
  void Destroy() override { Hide(); }
  /// An impression when automatic impressions are off.
  void Impress() override;
  void AddTrackingParam(const std::string& key, const std::string& value) override;
  /// The held information itself.
  std::shared_ptr<IAdInfo> DisplayedAdInfo() const override { return adInfo; }
  bool CanBeUsed() const;
  /// Goes to the next creative after `seconds` (at once for zero or less).
  void DelayedNextCreation(float seconds);

  void OnAdExecuted(bool) override {}
  void HideWithResult(bool) override { Hide(); }
  void MarkDestroyed() override { isDestroyed = true; }
  void Click(const std::string&, const std::vector<std::string>&) override {}
  void Impress(const std::string&, const std::vector<std::string>&) override {}

  const std::string& AssetUrl() const { return assetUrl; }
  ::Engine::VideoPlayer* Player() const { return videoPlayer.Get(); }

 private:
  void InnerShow();
  void OnVideoEnded();
  void NextCreation();
  void NoAd();
  void DispatchImpression();
  Base::Task<> WaitForClick(Base::Task<bool> click);
  Base::Task<> NextCreationAfter(int milliseconds);

  std::string assetUrl;
  bool isVideo = true;
  std::shared_ptr<IAdInfo> adInfo;
  bool isDestroyed = false;
  Base::Handle<::Engine::VideoPlayer> videoPlayer;
  Base::Handle<::Engine::GameObject> hostSceneObject;
  std::shared_ptr<::Engine::RenderTexture> renderTexture;
  HideHandler hideElementDisplayingAd;
  bool currentClickTask = false;  // a click is being dispatched; the next is ignored
  Base::Lifetime lifetime;        // last member, so it ends first
};

/// Shows how a scene plays embedded squares: it shows one in its raw image as soon as the service
/// has one for its placement, passes taps to it, and lets it go when it hides.
class EngineNativeAdVideoPlayer final : public ::Engine::Component,
                                        public ::Engine::PointerClickHandler {
 public:
  static void Describe(Base::TypeBuilder<EngineNativeAdVideoPlayer> type);

  std::string placement;
  int renderTextureResolution = 512;
  Base::Handle<::Engine::RawImage> rawImage;

  /// "default" when no placement is set.
  std::string Placement() const { return placement.empty() ? "default" : placement; }
  bool IsShowingAd() const { return isShowingAd; }
  const std::shared_ptr<EmbeddedSquare>& CurrentAd() const { return currentAd; }
  const std::shared_ptr<::Engine::RenderTexture>& Texture() const { return renderTexture; }
  void OnPointerClick(::Engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnAdShown();
  void OnHideElement(EmbeddedSquare& square);

  std::shared_ptr<::Engine::RenderTexture> renderTexture;
  bool isShowingAd = false;
  bool isInOnDestroy = false;
  std::shared_ptr<EmbeddedSquare> currentAd;
  Base::Lifetime subscriptions;
};

/// Installs the makers of the banner and embedded-square ad objects and names their classes'
/// units.
void InstallBannerAds();

}  // namespace Tarvello::CrossPromo
