// Feeds arbitrary text to the atlas reader as a description of a small picture: it must load or
// refuse with an error, and what it loads must lie inside the picture.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/SpriteAtlas.h"

namespace {

/// Hands out texture names and keeps nothing.
class NullTextures final : public Engine::TextureStore {
 public:
  Engine::Texture CreateTexture(int width, int height, std::span<const std::uint8_t>,
                                bool) override {
    return {++next, width, height};
  }
  void UpdateTexture(Engine::Texture, int, int, int, int, std::span<const std::uint8_t>) override {}
  void DestroyTexture(Engine::Texture) override {}

 private:
  std::uint32_t next = 0;
};

std::vector<std::uint8_t> Picture() {
  const auto file = std::filesystem::temp_directory_path() / "simmerak-fuzz-atlas.png";
  Engine::SavePng(Engine::Bitmap{16, 8, std::vector<std::uint8_t>(16 * 8 * 4, 200)}, file);
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::uint8_t> picture = Picture();
  static NullTextures textures;
  const std::string_view description(reinterpret_cast<const char*>(data), size);
  try {
    const Engine::SpriteAtlas atlas =
        Engine::SpriteAtlas::Load(textures, description, picture, "fuzz");
    for (const Engine::Sprite& sprite : atlas.Sprites()) {
      const Engine::Rect& uv = sprite.uv;
      if (!(uv.x >= 0 && uv.y >= 0 && uv.x + uv.width <= 1.0001f && uv.y + uv.height <= 1.0001f))
        __builtin_trap();
      if (atlas.Find(sprite.name) == nullptr) __builtin_trap();
    }
  } catch (const std::runtime_error&) {
  }
  return 0;
}
