#pragma once

#include <functional>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/ui/service/IUIService.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Label;
class Button;
}  // namespace Engine

namespace Simmerak::UI {

/// The popup offered when a level needs a life and none is left: a full refill for gems, lives
/// for a video, or closing. The callbacks belong to one showing: each `Show` replaces both, and
/// the first of them to run takes both away, so a later opening never runs an old restart.
class UIOutOfLives : public UIBaseModalPanel, public Tarvello::UI::IBackRequestHandler {
 public:
  using Action = std::function<void()>;

  Base::Handle<::Engine::Label> restoreCount;
  Base::Handle<::Engine::Button> adsButton;
  /// The refill and close buttons; their clicks are wired when the window initializes.
  Base::Handle<::Engine::Button> refillButton;
  Base::Handle<::Engine::Button> closeButton;

  using UIBaseModalPanel::Show;
  void Show(Action restoreSuccessfulCallback, Action cancelCallback);
  /// The name the game flow's popup facade calls it by.
  void ShowOutOfLives(Action restoreSuccessfulCallback, Action cancelCallback) {
    Show(std::move(restoreSuccessfulCallback), std::move(cancelCallback));
  }
  void RestoreLifeWithGems();
  void RestoreLifeWithAds() {}
  void ExitButtonClicked();
  void HideAfterReceiveAdsReward();
  void ProcessBackRequest() override { ExitButtonClicked(); }

  bool HasCallbacks() const { return callbackOnRestoreSuccess || callbackOnCancel; }

 protected:
  void OnEnabled() override;
  void Initialize() override;

 private:
  void HideAndRun(bool restored);

  Action callbackOnRestoreSuccess;
  Action callbackOnCancel;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
