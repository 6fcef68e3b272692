/*
 * Turns the class names on an element into colours, font sizes and minimum heights. Add and Remove
 * edit the element's own list and then run Apply, which looks up each name in one constant table.
 * Apply writes only what the listed classes set and keeps no record of earlier values.
 */
#include "framework/tester/elements/UIStyles.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace Tarvello::TesterGUI {
namespace {

using ::Engine::Color;

/// The look of one class: what it sets on the element's own graphic and label.
struct Look {
  const char* name;
  float fontSize = 0;           // 0: as the prototype has it
  Color textColor{0, 0, 0, 0};  // alpha 0: as the prototype has it
  // Alpha 0 sets no background and leaves the image as it is.
  Color background{0, 0, 0, 0};
  // Zero or less sets no minimum height.
  float minHeight = -1;
  bool italic = false;
};

constexpr Color kConfirm{0.16f, 0.45f, 0.22f, 1};
constexpr Color kCancel{0.5f, 0.2f, 0.18f, 1};

// The order of entries carries no weight, as the element's own list decides which class wins.
// Names without an entry, such as logRow, are valid and change nothing.
const Look kLooks[] = {
    {UIStyles::confirmButton, 0, {}, kConfirm},
    {UIStyles::cancelButton, 0, {}, kCancel},
    {UIStyles::onClass, 0, {}, {0.16f, 0.45f, 0.22f, 1}, 36},
    {UIStyles::offClass, 0, {}, {0.45f, 0.2f, 0.2f, 1}, 36},
    {UIStyles::valueDescriptionClass, 18, {0.7f, 0.7f, 0.7f, 1}},
    {UIStyles::valueTextClass, 20, {1, 1, 1, 1}},
    {UIStyles::valueCopyClass, 16, {}, {0.22f, 0.3f, 0.36f, 1}},
    {UIStyles::dimText, 16, {0.7f, 0.7f, 0.7f, 1}},
    {UIStyles::valueBoxClass, 0, {}, {1, 1, 1, 0.05f}},
    {UIStyles::statusBoxInactive, 0, {}, {0.3f, 0.1f, 0.1f, 1}},
    {UIStyles::statusBoxActive, 0, {}, {0.1f, 0.4f, 0.15f, 1}},
    {UIStyles::roundedBox, 0, {}, {1, 1, 1, 0.08f}},
    {UIStyles::logLabel, 16, {0.9f, 0.9f, 0.9f, 1}},
    {UIStyles::sliderValueClass, 16, {0.85f, 0.85f, 0.85f, 1}},
    {UIStyles::statusText, 20, {1, 1, 0.4f, 1}},
    {UIStyles::subFoldout, 0, {}, {1, 1, 1, 0.04f}},
    {UIStyles::toolbarFoldout, 0, {}, {0.1f, 0.1f, 0.1f, 0.6f}},
};

}  // namespace

StyleClasses& StyleClasses::Of(::Engine::GameObject& element) {
  if (StyleClasses* found = element.GetComponent<StyleClasses>()) return *found;
  return element.AddComponent<StyleClasses>();
}

void StyleClasses::Add(::Engine::GameObject& element, std::string_view name) {
  StyleClasses& styles = Of(element);
  // A class already present keeps its place in the list, and the look is not applied again.
  if (std::find(styles.classes.begin(), styles.classes.end(), name) != styles.classes.end()) return;
  styles.classes.emplace_back(name);
  styles.Apply();
}

void StyleClasses::Remove(::Engine::GameObject& element, std::string_view name) {
  // Goes through Of, so even an element without classes gets the component.
  StyleClasses& styles = Of(element);
  std::erase(styles.classes, std::string(name));
  styles.Apply();
}

bool StyleClasses::Has(const ::Engine::GameObject& element, std::string_view name) {
  // Only looks: unlike Add and Remove, it never attaches the component.
  const StyleClasses* styles = element.GetComponent<StyleClasses>();
  return styles &&
         std::find(styles->classes.begin(), styles->classes.end(), name) != styles->classes.end();
}

// Applies classes in list order, later ones overwriting earlier: valueText then dimText ends at
// size 16 in grey, the reverse at size 20 in white. The status box pair is settled after the loop:
// with the inactive class present, the active one wins wherever it stands in the list.
void StyleClasses::Apply() {
  ::Engine::GameObject& element = Object();
  auto* image = element.GetComponent<::Engine::Image>();
  auto* label = element.GetComponent<::Engine::Label>();
  // Lets a class on a container style the text inside it.
  if (!label) label = element.GetComponentInChildren<::Engine::Label>(true);
  for (const std::string& name : classes) {
    auto look = std::find_if(std::begin(kLooks), std::end(kLooks),
                             [&](const Look& l) { return name == l.name; });
    if (look == std::end(kLooks)) continue;
    if (look->background.a > 0) {
      // An image is added only once a class asks for a background, so text-only classes leave the
      // element without one.
      if (!image) image = &element.AddComponent<::Engine::Image>();
      image->color = look->background;
    }
    if (label && look->fontSize > 0) label->settings.size = look->fontSize;
    if (label && look->textColor.a > 0) label->color = look->textColor;
    if (look->minHeight > 0) {
      auto* layout = element.GetComponent<::Engine::LayoutElement>();
      if (!layout) layout = &element.AddComponent<::Engine::LayoutElement>();
      layout->minHeight = look->minHeight;
    }
  }
  // The status box shows its state by which of its two classes comes last.
  if (image && Has(element, UIStyles::statusBoxInactive))
    image->color = Has(element, UIStyles::statusBoxActive) ? Color{0.1f, 0.4f, 0.15f, 1}
                                                           : Color{0.3f, 0.1f, 0.1f, 1};
}

}  // namespace Tarvello::TesterGUI
