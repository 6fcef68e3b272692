#pragma once

#include "base/Handle.h"
#include "engine/ui/Graphic.h"

namespace Tarvello::UI {

class InputField;

/// Draws an input field's caret and selection highlight. The field makes it on a child object of
/// the text's parent, behind the text and over the same rectangle; it takes no pointer hits.
class InputCaret : public ::Engine::Graphic {
 public:
  InputCaret() { raycastTarget = false; }

  Base::Handle<InputField> field;

  void Draw(const ::Engine::UiPainter& painter) const override;
  void RemapReferences(const ::Engine::CloneMap& map) override;
};

}  // namespace Tarvello::UI
