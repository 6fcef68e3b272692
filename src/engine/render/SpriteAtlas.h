#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {

/// A baked atlas page: one picture and the sprites cut from it, found by name. The description
/// is the JSON the content baker writes beside the picture:
///
///     {"texture": "ui-0.png", "scale": 1.333,
///      "sprites": {"button": {"x": 2, "y": 2, "w": 128, "h": 85, "width": 96, "height": 64,
///                             "pivot": [0.5, 0.5], "border": [20, 20, 24, 20]}}}
///
/// `x`, `y`, `w`, `h` place the sprite in the picture in its pixels; `width`, `height` are its
/// size in reference pixels (the 1920x1080 screen), which is what `Sprite::size` and
/// `Sprite::border` hold; `scale` is picture pixels per reference pixel. `pivot` is measured
/// from the top left (as the art is drawn), `border` lists top, right, bottom, left. `texture`
/// is relative to the description's folder. `width`, `height`, `pivot`, `border`, `scale`,
/// `pixelsPerUnit` and `smooth` (filtering, default true) may be left out. Without
/// `pixelsPerUnit` (reference pixels per world unit) the caller's default holds: 100, as UI art
/// expects, or `KitchenPixelsPerUnit` for art that should show at its reference size under the
/// kitchen camera (size 1, so 540 reference pixels a unit).
///
/// A picture that is not an image, a damaged description, or a sprite outside the picture, is a
/// `std::runtime_error` naming the file, and nothing is loaded. The texture store decodes the
/// picture only for drawing: one loaded from a file is read from it again each time, one from
/// memory stays encoded in the store until then. The atlas owns its texture: the sprites it hands
/// out are valid while it lives.
class SpriteAtlas {
 public:
  static SpriteAtlas Load(TextureStore& textures, const std::filesystem::path& description,
                          float pixelsPerUnit = DefaultPixelsPerUnit);
  /// From a description and picture already in memory (read from a bundle, say); `name` says
  /// in errors where they came from.
  static SpriteAtlas Load(TextureStore& textures, std::string_view description,
                          std::span<const std::uint8_t> image, std::string_view name,
                          float pixelsPerUnit = DefaultPixelsPerUnit);
  static constexpr float DefaultPixelsPerUnit = 100;
  static constexpr float KitchenPixelsPerUnit = 540;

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
