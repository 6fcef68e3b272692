#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "framework/audio/AudioConfigNode.h"

namespace Engine {
class AudioClip;
class Bundle;
}  // namespace Engine

namespace Tarvello::Audio {

/// Loads the clips of the sounds that the "audio" node places in an asset bundle and keeps them
/// by sound key, for the sound instances to take. A batch naming a key already held is refused
/// whole. Loads run synchronously or as a routine; routine loads run one after another.
class AssetBundleSoundLoader {
 public:
  using SoundData = Configuration::SoundData;
  using Keys = std::optional<std::vector<std::string>>;

  /// The keys loaded, or nothing when the batch was refused.
  Keys Load(const std::vector<SoundData>& soundsData, const ::Engine::Bundle& bundle);
  /// The bundle must outlive the load. The callback gets the keys, or nothing when the batch
  /// was refused or one of its files could not be read.
  void LoadAsync(std::vector<SoundData> audioData, const ::Engine::Bundle* bundle,
                 std::function<void(Keys)> soundsAssetsLoaded);
  void Unload(const std::vector<std::string>* soundsAssetsToUnload);

  static std::vector<SoundData> PrepareAudioAssetsToLoad(const std::vector<SoundData>& audioData,
                                                         const ::Engine::Bundle& bundle);
  static std::string GetPathInAssetBundle(const std::string& path);

  const std::map<std::string, std::shared_ptr<::Engine::AudioClip>>& LoadedAudioClips() const {
    return loadedAudioClips;
  }
  bool IsLoading() const { return isLoading; }

 private:
  std::vector<std::string> Duplicates(const std::vector<SoundData>& toLoad) const;
  Base::Routine WaitForLoad(std::vector<SoundData> audioData, const ::Engine::Bundle* bundle,
                            std::function<void(Keys)> callback, Base::LifetimeToken alive);

  std::map<std::string, std::shared_ptr<::Engine::AudioClip>> loadedAudioClips;
  bool isLoading = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Audio
