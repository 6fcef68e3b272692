#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/Routine.h"
#include "framework/assets/AssetsService.h"

namespace Engine {
class Bundle;
class SceneOperation;
enum class LoadMode;
}  // namespace Engine

namespace Simmerak {
class DownloadingBundlesPopup;
}

namespace Simmerak::Data::AssetBundles {

/// What the game's bundle module and its download step need of the framework: the assets
/// service's loads and downloads, the engine's bundle release, the audio service's bundle sounds
/// and the host's delayed calls. `Default()` forwards to the running framework.
class IAssetBundleBackend {
 public:
  virtual ~IAssetBundleBackend() = default;

  virtual void AddDefaultVariant(const std::string& variant) = 0;
  /// Null when there is no assets service.
  virtual std::shared_ptr<Tarvello::Assets::BundleRequest> LoadBundle(
      const std::string& resource, const std::string& variant) = 0;
  virtual bool IsResourceUpToDate(const std::string& resource, const std::string& variant) = 0;
  virtual void DownloadResource(const std::string& resource, const std::string& variant,
                                Tarvello::Assets::ProgressHandler progress,
                                Tarvello::Assets::DownloadHandler succeeded,
                                Tarvello::Assets::DownloadHandler failed) = 0;
  /// Releases a loaded bundle from the engine's resources.
  virtual void UnloadBundle(const ::Engine::Bundle& bundle, bool unloadAllLoadedObjects) = 0;
  /// Loads the baked scene `entry` of a loaded bundle in `mode`, under the name `scenePath`;
  /// null (after a log line) when there is no scene manager or the entry is not a scene.
  virtual std::shared_ptr<::Engine::SceneOperation> LoadBundleScene(const ::Engine::Bundle& bundle,
                                                                    const std::string& entry,
                                                                    const std::string& scenePath,
                                                                    ::Engine::LoadMode mode) = 0;
  /// Registers the bundle's sounds; their keys, or nothing when the batch was refused.
  virtual std::optional<std::vector<std::string>> LoadBundleSounds(
      const ::Engine::Bundle& bundle) = 0;
  virtual void UnloadBundleSounds(const std::vector<std::string>& keys) = 0;
  /// Calls `callback` after `seconds` of real time, never before the next frame, unless `owner`
  /// ends first.
  virtual void InvokeAfter(std::function<void()> callback, float seconds,
                           Base::LifetimeToken owner) = 0;
  /// Runs `routine` on the engine host, one step per frame, while `owner` lives.
  virtual void StartRoutine(Base::Routine routine, Base::LifetimeToken owner) = 0;
  /// Whether the game is still starting (its init state is current), when a failed download
  /// asks the player before it retries.
  virtual bool IsStartingUp() = 0;
  /// Shows the message dialog with one button; `pressed` gets the button's index. False when
  /// there is no dialog to show.
  virtual bool ShowRetryDialog(const std::string& titleKey, const std::string& message,
                               const std::string& buttonKey, std::function<void(int)> pressed) = 0;
  /// The registered download popup, or null.
  virtual DownloadingBundlesPopup* DownloadPopup() = 0;
  /// The localized text of `key`, the key itself without a localization service.
  virtual std::string GetString(const std::string& key) = 0;

  static std::shared_ptr<IAssetBundleBackend> Default();
};

}  // namespace Simmerak::Data::AssetBundles
