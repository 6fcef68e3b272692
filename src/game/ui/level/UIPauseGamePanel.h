#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/ui/service/IUIService.h"
#include "game/ui/common/UIBasePanels.h"

namespace Engine {
class Button;
class GameObject;
class Label;
class Toggle;
}  // namespace Engine

namespace Tarvello::Effects {
class Effect;
}

namespace Simmerak::UI {

class UIBoosterSelection;

/// The popup over a paused level: the level's number, the sound switches, the unlocked
/// boosters to add mid-level, continue, and quit behind a confirmation view. Quitting costs a
/// life unless lives are infinite.
class UIPauseGamePanel : public UIBaseModalPanel, public Tarvello::UI::IBackRequestHandler {
 public:
  std::string levelLabelLocalizationKey = "UIPauseLevel";
  Base::Handle<::Engine::Label> currentLevelLabelTight;
  Base::Handle<::Engine::Label> currentLevelLabelWide;
  std::vector<Base::Handle<::Engine::GameObject>> quitConfirmationObjects;
  /// The main view's objects: shown in the main view, hidden in the quit confirmation.
  std::vector<Base::Handle<::Engine::GameObject>> mainViewObjects;
  /// Played forwards they bring a view in, backwards they take it away.
  std::vector<Base::Handle<Tarvello::Effects::Effect>> mainViewVisibilityEffects;
  std::vector<Base::Handle<Tarvello::Effects::Effect>> quitConfirmationViewVisibilityEffects;
  std::vector<Base::Handle<::Engine::GameObject>> uiBoosterSelectionsHolder;
  std::vector<Base::Handle<UIBoosterSelection>> uiBoosterSelections;
  std::vector<Base::Handle<::Engine::GameObject>> wideWindowElements;
  std::vector<Base::Handle<::Engine::GameObject>> tightWindowElements;
  std::vector<Base::Handle<::Engine::Toggle>> muteSfxToggle;
  std::vector<Base::Handle<::Engine::Toggle>> muteMusicToggle;
  Base::Handle<::Engine::Button> continueButton;
  Base::Handle<::Engine::Button> cancelButton;
  Base::Handle<::Engine::Button> quitButton;
  Base::Handle<::Engine::Button> backToMainButton;
  Base::Handle<::Engine::Button> exitButton;

  bool IsInQuitConfirmation = false;

  void ConfirmBoostContinue();
  void OnCancelButton();
  void ShowQuitConfirmation();
  void BackToMainView();
  void ExitGame();
  void ToggleSfxMute(bool on);
  void ToggleMusicMute(bool on);
  void ProcessBackRequest() override;

 protected:
  void Initialize() override;
  void OnWillShow() override;
  void OnWillHide() override;

 private:
  void ShowView(bool quitConfirmation);
  void ShowHudParticles();
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::UI
