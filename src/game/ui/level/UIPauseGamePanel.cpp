/*
 * Pauses the level while its window shows and lets the player switch sound, add boosters, continue
 * or quit. `OnWillShow` pauses the game, fills in the level label and the booster tiles and opens
 * the main view; `OnWillHide` unpauses, so the buttons that leave the window go through `Hide`.
 * `ShowView` swaps the main view with the quit confirmation and records the open one in
 * `IsInQuitConfirmation`, which the back key and the closing effects read.
 */
#include "game/ui/level/UIPauseGamePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "framework/effects/Effect.h"
#include "framework/kernel/Core.h"
#include "game/config/ContentState.h"
#include "game/flow/IGameplayModule.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/modules/IAudioModule.h"
#include "game/modules/Modules.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/ui/common/LayoutText.h"
#include "game/ui/level/UIBoosterSelection.h"
#include "game/ui/level/UIRestartGameBoosterPanel.h"
#include "game/ui/level/UIRestaurantGameHUD.h"

namespace Simmerak::UI {

namespace Rules = Gameplay::Restaurants;

namespace {

constexpr const char* kGrillPartyRestaurant = "ff.grill_party";
constexpr const char* kInstaCook = "BoostInstaCook";

void PlayAll(const std::vector<Base::Handle<Tarvello::Effects::Effect>>& effects, bool forwards) {
  for (const auto& effect : effects) {
    if (!effect) continue;
    if (forwards)
      effect->Play();
    else
      effect->PlayReverse();
  }
}

void SetAllActive(const std::vector<Base::Handle<::Engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects)
    if (object) object->SetActive(active);
}

void Connect(const Base::Handle<::Engine::Button>& button, UIPauseGamePanel* panel,
             void (UIPauseGamePanel::*method)(), Base::Lifetime& lifetime) {
  if (button) button->Clicked.Connect(panel, method, lifetime);
}

}  // namespace

void UIPauseGamePanel::Initialize() {
  UIBaseModalPanel::Initialize();
  lifetime.Restart();
  Connect(continueButton, this, &UIPauseGamePanel::ConfirmBoostContinue, lifetime);
  Connect(cancelButton, this, &UIPauseGamePanel::OnCancelButton, lifetime);
  Connect(quitButton, this, &UIPauseGamePanel::ShowQuitConfirmation, lifetime);
  Connect(backToMainButton, this, &UIPauseGamePanel::BackToMainView, lifetime);
  Connect(exitButton, this, &UIPauseGamePanel::ExitGame, lifetime);
  for (const auto& toggle : muteSfxToggle)
    if (toggle) toggle->onValueChanged.Connect(this, &UIPauseGamePanel::ToggleSfxMute, lifetime);
  for (const auto& toggle : muteMusicToggle)
    if (toggle) toggle->onValueChanged.Connect(this, &UIPauseGamePanel::ToggleMusicMute, lifetime);
}

void UIPauseGamePanel::OnWillShow() {
  UIBaseModalPanel::OnWillShow();
  Rules::Game* game = CurrentGame();
  if (game) game->PauseGame();
  Flow::IGameplayModule* gameplay = Modules::Modules::Gameplay();
  Rules::Restaurant* restaurant = gameplay ? gameplay->CurrentRestaurant() : nullptr;
  if (game && currentLevelLabelTight && currentLevelLabelWide) {
    const Data::LevelData& level = *game->LevelData;
    const bool festival = restaurant && restaurant->Data().IsFoodFestival;
    // A festival level shows its number alone, so level index 4 gives "5". Other levels show level
    // and stage, so indexes 2 and 1 give "3-2".
    const std::string parameter = festival
                                      ? std::to_string(level.LevelIndex() + 1)
                                      : LevelAndStageText(level.LevelIndex(), level.StageIndex());
    // `parameter` goes in twice: once to fill the localized format, and once so that
    // `KeepLevelNumberInOrder` can find the number again in the finished text.
    const std::string text = KeepLevelNumberInOrder(
        LocalizedFormat(levelLabelLocalizationKey, std::vector<std::string>{parameter}), parameter);
    currentLevelLabelTight->SetText(text);
    currentLevelLabelWide->SetText(text);
  }
  Data::IContentState& content = Data::ContentState::Current();
  // One unlocked booster among the tiles is enough for the wide layout and the tile holder. With
  // none, the tight layout takes their place.
  bool any = false;
  for (const auto& tile : uiBoosterSelections) {
    if (!tile) continue;
    const bool shown = content.IsUnlocked(tile->boosterId);
    tile->Object().SetActive(shown);
    any = any || shown;
  }
  SetAllActive(uiBoosterSelectionsHolder, any);
  SetAllActive(wideWindowElements, any);
  SetAllActive(tightWindowElements, !any);
  // Closing from the quit confirmation leaves `IsInQuitConfirmation` set, so without this call the
  // next showing would start in that view.
  ShowView(false);
  if (Modules::IAudioModule* audio = Modules::Modules::Audio()) {
    for (std::size_t i = 0; i < muteSfxToggle.size(); ++i) {
      // A toggle is on when sound is heard, while the audio module keeps the muted state, hence
      // the negation here and in the two toggle handlers. Setting without notifying keeps this
      // refresh from calling those handlers back.
      if (muteSfxToggle[i]) muteSfxToggle[i]->SetIsOnWithoutNotify(!audio->IsSfxMuted());
      // The music list may be shorter than the sound list in a faulty layout.
      if (i < muteMusicToggle.size() && muteMusicToggle[i])
        muteMusicToggle[i]->SetIsOnWithoutNotify(!audio->IsMusicMuted());
    }
  }
  // This has to follow the unlock loop above, which would otherwise switch the tile on again for
  // an unlocked booster.
  if (restaurant && restaurant->Id() == kGrillPartyRestaurant)
    for (const auto& tile : uiBoosterSelections)
      if (tile && tile->boosterId == kInstaCook) tile->Object().SetActive(false);
}

