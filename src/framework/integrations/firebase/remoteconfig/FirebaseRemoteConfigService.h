#pragma once

#include "base/reflection/Reflection.h"
#include "framework/integrations/firebase/remoteconfig/IFirebaseRemoteConfig.h"

namespace Tarvello::Firebase {

/// The remote-config service: forwards everything to the process's one platform
/// implementation (`FirebaseRemoteConfigWrapper`), which reports its readiness itself.
class FirebaseRemoteConfigService : public CoreService, public IFirebaseRemoteConfigService {
 public:
  static void Describe(Base::TypeBuilder<FirebaseRemoteConfigService> type);

  RemoteConfigEvents& Events() override;
  bool IsRemoteConfigInitialized() const override;
  bool IsRemoteConfigLoaded() const override;
  bool IsFetching() const override;
  const RemoteValues& RemoteConfig() const override;
  void FetchRemoteConfig() override;
  void FetchRemoteConfig(RemoteConfigSuccess success, RemoteConfigFailure failure) override;
  Base::Task<std::optional<RemoteValues>> FetchRemoteConfigAsync() override;

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override {
    return "Tarvello.Firebase.FirebaseRemoteConfigService";
  }
};

}  // namespace Tarvello::Firebase
