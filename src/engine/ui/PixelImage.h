#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class TextureStore;

/// A small picture drawn from pixels the code fills, shown stretched over its rectangle with
/// nearest-pixel filtering, so each pixel stays a crisp block (a graph of frame times). Pixels
/// are RGBA8, rows from the bottom up; `Apply` hands them to the texture, which is made at the
/// first draw after a resize and kept until the next.
class PixelImage : public Graphic {
 public:
  PixelImage() = default;
  /// A copy starts with the same pixels and a texture of its own.
  PixelImage(const PixelImage& other)
      : Graphic(other), width(other.width), height(other.height), pixels(other.pixels) {}
  ~PixelImage() override;

  /// Sets the size in pixels; every pixel becomes transparent.
  void Resize(int newWidth, int newHeight);
  int Width() const { return width; }
  int Height() const { return height; }
  /// The pixel at column `x`, row `y` from the bottom; out-of-range writes are ignored.
  void SetPixel(int x, int y, Color color);
  Color GetPixel(int x, int y) const;
  /// All pixels, row after row from the bottom, 4 bytes each.
  std::vector<std::uint8_t>& Pixels() { return pixels; }
  /// Uploads the pixels at the next draw.
  void Apply() { dirty = true; }

  void Draw(const UiPainter& painter) const override;

 private:
  void Release() const;

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  mutable std::vector<std::uint8_t> flipped;
  mutable Texture texture;
  mutable TextureStore* store = nullptr;
  mutable bool dirty = true;
};

}  // namespace Engine
