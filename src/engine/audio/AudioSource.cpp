#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>

#include "base/Console.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace Engine {
namespace {

/// A streaming source keeps this many pieces of this length queued: two seconds ahead.
constexpr int kStreamBuffers = 8;
constexpr float kStreamPiece = 0.25f;

std::vector<const AudioSource*>& StreamingSources() {
  static std::vector<const AudioSource*> sources;
  return sources;
}

}  // namespace

struct AudioSource::Stream {
  struct Piece {
    ALuint buffer;
    int start;  // the clip's frame the piece begins at
  };
  /// Decodes the clip; null on an unheard device, where every piece is silence of its length.
  std::unique_ptr<ClipReader> reader;
  int length = 0;  // the clip's frames
  ALuint buffers[kStreamBuffers] = {};
  std::vector<ALuint> free;
  std::deque<Piece> queued;
  std::vector<std::int16_t> samples;  // stays zeros without a reader
  int nextFrame = 0;                  // the clip's frame the reader gives next
  bool ended = false;                 // all of the clip is queued and it does not loop

  /// Up to `frames` frames from `nextFrame` on into `out`; fewer at the end, 0 after.
  int Read(std::int16_t* out, int frames) {
    if (reader) return reader->Read(out, frames);
    return std::clamp(length - nextFrame, 0, frames);
  }
  bool Seek(int frame) { return reader ? reader->Seek(frame) : frame >= 0 && frame <= length; }
};

void AudioSource::PumpStreams() {
  // Topping up can end a stream, which leaves the list.
  std::vector<const AudioSource*> sources = StreamingSources();
  for (const AudioSource* source : sources) source->TopUp();
}

bool AudioSource::Streams() const { return clip && clip->Streamed() && !Reversed(); }

void AudioSource::StartStream(int frame, bool paused) {
  if (!Live()) return;
  DropStream();
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  boundBuffer = 0;
  boundReversed = false;
  alSourcei(voice, AL_LOOPING, AL_FALSE);  // the stream loops by reading on from the start
  auto made = std::make_unique<Stream>();
  made->length = clip->Samples();
  if (AudioDevice* device = AudioDevice::Current(); !device->Unheard()) {
    made->reader = clip->OpenReader(frame);
    if (!made->reader) return;
  }
  alGetError();
  alGenBuffers(kStreamBuffers, made->buffers);
  if (alGetError() != AL_NO_ERROR) return;
  made->free.assign(std::begin(made->buffers), std::end(made->buffers));
  made->nextFrame = frame;
  stream = std::move(made);
  StreamingSources().push_back(this);
  TopUp();
  alSourcePlay(voice);
  if (paused) alSourcePause(voice);
}

void AudioSource::TopUp() const {
  if (!stream || !Live()) return;
  Stream& queue = *stream;
  ALint processed = 0;
  alGetSourcei(voice, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && !queue.queued.empty(); --processed) {
    ALuint played = 0;
    alSourceUnqueueBuffers(voice, 1, &played);
    queue.queued.pop_front();
    queue.free.push_back(played);
  }
  const int channels = clip->Channels();
  const int length = std::max(1, clip->Samples());
  const int piece =
      std::max(1, static_cast<int>(kStreamPiece * static_cast<float>(clip->Frequency())));
  queue.samples.resize(static_cast<std::size_t>(piece * channels));
  while (!queue.free.empty() && !queue.ended) {
    const int start = queue.nextFrame;
    int filled = 0;
    bool wrapped = false;
    while (filled < piece) {
      int got = queue.Read(queue.samples.data() + static_cast<std::ptrdiff_t>(filled) * channels,
                           piece - filled);
      if (got > 0) {
        filled += got;
        queue.nextFrame += got;
        wrapped = false;
        continue;
      }
      // At the end: a looping clip reads on from its start, once, so an empty one cannot spin.
      if (!loop || wrapped || !queue.Seek(0)) {
        queue.ended = true;
        break;
      }
      wrapped = true;
      queue.nextFrame = 0;
    }
    if (filled == 0) break;
    ALuint buffer = queue.free.back();
    queue.free.pop_back();
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 queue.samples.data(),
                 static_cast<ALsizei>(filled * channels * sizeof(std::int16_t)), clip->Frequency());
    alSourceQueueBuffers(voice, 1, &buffer);
    queue.queued.push_back({buffer, start % length});
  }
  // A voice that ran dry before it was topped up plays on; one that played it all has ended.
  ALint state = AL_INITIAL;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED && !queue.queued.empty()) alSourcePlay(voice);
}

