#pragma once

#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "game/ui/common/UIPanelChild.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace Simmerak::UI {

/// What a booster tile shows for the count owned, whether the player picked it and whether it
/// is already active in the level. An active booster shows its mark and word and no button:
/// it can be neither bought, picked nor taken back.
struct BoosterTileLook {
  bool mark = false;
  bool use = false;
  bool buy = false;
  bool cancel = false;
  bool activeWord = false;

  static BoosterTileLook For(int count, bool selected, bool used);
  friend bool operator==(const BoosterTileLook&, const BoosterTileLook&) = default;
};

/// The count a booster's badge shows: while a pick is not yet applied, what will be left.
int BoosterBadgeCount(int count, bool selected, bool used);

/// One booster's tile in the pre-level and pause panels: picks the booster for the level, or
/// buys one with gems while none is owned. A booster already active in the level cannot be
/// taken back.
class UIBoosterSelection : public UIPanelChild {
 public:
  Base::Signal<> BoosterSelectionChanged;

  std::string boosterId;
  Base::Handle<::Engine::GameObject> boosterSelectedObject;
  Base::Handle<::Engine::Button> boosterUseButton;
  Base::Handle<::Engine::Button> boosterBuyButton;
  Base::Handle<::Engine::Button> boosterCancelButton;
  Base::Handle<::Engine::Label> priceLabel;
  bool oldSelectionType = false;
  Base::Handle<::Engine::GameObject> boosterActiveLabel;

  bool IsBoostSelected() const { return selected; }
  /// The booster is active in the level being played.
  bool IsBoostUsed() const;

  void Initialize() override;
  void Deinitialize() override;
  void Refresh() override;

  void ToggleBoosterUse();
  void CancelBooster();
  void BuyBooster();

 private:
  bool selected = false;
  Base::Lifetime listeners;
};

/// A booster's owned count; beside a tile whose pick is not yet applied it shows the count
/// that will be left.
class UIBoostAmountDisplay : public UIPanelChild {
 public:
  std::string boosterId;
  Base::Handle<::Engine::Label> label;
  Base::Handle<::Engine::Image> background;
  Base::Handle<UIBoosterSelection> boosterSelection;

  void Initialize() override;
  void Deinitialize() override;
  void Refresh() override;
  void Refresh(int count);

 private:
  Base::Lifetime listeners;
};

/// Plays one of the game's interface sounds.
void PlayButtonSound(const char* key);

}  // namespace Simmerak::UI
