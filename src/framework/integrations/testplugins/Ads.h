/*
 * Declares the simulated ad units, the aggregate that owns them and a component that lets a window
 * element act as an icon. Ads holds the units by value and hands out references through the
 * plug-in interfaces, so those references end with it. Each unit takes its own pointer to the
 * config node in Initialize and keeps its shown state itself. The units with delayed outcomes also
 * own a lifetime, whose end drops whatever is still pending.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "framework/integrations/testplugins/TestEvent.h"
#include "framework/kernel/plugins/IAds.h"

namespace Engine {
class Image;
}
namespace Tarvello::UI {
class Window;
}

namespace Tarvello::TestPlugins::Adverts {

using Configuration::TestPluginsConfigNode;

/// The record of a unit's last finished impression.
class AdInfo : public Plugins::Adverts::IAdInfo {
 public:
  // An empty providerId marks a show that failed or was cancelled; a completed one carries the
  // provider's name.
  AdInfo(std::optional<std::string> providerId, std::string variant)
      : providerId(std::move(providerId)), variant(std::move(variant)) {}
  std::optional<std::string> ProviderId() const override { return providerId; }
  std::string Variant() const override { return variant; }
  bool WasClicked() const override { return false; }

 private:
  std::optional<std::string> providerId;
  std::string variant;
};

/// Each show binds its own outcome, so two overlapping shows each report their own variant.
class Banner : public Plugins::Adverts::IBanner {
 public:
  const std::optional<std::string>& ShownVariant() const override { return shownVariant; }
  bool IsShown() const override { return isShown; }
  void Show(const std::string& variant, Plugins::Adverts::BannerPlacement bannerPlacement) override;
  void Hide() override;
  void Initialize() override;
  void Deinitialize() override {}

 private:
  std::shared_ptr<TestPluginsConfigNode> configNode;
  // Set only by a successful show and cleared by a failed one or by Hide, in step with isShown.
  std::optional<std::string> shownVariant;
  bool isShown = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

// Show announces the ad at once and the delayed outcome ends it without a call to Hide: success
// raises InterstitialHide, failure raises InterstitialShowFail.
class Interstitial : public Plugins::Adverts::IInterstitial {
 public:
  // Null until a first show has ended. The record is replaced at each end, so a pointer kept from
  // an earlier call is then dangling.
  const Plugins::Adverts::IAdInfo* LastShown() const override { return lastShown.get(); }
  const std::optional<std::string>& ShownVariant() const override { return shownVariant; }
  bool IsShown() const override { return isShown; }
  void Show(const std::string& variant) override;
  // Cache only logs, so a cached show is an ordinary one.
  void ShowCached(const std::string& variant) override { Show(variant); }
  void ShowMoreGames() override;
  bool IsMoreGamesAvailable() override;
  void Cache(const std::string& variant) override;
  void Initialize() override;
  void Deinitialize() override {}
  /// Ends the shown interstitial as seen.
  void Hide();

 private:
  std::shared_ptr<TestPluginsConfigNode> configNode;
  std::string lastShownVariant;
  std::unique_ptr<AdInfo> lastShown;
  std::optional<std::string> shownVariant;
  bool isShown = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

// Show sets the state and raises ShowingStart at once. The delayed outcome is success, failure or
// cancel, and all three go through Finish.
class Video : public Plugins::Adverts::IVideo {
 public:
  const Plugins::Adverts::IAdInfo* LastShown() const override { return lastShown.get(); }
  const std::optional<std::string>& ShownVariant() const override { return shownVariant; }
  bool IsShowing() const override { return isShowing; }
  // The shorter overloads fill in empty strings, so the one with variant and placement does the
  // work.
  void Show() override { Show(std::string()); }
  void Show(const std::string& variant) override { Show(variant, std::string()); }
  void Show(const std::string& variant, const std::string& placement) override;
  void Cache(const std::string& variant) override;
  bool IsAvailable(const std::string& variant) override;
  void Initialize() override;
  void Deinitialize() override {}

 private:
  // Clears the shown state and replaces the record, but raises nothing; the signal is left to the
  // calling outcome.
  void Finish(std::optional<std::string> providerId, const std::string& variant);
  std::shared_ptr<TestPluginsConfigNode> configNode;
  std::unique_ptr<AdInfo> lastShown;
  // Holds a value exactly while isShowing is true: Show sets both and Finish clears both.
  std::optional<std::string> shownVariant;
  bool isShowing = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

// Shows and hides take effect at once, so this unit schedules nothing and needs no Base::Lifetime.
class InteractiveIcons : public Plugins::Adverts::IInteractiveIcons {
 public:
  const std::vector<std::string>& ShownVariants() const override { return shownVariants; }
  // Derived from the list, so it stays true until the last entry is removed.
  bool IsShown() const override { return !shownVariants.empty(); }
  bool IsAvailable() override;
  void RegisterSceneInteractiveIcon(std::int32_t iconId) override;
  void UnegisterSceneInteractiveIcon(std::int32_t iconId, float timeToHide) override;
  void RegisterInteractiveIconPlacement(std::int32_t xPos, std::int32_t yPos,
                                        std::int32_t size) override;
  void UnregisterInteractiveIconPlacement(std::int32_t xPos, std::int32_t yPos,
                                          float timeToHide) override;
  void InitializeCoreUIInteractiveIcon(::Engine::GameObject& object) override;
  void Show(const std::string& variant) override;
  void Hide(const std::string& variant) override;
  void Initialize() override;
  void Deinitialize() override {}

 private:
  std::shared_ptr<TestPluginsConfigNode> configNode;
  std::vector<std::string> shownVariants;
};

/// The simulated ad units: every ad is a log line and a pair of events.
class Ads : public Plugins::Adverts::IAds {
 public:
  Plugins::Adverts::IBanner& Banner() override { return banner; }
  Plugins::Adverts::IInterstitial& Interstitial() override { return interstitial; }
  Plugins::Adverts::IVideo& Video() override { return video; }
  Plugins::Adverts::IInteractiveIcons& InteractiveIcons() override { return interactiveIcons; }
  bool IsBackgroundAdActive() const override { return isBackgroundAdActive; }
  // The flag is only stored and returned; the units do not read it.
  void SetIsBackgroundAdActive(bool value) override { isBackgroundAdActive = value; }
  void Initialize() override;
  void Deinitialize() override;
  void BlockAdsAfterInapp() override;
  void SetUserId(const std::string& userId);

 private:
  // The Adverts:: prefix is needed because the accessors above hide the types of the same names
  // inside this class.
  Adverts::Banner banner;
  Adverts::Interstitial interstitial;
  Adverts::Video video;
  Adverts::InteractiveIcons interactiveIcons;
  bool isBackgroundAdActive = false;
};

/// Lets an element of a window act as an interactive icon: it reports the window's show and hide
/// and its own clicks.
class CoreUIInteractiveIcon : public ::Engine::Component,
                              public ::Engine::PointerClickHandler,
                              public ::Engine::PointerDownHandler {
 public:
  Base::Signal<> Clicked;
  Base::Signal<> Shown;
  Base::Signal<> Hidden;
  // May be assigned before Awake, which searches for an image only when this is empty.
  Base::Handle<::Engine::Image> image;

  void OnPointerClick(::Engine::PointerEvent& event) override;
  void OnPointerDown(::Engine::PointerEvent&) override {}

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnWillShow();
  void OnWillHide();
  Base::Handle<UI::Window> window;
  // Scopes the connections to the window's signals; OnDestroy restarts it to cut them.
  Base::Lifetime windowLifetime;
};

}  // namespace Tarvello::TestPlugins::Adverts
