#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Base {
template <typename T>
class TypeBuilder;
}
namespace Tarvello {
class PropertyTree;
}

namespace Tarvello::Audio {

class IPredefinedSound;
class IPredefinedSounds;

enum class SoundType : std::int32_t { Sfx = 0, Music = 1, Voice = 2 };
using AudioType [[deprecated(
    "AudioType is obsolete and will be removed in the future. Use SoundType instead.")]] =
    SoundType;

/// The sound type's name as keys and messages write it ("Sfx", "Music", "Voice").
std::string SoundTypeName(SoundType type);

/// Names of the places a sound's clip can come from.
class SoundSource {
 public:
  static constexpr const char* Resources = "Resources";
  static constexpr const char* StreamingAssets = "StreamingAssets";
  static constexpr const char* AssetBundle = "AssetBundle";
  static std::vector<std::string> GetAllSources();
};

/// The container kinds a sound file name can announce.
enum class AudioContainerType { Unknown, Mpeg, OggVorbis, Wav, Aiff, Xm, Mod, It, S3m };

/// The sound-file extensions the bundle sound loader picks up, and the container each names.
class SupportedSoundFileTypes {
 public:
  static constexpr const char* Ogg = ".ogg";
  static constexpr const char* Mp3 = ".mp3";
  static constexpr const char* Aif = ".aif";
  static constexpr const char* Wav = ".wav";
  static constexpr const char* Xm = ".xm";
  static constexpr const char* Mod = ".mod";
  static constexpr const char* It = ".it";
  static constexpr const char* S3M = ".s3m";
  static const std::vector<std::string>& AudioExtensions();
  /// Compares the file's extension exactly, case included.
  static AudioContainerType GetAudioType(std::string_view path);
};
using EngineAudioType
    [[deprecated("EngineAudioType is obsolete. Use SupportedSoundFileTypes instead.")]] =
        SupportedSoundFileTypes;

namespace Configuration {

enum class SequenceOfPlay : std::int32_t {
  PlayOneRandomSound = 0,
  PlayAllSoundsRandomlyOneByOne = 1,
  PlayOneSound = 2,
  PlayAllSoundsOneByOne = 3,
};

/// Settings copied onto the engine source when a sound starts.
struct SoundPlaybackData {
  bool bypassEffects = false;
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;
  float defaultPitch = 1.0f;
  float defaultVolume = 1.0f;
  float dopplerLevel = 1.0f;
  bool loop = false;
  std::int32_t maxDistance = 500;
  std::int32_t minDistance = 0;
  std::int32_t priority = 128;
  float reverbZoneMix = 1.0f;
  std::int32_t roloffMode = 0;  // 0 logarithmic, 1 linear, 2 custom
  float spatialBlend = 0.0f;
  std::int32_t spread = 0;
  float stereoPan = 0.0f;

  static void Describe(Base::TypeBuilder<SoundPlaybackData> type);
};

/// One sound entry: the key it is requested by, where its clip lives and how it plays.
struct SoundData {
  std::string key;
  std::string pathToAudioFile;
  SequenceOfPlay sequenceOfPlay = SequenceOfPlay::PlayOneSound;
  SoundPlaybackData soundPlaybackData;
  std::string soundSource = SoundSource::Resources;
  std::string tag;
  SoundType type = SoundType::Sfx;

  static void Describe(Base::TypeBuilder<SoundData> type);
};

struct SoundGroupSoundsKeys {
  std::vector<std::string> keys;
  static void Describe(Base::TypeBuilder<SoundGroupSoundsKeys> type);
};

/// A named group of sound keys, requested as one key and searched before single sounds.
struct SoundGroupData {
  std::string groupKey;
  bool overridePlaybackDataForSounds = false;
  SequenceOfPlay sequenceOfPlay = SequenceOfPlay::PlayOneRandomSound;
  SoundPlaybackData soundPlaybackData;
  SoundGroupSoundsKeys soundsKeys;

