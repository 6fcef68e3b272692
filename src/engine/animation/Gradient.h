#pragma once

#include <vector>

#include "engine/render/Color.h"

namespace Engine {

/// A colour over a span 0..1, given apart as colour keys (their alpha is not read) and alpha
/// keys, each blended linearly between neighbours and held beyond the outermost key. With no
/// colour keys the colour is white, with no alpha keys the alpha is 1. In `Mode::Fixed` each key's
/// value holds until the next key. Plain data, loadable from baked files as its keys.
class Gradient {
 public:
  struct ColorKey {
    float time = 0;
    Color color;
  };
  struct AlphaKey {
    float time = 0;
    float alpha = 1;
  };
  enum class Mode { Blend, Fixed };

  Gradient() = default;
  Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
  /// From one colour (with its alpha) at 0 to another at 1.
  static Gradient Between(Color from, Color to);

  Color Evaluate(float time) const;

  const std::vector<ColorKey>& ColorKeys() const { return colorKeys; }
  const std::vector<AlphaKey>& AlphaKeys() const { return alphaKeys; }

  /// The keys as a scene sets them, in any order; they are read in time order.
  std::vector<ColorKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;
  Mode mode = Mode::Blend;
};

}  // namespace Engine
