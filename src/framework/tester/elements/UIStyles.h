/*
 * Gathers the strings and colours that tie the tester menu's code to its document, and declares
 * the component that holds an element's style classes. Code passes a UIStyles name to
 * StyleClasses::Add, Remove or Has; the component keeps the names per element and repaints on a
 * change. A name matters by its string value, which is what gets compared.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}

namespace Tarvello::TesterGUI {

/// Names of the tester document's elements that the code looks up.
struct UIObjectNames {
  // These are lookup keys: each value has to equal the element's name in the document, whatever
  // the constant itself is called.
  static constexpr const char* Background = "background";
  static constexpr const char* StatusBar = "statusBar";
  static constexpr const char* ConsolePosSliderName = "ConsolePosSlider";
  static constexpr const char* ScreenScaleSliderName = "ScreenScaleSlider";
  static constexpr const char* ToolbarPanelName = "ToolbarPanel";
  static constexpr const char* CloseButtonName = "CloseButton";
  static constexpr const char* OutputPanelName = "OutputPanel";
  static constexpr const char* AppHeaderLabel = "appHeader";
};

/// The style class names and colours the tester menu's code assigns.
struct UIStyles {
  static constexpr const char* confirmButton = "confirm-button";
  static constexpr const char* cancelButton = "cancel-button";
  // This look and offClass also set a minimum height of 36, unlike the confirm and cancel looks.
  static constexpr const char* onClass = "onButton";
  static constexpr const char* offClass = "offButton";
  static constexpr const char* outputPanel = "output-panel";
  static constexpr const char* valueDescriptionClass = "valueDescription";
  static constexpr const char* valueTextClass = "valueText";
  static constexpr const char* valueCopyClass = "valueCopy";
  static constexpr const char* toggleClass = "toggleNested";
  static constexpr const char* dropdownFieldClass = "dropdownField";
  // Easily confused with sliderValueClass, whose string is "sliderValueLabel"; only that one has a
  // look in the table.
  static constexpr const char* sliderClass = "sliderValue";
  static constexpr const char* sliderLabelClass = "sliderLabel";
  static constexpr const char* sliderValueClass = "sliderValueLabel";
  static constexpr const char* valueBoxClass = "valueBox";
  static constexpr const char* rowClass = "rowClass";
  static constexpr const char* statusBoxInactive = "boolStatusBox";
  // Goes on top of statusBoxInactive rather than in place of it: with both present the box shows
  // as active.
  static constexpr const char* statusBoxActive = "boolStatusBoxActive";
  static constexpr const char* roundedBox = "roundedBox";
  // Has no look in the table, so adding it only records the name; the same holds for logContent.
  static constexpr const char* logRow = "logRow";
  static constexpr const char* logLabel = "logLabel";
  static constexpr float baseBgLuma = 0.14f;
  static constexpr const char* dimText = "dimText";
  static constexpr const char* consoleLine = "consoleLine";
  static constexpr const char* label = "value-label";
  static constexpr const char* toolbarFoldout = "foldout-toolbar";
  static constexpr const char* subFoldout = "sub-foldout";
  static constexpr const char* outputFoldout = "output_foldout";
  // The string is "warning", but its text colour comes from the look table and is paler than
  // warningColor.
  static constexpr const char* statusText = "warning";
  static constexpr const char* logContent = "logContent";
  static constexpr ::Engine::Color warningColor{1, 1, 0, 1};
  static constexpr ::Engine::Color errorColor{1, 0.2f, 0.4f, 1};
  static constexpr ::Engine::Color exceptionColor{1, 0.2f, 0.4f, 1};
  static constexpr ::Engine::Color normalColor{1, 1, 1, 1};
  // The same grey as the dimText look, but at alpha 0.7 where that one is opaque.
  static constexpr ::Engine::Color dimColor{0.7f, 0.7f, 0.7f, 0.7f};
};

/// The style classes of one element of the tester document. What a class looks like is one table
/// in code (`Apply`): adding or removing a class applies the element's look again.
class StyleClasses : public ::Engine::Component {
 public:
  /// The element's classes, added on first use.
  static StyleClasses& Of(::Engine::GameObject& element);
  static void Add(::Engine::GameObject& element, std::string_view name);
  static void Remove(::Engine::GameObject& element, std::string_view name);
  static bool Has(const ::Engine::GameObject& element, std::string_view name);

  // Order counts, since later classes overwrite earlier ones. Change it through Add and Remove,
  // because a direct edit does not repaint the element.
  std::vector<std::string> classes;

 private:
  void Apply();
};

}  // namespace Tarvello::TesterGUI
