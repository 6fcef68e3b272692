/*
 * Keeps a chosen index into a list of texts and builds the open list afresh on each opening by
 * cloning a template button per option. Both setters meet in `Set`, which clamps, updates the
 * caption and then notifies. Opening and closing both go through `ClearItems`, so copies never
 * pile up, and the click handlers share one lifetime that is restarted with them.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Dropdown::SetOptions(std::vector<std::string> texts) {
  options = std::move(texts);
  // The index is clamped, without raising `ValueChanged`: with index 4 and three new texts it
  // becomes 2, and with no texts it rests at 0.
  value = std::clamp(value, 0, std::max(0, static_cast<int>(options.size()) - 1));
  // An open list still shows the old texts, so it is rebuilt in place.
  if (IsExpanded()) Show();
  ShowCaption();
}

std::string Dropdown::Text() const {
  return options.empty() ? std::string() : options[static_cast<std::size_t>(value)];
}

void Dropdown::SetValue(int index) { Set(index, true); }

void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
  if (options.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
  if (index == value) return;
  value = index;
  ShowCaption();
  // Raised last, so a listener already reads the new value and caption.
  if (notify) ValueChanged.Raise(index);
}

bool Dropdown::IsExpanded() const {
  const RectTransform* shown = list.Get();
  return shown && shown->Object().ActiveSelf();
}

void Dropdown::Show() {
  RectTransform* shown = list.Get();
  Button* prototype = itemTemplate.Get();
  if (!shown || !prototype) return;
  ClearItems();
  for (std::size_t i = 0; i < options.size(); ++i) {
    GameObject& item = Manager().Clone(prototype->Object(), &shown->Object());
    item.SetName("Option " + std::to_string(i));
    item.SetActive(true);
    if (Label* text = item.GetComponentInChildren<Label>(true)) text->SetText(options[i]);
    if (Button* button = item.GetComponent<Button>())
      button->Clicked.Connect(
          [this, i] {
            SetValue(static_cast<int>(i));
            Hide();
          },
          itemsLife);
  }
  shown->Object().SetActive(true);
}

void Dropdown::Hide() {
  ClearItems();
  if (RectTransform* shown = list.Get()) shown->Object().SetActive(false);
}

void Dropdown::ClearItems() {
  itemsLife.Restart();
  RectTransform* shown = list.Get();
  if (!shown) return;
  const Button* prototype = itemTemplate.Get();
  // The template may itself be a child of the list and must survive for the next opening.
  for (GameObject* child : shown->Object().Children())
    if (!prototype || child != &prototype->Object()) child->Destroy();
}

void Dropdown::ShowCaption() {
  if (Label* caption = captionText.Get()) caption->SetText(Text());
}

void Dropdown::OnPointerClick(PointerEvent& event) {
  if (event.button != 0) return;
  OnSubmit();
}

void Dropdown::OnSubmit() {
  if (!ActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  // A copied drop-down starts with the original's handles; these are pointed at the clone's own
  // objects.
  captionText = map.Remap(captionText);
  list = map.Remap(list);
  itemTemplate = map.Remap(itemTemplate);
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  ShowCaption();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

}  // namespace Engine
