#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

/// The window a spectrum's samples are weighed with before the transform, by the codes callers
/// store.
enum class FftWindow : std::int32_t {
  Rectangular = 0,
  Triangle = 1,
  Hamming = 2,
  Hanning = 3,
  Blackman = 4,
  BlackmanHarris = 5,
};

/// The magnitude spectrum of the `2 * bins.size()` samples of one channel of interleaved
/// `data` that end just before `position` (earlier than the clip's start reads as silence),
/// into `bins`: bin k covers k times the frequency over the sample count. Magnitudes are
/// scaled by the window's sum, so a full-scale sine reads close to 1 in its bin whatever the
/// window. False, with `bins` untouched, unless the bin count is a power of two from 64 to
/// 8192 and the channel exists.
bool ComputeSpectrum(const std::vector<std::int16_t>& data, int channels, int channel, int position,
                     FftWindow window, std::span<float> bins);

}  // namespace Engine
