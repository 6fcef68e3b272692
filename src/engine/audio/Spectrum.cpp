/*
 * Turns a stretch of 16-bit samples into bin magnitudes. `ComputeSpectrum` checks its arguments,
 * gathers twice as many weighted samples as there are bins, runs `Transform` over them in place
 * and scales the first half of the result; for real input the second half only mirrors it.
 */
#include "engine/audio/Spectrum.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace Engine {

namespace {

constexpr std::size_t kFewestBins = 64;
constexpr std::size_t kMostBins = 8192;
constexpr float kFullScale = 32768.0f;

double Weight(FftWindow window, std::size_t i, std::size_t n) {
  // Dividing by n - 1 puts the last sample at x = 1, so the window is symmetric; n is at least 128
  // here.
  const double x = static_cast<double>(i) / static_cast<double>(n - 1);
  const double tau = 2.0 * std::numbers::pi;
  switch (window) {
    case FftWindow::Rectangular:
      return 1.0;
    case FftWindow::Triangle:
      return 1.0 - std::abs(2.0 * x - 1.0);
    case FftWindow::Hamming:
      return 0.54 - 0.46 * std::cos(tau * x);
    case FftWindow::Hanning:
      return 0.5 - 0.5 * std::cos(tau * x);
    case FftWindow::Blackman:
      return 0.42 - 0.5 * std::cos(tau * x) + 0.08 * std::cos(2 * tau * x);
    case FftWindow::BlackmanHarris:
      return 0.35875 - 0.48829 * std::cos(tau * x) + 0.14128 * std::cos(2 * tau * x) -
             0.01168 * std::cos(3 * tau * x);
  }
  return 1.0;
}

/// In-place radix-2 transform; `values.size()` is a power of two.
void Transform(std::vector<std::complex<double>>& values) {
  const std::size_t n = values.size();
  // Puts the values in bit-reversed order, which the in-place passes below need. `j` counts with
  // its carry running from the top bit: for n = 8 it goes 4, 2, 6, 1 as `i` goes 1, 2, 3, 4.
  // Swapping only when i < j keeps a pair from being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(values[i], values[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> turn(1.0, 0.0);
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = values[start + k];
        const std::complex<double> odd = values[start + k + length / 2] * turn;
        values[start + k] = even + odd;
        values[start + k + length / 2] = even - odd;
        turn *= step;
      }
    }
  }
}

}  // namespace

bool ComputeSpectrum(const std::vector<std::int16_t>& data, int channels, int channel, int position,
                     FftWindow window, std::span<float> bins) {
  const std::size_t count = bins.size();
  if (count < kFewestBins || count > kMostBins || (count & (count - 1)) != 0) return false;
  if (channels < 1 || channel < 0 || channel >= channels) return false;
  const std::size_t n = 2 * count;
  const long long frames = static_cast<long long>(data.size()) / channels;
  std::vector<std::complex<double>> values(n);
  double windowSum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const long long frame =
        static_cast<long long>(position) - static_cast<long long>(n) + static_cast<long long>(i);
    const double weight = Weight(window, i, n);
    windowSum += weight;
    // With 64 bins and position 100 the frames run from -28 to 99, and the first 28 stay zero.
    // Their weights are already in the sum, so a partly silent stretch reads quieter instead of
    // being scaled up.
    if (frame < 0 || frame >= frames) continue;
    const double sample = data[static_cast<std::size_t>(frame * channels + channel)] / kFullScale;
    values[i] = sample * weight;
  }
  Transform(values);
  // A sine's energy is split between a bin and its mirror, hence the 2: unweighted over 128
  // samples, a full-scale sine centred on a bin peaks at 64, and 64 * 2 / 128 gives 1.
  const double scale = windowSum > 0.0 ? 2.0 / windowSum : 0.0;
  for (std::size_t k = 0; k < count; ++k) bins[k] = static_cast<float>(std::abs(values[k]) * scale);
  return true;
}

}  // namespace Engine
