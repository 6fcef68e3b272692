#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarvello::Firebase::Android {

/// A fetch-data object of the native wrapper: whether new values were fetched, the changed (or
/// current) entries and the removed keys (none: the list is null).
struct JavaFetchData {
  struct Entry {
    std::string key;
    std::string value;
  };
  bool fetched = false;
  std::vector<Entry> changedEntries;
  std::optional<std::vector<std::string>> removedEntries;
};

/// The listener the native wrapper answers
/// ("com.tarvello.firebase.remoteconfig.engineproxy.JavaNativeProxy"), on its own threads.
class IJavaNativeProxy {
 public:
  virtual ~IJavaNativeProxy() = default;
  virtual void InitializeSucceeded() = 0;
  virtual void FetchSucceeded(const JavaFetchData& fetchData) = 0;
  virtual void FetchFailed() = 0;
  virtual void UpdateValues(const JavaFetchData& fetchData) = 0;
};

/// The native wrapper "com.tarvello.firebase.remoteconfig.FirebaseRemoteConfigWrapper"; the
/// installed bridge is its singleton ("getInstance"). It answers `initialize` once and every
/// `fetch` once, success or failure.
class IFirebaseRemoteConfigWrapper {
 public:
  static constexpr const char* JavaClassName =
      "com.tarvello.firebase.remoteconfig.FirebaseRemoteConfigWrapper";
  virtual ~IFirebaseRemoteConfigWrapper() = default;
  virtual void setEngineProxyListener(std::shared_ptr<IJavaNativeProxy> proxy) = 0;
  /// The minimum time between two fetches that reach the server, in seconds.
  virtual void initialize(std::int64_t minimumFetchIntervalSeconds) = 0;
  virtual void fetch() = 0;
};

}  // namespace Tarvello::Firebase::Android
