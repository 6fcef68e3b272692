#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/reflection/Reflection.h"
#include "framework/integrations/firebase/remoteconfig/NativeFirebaseRemoteConfig.h"
#include "framework/integrations/firebase/remoteconfig/android/RemoteConfigBridge.h"

namespace Tarvello::Firebase::Android {

/// One report of the native wrapper, read on the thread that delivered it.
struct AndroidFetchData {
  bool Fetched = false;
  std::vector<std::pair<std::string, std::string>> ChangedEntries;
  std::vector<std::string> RemovedKeys;
  std::vector<std::string> ChangedKeys;

  static AndroidFetchData Parse(const JavaFetchData& javaObject);
};

/// Receives the native wrapper's reports on its threads and posts each to the core on the main
/// thread, while the core lives.
class AndroidNativeProxy : public INativeProxy<AndroidFetchData>, public IJavaNativeProxy {
 public:
  static constexpr const char* JavaInterfaceName =
      "com.tarvello.firebase.remoteconfig.engineproxy.JavaNativeProxy";
  void Build(IFirebaseFetchCallbacksHandler<AndroidFetchData>& handler,
             Base::LifetimeToken alive) override;
  void InitializeSucceeded() override;
  void FetchSucceeded(const JavaFetchData& javaObject) override;
  void FetchFailed() override;
  void UpdateValues(const JavaFetchData& javaObject) override;

 private:
  IFirebaseFetchCallbacksHandler<AndroidFetchData>* handler = nullptr;
  Base::LifetimeToken alive;
};

/// Remote configuration over the native wrapper: the native fetch is always made from the main
/// thread, with a minimum fetch interval of an hour; a throttled answer keeps the values of the
/// last fetch.
class AndroidFirebaseRemoteConfig
    : public NativeFirebaseRemoteConfig<AndroidFetchData, AndroidNativeProxy> {
 public:
  static void Describe(Base::TypeBuilder<AndroidFirebaseRemoteConfig> type);
  static constexpr const char* FirebaseRemoteConfigJavaClass =
      IFirebaseRemoteConfigWrapper::JavaClassName;
  static constexpr std::int64_t MinimumFetchInterval = 3600;

  AndroidFirebaseRemoteConfig();
  void OnValuesUpdated(AndroidFetchData fetchData) override;

 protected:
  void OnInitialize(const std::shared_ptr<AndroidNativeProxy>& proxy) override;
  void OnDeinitialize() override { remoteConfigJava = nullptr; }
  bool ParseDataFromResult(const AndroidFetchData& fetchData) override;
  void NativeFetchCall() override;

 private:
  IFirebaseRemoteConfigWrapper* remoteConfigJava = nullptr;
};

}  // namespace Tarvello::Firebase::Android