void AudioSource::DropStream() const {
  if (!stream) return;
  std::erase(StreamingSources(), this);
  if (Live()) {
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    alDeleteBuffers(kStreamBuffers, stream->buffers);
  }
  stream.reset();
}

AudioSource::AudioSource() {
  if (AudioDevice* device = AudioDevice::Current(); device && !device->Silent())
    generation = device->Generation();
}

AudioSource::~AudioSource() { ReleaseVoice(); }

bool AudioSource::Live() const {
  AudioDevice* device = AudioDevice::Current();
  return voice != 0 && device && !device->Silent() && device->Generation() == generation;
}

bool AudioSource::TakeVoice() {
  if (Live()) return true;
  AudioDevice* device = AudioDevice::Current();
  if (!device || device->Silent()) return false;
  voice = 0;  // one from an earlier device is gone with it, with its stream's buffers
  if (stream) {
    std::erase(StreamingSources(), this);
    stream.reset();
  }
  generation = device->Generation();
  ALuint made = 0;
  alGetError();
  alGenSources(1, &made);
  if (alGetError() != AL_NO_ERROR) {
    static bool told = false;
    if (!std::exchange(told, true))
      Base::Console::Warning("Every sound voice is in use; further sounds are not heard.");
    return false;
  }
  voice = made;
  boundBuffer = 0;
  boundReversed = false;
  ApplyGain();
  ApplyPlacement();
  alSourcef(voice, AL_PITCH, std::abs(pitch));
  alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  ApplyDirection();
  return true;
}

void AudioSource::ReleaseVoice() const {
  DropStream();
  if (Live()) {
    ALuint id = voice;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    alDeleteSources(1, &id);
  }
  voice = 0;
  boundBuffer = 0;
  boundReversed = false;
}

int AudioSource::VoiceState() const {
  if (!Live()) return AL_STOPPED;
  TopUp();
  ALint state = AL_INITIAL;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) ReleaseVoice();
  return state;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
  Stop();
  clip = std::move(value);
  pendingSamples = clip && Reversed() ? clip->Samples() - 1 : 0;
}

void AudioSource::ApplyDirection() {
  if (!Live() || !clip) return;
  const bool streams = Streams();
  // A stream starts on `Play`; a whole buffer is bound as soon as there is a voice.
  if (streams ? stream || !boundBuffer : !stream && clip->DeviceBuffer(Reversed()) == boundBuffer)
    return;
  ALint state = AL_INITIAL;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  int position = TimeSamples();  // read through what is still bound
  alSourceStop(voice);
  DropStream();
  alSourcei(voice, AL_BUFFER, 0);
  boundBuffer = 0;
  boundReversed = false;
  if (streams) {
    if (state == AL_PLAYING || state == AL_PAUSED)
      StartStream(position, state == AL_PAUSED);
    else
      pendingSamples = position;
    return;
  }
  unsigned wanted = clip->DeviceBuffer(Reversed());
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(wanted));
  boundBuffer = wanted;
  boundReversed = Reversed();
  alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  if (state != AL_PLAYING && state != AL_PAUSED) {
    pendingSamples = position;
    return;
  }
  alSourcePlay(voice);
  SetTimeSamples(position);
  if (state == AL_PAUSED) alSourcePause(voice);
}

void AudioSource::Play() {
  if (!clip) return;
  if (Live()) {
    alSourceStop(voice);  // a playing source starts over
  } else if (!TakeVoice()) {
    return;
  }
  if (Streams()) {
    StartStream(pendingSamples, false);
    pendingSamples = 0;
    return;
  }
  if (!boundBuffer) return;
  int start = pendingSamples;
  // Backwards from the start of the clip would end at once: it starts from the last sample.
  if (start == 0 && Reversed()) start = clip->Samples() - 1;
  alSourcePlay(voice);
  SetTimeSamples(start);
  pendingSamples = 0;
}

void AudioSource::Stop() {
  pendingSamples = 0;
  ReleaseVoice();
}

void AudioSource::Pause() {
  if (VoiceState() == AL_PLAYING) alSourcePause(voice);
}

