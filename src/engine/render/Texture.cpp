#include "engine/render/Texture.h"

#include "engine/render/Bitmap.h"

namespace Engine {

Texture TextureStore::CreateTextureFromImage(std::vector<std::uint8_t> encoded,
                                             std::string_view name, bool smooth) {
  const Bitmap image = DecodeImage(encoded, name);
  Texture texture = CreateTexture(image.width, image.height, image.rgba, smooth);
  // Sprites are cut from the picture by its size, whatever a store that keeps no pixels says.
  texture.width = image.width;
  texture.height = image.height;
  return texture;
}

Texture TextureStore::CreateTextureFromImageFile(const std::filesystem::path& file,
                                                 std::string_view name, bool smooth) {
  return CreateTextureFromImage(ReadImageFile(file, name), name, smooth);
}

Bitmap TextureStore::ReadTexturePixels(Texture) const { return {}; }

}  // namespace Engine
