#pragma once

#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Signal.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button;
class Label;
class RectTransform;

/// A choice among texts: the control shows the chosen option in `captionText`; a click opens
/// `list`, which holds one copy of `itemTemplate` (a button with a label, kept inactive) per
/// option, and a click on an option chooses it and closes the list. The list is drawn by a
/// canvas of its own that overrides the sorting, so it lies over the controls below the
/// drop-down. `ValueChanged` is raised with the new index when the choice changes, except
/// through `SetValueWithoutNotify`.
class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  Dropdown() = default;
  Dropdown(const Dropdown& other)
      : Selectable(other),
        captionText(other.captionText),
        list(other.list),
        itemTemplate(other.itemTemplate),
        options(other.options),
        value(other.value) {}

  Base::Handle<Label> captionText;
  Base::Handle<RectTransform> list;
  Base::Handle<Button> itemTemplate;
  Base::Signal<int> ValueChanged;

  const std::vector<std::string>& Options() const { return options; }
  /// Replaces the options; the choice is kept where it still exists, else the first is chosen.
  void SetOptions(std::vector<std::string> value);
  /// The chosen index; -1 without options.
  int Value() const { return options.empty() ? -1 : value; }
  /// The chosen text; empty without options.
  std::string Text() const;
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  bool IsExpanded() const;
  void Show();
  void Hide();

  void OnPointerClick(PointerEvent& event) override;
  void OnSubmit() override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(int index, bool notify);
  void ShowCaption();
  void ClearItems();

  std::vector<std::string> options;
  int value = 0;
  Base::Lifetime itemsLife;
};

}  // namespace Engine
