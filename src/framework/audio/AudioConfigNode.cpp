/*
 * Turns the "audio" part of a configuration tree into typed settings and describes the same types,
 * field by field, to a type builder. FromPropertyTree starts from a node full of defaults and
 * walks the tree with a FieldReader; each helper reads one level and wraps a subtree in a new
 * reader. A value that is absent or unreadable affects only its own field, so loading carries on
 * to the end. An extension can append its sounds and groups to a finished node. The keys read and
 * the names described are separate strings, so a new field needs an entry in both places.
 */
#include "framework/audio/AudioConfigNode.h"

#include <filesystem>

#include "base/Number.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"

namespace Tarvello::Audio {

// The switch has no default case, so a compiler that checks enum coverage can point out a new
// member that lacks a name here.
std::string SoundTypeName(SoundType type) {
  switch (type) {
    case SoundType::Sfx:
      return "Sfx";
    case SoundType::Music:
      return "Music";
    case SoundType::Voice:
      return "Voice";
  }
  // Reached only by a value outside the named members, for example one made by a cast: 7 comes
  // back as the text "7".
  return std::to_string(static_cast<int>(type));
}

// Builds a new vector on each call, so a caller may change the result without affecting others.
std::vector<std::string> SoundSource::GetAllSources() {
  return {Resources, StreamingAssets, AssetBundle};
}

// The list is built on the first call and lasts until the program exits, so the reference may be
// kept. An extension added here also needs its line in GetAudioType, or its files come out as
// Unknown.
const std::vector<std::string>& SupportedSoundFileTypes::AudioExtensions() {
  static const std::vector<std::string> extensions{Ogg, Mp3, Aif, Wav, Xm, Mod, It, S3M};
  return extensions;
}

AudioContainerType SupportedSoundFileTypes::GetAudioType(std::string_view path) {
  // The extension starts at the last dot of the file name and includes it, which is why the
  // constants carry a dot. "music/theme.v2.ogg" gives ".ogg" and so OggVorbis; "theme" has no
  // extension and gives Unknown, as does "theme.OGG".
  std::string extension = std::filesystem::path(path).extension().string();
  if (extension == Mp3) return AudioContainerType::Mpeg;
  if (extension == Ogg) return AudioContainerType::OggVorbis;
  if (extension == Wav) return AudioContainerType::Wav;
  if (extension == Aif) return AudioContainerType::Aiff;
  if (extension == Xm) return AudioContainerType::Xm;
  if (extension == Mod) return AudioContainerType::Mod;
  if (extension == It) return AudioContainerType::It;
  if (extension == S3M) return AudioContainerType::S3m;
  return AudioContainerType::Unknown;
}

namespace Configuration {

namespace {

/// Reads the leaves of one configuration subtree into typed fields, reporting values that
/// cannot be read and leaving those fields as they were.
class FieldReader {
 public:
  // Keeps a reference, not a copy, so a reader must not outlive its tree. The helpers below use
  // each reader only while the owner of the subtree is still in scope.
  explicit FieldReader(const PropertyTree& tree) : tree(tree) {}

  // The type of the field picks the overload, and a non-const reference binds only to its exact
  // type, so a field of a type without an overload fails to compile. Text needs no parsing and
  // therefore has no error case.
  void Read(const char* key, std::string& field) const {
    if (auto leaf = tree.GetProperty(key)) field = leaf->Value();
  }
  // A missing leaf is passed over silently, while a leaf that is present but does not parse is
  // logged. The int and float overloads keep the same distinction.
  void Read(const char* key, bool& field) const {
    if (auto leaf = tree.GetProperty(key))
      if (!Base::TryParseBool(leaf->Value(), field)) Bad(key, leaf->Value());
  }
  void Read(const char* key, std::int32_t& field) const {
    if (auto leaf = tree.GetProperty(key))
      if (!Base::TryParseInt32(leaf->Value(), field)) Bad(key, leaf->Value());
  }
  void Read(const char* key, float& field) const {
    if (auto leaf = tree.GetProperty(key))
      if (!Base::TryParseFloat(leaf->Value(), field)) Bad(key, leaf->Value());
  }
  /// An enumeration written by member name or by code.
  template <typename E>
  void ReadEnum(const char* key, E& field, std::initializer_list<const char*> names) const {
    auto leaf = tree.GetProperty(key);
    if (!leaf) return;
    // Names are tried first and numbers second. With the sound type names, "Music" matches at
    // index 1 and "2" becomes code 2, Voice; "3" equals the number of names, so it is out of range
    // and is reported. Names must match exactly, case included.
    std::int32_t code = 0;
    int index = 0;
    for (const char* name : names) {
      if (leaf->Value() == name) {
        field = static_cast<E>(index);
        return;
      }
      ++index;
    }
    // The bounds check keeps the cast below from producing a value that has no member.
    if (Base::TryParseInt32(leaf->Value(), code) && code >= 0 &&
        code < static_cast<std::int32_t>(names.size())) {
      field = static_cast<E>(code);
      return;
    }
    Bad(key, leaf->Value());
  }
  std::shared_ptr<PropertyTree> Tree(const char* key) const { return tree.GetPropertyTree(key); }

