#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/config/IRemoteConfigHandler.h"

namespace Tarvello::WebConfigurator {

/// The start-up handler of the web configurator: once the framework has started, downloads a
/// diff and applies it as a permanent patch, so nodes that follow live patches change at once and
/// everything else at the next start. It never makes the start wait. Every handler of the process
/// joins the one download that runs; each caller's callback runs once when it ends, success or
/// failure. A diff cannot change the fields marked as closed to remote changes (the backend's
/// address): they are taken out before the patch is merged and stored.
class WebConfiguratorRemoteConfigHandler : public IRemoteConfigHandler {
 public:
  static void Describe(Base::TypeBuilder<WebConfiguratorRemoteConfigHandler> type);

  bool IsAwaitable() const override { return false; }
  void Initialize(std::function<void()> configDownloadedCallback) override;
  /// A download that has not started yet (the framework never came up) ends as a failure.
  void Deinitialize(std::function<void()> callback) override;

  static bool IsLoadingRemoteConfig() { return loading; }
  static bool IsRemoteConfigLoaded() { return loaded; }
  /// Whether the last finished download was applied.
  static bool WasLastDownloadApplied() { return lastApplied; }

  /// The diff without the fields a remote patch may not change; none when it is no JSON object.
  static std::optional<std::string> StripLockedFields(const std::string& diff);

 protected:
  virtual void StartConfigDownloadOnCoreInitialization();
  virtual void OnConfigDiffDownloaded(bool success, const std::string& diff);
  virtual void FinishInitialization();

 private:
  static inline std::function<void()> initializationCallback;
  static inline bool loading = false;
  static inline bool loaded = false;
  static inline bool lastApplied = false;
  bool waitingForCore = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::WebConfigurator
