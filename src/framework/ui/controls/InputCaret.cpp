#include "framework/ui/controls/InputCaret.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/scene/CloneMap.h"
#include "framework/ui/controls/InputField.h"

namespace Tarvello::UI {

namespace {

// A caret one unit wide can fall below a pixel on a scaled-down canvas: draw at least this many.
constexpr float kThinnestCaretPixels = 1.5f;

}  // namespace

void InputCaret::Draw(const ::Engine::UiPainter& painter) const {
  const InputField* owner = field.Get();
  if (!owner || !owner->isFocused()) return;
  const float scale = painter.PixelScale();
  if (scale <= 0) return;
  const ::Engine::Rect uv{0, 0, 1, 1};
  for (const ::Engine::Rect& highlight : owner->SelectionRects(scale))
    painter.Quad({}, highlight, uv,
                 owner->m_SelectionColor.WithAlpha(owner->m_SelectionColor.a * painter.alpha));
  if (auto caret = owner->CaretRect(scale)) {
    caret->width = std::max(caret->width, kThinnestCaretPixels / scale);
    painter.Quad({}, *caret, uv, DrawColor(painter));
  }
}

void InputCaret::RemapReferences(const ::Engine::CloneMap& map) {
  ::Engine::Graphic::RemapReferences(map);
  field = map.Remap(field);
}

}  // namespace Tarvello::UI
