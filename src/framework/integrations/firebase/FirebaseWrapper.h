#pragma once

#include <memory>

namespace Tarvello::Firebase {

class IFirebase;
class IFirebaseRemoteConfig;

/// Finds and creates, once per process, the platform implementation of `IFirebase`: the first
/// registered concrete type that implements it. Throws "No Firebase implementation found." when
/// the build has none.
class FirebaseWrapper {
 public:
  static IFirebase& Firebase();
  /// Replaces the process's instance (null: found again on next use); for tests and tools.
  static void Use(std::shared_ptr<IFirebase> instance);
};

/// The same for `IFirebaseRemoteConfig` ("No Firebase Remote Config implementation found.").
class FirebaseRemoteConfigWrapper {
 public:
  static IFirebaseRemoteConfig& FirebaseRemoteConfig();
  static void Use(std::shared_ptr<IFirebaseRemoteConfig> instance);
};

}  // namespace Tarvello::Firebase
