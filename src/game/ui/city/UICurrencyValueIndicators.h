#pragma once

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "engine/scene/CloneMap.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class Label;
}

namespace Simmerak::UI {

/// The coin counter of a window: the current city's coins, less those still flying in.
class UISoftCurrencyValueIndicator : public UIPanelChild {
 public:
  UISoftCurrencyValueIndicator() = default;
  /// A copy (a window's copy of another's counters) shows in its own label once started.
  UISoftCurrencyValueIndicator(const UISoftCurrencyValueIndicator& other)
      : UIPanelChild(other), softCurrencyValueLabel(other.softCurrencyValueLabel) {}

  Base::Handle<::Engine::Label> softCurrencyValueLabel;

  void RemapReferences(const ::Engine::CloneMap& map) override {
    softCurrencyValueLabel = map.Remap(softCurrencyValueLabel);
  }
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

  void RemapReferences(const ::Engine::CloneMap& map) override {
    hardCurrencyValueLabel = map.Remap(hardCurrencyValueLabel);
  }
  void Initialize() override;
  void Deinitialize() override { lifetime.Restart(); }
  void Refresh() override { UpdateLabel(); }
  void UpdateLabel();
  /// Opens the shop on its gems tab; the counter's button calls it.
  void ShowShopPanelGemsView();

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The lives counter of a window: the number of lives the player has. The refill and
/// infinite-lives countdowns are not shown by it.
class UIPlayerLiveValueIndicator : public UIPanelChild {
 public:
  UIPlayerLiveValueIndicator() = default;
  /// A copy (a window's copy of another's counters) shows in its own label once started.
  UIPlayerLiveValueIndicator(const UIPlayerLiveValueIndicator& other)
      : UIPanelChild(other), playerLiveValueLabel(other.playerLiveValueLabel) {}

  Base::Handle<::Engine::Label> playerLiveValueLabel;

  void RemapReferences(const ::Engine::CloneMap& map) override {
    playerLiveValueLabel = map.Remap(playerLiveValueLabel);
  }
  void Initialize() override;
  void Deinitialize() override { lifetime.Restart(); }
  void Refresh() override { UpdatePresentation(); }
  void UpdatePresentation();

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
