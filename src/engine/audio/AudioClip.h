#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Status.h"
#include "engine/platform/TextFile.h"

namespace Engine {

/// A decoded sound: 16-bit samples, one or two channels. Decoding reads WAV, Ogg Vorbis and the
/// other containers libsndfile knows; a file it cannot read is a failure naming it. The device's
/// copies (forward, and reversed for negative pitch) are made when a source first plays the clip.
/// Shared by the sources that play it.
///
/// A clip decoded from a file's bytes keeps those bytes, which are several times smaller than the
/// samples: once the device holds its copy, the clip lets its own samples go and decodes them
/// again only when they are asked for (`Data`), so a playing sound is held decoded once.
/// Decodes a clip's file from a given frame on, a piece at a time, for sources that stream it.
class ClipReader {
 public:
  ~ClipReader();
  ClipReader(const ClipReader&) = delete;
  ClipReader& operator=(const ClipReader&) = delete;

  /// Decodes up to `frames` frames into `out`, channels interleaved; fewer at the end, 0 after.
  int Read(std::int16_t* out, int frames);
  /// Goes to `frame`; false when the file cannot seek there.
  bool Seek(int frame);

 private:
  friend class AudioClip;
  struct File;
  explicit ClipReader(std::unique_ptr<File> file);
  std::unique_ptr<File> file;
};

class AudioClip {
 public:
  /// From this length on, a clip decoded from a file is streamed by the sources that play it
  /// forwards: they decode it a little ahead of what is heard, and the device never holds it whole.
  static constexpr float kStreamedFrom = 10.0f;

  static Result<std::shared_ptr<AudioClip>> Decode(Bytes bytes, std::string name);
  static Result<std::shared_ptr<AudioClip>> Load(const std::filesystem::path& path);
  /// A clip of given samples, interleaved when there are two channels.
  static std::shared_ptr<AudioClip> FromSamples(std::vector<std::int16_t> samples, int channels,
                                                int frequency, std::string name);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name; }
  int Channels() const { return channels; }
  int Frequency() const { return frequency; }
  /// Length in samples per channel.
  int Samples() const { return frames; }
  /// Length in seconds.
  float Length() const { return static_cast<float>(Samples()) / static_cast<float>(frequency); }
  /// The samples, interleaved when there are two channels; decoded again if they were let go.
  const std::vector<std::int16_t>& Data() const;
  /// What the clip itself holds in memory: its decoded samples and its file's bytes.
  std::size_t HeldBytes() const;

  bool Streamed() const { return !encoded.empty() && Length() >= kStreamedFrom; }
  /// A reader of the clip's file from `frame` on; null for a clip made of samples.
  std::unique_ptr<ClipReader> OpenReader(int frame) const;

  /// The current device's buffer of this clip, made on first use; 0 without a device.
  unsigned DeviceBuffer(bool reversed);

 private:
  AudioClip(std::vector<std::int16_t> data, int channels, int frequency, std::string name,
            Bytes encoded = {});
  void ReleaseBuffers();
  /// Lets the samples go once the device has them, when they can be decoded again.
  void ReleaseSamples();

  mutable std::vector<std::int16_t> data;
  Bytes encoded;  // the file the samples came from; empty for clips made of samples
  int frames;
  int channels;
  int frequency;
  std::string name;
  unsigned buffers[2] = {0, 0};  // forward, reversed
  std::uint64_t bufferGeneration = 0;
};

}  // namespace Engine
