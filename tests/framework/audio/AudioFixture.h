/*
 * Synthesises sine-tone WAV and zip files, measures rendered sound, and wires an audio service to
 * a loopback device for tests. The fixture's constructor publishes the host and service in Core
 * slots, installs an in-memory property store and writes the tones to a scratch folder; the
 * service itself runs only after Start has given it a JSON node. From then on a test drives time
 * by hand: Frame renders and steps together, while Heard renders without stepping. The destructor
 * withdraws the shared pointers before the members behind them die.
 */
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/reflection/Registry.h"
#include "engine/audio/AudioDevice.h"
#include "engine/bundles/Resources.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/TextFile.h"
#include "framework/audio/AudioProperties.h"
#include "framework/audio/AudioService.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/json/Json.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello::Audio::Testing {

constexpr int kRate = 44'100;

/// A mono 16-bit WAV file of a sine tone.
inline std::string Wav(float hertz, float seconds) {
  // The fraction is dropped: 0.1 s gives 4410 samples, so 8820 data bytes after the 44-byte
  // header. The integers are copied in host byte order, which matches WAV only on a little-endian
  // machine.
  const auto count = static_cast<std::uint32_t>(seconds * kRate);
  std::string bytes(44 + count * 2, '\0');
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
  auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&bytes[at], &v, 2); };
  std::memcpy(&bytes[0], "RIFF", 4);
  put32(4, 36 + count * 2);
  std::memcpy(&bytes[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  put32(24, kRate);
  put32(28, kRate * 2);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&bytes[36], "data", 4);
  put32(40, count * 2);
  for (std::uint32_t i = 0; i < count; ++i) {
    auto sample = static_cast<std::int16_t>(
        0.5 * 32767 * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / kRate));
    put16(44 + i * 2, static_cast<std::uint16_t>(sample));
  }
  return bytes;
}

// Returns void because gtest's ASSERT macros need it. A failed one leaves only this helper, so the
// calling test carries on with its next line.
inline void WriteZip(const std::filesystem::path& path,
                     const std::vector<std::pair<std::string, std::string>>& entries,
                     const std::string& comment = "") {
  int error = 0;
  zip* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, content] : entries) {
    // The last argument 0 leaves the buffer with the caller. libzip reads it as late as zip_close,
    // so the entries must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  if (!comment.empty())
    zip_set_archive_comment(archive, comment.c_str(), static_cast<zip_uint16_t>(comment.size()));
  ASSERT_EQ(zip_close(archive), 0);
}

inline float Rms(const std::vector<float>& stereo) {
  double sum = 0;
  for (float sample : stereo) sum += static_cast<double>(sample) * sample;
  return stereo.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / stereo.size()));
}

// Compares each left sample with the one a frame earlier, skipping the right channel. Zero counts
// as positive. A 441 Hz tone over 0.1 s gives about 88 crossings, and 882 Hz about 176.
inline int ZeroCrossings(const std::vector<float>& stereo) {
  int crossings = 0;
  for (std::size_t i = 2; i < stereo.size(); i += 2)
    crossings += (stereo[i - 2] < 0) != (stereo[i] < 0);
  return crossings;
}

/// Persisted properties kept in memory, one object per key, as the data service keeps them.
class MemoryPropertyStore : public IAudioPropertyStore {
 public:
  std::shared_ptr<SmartProperty<float>> GetFloat(const std::string& key, float value) override {
    return Get(floats, key, value);
  }
  std::shared_ptr<SmartProperty<std::int32_t>> GetInt(const std::string& key,
                                                      std::int32_t value) override {
    return Get(ints, key, value);
  }
  std::shared_ptr<SmartProperty<bool>> GetBool(const std::string& key, bool value) override {
    return Get(bools, key, value);
  }

