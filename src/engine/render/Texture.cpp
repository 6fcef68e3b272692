#include "engine/render/Texture.h"

#include "engine/render/Bitmap.h"

namespace Engine {

Texture TextureStore::CreateTextureFromImage(std::vector<std::uint8_t> encoded,
                                             std::string_view name, bool smooth) {
  const Bitmap image = DecodeImage(encoded, name);
  return CreateTexture(image.width, image.height, image.rgba, smooth);
}

}  // namespace Engine
