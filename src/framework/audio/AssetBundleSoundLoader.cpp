/*
 * Loads configured sounds from an asset bundle into a map of clips by key, either in one call or
 * spread over frames by a routine. Both ways match bundle entries to sounds by lowercased path,
 * refuse the whole request if a key is already loaded, and add to the shared map only once the
 * batch is finished. Routines take turns through isLoading, and unloading a key allows it to be
 * loaded again.
 */
#include "framework/audio/AssetBundleSoundLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "base/Text.h"
#include "engine/audio/AudioClip.h"
#include "engine/bundles/Bundle.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Audio {

namespace {

// The invariant culture keeps path matching independent of the user's language, where casing rules
// can differ.
std::string Lower(std::string_view text) { return Base::ToLower(text, Base::Culture::Invariant()); }

std::string Join(const std::vector<std::string>& keys) {
  std::string joined;
  for (const auto& key : keys) joined += (joined.empty() ? "" : ", ") + key;
  return joined;
}

// The entry must already be lowercased, because only the bundle's names are converted here. The
// first match decides: if it cannot be read or decoded, no later entry is tried.
std::shared_ptr<::Engine::AudioClip> ReadClip(const ::Engine::Bundle& bundle,
                                              const std::string& entry) {
  for (const auto& name : bundle.Entries()) {
    if (Lower(name) != entry) continue;
    // Reads by the bundle's own spelling, not the lowercased one.
    auto bytes = bundle.Read(name);
    if (!bytes) break;
    auto clip = ::Engine::AudioClip::Decode(bytes.Take(), name);
    if (clip) return clip.Take();
    Log::Warning(clip.Error());
    break;
  }
  return nullptr;
}

}  // namespace

std::string AssetBundleSoundLoader::GetPathInAssetBundle(const std::string& path) {
  return fmt::format("assets/{0}", path);
}

std::vector<Configuration::SoundData> AssetBundleSoundLoader::PrepareAudioAssetsToLoad(
    const std::vector<SoundData>& audioData, const ::Engine::Bundle& bundle) {
  std::vector<const SoundData*> fromBundles;
  for (const auto& sound : audioData)
    if (sound.soundSource == SoundSource::AssetBundle) fromBundles.push_back(&sound);
  const auto& extensions = SupportedSoundFileTypes::AudioExtensions();
  std::vector<SoundData> toLoad;
  for (const auto& name : bundle.Entries()) {
    std::string extension = std::filesystem::path(name).extension().string();
    if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) continue;
    std::string assetName = Lower(name);
    // Sounds sharing one file are each added, and the result follows the bundle's order rather
    // than the configuration's. A path "Sfx/Hit.wav" matches the entry "assets/sfx/hit.wav".
    for (const SoundData* sound : fromBundles)
      if (Lower(GetPathInAssetBundle(sound->pathToAudioFile)) == assetName)
        toLoad.push_back(*sound);
  }
  return toLoad;
}

// Compares only with clips loaded earlier, naming each key once; repeats within the request are
// left to the callers.
std::vector<std::string> AssetBundleSoundLoader::Duplicates(
    const std::vector<SoundData>& toLoad) const {
  std::vector<std::string> duplicated;
  for (const auto& sound : toLoad)
    if (loadedAudioClips.contains(sound.key) &&
        std::find(duplicated.begin(), duplicated.end(), sound.key) == duplicated.end())
      duplicated.push_back(sound.key);
  return duplicated;
}

AssetBundleSoundLoader::Keys AssetBundleSoundLoader::Load(const std::vector<SoundData>& soundsData,
                                                          const ::Engine::Bundle& bundle) {
  std::vector<SoundData> toLoad = PrepareAudioAssetsToLoad(soundsData, bundle);
  if (auto duplicated = Duplicates(toLoad); !duplicated.empty()) {
    Log::Error(
        fmt::format("You are trying to load sound(s) that are already loaded. Please check your "
                    "configuration. Duplicated keys: {0}.",
                    Join(duplicated)));
    return std::nullopt;
  }
  // Several entries of one key in the same bundle: the first one's clip is kept.
  std::map<std::string, std::shared_ptr<::Engine::AudioClip>> batch;
  std::vector<std::string> keys;
  for (const auto& sound : toLoad) {
    if (batch.contains(sound.key)) continue;
    batch[sound.key] = ReadClip(bundle, Lower(GetPathInAssetBundle(sound.pathToAudioFile)));
    keys.push_back(sound.key);
  }
  for (auto& [key, clip] : batch) loadedAudioClips[key] = clip;
  // An empty list means that nothing in the bundle matched, unlike the empty optional of a refused
  // request.
  return keys;
}