 private:
  template <typename T>
  static std::shared_ptr<SmartProperty<T>> Get(
      std::map<std::string, std::shared_ptr<SmartProperty<T>>>& map, const std::string& key,
      T value) {
    // The value matters only on the first request for a key; later requests get the same object,
    // whatever default they pass.
    auto& slot = map[key];
    if (!slot) slot = std::make_shared<SmartProperty<T>>(value);
    return slot;
  }
  std::map<std::string, std::shared_ptr<SmartProperty<float>>> floats;
  std::map<std::string, std::shared_ptr<SmartProperty<std::int32_t>>> ints;
  std::map<std::string, std::shared_ptr<SmartProperty<bool>>> bools;
};

/// A running audio service on a loopback device, with the engine host, a resource folder of
/// tones and an "audio" node given as JSON. Frames step at 60 a second and render what they
/// played, so sources end as they would in the game.
class AudioFixture : public Tarvello::Testing::EngineFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  AudioFixture() {
    device = ::Engine::AudioDevice::OpenLoopback(kRate);
    Step(0);
    host.Initialize();
    Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService",
                  static_cast<Tarvello::Engine::IEngineBehaviourHostService*>(&host));
    AudioProperties::ResetTemporaryForTests();
    AudioProperties::SetPersistentStore(&store);
    std::filesystem::create_directories(scratch / "res/sounds");
    for (auto [name, hertz, seconds] : {std::tuple{"tone", 441.0f, 5.0f},
                                        {"short", 441.0f, 0.1f},
                                        {"shortB", 882.0f, 0.1f},
                                        {"shortC", 1323.0f, 0.1f}})
      (void)::Engine::WriteBinaryFile(scratch / "res/sounds" / (std::string(name) + ".wav"),
                                      Wav(hertz, seconds));
    // Kept beside "res", not inside it, so "../res/sounds/tone.wav" names a real file outside the
    // streaming folder.
    std::filesystem::create_directories(scratch / "shipped");
    (void)::Engine::WriteBinaryFile(scratch / "shipped/streamed.wav", Wav(441.0f, 5.0f));
    service.SetStreamingAssetsFolder(scratch / "shipped");
    resources = std::make_unique<::Engine::Resources>(scratch / "res");
    service.SetResources(resources.get());
    Core::SetSlot("Tarvello.Audio.IAudioService", static_cast<IAudioService*>(&service));
  }
  ~AudioFixture() override {
    // A test that never called Start has nothing to shut down, and one may already have
    // deinitialized the service itself.
    if (service.IsInitialized()) service.Deinitialize();
    Core::SetSlot("Tarvello.Audio.IAudioService", nullptr);
    AudioProperties::SetPersistentStore(nullptr);
    host.Deinitialize();
    Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService", nullptr);
  }

  // A fatal failure here, when called from a fixture constructor, makes gtest skip the test body.
  void Start(const std::string& audioJson) {
    service.SetConfigurationSource(Json::GetPropertyTreeFromJson(audioJson));
    service.Initialize();
    ASSERT_TRUE(service.IsInitialized());
  }

  /// Renders one frame of sound and steps one frame.
  void Frame() {
    device->Render(kRate / 60);
    Step(kFrame);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  /// What is heard now, after the mixer has settled on the latest change.
  float Heard() {
    // Discards 1102 samples (25 ms), then measures 4410 (0.1 s). No engine step happens, so
    // frame-driven fades stand still, but playing sources advance by 125 ms.
    device->Render(kRate / 40);
    return Rms(device->Render(kRate / 10));
  }

  // Members are destroyed in reverse order, so the service goes first, while the resources, store
  // and device it was given still exist.
  std::unique_ptr<::Engine::AudioDevice> device;
  Tarvello::Engine::EngineBehaviourHostService host;
  MemoryPropertyStore store;
  ::Engine::Testing::ScratchFolder scratch;
  std::unique_ptr<::Engine::Resources> resources;
  AudioService service;
};

}  // namespace Tarvello::Audio::Testing