void AudioSource::UnPause() {
  if (VoiceState() == AL_PAUSED) alSourcePlay(voice);
}

bool AudioSource::IsPlaying() const { return VoiceState() == AL_PLAYING; }

bool AudioSource::IsPaused() const { return VoiceState() == AL_PAUSED; }

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  ApplyGain();
}

void AudioSource::SetMute(bool value) {
  mute = value;
  ApplyGain();
}

void AudioSource::ApplyGain() {
  if (Live()) alSourcef(voice, AL_GAIN, mute ? 0.0f : volume);
}

void AudioSource::SetPitch(float value) {
  pitch = std::clamp(value, kLowestPitch, kHighestPitch);
  if (!Live()) return;
  alSourcef(voice, AL_PITCH, std::abs(pitch));
  ApplyDirection();
}

void AudioSource::SetLoop(bool value) {
  loop = value;
  if (stream) {
    // A stream that read to its end reads on from the start once it loops.
    if (loop && stream->ended && stream->Seek(0)) {
      stream->ended = false;
      stream->nextFrame = 0;
    }
    return;
  }
  if (Live()) alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetPan(float value) {
  pan = std::clamp(value, -1.0f, 1.0f);
  ApplyPlacement();
}

void AudioSource::SetPositioned(bool value) {
  positioned = value;
  ApplyPlacement();
}

void AudioSource::SetPosition(float newX, float newY) {
  x = newX;
  y = newY;
  ApplyPlacement();
}

void AudioSource::ApplyPlacement() {
  if (!Live()) return;
  if (positioned) {
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(voice, AL_ROLLOFF_FACTOR, 1.0f);
    alSource3f(voice, AL_POSITION, x, y, 0.0f);
    return;
  }
  // A sound that is not positioned sits on a unit circle around the listener, so only the pan
  // moves it and distance never fades it.
  alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(voice, AL_ROLLOFF_FACTOR, 0.0f);
  alSource3f(voice, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
}

int AudioSource::TimeSamples() const {
  if (!clip) return 0;
  if (stream && Live()) {
    ALint state = AL_INITIAL;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if ((state != AL_PLAYING && state != AL_PAUSED) || stream->queued.empty())
      return pendingSamples;
    ALint offset = 0;
    alGetSourcei(voice, AL_SAMPLE_OFFSET, &offset);
    return (stream->queued.front().start + offset) % std::max(1, clip->Samples());
  }
  if (!Live() || !boundBuffer) return pendingSamples;
  ALint state = AL_INITIAL;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING && state != AL_PAUSED) return pendingSamples;
  ALint offset = 0;
  alGetSourcei(voice, AL_SAMPLE_OFFSET, &offset);
  return boundReversed ? std::max(0, clip->Samples() - 1 - offset) : offset;
}

bool AudioSource::GetSpectrumData(std::span<float> bins, int channel, FftWindow window) const {
  if (!clip) return false;
  if (!IsPlaying()) {
    const std::vector<std::int16_t> silence;
    return ComputeSpectrum(silence, clip->Channels(), channel, 0, window, bins);
  }
  return ComputeSpectrum(clip->Data(), clip->Channels(), channel, TimeSamples(), window, bins);
}

void AudioSource::SetTimeSamples(int samples) {
  if (!clip) return;
  samples = std::clamp(samples, 0, std::max(0, clip->Samples() - 1));
  if (stream && Live()) {
    ALint state = AL_INITIAL;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_PAUSED)
      StartStream(samples, state == AL_PAUSED);
    else
      pendingSamples = samples;
    return;
  }
  if (!Live() || !boundBuffer) {
    pendingSamples = samples;
    return;
  }
  ALint state = AL_INITIAL;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING && state != AL_PAUSED) {
    // A stopped voice forgets its offset when started, so keep it for `Play`.
    pendingSamples = samples;
    return;
  }
  int offset = boundReversed ? clip->Samples() - 1 - samples : samples;
  alSourcei(voice, AL_SAMPLE_OFFSET, offset);
}

float AudioSource::Time() const {
  if (!clip) return 0.0f;
  return static_cast<float>(TimeSamples()) / static_cast<float>(clip->Frequency());
}

void AudioSource::SetTime(float seconds) {
  if (!clip) return;
  SetTimeSamples(static_cast<int>(std::lround(seconds * static_cast<float>(clip->Frequency()))));
}

}  // namespace Engine
