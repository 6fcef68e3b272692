/*
 * Draws the uvRect part of the texture, or nothing without a texture.
 */
#include "engine/media/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

void RawImage::Draw(const UiPainter& painter) const {
  if (!texture) return;
  painter.Quad(texture, Rect().LocalRect(), uvRect, DrawColor(painter));
}

}  // namespace Engine
