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
/// hear what the sources do. An unheard device is a loopback one whose mix nobody listens to, as
/// when the game runs with no window: sources play, pause, loop and end on time as it renders,
/// but a streamed clip is queued as silence of its length rather than decoded. Main thread only.
class AudioDevice {
 public:
  /// The named output, or the system's default when the name is empty.
  static std::unique_ptr<AudioDevice> Open(const std::string& deviceName = "");
  /// A device that mixes stereo floats at `sampleRate` into memory when `Render` asks.
  static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate = 44'100);
  /// A loopback device whose mix is only kept in time, never listened to (see above).
  static std::unique_ptr<AudioDevice> OpenUnheard(int sampleRate = 44'100);
  /// The device sources and clips use now, or null.
  static AudioDevice* Current();

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool Silent() const { return context == nullptr; }
  /// Whether what the device mixes is never listened to, so streams need not be decoded.
  bool Unheard() const { return unheard; }
  int SampleRate() const { return sampleRate; }
  /// Tells apart successive devices, so objects made for an earlier one are not used on this one.
  std::uint64_t Generation() const { return generation; }
  /// Mixes the next `frames` frames as interleaved left and right floats; loopback devices only
  /// (others give silence of that length). On an unheard device streamed clips mix as silence.
  std::vector<float> Render(int frames);
  /// Mixes the next `frames` frames and lets them go, reusing one buffer: keeps the sources of a
  /// device nobody listens to in time without handing back what they played.
  void Advance(int frames);

 private:
  AudioDevice() = default;
  void MakeCurrent();
  void MixInto(float* samples, int frames);

  void* device = nullptr;   // ALCdevice
  void* context = nullptr;  // ALCcontext
  bool loopback = false;
  bool unheard = false;
  int sampleRate = 0;
  std::uint64_t generation = 0;
  std::vector<float> scratch;  // what `Advance` mixes into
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
