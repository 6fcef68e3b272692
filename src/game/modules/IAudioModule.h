#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/modules/IAsyncInit.h"

namespace Engine {
class Bundle;
}
namespace Tarvello::Audio {
class ICoreAudioSource;
}

namespace Simmerak::Modules {

/// The game's sounds by key over the framework's audio service, with the two player mutes kept
/// in the device settings and one background track at a time (`Modules::Audio()`).
class IAudioModule : public IAsyncInit {
 public:
  virtual bool IsPlaying(const std::string& key) = 0;
  virtual bool IsPaused(const std::string& key) = 0;
  virtual std::shared_ptr<Tarvello::Audio::ICoreAudioSource> Play(const std::string& key) = 0;
  /// Switches the background music; the same track asked again keeps playing undisturbed.
  virtual void SetMusic(const std::string& clipName) = 0;
  virtual void Pause(const std::string& key) = 0;
  virtual void Resume(const std::string& key) = 0;
  virtual void SetSfxMute(bool muted) = 0;
  virtual void SetMusicMute(bool muted) = 0;
  virtual bool IsSfxMuted() const = 0;
  virtual bool IsMusicMuted() const = 0;
  /// Registers the sounds of a loaded bundle; their keys, or nothing when the bundle is missing.
  virtual std::optional<std::vector<std::string>> LoadAssetBundleSounds(
      const ::Engine::Bundle* bundle) = 0;
};

}  // namespace Simmerak::Modules
