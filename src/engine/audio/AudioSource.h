#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/Spectrum.h"

namespace Engine {

class AudioClip;

/// One voice: plays a clip with its own volume, pitch, looping, mute, stereo pan and, when
/// positioned, a place in the 2D world relative to the listener. `IsPlaying` is false once the
/// clip has ended and while paused, so owners can poll it each frame. A negative pitch plays the
/// clip backwards, from its last sample when it starts. On a silent device every call is taken and
/// nothing plays. Only settings the engine renders live here; the framework keeps the rest.
///
/// The device's voices are few, so a source holds one only from `Play` until it is stopped or
/// found ended; any number of sources can exist, and as many play at once as the device mixes.
/// A long clip from a file (see `AudioClip::Streamed`) played forwards is streamed: the source
/// keeps a couple of seconds decoded ahead (on an unheard device, silence of that length), topped
/// up by `PumpStreams`, which a loopback device calls as it renders and the game calls once a
/// frame for a sound card. Main thread only.
class AudioSource {
 public:
  static constexpr float kLowestPitch = -3.0f;
  static constexpr float kHighestPitch = 3.0f;

  /// Tops up every streaming source with what it is about to play.
  static void PumpStreams();

  AudioSource();
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  /// Stops the source and sets its clip; with a negative pitch the position goes to the end.
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& Clip() const { return clip; }

  /// Starts from the set position (the start once stopped or ended; the end when the pitch is
  /// negative); restarts when playing.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  bool IsPaused() const;
  /// Whether the voice plays its clip from a stream rather than from a whole device copy.
  bool IsStreaming() const { return stream != nullptr; }

  void SetVolume(float value);  // 0..1
  float Volume() const { return volume; }
  void SetMute(bool value);
  bool Mute() const { return mute; }
  void SetPitch(float value);  // -3..3
  float Pitch() const { return pitch; }
  void SetLoop(bool value);
  bool Loop() const { return loop; }
  void SetPan(float value);  // -1 left .. 1 right, for sources that are not positioned
  float Pan() const { return pan; }
  /// A positioned source is heard from its place relative to the listener; others are panned.
  void SetPositioned(bool value);
  bool Positioned() const { return positioned; }
  void SetPosition(float x, float y);

  /// The play position in seconds and in samples, counted from the clip's start.
  float Time() const;
  void SetTime(float seconds);
  int TimeSamples() const;
  void SetTimeSamples(int samples);

  /// The spectrum of what is heard now on one channel of the clip (see `ComputeSpectrum`):
  /// all zeros while nothing plays; false, with `bins` untouched, for a bin count or channel
  /// that does not fit.
  bool GetSpectrumData(std::span<float> bins, int channel, FftWindow window) const;

 private:
  bool Live() const;
  /// Takes a voice from the device and gives it every setting; false when none is free.
  bool TakeVoice();
  void ReleaseVoice() const;
  /// The voice's state, giving the voice back once it has ended.
  int VoiceState() const;
  bool Reversed() const { return pitch < 0.0f; }
  void ApplyGain();
  void ApplyPlacement();
  /// Puts the buffer for the pitch's direction on the voice, keeping position and state.
  void ApplyDirection();
  bool Streams() const;
  /// Starts the voice streaming from `frame`, paused when asked.
  void StartStream(int frame, bool paused);
  /// Queues what was played back with what comes next, and restarts a voice that ran dry.
  void TopUp() const;
  void DropStream() const;

  struct Stream;
  mutable std::unique_ptr<Stream> stream;

  std::shared_ptr<AudioClip> clip;
  mutable unsigned voice = 0;  // ALuint
  mutable unsigned boundBuffer = 0;
  mutable bool boundReversed = false;
  std::uint64_t generation = 0;
  float volume = 1.0f;
  bool mute = false;
  float pitch = 1.0f;
  bool loop = false;
  float pan = 0.0f;
  bool positioned = false;
  float x = 0.0f, y = 0.0f;
  int pendingSamples = 0;  // position kept while no voice plays
};

}  // namespace Engine
