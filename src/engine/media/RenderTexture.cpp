/*
 * Creates a texture in the store, replaces its pixels on each write and destroys it at the end;
 * the store must outlive this object.
 */
#include "engine/media/RenderTexture.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Engine {

RenderTexture::RenderTexture(TextureStore& store, int width, int height)
    : store(store), texture(store.CreateTexture(width, height, {}, true)) {}

RenderTexture::~RenderTexture() { store.DestroyTexture(texture); }

void RenderTexture::Write(const Bitmap& image) {
  // The byte count is checked too: a 4x2 picture needs 32 bytes. A refused picture leaves the
  // write count unchanged.
  if (image.width != texture.width || image.height != texture.height ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    throw std::invalid_argument(fmt::format("a picture of {}x{} written to a texture of {}x{}",
                                            image.width, image.height, texture.width,
                                            texture.height));
  store.UpdateTexture(texture, 0, 0, image.width, image.height, image.rgba);
  ++writes;
}

}  // namespace Engine
