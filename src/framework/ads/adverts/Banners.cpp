/*
 * Chooses and shows one configured banner at a time as states and windows change. The service lock
 * decides whether state events are followed; a coming state change drops the window events and the
 * current banner, and the completed change reconnects the windows and picks again. Window events
 * then show or hide within that state. The paths share currentConfig, the record of the banner
 * last requested. Starting up, or lifting the service lock, only connects events and by itself
 * shows nothing.
 */
#include "framework/ads/adverts/Banners.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/plugins/IAds.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/states/IStateService.h"
#include "framework/states/State.h"
#include "framework/ui/service/IUIService.h"
#include "framework/ui/windows/Window.h"

namespace Tarvello::Advertisements {

namespace {

// Null when the plug-in service or its adverts are absent; callers then skip the plug-in call but
// still update currentConfig.
Plugins::Adverts::IBanner* PluginBanner() {
  Plugins::IPluginsService* plugins = Core::Plugins();
  Plugins::Adverts::IAds* ads = plugins ? plugins->Ads() : nullptr;
  return ads ? &ads->Banner() : nullptr;
}

States::IState* ActiveState() {
  States::IStateService* states = Core::States();
  return states ? states->Active() : nullptr;
}

UI::Window* FocusedWindow() {
  UI::IUIService* ui = Core::UI();
  return ui ? ui->GetCurrentFocusedWindow() : nullptr;
}

std::string StateName(const States::IState* state) {
  return state ? state->Identifier() : std::string("null");
}

std::string WindowName(const UI::Window* window) {
  return window ? window->Key() : std::string("null");
}

bool Holds(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool IsFocusable(const UI::Window* window) {
  return dynamic_cast<const UI::FocusableWindow*>(window) != nullptr;
}

}  // namespace

void Banners::Initialize(const BannersConfig& bannersConfiguration) {
  if (isInitialized) return;
  bannersConfig = bannersConfiguration;
  serviceRestrictions.Locked.Connect(this, &Banners::OnServiceLocked, lockEvents);
  serviceRestrictions.Unlocked.Connect(this, &Banners::OnServiceUnlocked, lockEvents);
  // Under a service lock the state events stay unconnected until OnServiceUnlocked; the signals
  // for that are connected above in either case.
  if (serviceRestrictions.IsUnlocked())
    ConnectStateEvents();
  else
    Log::Info("Displaying ads is disabled. Banners won't be shown");
  displayRestrictions.Locked.Connect(this, &Banners::OnOwnLocked, lockEvents);
  displayRestrictions.Unlocked.Connect(this, &Banners::OnOwnUnlocked, lockEvents);
  isInitialized = true;
}

void Banners::Deinitialize() {
  if (!isInitialized) return;
  lockEvents.Restart();
  DisconnectStateEvents();
  isInitialized = false;
}

// Example: in state "menu", a context with ExcludedWindows {"shop"} yields its banner over "map"
// or over no window, but over "shop" the search moves on to the next context, then to later
// banners. The result points into bannersConfig, so it holds only until that is assigned again;
// TryShowingBanner keeps a copy.
const BannerConfig* Banners::TryGetValidBanner(const States::IState* state,
                                               const UI::Window* window) const {
  Log::Info(fmt::format("TryGetValidBanner state = {}, window = {}", StateName(state),
                        WindowName(window)));
  if (!state) return nullptr;
  const std::string stateKey = state->Identifier();
  for (const BannerConfig& banner : bannersConfig.configs) {
    for (const BannerContext& context : banner.contexts) {
      if (context.stateKey != stateKey) continue;
      switch (context.uiWindowContext) {
        case WindowContext::None:
          return &banner;
        case WindowContext::ExcludedWindows:
          if (!window || !Holds(context.excludedWindows, window->Key())) return &banner;
          break;
        // With no focused window this rule never matches, the opposite of the excluded list.
        case WindowContext::SpecifiedWindows:
          if (window && Holds(context.specifiedWindows, window->Key())) return &banner;
          break;
      }
    }
  }
  return nullptr;
}

void Banners::TryShowingBanner(const States::IState* state, const UI::Window* window) {
  Log::Info(fmt::format("Try showing banner. State = {}, Window = {}", StateName(state),
                        WindowName(window)));
  if (displayRestrictions.IsLocked() || serviceRestrictions.IsLocked()) {
    Log::Info("Won't show banner as it's blocked from outside");
    return;
  }
  const BannerConfig* chosen = TryGetValidBanner(state, window);
  if (!chosen) {
    Log::Info("Try showing banner, but no valid banner found.");
    return;
  }
  // Keys decide identity: moving between windows that select the same banner sends no second Show.
  // A different key goes straight to Show, without a Hide first.
  if (currentConfig && currentConfig->key == chosen->key) {
    Log::Info(fmt::format("Banners {} already being shown", chosen->key));
    return;
  }
  Log::Info(fmt::format("Try showing banner {}", chosen->key));
  currentConfig = *chosen;
  if (Plugins::Adverts::IBanner* banner = PluginBanner())
    banner->Show(currentConfig->pmVariant, currentConfig->bannerPlacement);
}

void Banners::TryHidingBanner(const States::IState* state, const UI::Window* window) {
  Log::Info(fmt::format("Try hiding banner. State = {}, Window = {}", StateName(state),
                        WindowName(window)));
  // Hides only when nothing is valid for the new situation. If another banner is valid, the old
  // one stays up until a later TryShowingBanner replaces it.
  if (TryGetValidBanner(state, window) || !currentConfig) return;
  HideCurrent();
}

void Banners::HideCurrent() {
  Log::Info("Hiding banner.");
  if (Plugins::Adverts::IBanner* banner = PluginBanner()) banner->Hide();
  currentConfig.reset();
}

void Banners::ConnectStateEvents() {
  if (eventsConnected) return;
  States::IStateService* states = Core::States();
  // The flag stays false here, so a later call can try again.
  if (!states) return;
  states->ActiveStateWillChange.Connect(this, &Banners::OnStateWillChange, stateEvents);
  states->ActiveStateChanged.Connect(this, &Banners::OnStateChanged, stateEvents);
  eventsConnected = true;
}

void Banners::DisconnectStateEvents() {
  stateEvents.Restart();
  eventsConnected = false;
  DisconnectWindowEvents();
}

void Banners::ConnectWindowEvents() {
  if (menuEventsConnected) return;
  UI::IUIService* ui = Core::UI();
  if (!ui) return;
  ui->WindowWillShow().Connect(this, &Banners::OnWindowWillShow, windowEvents);
  ui->WindowShown().Connect(this, &Banners::OnWindowShown, windowEvents);
  ui->WindowHidden().Connect(this, &Banners::OnWindowHidden, windowEvents);
  menuEventsConnected = true;
}

void Banners::DisconnectWindowEvents() {
  windowEvents.Restart();
  menuEventsConnected = false;
}

void Banners::OnStateWillChange(States::IState* previous, States::IState* next) {
  // Keeps windows that open or close during the transition from picking banners for the state
  // being left; OnStateChanged connects them again.
  DisconnectWindowEvents();
  Log::Info(fmt::format("State will change '{}' >>> '{}'", StateName(previous), StateName(next)));
  if (currentConfig) HideCurrent();
}

void Banners::OnStateChanged(States::IState* previous, States::IState* current) {
  ConnectWindowEvents();
  Log::Info(fmt::format("State changed '{}' >>> '{}'", StateName(previous), StateName(current)));
  TryShowingBanner(current, FocusedWindow());
}

void Banners::OnWindowWillShow(UI::Window* window) {
  // The window about to show is judged as if it already had focus, so the hide request goes out
  // before it appears.
  if (IsFocusable(window)) TryHidingBanner(ActiveState(), window);
}

void Banners::OnWindowShown(UI::Window* window) {
  if (IsFocusable(window)) TryShowingBanner(ActiveState(), window);
}

void Banners::OnWindowHidden(UI::Window* window) {
  // The hidden window no longer counts, so the choice uses whatever has focus now.
  if (IsFocusable(window)) TryShowingBanner(ActiveState(), FocusedWindow());
}

// A banner still valid for the current state and window stays on screen; the lock stops later ones
// in TryShowingBanner.
void Banners::OnOwnLocked() { TryHidingBanner(ActiveState(), FocusedWindow()); }

void Banners::OnOwnUnlocked() { TryShowingBanner(ActiveState(), FocusedWindow()); }

// Hides without consulting the window rules, and calls the plug-in even when currentConfig is
// empty.
void Banners::OnServiceLocked() {
  DisconnectStateEvents();
  if (Plugins::Adverts::IBanner* banner = PluginBanner()) banner->Hide();
  currentConfig.reset();
}

void Banners::OnServiceUnlocked() { ConnectStateEvents(); }

}  // namespace Tarvello::Advertisements
