#pragma once

#include <functional>
#include <string>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/integrations/firebase/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/kernel/config/IRemoteConfigHandler.h"

namespace Tarvello::Firebase {

class IFirebase;

/// A start-up handler that takes the framework's configuration patch from one remote-config
/// value. With "waitForRemoteConfig" it initializes the platform at once and fetches as soon as
/// the platform is ready, so the services start with the patch in place; otherwise it fetches
/// once the framework has started. Every fetch calls the continuation back once, after the
/// patch, also when the fetch or the patch failed.
class FirebaseRemoteConfigHandler : public IRemoteConfigHandler {
 public:
  static void Describe(Base::TypeBuilder<FirebaseRemoteConfigHandler> type);
  static constexpr const char* EmptyKeyMessage =
      "Core remote config key is empty in Firebase Remote Config Config Node. Cannot download "
      "remote diff.";

  FirebaseRemoteConfigHandler();
  ~FirebaseRemoteConfigHandler() override;

  /// Not awaitable while fetches wait for consent: the start must not wait on the player.
  bool IsAwaitable() const override { return !FetchDelayedUntilConsentObtained(); }
  bool FetchDelayedUntilConsentObtained() const;
  /// Throws `std::runtime_error` for an empty patch key while the start waits for the patch:
  /// a configuration error the bootstrap reports as a failed start.
  void Initialize(std::function<void()> configDownloadedCallback) override;
  void Deinitialize(std::function<void()> callback) override;
  /// Applies a non-empty patch permanently; whether it was applied.
  static bool ApplyPatchFromRemoteConfig(const std::string& diff);

 private:
  void GetRemoteConfig();
  void OnFetched(const RemoteValues& values);
  void OnFetchFailed();
  void Finish();

  std::string coreDiffKey;
  std::function<void()> coreConfigPatchingCompletedCallback;
  IFirebase* firebase = nullptr;
  IFirebaseRemoteConfig* firebaseRemoteConfig = nullptr;
  Base::Lifetime subscriptions;  // the framework's start and the platform's readiness
  Base::Lifetime lifetime;       // last member, so it ends first
};

}  // namespace Tarvello::Firebase
