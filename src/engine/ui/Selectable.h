#pragma once

#include <glm/vec2.hpp>

#include "base/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {

class Graphic;

/// Colours a control's target graphic is tinted with in each state, times `colorMultiplier`.
struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color selected{0.96f, 0.96f, 0.96f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

/// Sprites a control's target image shows in each state; an empty one keeps the normal sprite.
struct SpriteState {
  Sprite highlighted, pressed, selected, disabled;
};

/// The base of controls the pointer works: it follows the pointer into the states normal,
/// highlighted (under the pointer), pressed, selected and disabled, and shows each on its target
/// graphic by a colour tint (faded in unscaled time) or a sprite swap. A control is interactable
/// when its own flag is set and no canvas group above it says otherwise.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  Base::Handle<Graphic> targetGraphic;

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  bool IsInteractable() const;
  State CurrentState() const;
  bool IsPressed() const { return pointerDown && pointerInside; }
  /// Takes part in keyboard navigation (arrow keys move the selection between controls).
  bool navigable = true;
  /// The navigable, interactable control nearest in a screen direction from this one (the
  /// direction weighs more than the distance), or null.
  Selectable* FindSelectable(glm::vec2 direction) const;
  /// The centre of the control's rect on screen.
  glm::vec2 ScreenCenter() const;

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerEnter(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;
  void OnSelect() override;
  void OnDeselect() override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  /// Shows the current state, at once or fading.
  void Show(bool instant);
  /// Shows `state` on the target graphic by the transition: a control that shows its states
  /// otherwise overrides it.
  virtual void DoStateTransition(State state, bool instant);

 private:
  bool interactable = true;
  bool pointerInside = false;
  bool pointerDown = false;
  bool hasSelection = false;
  State shown = State::Normal;
  bool shownOnce = false;
  Sprite normalSprite;
  bool normalSpriteKept = false;
};

}  // namespace Engine
