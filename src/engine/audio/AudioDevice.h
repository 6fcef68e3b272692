#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// The sound output that clips and sources play through. One device is current at a time; sources
/// and clips made while it is open play on it. When no output can be opened the device is silent:
/// sources accept every call, play nothing and report that they are not playing, and the console
/// says so once, so a machine without sound runs the game as usual.
///
/// A loopback device renders into memory on request instead of to a sound card, which is how tests
/// hear what the sources do. Main thread only.
class AudioDevice {
 public:
  /// The named output, or the system's default when the name is empty.
  static std::unique_ptr<AudioDevice> Open(const std::string& deviceName = "");
  /// A device that mixes stereo floats at `sampleRate` into memory when `Render` asks.
  static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate = 44'100);
  /// The device sources and clips use now, or null.
  static AudioDevice* Current();

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool Silent() const { return context == nullptr; }
  int SampleRate() const { return sampleRate; }
  /// Tells apart successive devices, so objects made for an earlier one are not used on this one.
  std::uint64_t Generation() const { return generation; }
  /// Mixes the next `frames` frames as interleaved left and right floats; loopback devices only
  /// (others give silence of that length).
  std::vector<float> Render(int frames);

 private:
  AudioDevice() = default;
  void MakeCurrent();

  void* device = nullptr;   // ALCdevice
  void* context = nullptr;  // ALCcontext
  bool loopback = false;
  int sampleRate = 0;
  std::uint64_t generation = 0;
};

/// The ear of the sound world: where positioned sources are heard from, and the master volume.
/// Acts on the current device; without one it only remembers the values.
class AudioListener {
 public:
  static void SetPosition(float x, float y);
  static void SetVolume(float volume);
  static float Volume();
};

}  // namespace Engine
