/*
 * Plays synthesised sine tones through the audio classes and measures the rendered samples instead
 * of listening to them. A test builds a clip from samples or from a file written with libsndfile,
 * gives it to a source and renders blocks from a device; loudness, counted zero crossings and the
 * source's reported position then show what happened. Sources are never handed a device, so a test
 * opens one before playing and declares it ahead of its sources, which are therefore destroyed
 * first. Playback time moves on only with the frames a test renders or advances, so each position
 * expected below is a sum of earlier calls.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "base/Console.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipCache.h"
#include "engine/platform/ScratchFolder.h"

namespace Engine {
namespace {

// At this rate a 441 Hz tone repeats after exactly 100 frames, which keeps the expected counts
// below easy to work out.
constexpr int kRate = 44'100;
constexpr int kBlock = 4410;  // a tenth of a second

// Makes mono samples at kRate, whatever rate the caller later gives them: written to a file at
// 22,050 Hz they last twice as long and sound an octave lower. An amplitude of 0.5 peaks at about
// 16,383.
std::vector<std::int16_t> Sine(float hertz, float seconds, float amplitude = 0.5f) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(
        amplitude * 32767 *
        std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / kRate));
  return samples;
}

// Root mean square over left and right values together. A steady sine of amplitude 0.5 on both
// channels gives about 0.35, and an empty block counts as silence instead of dividing by zero.
float Rms(const std::vector<float>& stereo) {
  double sum = 0;
  for (float sample : stereo) sum += static_cast<double>(sample) * sample;
  return stereo.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / stereo.size()));
}

// Counts sign changes between neighbouring left samples; the step of 2 skips the right channel of
// the interleaved block. Zero counts as positive, so a sample that lands exactly on zero is not
// counted twice.
int ZeroCrossings(const std::vector<float>& stereo) {
  int crossings = 0;
  for (std::size_t i = 2; i < stereo.size(); i += 2)
    crossings += (stereo[i - 2] < 0) != (stereo[i] < 0);
  return crossings;
}

/// Renders one block, dropping the first frames after a change while the mixer smooths it.
std::vector<float> Settled(AudioDevice& device) {
  // Both renders move playback on: 1102 dropped frames and 4410 returned ones, together about
  // 0.125 s for each call. Tests that check positions or clip ends have to count the dropped part
  // too.
  device.Render(kBlock / 4);
  return device.Render(kBlock);
}

TEST(AudioSource, VolumeMuteAndFadeScaleWhatIsHeard) {
  auto device = AudioDevice::OpenLoopback(kRate);
  ASSERT_FALSE(device->Silent());
  AudioSource source;
  // Three seconds outlast the nine calls of Settled in this test, about 1.1 s of playback, so a
  // drop in loudness can only come from the volume settings.
  source.SetClip(AudioClip::FromSamples(Sine(441, 3), 1, kRate, "tone"));
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  // Later levels are compared as ratios to this one, so the test does not depend on the mixer's
  // absolute gain.
  float full = Rms(Settled(*device));
  ASSERT_GT(full, 0.05f);
  source.SetVolume(0.5f);
  EXPECT_NEAR(Rms(Settled(*device)) / full, 0.5f, 0.05f);
  source.SetMute(true);
  EXPECT_LT(Rms(Settled(*device)), 1e-4f);
  source.SetMute(false);
  source.SetVolume(1.0f);
  // A fade: the volume steps down each frame and what is heard follows it.
  float last = Rms(Settled(*device));
  for (float volume : {0.8f, 0.6f, 0.4f, 0.2f}) {
    source.SetVolume(volume);
    float now = Rms(Settled(*device));
    EXPECT_LT(now, last) << volume;
    EXPECT_NEAR(now / full, volume, 0.05f) << volume;
    last = now;
  }
  AudioListener::SetVolume(0.5f);
  // The fade left the source at 0.2, and the listener's 0.5 multiplies it to 0.1 of the full
  // level.
  EXPECT_NEAR(Rms(Settled(*device)) / full, 0.1f, 0.03f) << "the listener is the master volume";
  // The listener's volume is static and outlives this test, so it must go back to 1 or later tests
  // would measure half the loudness.
  AudioListener::SetVolume(1.0f);
}

TEST(AudioSource, PitchChangesFrequencyAndLength) {
  auto device = AudioDevice::OpenLoopback(kRate);
  AudioSource source;
  source.SetClip(AudioClip::FromSamples(Sine(441, 1), 1, kRate, "tone"));
  source.Play();
  int normal = ZeroCrossings(device->Render(kBlock));
  EXPECT_NEAR(normal, 88, 3);  // 441 Hz crosses zero 88 times in a tenth of a second
  source.SetPitch(2.0f);
  // These 441 frames are thrown away so that the change of pitch does not fall inside the block
  // being counted.
  device->Render(kBlock / 10);
  EXPECT_NEAR(ZeroCrossings(device->Render(kBlock)), 2 * normal, 6);
  // So far 4410 frames went by at normal speed and 4851 at double speed, 14,112 frames of the
  // clip. The remaining 29,988 need 14,994 rendered frames, fewer than the 22,050 asked for here.
  device->Render(kRate / 2);  // at double speed the rest of the second is long gone
  EXPECT_FALSE(source.IsPlaying());

  source.SetPitch(1.0f);
  source.SetLoop(true);
  source.Play();
  // One and a half times the clip's length, so the end is certainly crossed.
  device->Render(kRate * 3 / 2);
  EXPECT_TRUE(source.IsPlaying()) << "a looping clip goes on past its end";
}

TEST(AudioSource, ANegativePitchPlaysBackwardsFromTheEnd) {
  auto device = AudioDevice::OpenLoopback(kRate);
  // A quiet first half and a loud second half.
  std::vector<std::int16_t> samples = Sine(441, 0.5f, 0.05f);
  std::vector<std::int16_t> loud = Sine(441, 0.5f, 0.8f);
  samples.insert(samples.end(), loud.begin(), loud.end());
  auto clip = AudioClip::FromSamples(samples, 1, kRate, "swell");
  AudioSource source;
  // The pitch is set before the clip, and the clip then starts at its last frame, 44,099, instead
  // of at 0.
  source.SetPitch(-1.0f);
  source.SetClip(clip);
  EXPECT_EQ(source.TimeSamples(), clip->Samples() - 1);
  source.Play();
  float first = Rms(device->Render(kBlock));
  // A tenth of a second played backwards from 1.0 s leaves the position near 0.9 s.
  EXPECT_GT(source.Time(), 0.75f);
  EXPECT_LT(source.Time(), 0.95f) << "the position runs down";
  // Moves from about 0.9 s down to 0.4 s, so the next block lies wholly in the quiet half. The
  // amplitudes 0.8 and 0.05 differ by a factor of 16, well above the 5 asked for.
  device->Render(kRate / 2);
  float later = Rms(device->Render(kBlock));
  EXPECT_GT(first, 5 * later) << "the loud end is heard first";

  source.SetPitch(1.0f);  // turning round keeps the place
  float turned = source.Time();
  device->Render(kBlock);
  EXPECT_NEAR(source.Time(), turned + 0.1f, 0.02f);
}

TEST(AudioSource, PauseStopAndPositionBehaveAsPolled) {
  auto device = AudioDevice::OpenLoopback(kRate);
  AudioSource source;
  auto clip = AudioClip::FromSamples(Sine(441, 2), 1, kRate, "tone");
  source.SetClip(clip);
  // A position set before Play is kept: playback begins at 1.5 s, not at the start.
  source.SetTime(1.5f);
  source.Play();
  EXPECT_NEAR(source.Time(), 1.5f, 0.01f);
  device->Render(kBlock);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  float paused = source.Time();
  // Settled renders another 0.125 s while paused; it must be silent and must not move the
  // position.
  EXPECT_LT(Rms(Settled(*device)), 1e-4f);
  EXPECT_FLOAT_EQ(source.Time(), paused);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  // Playback paused near 1.6 s of 2 s, so half a second more runs past the end.
  device->Render(kRate / 2);
  EXPECT_FALSE(source.IsPlaying()) << "ended";
  EXPECT_FALSE(source.IsPaused());
  source.Play();
  EXPECT_LT(source.Time(), 0.01f) << "an ended clip plays again from the start";
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());

  source.SetPan(-1.0f);
  source.Play();
  std::vector<float> left = Settled(*device);
  double leftSum = 0, rightSum = 0;
  // The block holds left and right values in turn. Absolute values are summed because the positive
  // and negative halves of a sine would cancel out.
  for (std::size_t i = 0; i < left.size(); i += 2) {
    leftSum += std::abs(left[i]);
    rightSum += std::abs(left[i + 1]);
  }
  EXPECT_GT(leftSum, 4 * rightSum) << "panned to the left";
}

TEST(AudioSource, AnyNumberOfSourcesShareTheDevicesVoices) {
  auto device = AudioDevice::OpenLoopback(kRate);
  // At an amplitude of 0.001, 200 of these ticks playing in step add up to only 0.2 of full scale.
  auto clip = AudioClip::FromSamples(Sine(441, 0.01f, 0.001f), 1, kRate, "tick");
  constexpr int kSources = 1000, kWave = 200;
  // The sources stay alive until the test ends, so finished ones from earlier waves still exist
  // while the next wave claims voices.
  std::vector<std::unique_ptr<AudioSource>> sources;
  for (int i = 0; i < kSources; ++i) {
    sources.push_back(std::make_unique<AudioSource>());
    sources.back()->SetClip(clip);
  }
  for (int first = 0; first < kSources; first += kWave) {
    int playing = 0;
    for (int i = first; i < first + kWave; ++i) sources[i]->Play();
    for (int i = first; i < first + kWave; ++i) playing += sources[i]->IsPlaying();
    EXPECT_EQ(playing, kWave) << "wave from " << first;
    // Renders 882 frames, twice the 441 of the clip, so the whole wave has ended before the next
    // one starts.
    device->Render(kRate / 50);
    for (int i = first; i < first + kWave; ++i) EXPECT_FALSE(sources[i]->IsPlaying());
  }
}

/// A 16-bit WAV or Ogg Vorbis file of a sine, written by libsndfile.
std::vector<std::uint8_t> Encoded(const std::filesystem::path& path, int format) {
  SF_INFO info{};
  info.samplerate = 22'050;
  info.channels = 2;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
  // EXPECT_NE only records the failure, and an ASSERT cannot be used in a function that returns a
  // value, so the function has to leave by itself before it uses the null handle.
  if (!file) return {};
  std::vector<std::int16_t> samples = Sine(441, 0.5f);
  std::vector<std::int16_t> stereo;
  for (std::int16_t sample : samples) stereo.insert(stereo.end(), {sample, sample});
  // The count is in frames, not values. Half of the 22,050 frames are written, 11,025, which last
  // 0.5 s at 22,050 Hz.
  sf_writef_short(file, stereo.data(), static_cast<sf_count_t>(samples.size() / 2));
  // Closing completes the file on disk, so it must come before the file is read back.
  sf_close(file);
  return *ReadBinaryFile(path);
}

TEST(AudioClip, DecodesWavAndOggAndNamesWhatItCannotRead) {
  Testing::ScratchFolder scratch;
  struct Case {
    const char* file;
    int format;
  };
  for (Case c : {Case{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                 Case{"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS}}) {
    Bytes bytes = Encoded(scratch / c.file, c.format);
    Result<std::shared_ptr<AudioClip>> clip = AudioClip::Load(scratch / c.file);
    ASSERT_TRUE(clip) << clip.Error();
    EXPECT_EQ((*clip)->Channels(), 2) << c.file;
    EXPECT_EQ((*clip)->Frequency(), 22'050) << c.file;
    EXPECT_NEAR((*clip)->Length(), 0.5f, 0.01f) << c.file;
    // Forty bytes end inside the first header of either format; a plain PCM WAV header alone takes
    // 44.
    Bytes cut(bytes.begin(), bytes.begin() + 40);
    Result<std::shared_ptr<AudioClip>> broken = AudioClip::Decode(cut, c.file);
    ASSERT_FALSE(broken) << c.file;
    EXPECT_NE(broken.Error().find(c.file), std::string::npos) << broken.Error();
    // Any cut or damaged file decodes to something shorter or fails; it never crashes.
    for (std::size_t length = 0; length < bytes.size(); length += 97) {
      // The lengths run 0, 97, 194 and so on, so empty input is tried as well as cuts in headers
      // and in sound data.
      Result<std::shared_ptr<AudioClip>> part =
          AudioClip::Decode(Bytes(bytes.begin(), bytes.begin() + length), c.file);
      if (part) {
        EXPECT_LE((*part)->Length(), 0.5f) << c.file << " cut at " << length;
      }
    }
    // The first 400 bytes hold the headers, where a wrong size or count does the most harm to a
    // decoder.
    for (std::size_t at = 0; at < std::min<std::size_t>(bytes.size(), 400); at += 3) {
      // A fresh copy for each pass keeps the damage to a single byte. The decoded result is
      // ignored because success and failure are both allowed; what counts is that the call
      // returns.
      Bytes damaged = bytes;
      damaged[at] ^= 0xA5;
      (void)AudioClip::Decode(damaged, c.file);
    }
  }
  Result<std::shared_ptr<AudioClip>> noise = AudioClip::Decode(Bytes(1000, 0x42), "noise.wav");
  ASSERT_FALSE(noise);
  EXPECT_NE(noise.Error().find("noise.wav"), std::string::npos);
}

TEST(AudioClip, AClipFromAFileLetsItsSamplesGoOnceTheDeviceHoldsThem) {
  Testing::ScratchFolder scratch;
  Bytes bytes = Encoded(scratch / "tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  // Taken now because the bytes are moved into the clip on the next line.
  const std::size_t encoded = bytes.size();
  std::shared_ptr<AudioClip> clip = *AudioClip::Decode(std::move(bytes), "tone.ogg");
  // A copy, so that it can still be compared after the clip has let its own samples go.
  const std::vector<std::int16_t> decoded = clip->Data();
  // Samples() counts frames, so the stereo data holds twice as many values.
  ASSERT_EQ(decoded.size(), static_cast<std::size_t>(clip->Samples()) * 2);
  EXPECT_GT(clip->HeldBytes(), decoded.size() * sizeof(std::int16_t));
  std::shared_ptr<AudioClip> made = AudioClip::FromSamples(Sine(441, 0.5f), 1, kRate, "made");

  auto device = AudioDevice::OpenLoopback(kRate);
  AudioSource source, other;
  source.SetClip(clip);
  other.SetClip(made);
  source.Play();
  other.Play();
  EXPECT_GT(Rms(Settled(*device)), 0.05f) << "it plays from the device's copy";
  // The decoded samples take about 44,100 bytes (11,025 frames of two 16-bit values), so the 64
  // bytes of slack could not hide them.
  EXPECT_LE(clip->HeldBytes(), encoded + 64) << "only the file's bytes are left";
  EXPECT_EQ(made->HeldBytes(), made->Data().size() * sizeof(std::int16_t))
      << "a clip of samples cannot decode them again, so it keeps them";
  EXPECT_EQ(clip->Data(), decoded) << "asked for, the samples are decoded again as they were";
  EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);

  // Playing backwards needs the samples again, and the same sound comes out.
  source.SetPitch(-1.0f);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_GT(Rms(Settled(*device)), 0.05f);
  // Asking for the data and playing backwards both needed the samples; once the device plays, the
  // clip is down to the encoded bytes again.
  EXPECT_LE(clip->HeldBytes(), encoded + 64);
}

/// A mono Ogg Vorbis file of a 441 Hz sine, long enough to be streamed.
Bytes LongOgg(const std::filesystem::path& path, float seconds) {
  SF_INFO info{};
  info.samplerate = 22'050;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
  if (!file) return {};
  // Written at half the rate it was made at: 441 Hz for `seconds`.
  std::vector<std::int16_t> samples = Sine(882, seconds / 2);
  sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
  return *ReadBinaryFile(path);
}

TEST(AudioSource, ALongClipIsStreamedLoopsSeeksAndEndsAsAWholeOneWould) {
  Testing::ScratchFolder scratch;
  // Two seconds past the length from which clips are streamed, so the test follows that constant
  // if it changes.
  const float length = AudioClip::kStreamedFrom + 2;
  Bytes bytes = LongOgg(scratch / "music.ogg", length);
  const std::size_t encoded = bytes.size();
  std::shared_ptr<AudioClip> music = *AudioClip::Decode(std::move(bytes), "music.ogg");
  ASSERT_TRUE(music->Streamed());
  auto device = AudioDevice::OpenLoopback(kRate);
  AudioSource source;
  source.SetClip(music);
  source.SetLoop(true);
  source.Play();
  std::vector<float> start = Settled(*device);
  EXPECT_GT(Rms(start), 0.05f);
  // Integer arithmetic gives 88 crossings. The file's rate is half the device's, so a missing rate
  // conversion would show as double the count.
  EXPECT_NEAR(ZeroCrossings(start), 2 * 441 * kBlock / kRate, 4) << "heard at its own pitch";
  EXPECT_TRUE(source.IsStreaming());
  EXPECT_LE(music->HeldBytes(), encoded + 64) << "nor does the clip hold its samples";

  // A second at a time, as the game renders after a jump of its clock, across the loop's end.
  for (int second = 0; second < static_cast<int>(length) + 1; ++second) device->Render(kRate);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_GT(Rms(device->Render(kBlock)), 0.05f) << "no gap after the loop's end";
  const float settled = static_cast<float>(kBlock / 4 + kBlock) / kRate;
  // Adds up what was rendered since Play and wraps it at the clip's length. For a 12 s clip that
  // is 0.125 + 13 + 0.1 = 13.225 s, so the position should be 1.225 s.
  const float looped = std::fmod(settled + static_cast<float>(static_cast<int>(length) + 1) +
                                     static_cast<float>(kBlock) / kRate,
                                 music->Length());
  EXPECT_NEAR(source.Time(), looped, 0.05f);

  source.SetTime(5.0f);
  EXPECT_NEAR(source.Time(), 5.0f, 0.02f);
  source.Pause();
  device->Render(kRate);
  EXPECT_TRUE(source.IsPaused());
  EXPECT_NEAR(source.Time(), 5.0f, 0.02f) << "a paused stream keeps its place";
  source.UnPause();

  // Not looping, it ends where the clip does.
  source.SetLoop(false);
  source.SetTime(length - 1.0f);
  // Half of the last second is played and the source must still run; the two seconds after it pass
  // the end.
  device->Render(kRate / 2);
  EXPECT_TRUE(source.IsPlaying());
  for (int second = 0; second < 2; ++second) device->Render(kRate);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_LT(Rms(device->Render(kBlock)), 0.001f);

  // Backwards it plays the whole clip from its end, as short clips do.
  source.SetPitch(-1.0f);
  source.Play();
  EXPECT_GT(Rms(Settled(*device)), 0.05f);
  // Play on the ended clip with a negative pitch started at its end, and Settled has moved it back
  // by about 0.125 s.
  EXPECT_NEAR(source.Time(), length - settled, 0.05f);
  EXPECT_FALSE(source.IsStreaming());
  source.SetPitch(1.0f);
  EXPECT_TRUE(source.IsStreaming());
  EXPECT_TRUE(source.IsPlaying()) << "turned forwards again, it streams on from where it was";
  // About as much is left before the end as was just played backwards, which is what this call
  // renders.
  EXPECT_GT(Rms(Settled(*device)), 0.05f);
}

/// What the game can see of a sound at one moment.
struct Seen {
  bool playing;
  bool paused;
  float time;
};

/// Plays a looping stream across its end, seeks, pauses, and plays it out unlooped, with a short
/// clip beside it, rendering as the game does; what the sources showed after each step.
std::vector<Seen> PlayAndWatch(AudioDevice& device, const std::shared_ptr<AudioClip>& music) {
  // The order of the entries matters to the caller, which reads them by index. For a clip of N
  // whole seconds, 0 is the stream and 1 and 2 the tone, 3 to N + 2 the stream after each second,
  // and five more follow, N + 8 in total.
  std::vector<Seen> seen;
  AudioSource source, tone;
  auto watch = [&](const AudioSource& of) {
    seen.push_back({of.IsPlaying(), of.IsPaused(), of.Time()});
  };
  // As the game does: a device nobody hears is only advanced.
  auto render = [&](float seconds) {
    const auto frames = static_cast<int>(seconds * static_cast<float>(device.SampleRate()));
    if (device.Unheard())
      device.Advance(frames);
    else
      device.Render(frames);
  };
  source.SetClip(music);
  source.SetLoop(true);
  source.Play();
  tone.SetClip(AudioClip::FromSamples(Sine(441, 1), 1, kRate, "tone"));
  tone.Play();
  // The tone lasts 1 s: at 0.5 s it still plays, and after the next 0.6 s it has ended.
  render(0.5f);
  watch(source);
  watch(tone);
  render(0.6f);
  watch(tone);
  // With the 1.1 s already played, N further seconds carry the looping stream over its end.
  for (int second = 0; second < static_cast<int>(music->Length()); ++second) {
    render(1.0f);
    watch(source);
  }
  source.SetTime(5.0f);
  watch(source);
  source.Pause();
  render(1.0f);
  watch(source);
  source.UnPause();
  source.SetLoop(false);
  source.SetTime(music->Length() - 1.0f);
  // Stops 0.1 s short of the end; the next 0.2 s go past it, and the last second shows that the
  // source stays stopped.
  render(0.9f);
  watch(source);
  render(0.2f);
  watch(source);
  render(1.0f);
  watch(source);
  return seen;
}

TEST(AudioSource, OnAnUnheardDeviceSoundsKeepTimeLoopAndEndAsWhenHeard) {
  Testing::ScratchFolder scratch;
  std::shared_ptr<AudioClip> music =
      *AudioClip::Decode(LongOgg(scratch / "music.ogg", AudioClip::kStreamedFrom + 2), "music");
  ASSERT_TRUE(music->Streamed());
  std::vector<Seen> heard;
  {
    // The inner block closes this device before the unheard one is opened, so the two runs do not
    // overlap.
    auto device = AudioDevice::OpenLoopback(kRate);
    heard = PlayAndWatch(*device, music);
  }
  auto device = AudioDevice::OpenUnheard(kRate);
  ASSERT_TRUE(device->Unheard());
  const std::vector<Seen> unheard = PlayAndWatch(*device, music);
  // Must hold before the loop, which uses one index for both lists.
  ASSERT_EQ(unheard.size(), heard.size());
  for (std::size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(unheard[i].playing, heard[i].playing) << "step " << i;
    EXPECT_EQ(unheard[i].paused, heard[i].paused) << "step " << i;
    EXPECT_NEAR(unheard[i].time, heard[i].time, 0.01f) << "step " << i;
  }
  // And as the clips are long: the tone ends after its second, the stream loops over its end
  // and, unlooped, stops at it.
  const float length = music->Length();
  ASSERT_EQ(unheard.size(), 8u + static_cast<std::size_t>(length));
  EXPECT_TRUE(unheard[1].playing);
  EXPECT_FALSE(unheard[2].playing) << "the short clip ended";
  const Seen& acrossTheEnd = unheard[2 + static_cast<std::size_t>(length)];
  EXPECT_TRUE(acrossTheEnd.playing);
  // For a 12 s clip the steps add up to 13.1 s, which wraps to 1.1 s.
  EXPECT_NEAR(acrossTheEnd.time, std::fmod(0.5f + 0.6f + std::floor(length), length), 0.02f);
  const std::size_t last = unheard.size() - 1;
  EXPECT_TRUE(unheard[last - 2].playing);
  EXPECT_NEAR(unheard[last - 2].time, length - 0.1f, 0.02f);
  EXPECT_FALSE(unheard[last - 1].playing) << "the stream ended with its clip";
  EXPECT_FALSE(unheard[last].playing);

  AudioSource source;
  source.SetClip(music);
  source.Play();
  EXPECT_TRUE(source.IsStreaming());
  EXPECT_LT(Rms(Settled(*device)), 0.001f) << "nothing was decoded for it";
}

TEST(ClipCache, OneClipPerKeyWhileHeldAndAFailedDecodeIsNotKept) {
  ClipCache cache;
  int decoded = 0;
  // The decoder captures this by reference, so changing it later sets the size of the clips
  // decoded from then on.
  float seconds = 0.1f;
  auto decode = [&]() -> Result<std::shared_ptr<AudioClip>> {
    ++decoded;
    return AudioClip::FromSamples(Sine(441, seconds), 1, kRate, "tone");
  };
  std::shared_ptr<AudioClip> first = *cache.Get("sounds/tone.ogg", decode);
  std::shared_ptr<AudioClip> second = *cache.Get("sounds/tone.ogg", decode);
  EXPECT_EQ(first, second);
  EXPECT_EQ(decoded, 1);
  std::shared_ptr<AudioClip> beside = *cache.Get("sounds/other.ogg", decode);
  EXPECT_NE(beside, first);
  EXPECT_EQ(cache.Count(), 2u);

  // A short sound played again after its sources ended is not decoded again.
  first.reset();
  second.reset();
  beside.reset();
  // The test holds no clip any more, so the cache itself keeps both alive.
  EXPECT_EQ(cache.Count(), 2u);
  (void)*cache.Get("sounds/tone.ogg", decode);
  EXPECT_EQ(decoded, 2);

  // Of those nobody holds, only the latest fit in the budget; a clip beyond it is never kept.
  const std::size_t bytesPerSecond = kRate * sizeof(std::int16_t);
  // Each clip takes KeptBytes / 2.5, or 0.4 of the budget: two fit at 0.8, while a third would
  // make 1.2 and pushes out the oldest.
  seconds = static_cast<float>(ClipCache::KeptBytes) / (2.5f * bytesPerSecond);
  (void)*cache.Get("sounds/a.ogg", decode);
  (void)*cache.Get("sounds/b.ogg", decode);
  (void)*cache.Get("sounds/c.ogg", decode);  // a goes
  EXPECT_EQ(decoded, 5);
  (void)*cache.Get("sounds/b.ogg", decode);
  (void)*cache.Get("sounds/c.ogg", decode);
  // Neither request decoded anything, so b and c were both still kept.
  EXPECT_EQ(decoded, 5);
  (void)*cache.Get("sounds/a.ogg", decode);
  EXPECT_EQ(decoded, 6) << "the clip asked for longest ago was let go";
  // One second of samples more than the whole budget.
  seconds = static_cast<float>(ClipCache::KeptBytes) / bytesPerSecond + 1;
  // The weak pointer does not own the clip, and the pointer returned by Get is gone at the end of
  // this statement, so only the cache could keep the clip alive.
  std::weak_ptr<AudioClip> large = *cache.Get("sounds/large.ogg", decode);
  EXPECT_TRUE(large.expired()) << "a clip larger than the budget is freed once nobody holds it";

  int failures = 0;
  auto fail = [&]() -> Result<std::shared_ptr<AudioClip>> {
    ++failures;
    return Status::Failure("The sound broken.ogg cannot be decoded", IoFault::Damaged);
  };
  EXPECT_FALSE(cache.Get("broken.ogg", fail));
  Result<std::shared_ptr<AudioClip>> again = cache.Get("broken.ogg", fail);
  ASSERT_FALSE(again);
  EXPECT_NE(again.Error().find("broken.ogg"), std::string::npos);
  EXPECT_EQ(failures, 2) << "a failure is tried again, not kept";
}

TEST(AudioDevice, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
  std::vector<std::string> lines;
  Base::Console::Sink before = Base::Console::SetSink(
      [&](Base::Console::Level, std::string_view line) { lines.emplace_back(line); });
  auto device = AudioDevice::Open("no such sound card");
  // Restored before the assertions, because a failing ASSERT leaves the test at once and the sink
  // refers to the local list of lines.
  Base::Console::SetSink(before);
  ASSERT_TRUE(device->Silent());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("without sound"), std::string::npos) << lines[0];
  AudioSource source;
  source.SetClip(AudioClip::FromSamples(Sine(441, 1), 1, kRate, "tone"));
  source.SetVolume(0.5f);
  source.SetPitch(-2.0f);
  source.Play();
  // On a silent device Play does not start the source, yet the settings made on it can still be
  // read back.
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Volume(), 0.5f);
  // Sixteen frames still give 32 values, left and right, so callers get a block of the usual size.
  EXPECT_TRUE(device->Render(16) == std::vector<float>(32, 0.0f));
}

}  // namespace
}  // namespace Engine
