#pragma once

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class Label;
}

namespace Simmerak::UI {

/// The coin counter of a window: the current city's coins, less those still flying in.
class UISoftCurrencyValueIndicator : public UIPanelChild {
 public:
  Base::Handle<::Engine::Label> softCurrencyValueLabel;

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
  Base::Handle<::Engine::Label> hardCurrencyValueLabel;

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
  Base::Handle<::Engine::Label> playerLiveValueLabel;

  void Initialize() override;
  void Deinitialize() override { lifetime.Restart(); }
  void Refresh() override { UpdatePresentation(); }
  void UpdatePresentation();

 private:
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
