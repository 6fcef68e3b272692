/*
 * Keeps pixels on the CPU and uploads them lazily: edits change `pixels` alone, and `Draw` creates
 * or updates the texture when it is absent or `dirty` is set. The texture belongs to the store
 * that made it, which must still exist when `Release` runs.
 */
#include "engine/ui/PixelImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/text/Font.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

std::uint8_t Byte(float value) {
  // Clamping first keeps out-of-range colours from wrapping around in the byte; 0.5 rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

PixelImage::~PixelImage() { Release(); }

void PixelImage::Release() const {
  if (store && texture) store->DestroyTexture(texture);
  texture = {};
}

// Negative sizes become 0. The old texture stays until `Draw` notices the different size.
void PixelImage::Resize(int newWidth, int newHeight) {
  width = std::max(0, newWidth);
  height = std::max(0, newHeight);
  pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  dirty = true;
}

// Doesn't set `dirty`; call `Apply` after a batch of writes to have them uploaded.
void PixelImage::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                         4;
  pixels[at] = Byte(color.r);
  pixels[at + 1] = Byte(color.g);
  pixels[at + 2] = Byte(color.b);
  pixels[at + 3] = Byte(color.a);
}

Color PixelImage::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color{0, 0, 0, 0};
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                         4;
  return Color{pixels[at] / 255.0f, pixels[at + 1] / 255.0f, pixels[at + 2] / 255.0f,
               pixels[at + 3] / 255.0f};
}

void PixelImage::Draw(const UiPainter& painter) const {
  if (width <= 0 || height <= 0 || !painter.fonts) return;
  TextureStore& textures = painter.fonts->Textures();
  if (store != &textures || (texture && (texture.width != width || texture.height != height))) {
    // Must come before `store` is replaced, as the texture has to go back to its own store.
    Release();
    store = &textures;
  }
  // The store takes rows top to bottom.
  if (!texture || dirty) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    flipped.resize(pixels.size());
    // Row 0 is the bottom one, so it is copied to the last row. This needs `pixels` to keep the
    // length `Resize` gave it.
    for (int y = 0; y < height; ++y)
      std::memcpy(flipped.data() + static_cast<std::size_t>(height - 1 - y) * row,
                  pixels.data() + static_cast<std::size_t>(y) * row, row);
    if (!texture)
      texture = textures.CreateTexture(width, height, flipped, false);
    else
      textures.UpdateTexture(texture, 0, 0, width, height, flipped);
    dirty = false;
  }
  const Color drawn = DrawColor(painter);
  if (drawn.a <= 0) return;
  painter.Quad(texture, Rect().LocalRect(), Engine::Rect{0, 0, 1, 1}, drawn);
}

}  // namespace Engine
