#pragma once

#include <memory>
#include <string>

#include "game/modules/IAudioModule.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Simmerak::Modules {

/// The game's audio rules over the framework's audio service: the player's two mutes, kept in
/// the device settings and applied at every start, and one background track at a time.
class AudioModule : public IAudioModule {
 public:
  static void Describe(Base::TypeBuilder<AudioModule> type);

  bool IsInitialized() const override { return initialized; }
  void Initialize(Callback callback) override;
  void Deinitialize() override { initialized = false; }

  bool IsPlaying(const std::string& key) override;
  bool IsPaused(const std::string& key) override;
  std::shared_ptr<Tarvello::Audio::ICoreAudioSource> Play(const std::string& key) override;
  void SetMusic(const std::string& clipName) override;
  void Pause(const std::string& key) override;
  void Resume(const std::string& key) override;
  void SetSfxMute(bool muted) override;
  void SetMusicMute(bool muted) override;
  bool IsSfxMuted() const override;
  bool IsMusicMuted() const override;
  std::optional<std::vector<std::string>> LoadAssetBundleSounds(
      const ::Engine::Bundle* bundle) override;

  const std::shared_ptr<Tarvello::Audio::ICoreAudioSource>& BackgroundMusic() const {
    return backgroundMusic;
  }

 private:
  std::shared_ptr<Tarvello::Audio::ICoreAudioSource> backgroundMusic;
  bool initialized = false;
};

}  // namespace Simmerak::Modules
