#pragma once

#include <vector>

#include "base/Signal.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;

/// An on/off control: a click or submit flips it, and its `graphic` (the check mark) shows while
/// it is on. In a group, turning one on turns the others off. Each change raises `onValueChanged`
/// (what the control's users act on), except through `SetIsOnWithoutNotify`, and then
/// `ValueChanged` (what follows the state, however it was set).
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& other)
      : Selectable(other), graphic(other.graphic), group(other.group), isOn(other.isOn) {}

  Base::Handle<Graphic> graphic;
  Base::Signal<bool> onValueChanged;
  Base::Signal<bool> ValueChanged;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  ToggleGroup* Group() const { return group.Get(); }
  void SetGroup(ToggleGroup* value);

  void OnPointerClick(PointerEvent& event) override;
  void OnSubmit() override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void RaiseChanged(bool notify);
  void ShowGraphic();

  Base::Handle<ToggleGroup> group;
  bool isOn = true;
};

/// Keeps at most one of its toggles on; with `allowSwitchOff` unset, also at least one once any
/// has been on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void TurnedOn(Toggle& toggle, bool notify);
  std::vector<Base::Handle<Toggle>> toggles;
};

}  // namespace Engine
