#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {

/// A baked atlas: one picture and the sprites cut from it, found by name. The description is
/// JSON:
///
///     {"image": "panels.png", "pixelsPerUnit": 100, "smooth": true,
///      "sprites": [{"name": "button", "x": 0, "y": 0, "width": 96, "height": 64,
///                   "pivot": [0.5, 0.5], "border": {"left": 20, "top": 20, "right": 20, "bottom":
///                   24}, "pixelsPerUnit": 100}]}
///
/// `x`, `y` are the sprite's top-left pixel in the picture; `image` is relative to the
/// description's folder; `pivot`, `border`, `pixelsPerUnit` (per sprite or for all) and
/// `smooth` may be left out. A damaged picture or description, a sprite outside the picture or
/// a name used twice is a `std::runtime_error` naming the file, and nothing is loaded.
///
/// The atlas owns its texture: the sprites it hands out are valid while it lives.
class SpriteAtlas {
 public:
  static SpriteAtlas Load(TextureStore& textures, const std::filesystem::path& description);
  /// From a description and picture already in memory (read from a bundle, say); `name` says
  /// in errors where they came from.
  static SpriteAtlas Load(TextureStore& textures, std::string_view description,
                          std::span<const std::uint8_t> image, std::string_view name);
  /// The name of the picture a description refers to, for reading it from elsewhere.
  static std::string ImageName(std::string_view description, std::string_view name);

  SpriteAtlas() = default;
  SpriteAtlas(SpriteAtlas&& other) noexcept;
  SpriteAtlas& operator=(SpriteAtlas&& other) noexcept;
  ~SpriteAtlas();

  /// The sprite of that name, or null.
  const Sprite* Find(std::string_view name) const;
  std::span<const Sprite> Sprites() const { return sprites; }
  Texture GetTexture() const { return texture; }

 private:
  TextureStore* textures = nullptr;
  Texture texture;
  std::vector<Sprite> sprites;  // sorted by name
};

}  // namespace Engine
