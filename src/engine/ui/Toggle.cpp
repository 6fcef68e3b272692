/*
 * Flips an on/off state under the rules of an optional group. Clicks and submits reach Set, which
 * may refuse the change, then stores it, has the group turn the others off, updates the graphic
 * and raises the signals. A toggle joins its group's list when enabled and leaves it when
 * disabled, so the group's rules count only listed toggles.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/CloneMap.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
  if (isOn == value) return;
  ToggleGroup* owner = group.Get();
  // The last toggle on in a group that may not be empty stays on.
  if (!value && owner && owner->Enabled() && !owner->allowSwitchOff && ActiveAndEnabled()) {
    bool anotherOn = false;
    // This toggle is still on at this point, so it must not count as another one.
    for (Toggle* other : owner->ActiveToggles()) anotherOn = anotherOn || other != this;
    if (!anotherOn) return;
  }
  isOn = value;
  // The state is stored first, so listeners of the toggles being turned off already see this one
  // on; its own signals come last.
  if (value && owner && owner->Enabled()) owner->TurnedOn(*this, notify);
  ShowGraphic();
  RaiseChanged(notify);
}

void Toggle::RaiseChanged(bool notify) {
  // The copy gives both signals the same state even if a listener of the first flips the toggle.
  const bool state = isOn;
  if (notify) onValueChanged.Raise(state);
  ValueChanged.Raise(state);
}

void Toggle::SetGroup(ToggleGroup* value) {
  if (ToggleGroup* old = group.Get()) old->Unregister(*this);
  group = value;
  // An inactive toggle only remembers its group; OnEnable registers it later.
  if (value && ActiveAndEnabled()) {
    value->Register(*this);
    if (isOn) value->TurnedOn(*this, true);
  }
}

void Toggle::OnPointerClick(PointerEvent& event) {
  if (event.button != 0) return;
  OnSubmit();
}

void Toggle::OnSubmit() {
  if (!ActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  graphic = map.Remap(graphic);
  group = map.Remap(group);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* owner = group.Get()) {
    owner->Register(*this);
    // If several toggles of a group start on, each one enabled turns off those before it, so the
    // last stays on.
    if (isOn) owner->TurnedOn(*this, true);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* owner = group.Get()) owner->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::ShowGraphic() {
  if (Graphic* mark = graphic.Get())
    mark->CrossFadeColor(Color::White().WithAlpha(isOn ? 1.0f : 0.0f), 0, true);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& toggle : toggles)
    if (toggle && toggle->IsOn()) on.push_back(toggle.Get());
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool oldAllow = allowSwitchOff;
  // Lifts the rule by which Set keeps the last toggle on; the old setting returns after the loop.
  allowSwitchOff = true;
  // Walks a copy, since listeners may enable or disable toggles and so change the list.
  for (const auto& toggle : std::vector<Base::Handle<Toggle>>(toggles))
    if (toggle) toggle->Set(false, notify);
  allowSwitchOff = oldAllow;
}

void ToggleGroup::Register(Toggle& toggle) {
  for (const auto& known : toggles)
    if (known.Get() == &toggle) return;
  toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  // Handles whose toggle is gone are dropped along with this one.
  std::erase_if(toggles, [&](const auto& known) { return !known || known.Get() == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle, bool notify) {
  for (const auto& other : std::vector<Base::Handle<Toggle>>(toggles)) {
    if (!other || other.Get() == &toggle || !other->IsOn()) continue;
    // Written directly, past the check in Set, because `toggle` is the one that stays on.
    other->isOn = false;
    other->ShowGraphic();
    other->RaiseChanged(notify);
  }
}

}  // namespace Engine
