#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Task.h"
#include "framework/kernel/CoreService.h"

namespace Tarvello::Firebase {

/// Remote-config values by key.
using RemoteValues = std::map<std::string, std::string>;
using RemoteConfigSuccess = std::function<void(const RemoteValues&)>;
using RemoteConfigFailure = std::function<void()>;

/// The events of remote configuration, shared by the platform implementation and the service
/// that forwards to it. Every one is raised on the main thread.
struct RemoteConfigEvents {
  Base::Signal<> FirebaseRemoteConfigInitializedSuccessful;
  Base::Signal<const RemoteValues&> RemoteConfigLoadingSucceeded;
  Base::Signal<> RemoteConfigLoadingFailed;
  Base::Signal<const RemoteValues&, const std::vector<std::string>&> RemoteConfigUpdated;
};

/// The platform implementation of remote configuration, one per process: it fetches values
/// (one fetch at a time, which every caller that comes meanwhile shares), lays tester override
/// values over them and reports on the main thread.
class IFirebaseRemoteConfig {
 public:
  virtual ~IFirebaseRemoteConfig() = default;
  virtual RemoteConfigEvents& Events() = 0;
  virtual bool IsRemoteConfigInitialized() const = 0;
  /// Whether values are held.
  virtual bool IsRemoteConfigLoaded() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsFetching() const = 0;
  virtual const RemoteValues& RemoteConfig() const = 0;
  /// Exactly one of the callbacks is called once, on the main thread, when the shared fetch
  /// ends; a cancelled fetch calls neither.
  virtual void FetchRemoteConfig(RemoteConfigSuccess success, RemoteConfigFailure failure) = 0;
  /// The outcome is raised as `RemoteConfigLoadingSucceeded` or `RemoteConfigLoadingFailed`.
  virtual void FetchRemoteConfig() = 0;
  /// The values, or none for a failed or cancelled fetch.
  virtual Base::Task<std::optional<RemoteValues>> FetchRemoteConfigAsync() = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
};

/// The remote-config service: the framework's way to the platform implementation.
class IFirebaseRemoteConfigService : public virtual ICoreService {
 public:
  virtual RemoteConfigEvents& Events() = 0;
  virtual bool IsRemoteConfigInitialized() const = 0;
  virtual bool IsRemoteConfigLoaded() const = 0;
  virtual bool IsFetching() const = 0;
  virtual const RemoteValues& RemoteConfig() const = 0;
  virtual void FetchRemoteConfig() = 0;
  virtual void FetchRemoteConfig(RemoteConfigSuccess success, RemoteConfigFailure failure) = 0;
  virtual Base::Task<std::optional<RemoteValues>> FetchRemoteConfigAsync() = 0;
};

}  // namespace Tarvello::Firebase
