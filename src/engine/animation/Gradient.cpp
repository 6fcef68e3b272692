/*
 * Works out a gradient's colour at a time by finding the two keys around it and mixing linearly
 * between them. Colour and alpha go through the same steps separately, so their keys may differ in
 * number and times. The constructor sorts the keys, but they stay publicly writable, so evaluation
 * checks the order again and sorts a local copy when needed, leaving the gradient unchanged.
 */
#include "engine/animation/Gradient.h"

#include <algorithm>

namespace Engine {
namespace {

// The two keys around `time` and the share of the way from the first to the second.
template <typename Key>
std::pair<const Key*, const Key*> Around(const std::vector<Key>& keys, float time,
                                         Gradient::Mode mode, float& share) {
  // The keys must not be empty, which Evaluate checks first.
  share = 0;
  if (!(time > keys.front().time)) return {&keys.front(), &keys.front()};  // NaN too
  if (time >= keys.back().time) return {&keys.back(), &keys.back()};
  // The returns above leave a time strictly between the outer keys, so both `next - 1` and `next`
  // exist.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& key) { return t < key.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  if (mode == Gradient::Mode::Fixed) return {&a, &a};
  const float span = b.time - a.time;
  // Keys at 0 and 0.5 read at 0.125 give a share of 0.25.
  share = span > 0 ? (time - a.time) / span : 1;
  return {&a, &b};
}

float Mix(float a, float b, float share) { return a + (b - a) * share; }

/// The keys in time order: themselves when they are (as the constructor leaves them), else a
/// sorted copy in `sorted`.
template <typename Key>
const std::vector<Key>& InTimeOrder(const std::vector<Key>& keys, std::vector<Key>& sorted) {
  // The result refers to one of the two arguments, so `sorted` must outlive it.
  const auto earlier = [](const Key& a, const Key& b) { return a.time < b.time; };
  if (std::is_sorted(keys.begin(), keys.end(), earlier)) return keys;
  sorted = keys;
  std::stable_sort(sorted.begin(), sorted.end(), earlier);
  return sorted;
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys)
    : colorKeys(std::move(colorKeys)), alphaKeys(std::move(alphaKeys)) {
  // A stable sort keeps keys of equal time in their given order, which decides the two sides of a
  // hard step.
  std::stable_sort(this->colorKeys.begin(), this->colorKeys.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
  std::stable_sort(this->alphaKeys.begin(), this->alphaKeys.end(),
                   [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

Gradient Gradient::Between(Color from, Color to) {
  return Gradient({{0, from}, {1, to}}, {{0, from.a}, {1, to.a}});
}

Color Gradient::Evaluate(float time) const {
  Color result = Color::White();
  float share = 0;
  if (!colorKeys.empty()) {
    std::vector<ColorKey> sorted;
    auto [a, b] = Around(InTimeOrder(colorKeys, sorted), time, mode, share);
    result.r = Mix(a->color.r, b->color.r, share);
    result.g = Mix(a->color.g, b->color.g, share);
    result.b = Mix(a->color.b, b->color.b, share);
  }
  if (!alphaKeys.empty()) {
    std::vector<AlphaKey> sorted;
    auto [a, b] = Around(InTimeOrder(alphaKeys, sorted), time, mode, share);
    result.a = Mix(a->alpha, b->alpha, share);
  }
  return result;
}

}  // namespace Engine
