#pragma once

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// Draws a texture as it is (a video's render texture, a downloaded icon) over its rectangle,
/// tinted by its colour; nothing while it has none.
class RawImage : public Graphic {
 public:
  Texture texture;
  Engine::Rect uvRect{0, 0, 1, 1};

  void Draw(const UiPainter& painter) const override;
};

}  // namespace Engine