  /// The entries of a list subtree, in order.
  template <typename T, typename F>
  void ReadList(const char* key, std::vector<T>& field, F readEntry) const {
    // An absent list returns before the clear, so the defaults in the field survive. A list that
    // is present replaces them as a whole, even when it has no entries.
    auto list = tree.GetPropertyTree(key);
    if (!list) return;
    field.clear();
    for (const auto& [name, entry] : list->PropertyTrees().Entries()) {
      // Each entry starts from the defaults of T, not from a previous entry, so whatever it omits
      // falls back to the struct's own initial values. The entry's name is not used.
      T value;
      readEntry(FieldReader(*entry), value);
      field.push_back(std::move(value));
    }
  }

 private:
  // Only logs; the caller goes on with the next field, so one bad value does not stop the load.
  static void Bad(const char* key, const std::string& value) {
    Log::Error("Audio Config Node: the value '" + value + "' of '" + key + "' cannot be read.");
  }
  const PropertyTree& tree;
};

// ReadEnum casts a position in these lists straight to the enum, so their order must follow the
// enum values, which run from 0 without gaps. Inserting a name in the middle would shift the
// meaning of those after it.
constexpr std::initializer_list<const char*> kSoundTypeNames = {"Sfx", "Music", "Voice"};
constexpr std::initializer_list<const char*> kSequenceNames = {
    "PlayOneRandomSound", "PlayAllSoundsRandomlyOneByOne", "PlayOneSound", "PlayAllSoundsOneByOne"};

// Shared by sounds and groups, which both nest these settings under "soundPlaybackData".
void ReadPlayback(const FieldReader& in, SoundPlaybackData& out) {
  in.Read("bypassEffects", out.bypassEffects);
  in.Read("bypassListenerEffects", out.bypassListenerEffects);
  in.Read("bypassReverbZones", out.bypassReverbZones);
  in.Read("defaultPitch", out.defaultPitch);
  in.Read("defaultVolume", out.defaultVolume);
  in.Read("dopplerLevel", out.dopplerLevel);
  in.Read("loop", out.loop);
  in.Read("maxDistance", out.maxDistance);
  in.Read("minDistance", out.minDistance);
  in.Read("priority", out.priority);
  in.Read("reverbZoneMix", out.reverbZoneMix);
  // Read as a plain number, so a mode name is not looked up here. The key is spelled with one "l",
  // and documents must spell it the same way.
  in.Read("roloffMode", out.roloffMode);
  in.Read("spatialBlend", out.spatialBlend);
  in.Read("spread", out.spread);
  in.Read("stereoPan", out.stereoPan);
}

void ReadSound(const FieldReader& in, SoundData& out) {
  in.Read("key", out.key);
  in.Read("pathToAudioFile", out.pathToAudioFile);
  in.ReadEnum("sequenceOfPlay", out.sequenceOfPlay, kSequenceNames);
  if (auto playback = in.Tree("soundPlaybackData"))
    ReadPlayback(FieldReader(*playback), out.soundPlaybackData);
  // Taken as free text: a name that GetAllSources does not list is stored without a message.
  in.Read("soundSource", out.soundSource);
  in.Read("tag", out.tag);
  in.ReadEnum("type", out.type, kSoundTypeNames);
}

void ReadGroup(const FieldReader& in, SoundGroupData& out) {
  in.Read("groupKey", out.groupKey);
  in.Read("overridePlaybackDataForSounds", out.overridePlaybackDataForSounds);
  in.ReadEnum("sequenceOfPlay", out.sequenceOfPlay, kSequenceNames);
  if (auto playback = in.Tree("soundPlaybackData"))
    ReadPlayback(FieldReader(*playback), out.soundPlaybackData);
  // The keys sit two levels down, as plain leaves of "keys" inside "soundsKeys", so this walks
  // Properties rather than the subtrees ReadList expects. They are not checked against the
  // configured sounds. Appending is enough because ReadList hands in a new, empty group.
  if (auto keys = in.Tree("soundsKeys")) {
    if (auto list = keys->GetPropertyTree("keys")) {
      for (const auto& [position, leaf] : list->Properties().Entries())
        out.soundsKeys.keys.push_back(leaf->Value());
    }
  }
}

}  // namespace

// Gives each sound type full volume, so a node built without a tree still has an entry for every
// type.
AudioConfigNode::AudioConfigNode()
    : defaultSoundsTypesVolumes{
          {SoundType::Sfx, 1.0f}, {SoundType::Music, 1.0f}, {SoundType::Voice, 1.0f}} {}

std::shared_ptr<AudioConfigNode> AudioConfigNode::FromPropertyTree(const PropertyTree* tree) {
  auto node = std::make_shared<AudioConfigNode>();
  // A missing section is a valid setup, so it is logged as information and the untouched defaults
  // are returned.
  if (!tree) {
    Log::Info(
        "There is no 'audio' node in the configuration; the audio service uses its defaults.");
    return node;
  }
  FieldReader in(*tree);
  in.Read("audio3DPoolSize", node->audio3DPoolSize);
  in.Read("audioSourcePoolSize", node->audioSourcePoolSize);
  in.Read("defaultMasterVolume", node->defaultMasterVolume);
  // The configured list replaces the three default entries rather than merging with them: a list
  // holding only Music at 0.5 leaves a single entry. An entry without a volume gets 0, the default
  // of SoundTypeVolume, not the constructor's 1.
  in.ReadList("defaultSoundsTypesVolumes", node->defaultSoundsTypesVolumes,
              [](const FieldReader& entry, SoundTypeVolume& out) {
                entry.ReadEnum("type", out.type, kSoundTypeNames);
                entry.Read("volume", out.volume);
              });
  in.Read("disableDataServiceWarning", node->disableDataServiceWarning);
  in.Read("maximumFadeStepInFrames", node->maximumFadeStepInFrames);
  in.Read("masterVolumeConfigurationKey", node->masterVolumeConfigurationKey);
  in.Read("musicVolumeConfigurationKey", node->musicVolumeConfigurationKey);
  // Only the key text is overwritten. The objects it lives in were already created by the member
  // initializers, so the chain of pointers can be followed without a check.
  if (auto predefined = in.Tree("predefinedSounds"))
    if (auto click = predefined->GetPropertyTree("buttonClick"))
      FieldReader(*click).Read("key", node->predefinedSounds->buttonClick->key);
  in.Read("sfxVolumeConfigurationKey", node->sfxVolumeConfigurationKey);
  in.ReadList("soundGroupsData", node->soundGroupsData, ReadGroup);
  in.ReadList("soundsData", node->soundsData, ReadSound);
  in.Read("voiceVolumeConfigurationKey", node->voiceVolumeConfigurationKey);
  return node;
}

// Copies the entries, leaving the extension unchanged. Nothing filters repeated keys, and merging
// the same extension twice appends its entries twice.
void AudioConfigNodeExtension::MergeTo(AudioConfigNode& node) const {
  node.soundsData.insert(node.soundsData.end(), soundsData.begin(), soundsData.end());
  node.soundGroupsData.insert(node.soundGroupsData.end(), soundGroupsData.begin(),
                              soundGroupsData.end());
}

// The name given to FormerName ends in the deprecated alias that the header still declares for
// this type; the other descriptions with a former name follow the same pattern.
void SoundPlaybackData::Describe(Base::TypeBuilder<SoundPlaybackData> type) {
  type.Named("Tarvello.Audio.Configuration.SoundPlaybackData")
      .Module("Tarvello.Core")
      .Struct()
      .FormerName("Tarvello.Audio.Configuration.AudioAdditionalData")
      .Field("bypassEffects", &SoundPlaybackData::bypassEffects)
      .Field("bypassListenerEffects", &SoundPlaybackData::bypassListenerEffects)
      .Field("bypassReverbZones", &SoundPlaybackData::bypassReverbZones)
      .Field("defaultPitch", &SoundPlaybackData::defaultPitch)
      .Field("defaultVolume", &SoundPlaybackData::defaultVolume)
      .Field("dopplerLevel", &SoundPlaybackData::dopplerLevel)
      .Field("loop", &SoundPlaybackData::loop)
      .Field("maxDistance", &SoundPlaybackData::maxDistance)
      .Field("minDistance", &SoundPlaybackData::minDistance)
      .Field("priority", &SoundPlaybackData::priority)
      .Field("reverbZoneMix", &SoundPlaybackData::reverbZoneMix)
      .Field("roloffMode", &SoundPlaybackData::roloffMode)
      .Field("spatialBlend", &SoundPlaybackData::spatialBlend)
      .Field("spread", &SoundPlaybackData::spread)
      .Field("stereoPan", &SoundPlaybackData::stereoPan);
}

// Struct is set on the types that the node holds by value, directly or nested; the node, its
// extension and the predefined sounds are described without it.
void SoundData::Describe(Base::TypeBuilder<SoundData> type) {
  type.Named("Tarvello.Audio.Configuration.SoundData")
      .Module("Tarvello.Core")
      .Struct()
      .FormerName("Tarvello.Audio.Configuration.AudioData")
      .Field("key", &SoundData::key)
      .Field("pathToAudioFile", &SoundData::pathToAudioFile)
      .Field("sequenceOfPlay", &SoundData::sequenceOfPlay)
      .Field("soundPlaybackData", &SoundData::soundPlaybackData)
      .Field("soundSource", &SoundData::soundSource)
      .Field("tag", &SoundData::tag)
      .Field("type", &SoundData::type);
}

void SoundGroupSoundsKeys::Describe(Base::TypeBuilder<SoundGroupSoundsKeys> type) {
  type.Named("Tarvello.Audio.Configuration.SoundGroupSoundsKeys")
      .Module("Tarvello.Core")
      .Struct()
      .FormerName("Tarvello.Audio.Configuration.AudioGroupKeys")
      .Field("keys", &SoundGroupSoundsKeys::keys);
}

void SoundGroupData::Describe(Base::TypeBuilder<SoundGroupData> type) {
  type.Named("Tarvello.Audio.Configuration.SoundGroupData")
      .Module("Tarvello.Core")
      .Struct()
      .FormerName("Tarvello.Audio.Configuration.AudioGroupKeysData")
      .Field("groupKey", &SoundGroupData::groupKey)
      .Field("overridePlaybackDataForSounds", &SoundGroupData::overridePlaybackDataForSounds)
      .Field("sequenceOfPlay", &SoundGroupData::sequenceOfPlay)
      .Field("soundPlaybackData", &SoundGroupData::soundPlaybackData)
      .Field("soundsKeys", &SoundGroupData::soundsKeys);
}

void SoundTypeVolume::Describe(Base::TypeBuilder<SoundTypeVolume> type) {
  type.Named("Tarvello.Audio.Configuration.SoundTypeVolume")
      .Module("Tarvello.Core")
      .Struct()
      .FormerName("Tarvello.Audio.Configuration.AudioTypesVolume")
      .Field("type", &SoundTypeVolume::type)
      .Field("volume", &SoundTypeVolume::volume);
}

// Lists the same names that FromPropertyTree reads as keys.
void AudioConfigNode::Describe(Base::TypeBuilder<AudioConfigNode> type) {
  type.Named("Tarvello.Audio.Configuration.AudioConfigNode")
      .Module("Tarvello.Core")
      .Field("audio3DPoolSize", &AudioConfigNode::audio3DPoolSize)
      .Field("audioSourcePoolSize", &AudioConfigNode::audioSourcePoolSize)
      .Field("defaultMasterVolume", &AudioConfigNode::defaultMasterVolume)
      .Field("defaultSoundsTypesVolumes", &AudioConfigNode::defaultSoundsTypesVolumes)
      .Field("disableDataServiceWarning", &AudioConfigNode::disableDataServiceWarning)
      .Field("maximumFadeStepInFrames", &AudioConfigNode::maximumFadeStepInFrames)
      .Field("masterVolumeConfigurationKey", &AudioConfigNode::masterVolumeConfigurationKey)
      .Field("musicVolumeConfigurationKey", &AudioConfigNode::musicVolumeConfigurationKey)
      .Field("predefinedSounds", &AudioConfigNode::predefinedSounds)
      .Field("sfxVolumeConfigurationKey", &AudioConfigNode::sfxVolumeConfigurationKey)
      .Field("soundGroupsData", &AudioConfigNode::soundGroupsData)
      .Field("soundsData", &AudioConfigNode::soundsData)
      .Field("voiceVolumeConfigurationKey", &AudioConfigNode::voiceVolumeConfigurationKey);
}

void AudioConfigNodeExtension::Describe(Base::TypeBuilder<AudioConfigNodeExtension> type) {
  type.Named("Tarvello.Audio.Configuration.AudioConfigNodeExtension")
      .Module("Tarvello.Core")
      .Field("soundGroupsData", &AudioConfigNodeExtension::soundGroupsData)
      .Field("soundsData", &AudioConfigNodeExtension::soundsData);
}

}  // namespace Configuration

void PredefinedSound::Describe(Base::TypeBuilder<PredefinedSound> type) {
  type.Named("Tarvello.Audio.PredefinedSound")
      .Module("Tarvello.Core")
      .Field("key", &PredefinedSound::key);
}

void PredefinedSounds::Describe(Base::TypeBuilder<PredefinedSounds> type) {
  type.Named("Tarvello.Audio.PredefinedSounds")
      .Module("Tarvello.Core")
      .Field("buttonClick", &PredefinedSounds::buttonClick);
}

}  // namespace Tarvello::Audio
