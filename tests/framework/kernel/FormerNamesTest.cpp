// The framework's former names: each still names the type it always did, and is marked obsolete,
// so that using it is an error under this build's warnings.
#include <gtest/gtest.h>

#include <type_traits>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include "framework/assets/AssetsConfig.h"
#include "framework/audio/AudioConfigNode.h"
#include "framework/audio/AudioEmitter.h"
#include "framework/audio/AudioService.h"
#include "framework/kernel/CoreService.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello {
namespace {

namespace Sound = Audio::Configuration;

// These checks run at compile time. `is_same_v` demands a true alias, so replacing a former name
// with a separate class, even an identical one, would stop the build.
static_assert(std::is_same_v<ICoreModuleBase, ICoreServiceBase>);
static_assert(std::is_same_v<ICoreModule, ICoreService>);
static_assert(std::is_same_v<CoreModule, CoreService>);
static_assert(std::is_same_v<AsyncCoreModule, AsyncCoreService>);
static_assert(std::is_same_v<RequiredModules, RequiredServices>);
static_assert(std::is_same_v<InitializeAfterModules, InitializeAfterServices>);
static_assert(std::is_same_v<Audio::AudioType, Audio::SoundType>);
static_assert(std::is_same_v<Audio::EngineAudioType, Audio::SupportedSoundFileTypes>);
static_assert(std::is_same_v<Sound::AudioData, Sound::SoundData>);
static_assert(std::is_same_v<Sound::AudioGroupKeys, Sound::SoundGroupSoundsKeys>);
static_assert(std::is_same_v<Sound::AudioGroupKeysData, Sound::SoundGroupData>);
static_assert(std::is_same_v<Sound::AudioAdditionalData, Sound::SoundPlaybackData>);
static_assert(std::is_same_v<Sound::AudioTypesVolume, Sound::SoundTypeVolume>);
static_assert(std::is_same_v<Audio::AudioComponentObjectPool, Audio::AudioSourceObjectPool>);
// These two pairs need not be the same type: the second class must be, or derive from, the first.
// Code that takes a reference to the first then also accepts an object of the second, which
// `is_same_v` would not express.
static_assert(std::is_base_of_v<Assets::Config::AssetsConfigNode, Assets::Config::AssetsConfig>);
static_assert(std::is_base_of_v<Audio::SoundParameter, Audio::AudioParam>);

TEST(FormerNames, AnOldMemberNameReachesTheNewOne) {
  Audio::SoundParameter parameter;
  // The accessor has to return a reference to the field. If it returned a copy, this assignment
  // could still compile for a string class but would change a temporary, and `soundKey` would not
  // become "bell".
  parameter.audioKey() = "bell";
  EXPECT_EQ(parameter.soundKey, "bell");
}

}  // namespace
}  // namespace Tarvello
#pragma GCC diagnostic pop