  static void Describe(Base::TypeBuilder<SoundGroupData> type);
};

struct SoundTypeVolume {
  SoundType type = SoundType::Sfx;
  float volume = 0.0f;
  static void Describe(Base::TypeBuilder<SoundTypeVolume> type);
};

using AudioData [[deprecated(
    "AudioData is obsolete and will be removed in the future. Use SoundData instead.")]] =
    SoundData;
using AudioGroupKeys [[deprecated(
    "AudioGroupKeys is obsolete and will be removed in the future. Use SoundGroupSoundsKeys "
    "instead.")]] = SoundGroupSoundsKeys;
using AudioGroupKeysData [[deprecated(
    "AudioGroupKeysData is obsolete and will be removed in the future. Use SoundGroupData "
    "instead.")]] = SoundGroupData;
using AudioAdditionalData [[deprecated(
    "AudioAdditionalData is obsolete and will be removed in the future. Use SoundPlaybackData "
    "instead.")]] = SoundPlaybackData;
using AudioTypesVolume [[deprecated(
    "AudioTypesVolume is obsolete and will be removed in the future. Use SoundTypeVolume "
    "instead.")]] = SoundTypeVolume;

}  // namespace Configuration

/// A sound the framework's own controls play.
class IPredefinedSound {
 public:
  virtual ~IPredefinedSound() = default;
  virtual void Play() = 0;
  virtual void Play(std::function<void()> playbackEndedCallback) = 0;
};

class IPredefinedSounds {
 public:
  virtual ~IPredefinedSounds() = default;
  virtual IPredefinedSound& ButtonClick() = 0;
};

/// A predefined sound plays its key through the running audio service.
class PredefinedSound : public IPredefinedSound {
 public:
  std::string key;

  void Play() override;
  void Play(std::function<void()> playbackEndedCallback) override;
  static void Describe(Base::TypeBuilder<PredefinedSound> type);
};

class PredefinedSounds : public IPredefinedSounds {
 public:
  std::shared_ptr<PredefinedSound> buttonClick = std::make_shared<PredefinedSound>();
  IPredefinedSound& ButtonClick() override { return *buttonClick; }
  static void Describe(Base::TypeBuilder<PredefinedSounds> type);
};

namespace Configuration {

/// The "audio" configuration section: everything the audio service knows about a key, the pool
/// sizes, the default volumes and the keys under which volumes are persisted. Defaults are those
/// of a document without the section.
class AudioConfigNode {
 public:
  static constexpr const char* ConfigKey = "audio";
  static constexpr const char* DefaultNodeFileName = "Audio Config Node";

  AudioConfigNode();

  std::string Key() const { return ConfigKey; }
  bool SupportsCache() const { return false; }

  std::int32_t audio3DPoolSize = 5;
  std::int32_t audioSourcePoolSize = 5;
  float defaultMasterVolume = 1.0f;
  std::vector<SoundTypeVolume> defaultSoundsTypesVolumes;
  bool disableDataServiceWarning = false;
  std::int32_t maximumFadeStepInFrames = 3;
  std::string masterVolumeConfigurationKey = "masterVolume";
  std::string musicVolumeConfigurationKey = "musicVolume";
  std::shared_ptr<PredefinedSounds> predefinedSounds = std::make_shared<PredefinedSounds>();
  std::string sfxVolumeConfigurationKey = "sfxVolume";
  std::vector<SoundGroupData> soundGroupsData;
  std::vector<SoundData> soundsData;
  std::string voiceVolumeConfigurationKey = "voiceVolume";

  /// The node as the "audio" subtree of a configuration document describes it: fields the
  /// subtree lacks keep their defaults, and a missing subtree gives the defaults. Values that
  /// cannot be read are reported and keep their defaults.
  static std::shared_ptr<AudioConfigNode> FromPropertyTree(const PropertyTree* tree);

  static void Describe(Base::TypeBuilder<AudioConfigNode> type);
};

/// Appends further sounds and groups to the "audio" node, after the node's own.
class AudioConfigNodeExtension {
 public:
  std::vector<SoundGroupData> soundGroupsData;
  std::vector<SoundData> soundsData;

  void MergeTo(AudioConfigNode& node) const;
  static void Describe(Base::TypeBuilder<AudioConfigNodeExtension> type);
};

}  // namespace Configuration
}  // namespace Tarvello::Audio
