#pragma once

#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Routine.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class Button;
class CloneMap;
class GameObject;
class Label;
}  // namespace Engine

namespace Simmerak::UI {

/// The coin counter of a window: the current city's coins, less those still flying in.
class UISoftCurrencyValueIndicator : public UIPanelChild {
 public:
  UISoftCurrencyValueIndicator() = default;
  /// A copy (a window's copy of another's counters) shows in its own label once started.
  UISoftCurrencyValueIndicator(const UISoftCurrencyValueIndicator& other)
      : UIPanelChild(other), softCurrencyValueLabel(other.softCurrencyValueLabel) {}

  Base::Handle<::Engine::Label> softCurrencyValueLabel;

  void RemapReferences(const ::Engine::CloneMap& map) override;
  void Initialize() override;
  void Deinitialize() override { lifetime.Restart(); }
  void Refresh() override { UpdateLabel(); }
  void UpdateLabel();
  /// Opens the shop on its coins tab; the counter's button calls it.
  void ShowShopPanelCoinsView();

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The gem counter of a window, less the gems still flying in.
class UIHardCurrencyValueIndicator : public UIPanelChild {
 public:
  UIHardCurrencyValueIndicator() = default;
  /// A copy (a window's copy of another's counters) shows in its own label once started.
  UIHardCurrencyValueIndicator(const UIHardCurrencyValueIndicator& other)
      : UIPanelChild(other), hardCurrencyValueLabel(other.hardCurrencyValueLabel) {}

  Base::Handle<::Engine::Label> hardCurrencyValueLabel;

  void RemapReferences(const ::Engine::CloneMap& map) override;
  void Initialize() override;
  void Deinitialize() override { lifetime.Restart(); }
  void Refresh() override { UpdateLabel(); }
  void UpdateLabel();
  /// Opens the shop on its gems tab; the counter's button calls it.
  void ShowShopPanelGemsView();

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The lives counter of a window: the number of lives, the countdown to the next life while one
/// refills, and the countdown of infinite lives while they last.
class UIPlayerLiveValueIndicator : public UIPanelChild {
 public:
  UIPlayerLiveValueIndicator() = default;
  /// A copy (a window's copy of another's counters) shows in its own labels once started.
  UIPlayerLiveValueIndicator(const UIPlayerLiveValueIndicator& other)
      : UIPanelChild(other),
        secondsIntervalToUpdateTimeLabel(other.secondsIntervalToUpdateTimeLabel),
        gainLiveRemainingTimeLabelFormat(other.gainLiveRemainingTimeLabelFormat),
        gainLiveRemainingTimeParent(other.gainLiveRemainingTimeParent),
        button(other.button),
        noLiveParent(other.noLiveParent),
        fullLiveParent(other.fullLiveParent),
        playerLiveValueLabel(other.playerLiveValueLabel),
        gainLiveRemainingTimeLabel(other.gainLiveRemainingTimeLabel),
        infinityLifesIconObject(other.infinityLifesIconObject),
        infinityLifesRemainingTimeLabel(other.infinityLifesRemainingTimeLabel) {}
  ~UIPlayerLiveValueIndicator() override;

  float secondsIntervalToUpdateTimeLabel = 1;
  /// {0} minutes, {1} seconds.
  std::string gainLiveRemainingTimeLabelFormat = "{0:00}:{1:00}";
  Base::Handle<::Engine::GameObject> gainLiveRemainingTimeParent;
  Base::Handle<::Engine::Button> button;
  Base::Handle<::Engine::GameObject> noLiveParent;
  Base::Handle<::Engine::GameObject> fullLiveParent;
  Base::Handle<::Engine::Label> playerLiveValueLabel;
  Base::Handle<::Engine::Label> gainLiveRemainingTimeLabel;
  Base::Handle<::Engine::GameObject> infinityLifesIconObject;
  Base::Handle<::Engine::Label> infinityLifesRemainingTimeLabel;

  void RemapReferences(const ::Engine::CloneMap& map) override;
  void Initialize() override;
  void Deinitialize() override { lifetime.Restart(); }
  void Refresh() override { UpdatePresentation(); }
  void UpdatePresentation();
  /// Opens the out-of-lives window (the counter's button).
  void ShowRestoreLivesPanel();

 private:
  Base::Routine UpdateRefill(Base::Handle<UIPlayerLiveValueIndicator> self);
  Base::Routine UpdateInfinity(Base::Handle<UIPlayerLiveValueIndicator> self);
  void StopRoutine(Base::RoutineHandle& routine);

  Base::RoutineHandle UpdateRoutine;
  Base::RoutineHandle UpdateInfinityRoutine;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
