#include "engine/animation/Gradient.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Engine {
namespace {

template <typename Key, typename Value, typename Read>
Value Sample(const std::vector<Key>& keys, float time, Gradient::Mode mode, Value none, Read read) {
  if (keys.empty()) return none;
  if (time <= keys.front().time) return read(keys.front());
  if (time >= keys.back().time) return read(keys.back());
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& key) { return t < key.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  if (mode == Gradient::Mode::Fixed) return read(a);
  const float span = b.time - a.time;
  const float s = span > 0 ? (time - a.time) / span : 1;
  return glm::mix(read(a), read(b), s);
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys)
    : colorKeys(std::move(colorKeys)), alphaKeys(std::move(alphaKeys)) {
  std::stable_sort(this->colorKeys.begin(), this->colorKeys.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  std::stable_sort(this->alphaKeys.begin(), this->alphaKeys.end(),
                   [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

Gradient Gradient::Between(glm::vec4 from, glm::vec4 to) {
  return Gradient({{0, glm::vec3(from)}, {1, glm::vec3(to)}}, {{0, from.a}, {1, to.a}});
}

glm::vec4 Gradient::Evaluate(float time) const {
  glm::vec3 color =
      Sample(colorKeys, time, mode, glm::vec3(1), [](const ColorKey& key) { return key.color; });
  float alpha = Sample(alphaKeys, time, mode, 1.0f, [](const AlphaKey& key) { return key.alpha; });
  return glm::vec4(color, alpha);
}

}  // namespace Engine
