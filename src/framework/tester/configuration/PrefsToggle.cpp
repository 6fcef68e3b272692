/*
 * Builds a toggle whose starting state comes from a remembered bool and whose changes are written
 * back to it.
 */
#include "framework/tester/configuration/PrefsToggle.h"

#include <stdexcept>

#include "engine/ui/Toggle.h"

namespace Tarvello::TesterGUI::Configuration {

PrefsToggle::PrefsToggle(IElementFactory& factory, const std::string& name, bool defaultValue)
    : param(std::make_shared<BoolParam>(name, defaultValue)) {
  ::Engine::Toggle& made = factory.GetToggle(
      name, [stored = param](bool value) { stored->SetValue(value); }, param->Value());
  toggle = &made;
}

::Engine::GameObject& PrefsToggle::GetVisualElement() {
  if (!toggle) throw std::logic_error("PrefsToggle: the toggle is gone with its menu");
  return toggle->Object();
}

}  // namespace Tarvello::TesterGUI::Configuration
