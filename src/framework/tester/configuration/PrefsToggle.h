#pragma once

#include <memory>
#include <string>

#include "base/Handle.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/elements/IElementFactory.h"

namespace Tarvello::TesterGUI::Configuration {

/// A check toggle captioned with its name that remembers itself: it starts at the value stored
/// under the name (the default when none is) and stores each change. The stored value lives as
/// long as the toggle does, whatever becomes of this object.
class PrefsToggle : public IGetVisualElement {
 public:
  PrefsToggle(IElementFactory& factory, const std::string& name, bool defaultValue);

  ::Engine::GameObject& GetVisualElement() override;
  /// Null once the menu has let the toggle go.
  ::Engine::Toggle* Toggle() const { return toggle.Get(); }
  bool Value() const { return param->Value(); }

 private:
  std::shared_ptr<BoolParam> param;
  Base::Handle<::Engine::Toggle> toggle;
};

}  // namespace Tarvello::TesterGUI::Configuration
