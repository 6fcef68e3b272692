/*
 * Opens OpenAL outputs, either a sound card or a loopback device that mixes into memory, and
 * tracks which one is current. Opening always returns an object and makes it current, even when
 * OpenAL fails; it then has no context and counts as silent. Each one takes a new generation
 * number, by which clips and sources notice that their OpenAL ids are from another device. The
 * listener's volume is kept outside the devices and applied to each context as it becomes current.
 * The macro must come before `alext.h`, which declares the loopback functions only when it is set.
 */
#define AL_ALEXT_PROTOTYPES
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "base/Console.h"
#include "engine/audio/AudioSource.h"

namespace Engine {
namespace {

AudioDevice* current = nullptr;
// Raised before use, so the first device gets 1 and a generation of 0 matches none.
std::uint64_t lastGeneration = 0;
float listenerVolume = 1.0f;

ALCdevice* AsDevice(void* device) { return static_cast<ALCdevice*>(device); }
ALCcontext* AsContext(void* context) { return static_cast<ALCcontext*>(context); }

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(const std::string& deviceName) {
  std::unique_ptr<AudioDevice> audio(new AudioDevice());
  audio->generation = ++lastGeneration;
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  // Covers both failures: no device, or a device that gave no context and must still be closed.
  if (!context) {
    if (device) alcCloseDevice(device);
    std::string which =
        deviceName.empty() ? "the default sound device" : "the sound device \"" + deviceName + "\"";
    Base::Console::Warning("Cannot open " + which + "; the game runs without sound.");
    audio->MakeCurrent();
    return audio;
  }
  audio->device = device;
  audio->context = context;
  ALCint frequency = 0;
  // No rate was asked for, so the one the device chose is read back.
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
  audio->sampleRate = frequency;
  audio->MakeCurrent();
  return audio;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
  std::unique_ptr<AudioDevice> audio(new AudioDevice());
  audio->generation = ++lastGeneration;
  audio->loopback = true;
  audio->sampleRate = sampleRate;
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  // Pairs of key and value, ended by 0. Stereo floats match the two floats per frame that
  // `MixInto` counts on; HRTF and the output limiter are off, so neither alters the mix.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               0};
  ALCcontext* context = device ? alcCreateContext(device, attributes) : nullptr;
  if (!context) {
    if (device) alcCloseDevice(device);
    Base::Console::Warning("Cannot open a loopback sound device; rendering gives silence.");
  } else {
    audio->device = device;
    audio->context = context;
  }
  audio->MakeCurrent();
  return audio;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenUnheard(int sampleRate) {
  std::unique_ptr<AudioDevice> audio = OpenLoopback(sampleRate);
  audio->unheard = true;
  return audio;
}

void AudioDevice::MakeCurrent() {
  current = this;
  if (context) {
    alcMakeContextCurrent(AsContext(context));
    // Gain belongs to the context, so a volume set earlier, or under another device, is applied
    // again here.
    alListenerf(AL_GAIN, listenerVolume);
  }
}

AudioDevice* AudioDevice::Current() { return current; }

AudioDevice::~AudioDevice() {
  // A newer device may have become current before this one is destroyed, and must stay so; the
  // context check below follows the same rule.
  if (current == this) current = nullptr;
  if (context) {
    // A context has to be released before it is destroyed, and destroyed before its device is
    // closed.
    if (alcGetCurrentContext() == AsContext(context)) alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context));
  }
  if (device) alcCloseDevice(AsDevice(device));
}

std::vector<float> AudioDevice::Render(int frames) {
  // Starts as zeros, so a device that cannot mix returns silence. A negative count gives an empty
  // result instead of turning into a huge size.
  std::vector<float> samples(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
  MixInto(samples.data(), frames);
  return samples;
}

void AudioDevice::Advance(int frames) {
  if (!loopback || !device || frames <= 0) return;
  scratch.resize(static_cast<std::size_t>(frames) * 2);
  MixInto(scratch.data(), frames);
}

void AudioDevice::MixInto(float* samples, int frames) {
  if (!loopback || !device) return;
  // Streaming sources are topped up between pieces far shorter than what they keep queued.
  constexpr int kPiece = 4096;
  // 10,000 frames are mixed as 4096, 4096 and 1808, with streams refilled before each piece. A
  // single long call could play a stream's queue dry.
  for (int done = 0; done < frames; done += kPiece) {
    AudioSource::PumpStreams();
    alcRenderSamplesSOFT(AsDevice(device), samples + static_cast<std::ptrdiff_t>(done) * 2,
                         std::min(kPiece, frames - done));
  }
}

void AudioListener::SetPosition(float x, float y) {
  if (AudioDevice* device = AudioDevice::Current(); device && !device->Silent())
    alListener3f(AL_POSITION, x, y, 0.0f);
}

void AudioListener::SetVolume(float volume) {
  // Stored even without a device, for `MakeCurrent` to apply to the next one.
  listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  if (AudioDevice* device = AudioDevice::Current(); device && !device->Silent())
    alListenerf(AL_GAIN, listenerVolume);
}

float AudioListener::Volume() { return listenerVolume; }

}  // namespace Engine
