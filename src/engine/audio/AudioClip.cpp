/*
 * Decodes sound files held in memory through libsndfile and hands their samples to OpenAL buffers.
 * A clip built by `Decode` keeps its encoded bytes, so its samples can be dropped and decoded
 * again by `Data`, while a clip from `FromSamples` has no bytes and keeps its samples for good.
 * `DeviceBuffer` makes the forward or reversed buffer on first request and ties both to the
 * generation of the current device. Streamed clips are instead read through `OpenReader`, whose
 * readers own a copy of the bytes and so can outlive the clip.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioDevice.h"

namespace Engine {
namespace {

/// Frames decoded at a time.
constexpr sf_count_t kChunkFrames = 4096;
/// Longest clip decoded: an hour at 48 kHz, so a damaged header cannot ask for endless memory.
constexpr sf_count_t kLongestClip = sf_count_t{48'000} * 3600;

// The cursor behind libsndfile's virtual I/O callbacks below, which receive it as `self`. It only
// points at the bytes, so they must stay in place while the sound is open.
struct MemoryFile {
  const Bytes* bytes;
  sf_count_t at = 0;
};

sf_count_t FileLength(void* self) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(self)->bytes->size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* self) {
  auto* file = static_cast<MemoryFile*>(self);
  sf_count_t size = static_cast<sf_count_t>(file->bytes->size());
  sf_count_t target = whence == SEEK_SET   ? offset
                      : whence == SEEK_CUR ? file->at + offset
                                           : size + offset;
  // A target equal to the size is allowed, since that is the end of the file. A refused seek
  // leaves the position untouched.
  if (target < 0 || target > size) return -1;
  file->at = target;
  return file->at;
}

sf_count_t ReadBytes(void* destination, sf_count_t count, void* self) {
  auto* file = static_cast<MemoryFile*>(self);
  sf_count_t size = static_cast<sf_count_t>(file->bytes->size());
  // A read is cut to what is left: at byte 8 of 10, a request for 4 gives 2, and the next one
  // gives 0, which libsndfile takes as the end.
  sf_count_t taken = std::clamp<sf_count_t>(size - file->at, 0, count);
  if (taken > 0)
    std::memcpy(destination, file->bytes->data() + file->at, static_cast<std::size_t>(taken));
  file->at += taken;
  return taken;
}

// Fills the write slot of the callback table; the sounds here are opened with `SFM_READ`, so
// nothing is stored.
sf_count_t WriteBytes(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* self) { return static_cast<MemoryFile*>(self)->at; }

Status Undecodable(const std::string& name, const std::string& why) {
  return Status::Failure("The sound " + name + " cannot be decoded: " + why, IoFault::Damaged);
}

// True only while the device of that generation is current and has a context. Buffer ids mean
// nothing on another device, so this is asked before deleting them.
bool DeviceReady(std::uint64_t generation) {
  AudioDevice* device = AudioDevice::Current();
  return device && !device->Silent() && device->Generation() == generation;
}

/// The samples of an encoded sound, with its channels and rate in `info`. With `firstPiece` only
/// the first piece is decoded: enough to know the sound can be read, for one that streams.
Result<std::vector<std::int16_t>> DecodeSamples(const Bytes& bytes, const std::string& name,
                                                SF_INFO& info, bool firstPiece = false) {
  SF_VIRTUAL_IO io{FileLength, Seek, ReadBytes, WriteBytes, Tell};
  MemoryFile file{&bytes};
  // libsndfile expects a cleared `SF_INFO` when opening for reading, and fills it from the header.
  info = SF_INFO{};
  SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
  // There is no handle to ask after a failed open, so the null one gives the reason.
  if (!sound) return Undecodable(name, sf_strerror(nullptr));
  // The status is built before this runs, so an error text taken from `sound` is copied before the
  // handle closes.
  auto close = [&](Status status) {
    sf_close(sound);
    return status;
  };
  if (info.channels < 1 || info.channels > 2)
    return close(Undecodable(name, std::to_string(info.channels) + " channels are not supported"));
  if (info.samplerate <= 0) return close(Undecodable(name, "it has no sample rate"));
  if (info.frames > kLongestClip) return close(Undecodable(name, "it is too long"));
  std::vector<std::int16_t> samples;
  // Room for interleaved samples: 4096 frames of stereo are 8192 values.
  std::vector<std::int16_t> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
  for (;;) {
    sf_count_t got = sf_readf_short(sound, chunk.data(), kChunkFrames);
    if (got <= 0) break;
    // `got` counts frames, so it is multiplied by the channels; the last piece is usually shorter
    // than the chunk.
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
    if (firstPiece) break;
    // The length is checked again on what was really decoded, as the header's frame count may be
    // lower than what the data yields.
    if (static_cast<sf_count_t>(samples.size()) > kLongestClip * info.channels)
      return close(Undecodable(name, "it is too long"));
  }
  // A read that stops early looks the same as the end of the file, so the error state tells the
  // two apart.
  if (sf_error(sound) != SF_ERR_NO_ERROR) return close(Undecodable(name, sf_strerror(sound)));
  sf_close(sound);
  if (samples.empty()) return Undecodable(name, "it holds no samples");
  samples.shrink_to_fit();
  return samples;
}

}  // namespace

Result<std::shared_ptr<AudioClip>> AudioClip::Load(const std::filesystem::path& path) {
  Result<Bytes> bytes = ReadBinaryFile(path);
  if (!bytes) return bytes.GetStatus();
  return Decode(bytes.Take(), path.string());
}

Result<std::shared_ptr<AudioClip>> AudioClip::Decode(Bytes bytes, std::string name) {
  SF_INFO info{};
  // A clip long enough to stream is decoded a piece at a time as it plays: here only its first
  // piece is read, to know that it can be, and its length comes from its header.
  Result<std::vector<std::int16_t>> samples = DecodeSamples(bytes, name, info, true);
  if (!samples) return samples.GetStatus();
  // 480,000 frames at 48 kHz are exactly 10 seconds, which already streams.
  const bool streams =
      info.samplerate > 0 &&
      static_cast<float>(info.frames) / static_cast<float>(info.samplerate) >= kStreamedFrom;
  if (!streams) {
    // The first call stopped after one piece, so a short clip is decoded again from its beginning,
    // this time whole.
    samples = DecodeSamples(bytes, name, info);
    if (!samples) return samples.GetStatus();
  }
  bytes.shrink_to_fit();
  std::shared_ptr<AudioClip> clip(new AudioClip(samples.Take(), info.channels, info.samplerate,
                                                std::move(name), std::move(bytes)));
  if (streams) {
    // The constructor counted only the decoded first piece, at most 4096 frames, so the header's
    // length replaces it before that piece is let go.
    clip->frames = static_cast<int>(info.frames);
    clip->ReleaseSamples();
  }
  return clip;
}

// What a reader keeps open. `at` points at the `bytes` beside it and libsndfile points at `at`, so
// a `File` must stay at one address; it lives on the heap and only its `unique_ptr` moves.
struct ClipReader::File {
  Bytes bytes;  // a copy, so the reader does not depend on the clip's lifetime
  MemoryFile at{&bytes};
  SF_INFO info{};
  SNDFILE* sound = nullptr;
};

ClipReader::ClipReader(std::unique_ptr<File> file) : file(std::move(file)) {}

ClipReader::~ClipReader() {
  // Closing comes before `file` is destroyed, so the bytes are still there if libsndfile touches
  // them.
  if (file && file->sound) sf_close(file->sound);
}

int ClipReader::Read(std::int16_t* out, int frames) {
  // `sound` is null when `OpenReader` could not open the bytes; such a reader gives no frames and
  // refuses to seek.
  if (!file->sound || frames <= 0) return 0;
  sf_count_t got = sf_readf_short(file->sound, out, frames);
  return got > 0 ? static_cast<int>(got) : 0;
}

bool ClipReader::Seek(int frame) {
  return file->sound && sf_seek(file->sound, frame, SEEK_SET) >= 0;
}

std::unique_ptr<ClipReader> AudioClip::OpenReader(int frame) const {
  if (encoded.empty()) return nullptr;
  auto file = std::make_unique<ClipReader::File>();
  // The bytes must be in place before the open below, which already reads the header through them.
  file->bytes = encoded;
  SF_VIRTUAL_IO io{FileLength, Seek, ReadBytes, WriteBytes, Tell};
  file->sound = sf_open_virtual(&io, SFM_READ, &file->info, &file->at);
  std::unique_ptr<ClipReader> reader(new ClipReader(std::move(file)));
  if (frame > 0) reader->Seek(frame);
  return reader;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<std::int16_t> samples, int channels,
                                                  int frequency, std::string name) {
  channels = std::clamp(channels, 1, 2);
  // Drops an incomplete last frame: 7 stereo samples become 6, or 3 frames.
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  return std::shared_ptr<AudioClip>(
      new AudioClip(std::move(samples), channels, std::max(frequency, 1), std::move(name)));
}

// `frames` is counted from `this->data` because the parameter of the same name has been moved from
// by then. It relies on `data` being declared before `frames`.
AudioClip::AudioClip(std::vector<std::int16_t> data, int channels, int frequency, std::string name,
                     Bytes encoded)
    : data(std::move(data)),
      encoded(std::move(encoded)),
      frames(static_cast<int>(this->data.size()) / channels),
      channels(channels),
      frequency(frequency),
      name(std::move(name)) {}

const std::vector<std::int16_t>& AudioClip::Data() const {
  if (data.empty() && frames > 0) {
    // The same bytes decoded before; the length is kept as it was, whatever happens.
    SF_INFO info{};
    Result<std::vector<std::int16_t>> samples = DecodeSamples(encoded, name, info);
    if (samples) data = samples.Take();
    // Keeps the size equal to `frames * channels`: a failed or short decode is filled up with
    // zeros, so callers can index by the clip's length.
    data.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  }
  return data;
}

std::size_t AudioClip::HeldBytes() const {
  // Capacity rather than size, as that is the memory really held.
  return data.capacity() * sizeof(std::int16_t) + encoded.capacity();
}

void AudioClip::ReleaseSamples() {
  // Swapping with an empty vector frees the memory, which `clear` would keep. Without encoded
  // bytes the samples could not be made again, so they stay.
  if (!encoded.empty()) std::vector<std::int16_t>().swap(data);
}

AudioClip::~AudioClip() { ReleaseBuffers(); }

void AudioClip::ReleaseBuffers() {
  if (DeviceReady(bufferGeneration))
    for (unsigned& buffer : buffers)
      if (buffer) alDeleteBuffers(1, &buffer);
  buffers[0] = buffers[1] = 0;
}

// Returns 0 when there is nothing to play or the upload fails. A failure is not remembered, so the
// next call tries again.
unsigned AudioClip::DeviceBuffer(bool reversed) {
  AudioDevice* device = AudioDevice::Current();
  if (!device || device->Silent() || frames == 0) return 0;
  if (bufferGeneration != device->Generation()) {
    buffers[0] = buffers[1] = 0;  // those belonged to a device that is gone
    bufferGeneration = device->Generation();
  }
  unsigned& buffer = buffers[reversed ? 1 : 0];
  if (buffer) return buffer;
  const std::vector<std::int16_t>& data = Data();
  std::vector<std::int16_t> ordered;
  const std::vector<std::int16_t>* source = &data;
  if (reversed) {
    // Reverse whole frames, so the channels of a stereo frame stay together.
    ordered.resize(data.size());
    // Stereo frames L0 R0, L1 R1, L2 R2 come out as L2 R2, L1 R1, L0 R0.
    int frames = Samples();
    for (int frame = 0; frame < frames; ++frame)
      for (int channel = 0; channel < channels; ++channel)
        ordered[static_cast<std::size_t>(frame * channels + channel)] =
            data[static_cast<std::size_t>((frames - 1 - frame) * channels + channel)];
    source = &ordered;
  }
  ALuint made = 0;
  // Clears any earlier error, so the check below reflects only these calls.
  alGetError();
  alGenBuffers(1, &made);
  alBufferData(made, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, source->data(),
               static_cast<ALsizei>(source->size() * sizeof(std::int16_t)), frequency);
  if (alGetError() != AL_NO_ERROR) {
    if (made) alDeleteBuffers(1, &made);
    return 0;
  }
  buffer = made;
  // The device keeps its own copy of what it was given.
  ReleaseSamples();
  return buffer;
}

}  // namespace Engine
