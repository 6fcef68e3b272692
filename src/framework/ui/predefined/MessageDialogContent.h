#pragma once

#include <string>
#include <vector>

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Tarvello::UI {

/// One text of a dialog: a localization key, or a raw text shown as it stands, with optional
/// parameters. Empty when it names nothing.
struct DialogText {
  std::string entry;
  bool raw = false;
  std::vector<std::string> parameters;

  bool Empty() const { return entry.empty(); }
  static DialogText Key(std::string key) { return {std::move(key), false, {}}; }

  static void Describe(Base::TypeBuilder<DialogText> type);
};

/// What a message dialog shows: a title, a message, one text per button, and the button index
/// reported when the dialog is closed without a button. Older stored dialogs name their texts
/// by key in the fields after `buttonToPressWhenHiding`; `OnValidate` converts them.
struct MessageDialogContent {
  DialogText titleContent;
  DialogText textContent;
  std::vector<DialogText> buttonsContent;
  int buttonToPressWhenHiding = 0;
  std::string title;
  std::string text;
  std::vector<std::string> titleParams;
  std::vector<std::string> textParams;
  std::vector<std::string> buttons;
  std::vector<std::vector<std::string>> buttonParams;

  void OnValidate();

  static void Describe(Base::TypeBuilder<MessageDialogContent> type);
};

}  // namespace Tarvello::UI
