#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace Engine {

/// Widths of a sprite's nine-slice border, in the sprite's pixels: the parts kept unscaled at
/// each edge.
struct SpriteBorder {
  float left = 0, top = 0, right = 0, bottom = 0;

  bool Empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
  friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

/// A picture in an atlas: which texture, where in it, and how it sits in the world. A plain value
/// that shares the texture with the atlas it came from; it is valid as long as that atlas is.
///
/// `size` and `border` are in the sprite's own pixels, which for baked art are reference pixels
/// (the 1920x1080 screen) whatever resolution the picture was baked at; the drawing functions
/// take a scale from those to the pixels drawn. `pixelsPerUnit` says how many of them make one
/// world unit. `pivot` is normalised from the sprite's bottom-left corner with y up, as in the
/// world: (0.5, 0.5) is the centre.
struct Sprite {
  std::string name;
  Texture texture;
  Rect uv;               // normalised in the texture, (0,0) top left
  glm::vec2 size{0, 0};  // pixels
  float pixelsPerUnit = 100;
  glm::vec2 pivot{0.5f, 0.5f};
  SpriteBorder border;
  /// The part of the picture that is drawn, past its transparent margin: normalised from the
  /// bottom-left corner with y up, as `pivot`.
  Rect drawn{0, 0, 1, 1};

  /// Size in world units.
  glm::vec2 WorldSize() const { return size / pixelsPerUnit; }
  explicit operator bool() const { return size.x > 0 && size.y > 0; }
};

}  // namespace Engine
