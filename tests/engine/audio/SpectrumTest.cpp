/*
 * Checks the spectrum calculation on sines whose frequency falls exactly on a bin, so the peak's
 * place and height are known in advance. The calculation is first called directly on interleaved
 * samples with a channel and a position, then through a source, which adds the clip and the play
 * position. Results go into a buffer the caller sizes, and N bins take 2N samples. Buffers are
 * mostly filled with -1 first, a value no amplitude can have, which shows whether they were
 * written.
 */
#include "engine/audio/Spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

namespace Engine {
namespace {

/// A stereo clip: a sine of `cycles` periods per `period` samples on the left, silence right.
std::vector<std::int16_t> LeftSine(int frames, double cyclesPerSample, double amplitude) {
  // Filled with zeros, so the right channel stays silent as only even indices are written below.
  std::vector<std::int16_t> data(static_cast<std::size_t>(frames) * 2, 0);
  for (int i = 0; i < frames; ++i)
    data[static_cast<std::size_t>(i) * 2] = static_cast<std::int16_t>(
        std::lround(amplitude * 32767.0 * std::sin(2 * std::numbers::pi * cyclesPerSample * i)));
  return data;
}

TEST(Spectrum, ASineShowsItsAmplitudeInItsBinWhateverTheWindow) {
  constexpr int kBins = 256;
  constexpr int kBin = 20;  // the sine completes 20 periods in the 512 samples read
  // 20 / 512 is 0.0390625 cycles per sample, a whole number of periods in the samples read.
  const auto data = LeftSine(4096, kBin / (2.0 * kBins), 0.5);
  for (FftWindow window : {FftWindow::Rectangular, FftWindow::Triangle, FftWindow::Hamming,
                           FftWindow::Hanning, FftWindow::Blackman, FftWindow::BlackmanHarris}) {
    SCOPED_TRACE(static_cast<int>(window));
    std::vector<float> bins(kBins, -1.0f);
    ASSERT_TRUE(ComputeSpectrum(data, 2, 0, 2048, window, bins));
    const auto peak = std::max_element(bins.begin(), bins.end()) - bins.begin();
    EXPECT_EQ(peak, kBin);
    // The height must be the sine's own amplitude, so the damping of each window has to be made up
    // for.
    EXPECT_NEAR(bins[kBin], 0.5f, 0.02f);
    // Windows spread a peak over its neighbours; ten bins away less than a tenth of it may remain.
    EXPECT_LT(bins[kBin + 10], 0.05f);
    std::vector<float> right(kBins, -1.0f);
    ASSERT_TRUE(ComputeSpectrum(data, 2, 1, 2048, window, right));
    EXPECT_FLOAT_EQ(*std::max_element(right.begin(), right.end()), 0.0f) << "silent channel";
  }
}

TEST(Spectrum, BeforeTheStartIsSilence) {
  const auto data = LeftSine(4096, 0.1, 1.0);
  std::vector<float> bins(64, -1.0f);
  // At position 0 no samples have been played yet, so the call succeeds and writes zeros.
  ASSERT_TRUE(ComputeSpectrum(data, 2, 0, 0, FftWindow::Hanning, bins));
  EXPECT_FLOAT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f);
}

TEST(Spectrum, RefusesCountsAndChannelsThatDoNotFit) {
  const auto data = LeftSine(1024, 0.1, 1.0);
  struct Case {
    std::size_t bins;
    int channel;
  };
  for (auto [count, channel] :
       {Case{63, 0}, Case{100, 0}, Case{16384, 0}, Case{64, 2}, Case{64, -1}}) {
    std::vector<float> bins(count, -1.0f);
    EXPECT_FALSE(ComputeSpectrum(data, 2, channel, 512, FftWindow::Rectangular, bins))
        << count << " " << channel;
    EXPECT_EQ(bins[0], -1.0f) << "left untouched";
  }
}

TEST(Spectrum, ASourceThatDoesNotPlayReadsAsSilence) {
  AudioSource source;
  std::vector<float> bins(64, -1.0f);
  EXPECT_FALSE(source.GetSpectrumData(bins, 0, FftWindow::Rectangular)) << "no clip";
  source.SetClip(AudioClip::FromSamples(LeftSine(4096, 0.1, 1.0), 2, 44100, "sine"));
  // With a clip but without playback the call succeeds with zeros, unlike the refusal without a
  // clip.
  ASSERT_TRUE(source.GetSpectrumData(bins, 0, FftWindow::Rectangular));
  EXPECT_FLOAT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f);
}

TEST(Spectrum, APlayingSourceShowsItsToneAtThePlayPosition) {
  constexpr int kRate = 44'100;
  auto device = AudioDevice::OpenLoopback(kRate);
  ASSERT_FALSE(device->Silent());
  // 1722.65625 Hz puts the tone in bin 20 of 256 bins (512 samples at 44.1 kHz).
  AudioSource source;
  source.SetClip(AudioClip::FromSamples(LeftSine(kRate * 2, 20.0 / 512, 0.5), 2, kRate, "tone"));
  source.Play();
  device->Render(kRate / 10);
  // Playback is near frame 4410; with more than 512 frames behind it, the samples read contain
  // only the tone and no silence from before the start.
  ASSERT_GT(source.TimeSamples(), 512);
  std::vector<float> bins(256, 0.0f);
  ASSERT_TRUE(source.GetSpectrumData(bins, 0, FftWindow::Hanning));
  EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), 20);
  EXPECT_NEAR(bins[20], 0.5f, 0.03f);
}

}  // namespace
}  // namespace Engine