void UIPauseGamePanel::OnWillHide() {
  UIBaseModalPanel::OnWillHide();
  if (Rules::Game* game = CurrentGame()) game->UnpauseGame();
  // Only the view that is open plays back, so the flag must still hold its value from before the
  // closing. `ShowView` on the next opening resets it.
  PlayAll(IsInQuitConfirmation ? quitConfirmationViewVisibilityEffects : mainViewVisibilityEffects,
          false);
}

void UIPauseGamePanel::ShowView(bool quitConfirmation) {
  // The view going away plays back first, then the one coming in plays.
  if (quitConfirmation) {
    SetAllActive(quitConfirmationObjects, true);
    PlayAll(mainViewVisibilityEffects, false);
    SetAllActive(mainViewObjects, false);
    PlayAll(quitConfirmationViewVisibilityEffects, true);
  } else {
    SetAllActive(quitConfirmationObjects, false);
    // `ShowView(false)` also runs on each opening, mostly with the confirmation already closed;
    // the check keeps its effects from playing back a view that was not there.
    if (IsInQuitConfirmation) PlayAll(quitConfirmationViewVisibilityEffects, false);
    SetAllActive(mainViewObjects, true);
    PlayAll(mainViewVisibilityEffects, true);
  }
  IsInQuitConfirmation = quitConfirmation;
}

void UIPauseGamePanel::ShowHudParticles() {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  if (auto* hud = ui ? ui->GetWindow<UIRestaurantGameHUD>() : nullptr)
    hud->SetStartParticlesVisible(true);
}

void UIPauseGamePanel::ConfirmBoostContinue() {
  // The boosters are applied before `Hide`, while the level is still paused. Passing false means
  // the game is not told of a used booster, unlike at the start of a level.
  ApplySelectedBoosters(uiBoosterSelections, false);
  ShowHudParticles();
  Tarvello::UI::UIElement::Hide();
}

// Leaves without applying the selected tiles, so no booster is spent; otherwise it does the same
// as continue.
void UIPauseGamePanel::OnCancelButton() {
  ShowHudParticles();
  Tarvello::UI::UIElement::Hide();
}

void UIPauseGamePanel::ShowQuitConfirmation() { ShowView(true); }

void UIPauseGamePanel::BackToMainView() { ShowView(false); }

void UIPauseGamePanel::ExitGame() {
  // Hidden first, so the level's time runs again whatever the way back does.
  Tarvello::UI::UIElement::Hide();
  if (Rules::Game* game = CurrentGame()) game->FailLevelNoRestart();
}

void UIPauseGamePanel::ToggleSfxMute(bool on) {
  if (Modules::IAudioModule* audio = Modules::Modules::Audio()) audio->SetSfxMute(!on);
}

void UIPauseGamePanel::ToggleMusicMute(bool on) {
  if (Modules::IAudioModule* audio = Modules::Modules::Audio()) audio->SetMusicMute(!on);
}

void UIPauseGamePanel::ProcessBackRequest() {
  Tutorial::ITutorialModule* tutorials = Modules::Modules::Tutorial();
  // While the tutorial module reports a type other than the default one, the back key does
  // nothing, in either view.
  if (tutorials && tutorials->GetCurrentTutorialType() != Data::TutorialType{}) return;
  if (IsInQuitConfirmation) {
    BackToMainView();
    return;
  }
  // On the main view the back key counts as continue, not cancel, so the selected boosters are
  // applied and spent.
  ConfirmBoostContinue();
}

}  // namespace Simmerak::UI
