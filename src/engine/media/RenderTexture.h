#pragma once

#include <cstdint>

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace Engine {

/// A texture that something draws into from time to time (a video's pictures) while the screen
/// shows it. Owns its texture; transparent until the first write.
class RenderTexture {
 public:
  RenderTexture(TextureStore& store, int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  Texture Get() const { return texture; }
  int Width() const { return texture.width; }
  int Height() const { return texture.height; }
  /// Replaces every pixel; throws `std::invalid_argument` when the image is not of the
  /// texture's size.
  void Write(const Bitmap& image);
  /// How many pictures were written.
  std::uint64_t Writes() const { return writes; }

 private:
  TextureStore& store;
  Texture texture;
  std::uint64_t writes = 0;
};

}  // namespace Engine