// The bundle is kept as a plain pointer across frames, so it must outlive the routine. Without a
// host or bundle the callback runs before this call returns.
void AssetBundleSoundLoader::LoadAsync(std::vector<SoundData> audioData,
                                       const ::Engine::Bundle* bundle,
                                       std::function<void(Keys)> soundsAssetsLoaded) {
  auto* host = Core::EngineBehaviourHost();
  if (!host || !bundle) {
    if (soundsAssetsLoaded) soundsAssetsLoaded(std::nullopt);
    return;
  }
  host->StartRoutine(WaitForLoad(std::move(audioData), bundle, std::move(soundsAssetsLoaded),
                                 lifetime.GetToken()));
}

// Parameters are taken by value because the routine outlives the call that started it.
Base::Routine AssetBundleSoundLoader::WaitForLoad(std::vector<SoundData> audioData,
                                                  const ::Engine::Bundle* bundle,
                                                  std::function<void(Keys)> callback,
                                                  Base::LifetimeToken alive) {
  while (isLoading) {
    co_await Base::EndOfFrame{};
    // The loader may be gone after a wait, so this is checked before any member is touched. The
    // callback is not called in that case.
    if (!alive.Alive()) co_return;
  }
  // Nothing suspends between leaving the loop and setting the flag, so two waiting routines cannot
  // both proceed. Duplicates are checked afterwards to include what the previous batch loaded.
  isLoading = true;
  std::vector<SoundData> toLoad = PrepareAudioAssetsToLoad(audioData, *bundle);
  if (auto duplicated = Duplicates(toLoad); !duplicated.empty()) {
    Log::Error(fmt::format(
        "You are trying to load already loaded sound(s). Please check your configuration. "
        "Duplicated keys: '{0}'",
        Join(duplicated)));
    // Cleared before the callback, so a load started from inside it need not wait for this one.
    isLoading = false;
    if (callback) callback(std::nullopt);
    co_return;
  }
  std::map<std::string, std::shared_ptr<::Engine::AudioClip>> batch;
  std::vector<std::string> keys;
  for (const auto& sound : toLoad) {
    // Spreads reading and decoding over frames, at most one sound in each.
    co_await Base::NextFrame{};
    if (!alive.Alive()) co_return;
    if (batch.contains(sound.key)) continue;
    auto clip = ReadClip(*bundle, Lower(GetPathInAssetBundle(sound.pathToAudioFile)));
    if (!clip) {
      // The batch is dropped; the caller still hears that nothing was loaded.
      isLoading = false;
      if (callback) callback(std::nullopt);
      co_return;
    }
    batch[sound.key] = std::move(clip);
    keys.push_back(sound.key);
  }
  // Reached only when all clips were decoded, so a failed batch leaves the loaded sounds
  // unchanged.
  for (auto& [key, clip] : batch) loadedAudioClips[key] = clip;
  isLoading = false;
  if (callback) callback(keys);
}

// A null list is rejected, while an empty one removes nothing and ends in the second warning.
// Clips are shared, so one still held elsewhere survives its removal.
void AssetBundleSoundLoader::Unload(const std::vector<std::string>* keys) {
  if (!keys) {
    Log::Warning("List of keys of sounds assets to unload is empty.");
    return;
  }
  std::size_t removed = std::erase_if(loadedAudioClips, [keys](const auto& pair) {
    return std::find(keys->begin(), keys->end(), pair.first) != keys->end();
  });
  if (removed == 0) Log::Warning("No sounds to unload!");
}

}  // namespace Tarvello::Audio
