#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Engine {

/// A colour over a span 0..1, given apart as colour keys and alpha keys, each blended linearly
/// between neighbours and held beyond the outermost key. With no colour keys the colour is white,
/// with no alpha keys the alpha is 1. `Fixed` holds each key's value until the next key.
class Gradient {
 public:
  struct ColorKey {
    float time = 0;
    glm::vec3 color{1};
  };
  struct AlphaKey {
    float time = 0;
    float alpha = 1;
  };
  enum class Mode { Blend, Fixed };

  Gradient() = default;
  Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
  /// From one colour (with alpha) at 0 to another at 1.
  static Gradient Between(glm::vec4 from, glm::vec4 to);

  glm::vec4 Evaluate(float time) const;

  const std::vector<ColorKey>& ColorKeys() const { return colorKeys; }
  const std::vector<AlphaKey>& AlphaKeys() const { return alphaKeys; }

  Mode mode = Mode::Blend;

 private:
  std::vector<ColorKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;
};

}  // namespace Engine
