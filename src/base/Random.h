#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace Base {

/// The engine's random source. `Default()` is the one process-wide generator that game and
/// framework code draw from; seeding it makes a run repeat exactly. No particular sequence is
/// promised across versions: code that must reproduce stored numbers uses `SubtractiveRandom` or
/// `MultiplicativeRandom`. Main thread only, like the code that draws from it.
class Random {
 public:
  /// The shared generator, seeded from the operating system until someone calls `Seed`.
  static Random& Default();

  Random();
  explicit Random(int seed);

  void Seed(int seed);

  std::uint32_t NextUInt();
  /// An integer in [min, max); min == max gives min. With max < min the range is (max, min].
  int Range(int min, int max);
  /// A float between min and max, both included (in either order).
  float Range(float min, float max);
  /// A float in [0, 1).
  float Value();
  /// An index in [0, count); count must not be 0.
  std::size_t Index(std::size_t count);

  template <typename Container>
  decltype(auto) Pick(Container& items) {
    return items[Index(std::size(items))];
  }

  /// Fisher-Yates from the end: each position, last first, swaps with one at or before it.
  template <typename Container>
  void Shuffle(Container& items) {
    for (std::size_t i = std::size(items); i > 1; --i) {
      std::size_t j = Index(i);
      using std::swap;
      swap(items[i - 1], items[j]);
    }
  }

 private:
  std::uint32_t Below(std::uint32_t bound);
  std::array<std::uint32_t, 4> state{};
};

/// Knuth's subtractive generator in the exact seeded form that stored reward draws depend on:
/// the same seed gives the same numbers on every machine. Arithmetic wraps at 32 bits.
class SubtractiveRandom {
 public:
  static constexpr std::int32_t Modulus = 2147483647;

  explicit SubtractiveRandom(std::int32_t seed);

  /// The next raw value in [0, Modulus).
  std::int32_t NextRaw();
  /// The next sample in [0, 1).
  double NextDouble();
  /// A number in [0, n), the sample times n truncated; n must not be negative.
  std::int32_t Next(std::int32_t n);

 private:
  std::array<std::int32_t, 56> seedArray{};
  int next = 0;
  int nextPlus = 21;
};

/// The multiplicative (Lehmer) step x * 279470273 mod 4294967291, exact in 64-bit unsigned
/// arithmetic, as stored advert rewards depend on it.
class MultiplicativeRandom {
 public:
  static constexpr std::uint64_t Multiplier = 279470273;
  static constexpr std::uint64_t Modulus = 4294967291;

  static constexpr std::uint64_t Step(std::uint64_t x) { return x * Multiplier % Modulus; }

  explicit MultiplicativeRandom(std::uint64_t seed) : state(seed) {}

  std::uint64_t Next() { return state = Step(state); }
  std::uint64_t State() const { return state; }

 private:
  std::uint64_t state;
};

}  // namespace Base
