#pragma once

#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "framework/ads/adverts/AdvertsConfig.h"
#include "framework/ads/adverts/IAdvertsService.h"
#include "framework/kernel/Semaphore.h"

namespace Tarvello::States {
class IState;
}
namespace Tarvello::UI {
class Window;
class FocusableWindow;
}  // namespace Tarvello::UI

namespace Tarvello::Advertisements {

/// The older service's banner, chosen from the configuration alone: the first banner with a
/// context for the active state whose window rule admits the focused window. It follows state
/// changes and focusable windows, and two locks hold it off: the service's restrictions (the
/// no-ads item) hide it and stop following, the part's own only refuse new banners.
class Banners : public IBanners {
 public:
  explicit Banners(Semaphore& serviceRestrictions) : serviceRestrictions(serviceRestrictions) {}

  void Initialize(const BannersConfig& bannersConfiguration);
  void Deinitialize();
  bool IsInitialized() const { return isInitialized; }

  Semaphore& DisplayRestrictions() override { return displayRestrictions; }

  /// The banner that belongs on screen in `state` above `window`; none when no context applies.
  const BannerConfig* TryGetValidBanner(const States::IState* state,
                                        const UI::Window* window) const;
  /// The key of the banner last asked to show and not hidden since; empty when none.
  std::string CurrentKey() const { return currentConfig ? currentConfig->key : std::string(); }

 private:
  void TryShowingBanner(const States::IState* state, const UI::Window* window);
  void TryHidingBanner(const States::IState* state, const UI::Window* window);
  void HideCurrent();
  void ConnectStateEvents();
  void DisconnectStateEvents();
  void ConnectWindowEvents();
  void DisconnectWindowEvents();
  void OnStateWillChange(States::IState* previous, States::IState* next);
  void OnStateChanged(States::IState* previous, States::IState* current);
  void OnWindowWillShow(UI::Window* window);
  void OnWindowShown(UI::Window* window);
  void OnWindowHidden(UI::Window* window);
  void OnOwnLocked();
  void OnOwnUnlocked();
  void OnServiceLocked();
  void OnServiceUnlocked();

  Semaphore& serviceRestrictions;
  bool isInitialized = false;
  bool eventsConnected = false;
  bool menuEventsConnected = false;
  BannersConfig bannersConfig;
  std::optional<BannerConfig> currentConfig;
  Semaphore displayRestrictions;
  Base::Lifetime lockEvents;
  Base::Lifetime stateEvents;
  Base::Lifetime windowEvents;  // last members, so they end first
};

}  // namespace Tarvello::Advertisements
