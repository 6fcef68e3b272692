/*
 * Simulates advertising with log lines and signals. Showing a banner, interstitial or video binds
 * its outcomes in a TestEvent, and a randomly delayed action then performs the one the config node
 * names; icons are shown and hidden at once. Initialize has to fetch the node before a delayed
 * outcome fires, since the outcome is read from it. The window icon is separate and relays the
 * show and hide of the window above it.
 */
#include "framework/integrations/testplugins/Ads.h"

#include "base/reflection/Enum.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/kernel/Log.h"
#include "framework/ui/windows/Window.h"

namespace Tarvello::TestPlugins::Adverts {

using TestConfig::TestEvent;
using Utilities::Utils;

namespace {

constexpr float ShowDelayMin = 0.2f;
constexpr float ShowDelayMax = 0.5f;
constexpr const char* InterstitialProvider = "TestInterstitial";
constexpr const char* VideoProvider = "TestVideo";

/// Runs `action` only while the unit that scheduled it lives.
std::function<void()> While(const Base::Lifetime& owner, std::function<void()> action) {
  // The token is tested when the returned function runs, not when it is made, so an action that
  // captured `this` is dropped once its unit is destroyed.
  return [token = owner.GetToken(), action = std::move(action)] {
    if (token.Alive()) action();
  };
}

}  // namespace

void Banner::Initialize() { configNode = TestPluginsConfigNode::Fetch(); }

void Banner::Show(const std::string& variant, Plugins::Adverts::BannerPlacement bannerPlacement) {
  Log::InfoFormat("Banner Show {0} @ {1}", variant, bannerPlacement);
  // Bound per call: an overlapping show reports its own variant.
  TestEvent showEvent;
  showEvent.SuccessAction = [this, variant] {
    // State is written before the signal is raised, so a listener that queries the banner sees the
    // result it is being told about.
    shownVariant = variant;
    isShown = true;
    BannerShowSuccess.Raise(variant);
  };
  showEvent.FailAction = [this, variant] {
    shownVariant.reset();
    isShown = false;
    BannerShowFail.Raise(variant);
  };
  // The result is read from the node when the delay ends, so a change to the node during the wait
  // still decides this show.
  Utils::InvokeAfterRealtimeRandom(
      While(
          lifetime,
          [this, showEvent] { showEvent.PerformAction(configNode->ads.banner.showBannerResult); }),
      ShowDelayMin, ShowDelayMax);
}

void Banner::Hide() {
  Log::InfoFormat("Banner Hide. Shown variant is '{0}'", shownVariant.value_or(""));
  shownVariant.reset();
  isShown = false;
  BannerHide.Raise();
}

void Interstitial::Initialize() { configNode = TestPluginsConfigNode::Fetch(); }

void Interstitial::Show(const std::string& variant) {
  // Kept apart from shownVariant, which a failure clears, because Hide needs the name of the
  // latest show.
  lastShownVariant = variant;
  InterstitialWillShow.Raise(variant);
  // Counts as shown from here until the delayed outcome, unlike the banner, which counts only
  // after success.
  isShown = true;
  TestEvent showEvent;
  showEvent.SuccessAction = [this, variant] {
    shownVariant = variant;
    isShown = false;
    lastShown = std::make_unique<AdInfo>(InterstitialProvider, variant);
    InterstitialHide.Raise(variant);
  };
  showEvent.FailAction = [this, variant] {
    shownVariant.reset();
    isShown = false;
    // The missing provider marks the failure; the variant still tells which show it was.
    lastShown = std::make_unique<AdInfo>(std::nullopt, variant);
    InterstitialShowFail.Raise(variant);
  };
  Utils::InvokeAfterRealtimeRandom(
      While(lifetime,
            [this, showEvent] {
              showEvent.PerformAction(configNode->ads.interstitial.showInterstitialResult);
            }),
      ShowDelayMin, ShowDelayMax);
}

void Interstitial::ShowMoreGames() { Log::Info("Show More Games"); }

bool Interstitial::IsMoreGamesAvailable() {
  // Before Initialize the node is null, and the answer is then false.
  return configNode && configNode->ads.interstitial.isMoreGamesAvailable;
}

void Interstitial::Cache(const std::string& variant) {
  Log::InfoFormat("Cache interstitial {0}", variant);
}

void Interstitial::Hide() {
  // Writes the same record as a successful show, and the signal follows at once instead of after a
  // delay.
  lastShown = std::make_unique<AdInfo>(InterstitialProvider, lastShownVariant);
  InterstitialHide.Raise(lastShownVariant);
}

void Video::Initialize() { configNode = TestPluginsConfigNode::Fetch(); }

// Common end of success, failure and cancel. Each outcome calls it before raising its signal, so
// listeners already see IsShowing() false and LastShown() holding the new record. Success passes a
// provider, the other two pass none.
void Video::Finish(std::optional<std::string> providerId, const std::string& variant) {
  shownVariant.reset();
  isShowing = false;
  lastShown = std::make_unique<AdInfo>(std::move(providerId), variant);
}

void Video::Show(const std::string& variant, const std::string&) {
  shownVariant = variant;
  isShowing = true;
  ShowingStart.Raise(variant);
  TestEvent showEvent;
  showEvent.SuccessAction = [this, variant] {
    Finish(VideoProvider, variant);
    ShowingSuccess.Raise(variant);
  };
  showEvent.FailAction = [this, variant] {
    Finish(std::nullopt, variant);
    ShowingFail.Raise(variant);
  };
  showEvent.CancelAction = [this, variant] {
    Finish(std::nullopt, variant);
    ShowingCancel.Raise(variant);
  };
  Utils::InvokeAfterRealtimeRandom(
      While(lifetime,
            [this, showEvent] { showEvent.PerformAction(configNode->ads.video.showVideoResult); }),
      ShowDelayMin, ShowDelayMax);
}

void Video::Cache(const std::string& variant) { Log::InfoFormat("Cache video '{0}'", variant); }

bool Video::IsAvailable(const std::string&) {
  return configNode && configNode->ads.video.isAvailable;
}

void InteractiveIcons::Initialize() { configNode = TestPluginsConfigNode::Fetch(); }

bool InteractiveIcons::IsAvailable() {
  return configNode && configNode->ads.interactiveIcons.isAvailable;
}

void InteractiveIcons::RegisterSceneInteractiveIcon(std::int32_t iconId) {
  Log::InfoFormat("RegisterSceneInteractiveIcon {0}", iconId);
}

void InteractiveIcons::UnegisterSceneInteractiveIcon(std::int32_t iconId, float) {
  Log::InfoFormat("UnregisterSceneInteractiveIcon {0}", iconId);
}

void InteractiveIcons::RegisterInteractiveIconPlacement(std::int32_t xPos, std::int32_t yPos,
                                                        std::int32_t) {
  Log::InfoFormat("Register interactive icon @ ({0}, {1})", xPos, yPos);
}

void InteractiveIcons::UnregisterInteractiveIconPlacement(std::int32_t xPos, std::int32_t yPos,
                                                          float) {
  Log::InfoFormat("Unregister interactive icon @ ({0}, {1})", xPos, yPos);
}

void InteractiveIcons::InitializeCoreUIInteractiveIcon(::Engine::GameObject& object) {
  object.AddComponent<CoreUIInteractiveIcon>();
}

void InteractiveIcons::Show(const std::string& variant) {
  // A variant shown twice is stored twice. After showing A, A and B, hiding A once leaves A and B.
  shownVariants.push_back(variant);
  IconsShown.Raise(variant);
}

void InteractiveIcons::Hide(const std::string& variant) {
  auto found = std::find(shownVariants.begin(), shownVariants.end(), variant);
  if (found != shownVariants.end()) shownVariants.erase(found);
  // Raised even when the variant was not in the list.
  IconsHidden.Raise(variant);
}

void Ads::Initialize() {
  banner.Initialize();
  interstitial.Initialize();
  video.Initialize();
  interactiveIcons.Initialize();
}

// The units' own Deinitialize bodies are empty, so a show still waiting out its delay is dropped
// only when its unit is destroyed.
void Ads::Deinitialize() {
  banner.Deinitialize();
  interstitial.Deinitialize();
  video.Deinitialize();
  interactiveIcons.Deinitialize();
}

void Ads::BlockAdsAfterInapp() { Log::Info("BlockAdsAfterInapp"); }

void Ads::SetUserId(const std::string& userId) { Log::InfoFormat("SetUserId to '{0}'", userId); }

void CoreUIInteractiveIcon::Awake() {
  // An image assigned beforehand is kept.
  if (!image) image = Object().GetComponentInChildren<::Engine::Image>(true);
  Log::Info("InitializeWindowEvents");
  UI::Window* found = Object().GetComponentInParent<UI::Window>(true);
  if (!found) {
    // Without a window nothing gets connected: Shown and Hidden stay silent, and only Clicked is
    // still raised.
    Log::Error("Core UI Interactive Icon has to be placed in a window to work");
    return;
  }
  window = found;
  // A window that is already up may have raised WillShow before this component could connect, so
  // the event is reproduced here. It is raised during Awake, so only listeners connected by then
  // hear it.
  if (found->IsShowing() || found->IsVisible()) OnWillShow();
  found->WillShow.Connect(this, &CoreUIInteractiveIcon::OnWillShow, windowLifetime);
  found->WillHide.Connect(this, &CoreUIInteractiveIcon::OnWillHide, windowLifetime);
}

// Ends the connections made in Awake, so the window no longer calls into the destroyed component.
void CoreUIInteractiveIcon::OnDestroy() { windowLifetime.Restart(); }

void CoreUIInteractiveIcon::OnWillShow() {
  Log::Info("Advert icon will show.");
  Shown.Raise();
}

void CoreUIInteractiveIcon::OnWillHide() {
  Log::Info("Advert icon will hide");
  Hidden.Raise();
}

void CoreUIInteractiveIcon::OnPointerClick(::Engine::PointerEvent&) { Clicked.Raise(); }

}  // namespace Tarvello::TestPlugins::Adverts
