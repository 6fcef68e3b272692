/*
 * Turns a seed into repeatable draws by two unrelated generators. `Random` spreads its seed over
 * four state words, and its integer, index and float draws advance that one state through
 * `NextUInt`, so an added or dropped draw shifts the ones after it. `SubtractiveRandom` instead
 * fills a table from its seed and subtracts its entries from each other in a fixed rotation.
 */
#include "base/Random.h"

#include <algorithm>
#include <limits>
#include <random>

namespace Base {
namespace {

// Adds an odd constant to `x` and mixes the sum reversibly, so two successive results differ and
// cannot both be zero. `Seed` depends on that: from an all-zero state `NextUInt` would give zeros
// forever.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// `k` must be 1 to 31: with 0 the right shift would be by the full 32 bits, which is undefined.
std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

Random& Random::Default() {
  static Random random;
  return random;
}

Random::Random() {
  std::random_device device;
  Seed(static_cast<int>(device()));
}

Random::Random(int seed) { Seed(seed); }

void Random::Seed(int seed) {
  std::uint64_t x = static_cast<std::uint32_t>(seed);
  for (std::size_t i = 0; i < state.size(); i += 2) {
    std::uint64_t value = SplitMix(x);
    state[i] = static_cast<std::uint32_t>(value);
    state[i + 1] = static_cast<std::uint32_t>(value >> 32);
  }
}

// xoshiro128**: small, fast and statistically sound for game draws.
std::uint32_t Random::NextUInt() {
  const std::uint32_t result = RotateLeft(state[1] * 5, 7) * 9;
  const std::uint32_t t = state[1] << 9;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = RotateLeft(state[3], 11);
  return result;
}

// Lemire's multiply-and-reject: uniform in [0, bound) without modulo bias.
std::uint32_t Random::Below(std::uint32_t bound) {
  std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    // Equals 2^32 mod `bound`. For 6 it is 4, so products whose low half is 0 to 3 are redrawn,
    // which leaves each result equally many raw values.
    const std::uint32_t threshold = -bound % bound;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextUInt()) * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

int Random::Range(int min, int max) {
  if (min == max) return min;
  if (min < max) {
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
  }
  // Counts down from `min`: Range(5, 2) has span 3 and gives 5, 4 or 3.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
  return static_cast<int>(min - static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float min, float max) {
  constexpr double steps = (1u << 24) - 1;
  const double t = static_cast<double>(NextUInt() >> 8) / steps;  // [0, 1], both ends reachable
  const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
  return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

// 24 bits fit a float exactly, so the top value stays 16777215/16777216; more bits could round up
// to 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / (1u << 24)); }

std::size_t Random::Index(std::size_t count) {
  if (count == 0) throw std::out_of_range("cannot pick from nothing");
  if (count > std::numeric_limits<std::uint32_t>::max())
    throw std::out_of_range("too many items to pick from");
  return Below(static_cast<std::uint32_t>(count));
}

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
  // The smallest integer has no positive counterpart to negate to. A seed and its negative give
  // the same sequence.
  const std::int32_t subtraction =
      seed == std::numeric_limits<std::int32_t>::min() ? Modulus : (seed < 0 ? -seed : seed);
  std::int32_t mj = WrappingSubtract(161803398, subtraction);
  seedArray[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so the slots 21, 42, 8 and so on cover 1 to 54 once each.
    const int ii = 21 * i % 55;
    seedArray[ii] = mk;
    mk = WrappingSubtract(mj, mk);
    if (mk < 0) mk += Modulus;
    mj = seedArray[ii];
  }
  for (int round = 0; round < 4; ++round) {
    for (int i = 1; i < 56; ++i) {
      std::int32_t value = WrappingSubtract(seedArray[i], seedArray[1 + (i + 30) % 55]);
      if (value < 0) value += Modulus;
      seedArray[i] = value;
    }
  }
}

// The two cursors stay 21 places apart on the ring of slots 1 to 55; slot 0 is not used.
std::int32_t SubtractiveRandom::NextRaw() {
  if (++next >= 56) next = 1;
  if (++nextPlus >= 56) nextPlus = 1;
  std::int32_t value = WrappingSubtract(seedArray[next], seedArray[nextPlus]);
  if (value == Modulus) --value;
  if (value < 0) value += Modulus;
  seedArray[next] = value;
  return value;
}

double SubtractiveRandom::NextDouble() { return NextRaw() * (1.0 / Modulus); }

std::int32_t SubtractiveRandom::Next(std::int32_t n) {
  if (n < 0) throw std::invalid_argument("the bound of a draw must not be negative");
  return static_cast<std::int32_t>(NextDouble() * n);
}

}  // namespace Base
