#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigService.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/firebase/FirebaseWrapper.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Firebase {

namespace {
IFirebaseRemoteConfig& Platform() { return FirebaseRemoteConfigWrapper::FirebaseRemoteConfig(); }
}  // namespace

void FirebaseRemoteConfigService::Describe(Base::TypeBuilder<FirebaseRemoteConfigService> type) {
  type.Named("Tarvello.Firebase.FirebaseRemoteConfigService")
      .Inherits<CoreService>()
      .Implements<IFirebaseRemoteConfigService>()
      .Marker(RequiredServices{
          {"Tarvello.Firebase.IFirebaseService", "Tarvello.Engine.IEngineBehaviourHostService"}});
}

void FirebaseRemoteConfigService::OnInitialize() { Platform().Initialize(); }
void FirebaseRemoteConfigService::OnDeinitialize() { Platform().Deinitialize(); }
RemoteConfigEvents& FirebaseRemoteConfigService::Events() { return Platform().Events(); }
bool FirebaseRemoteConfigService::IsRemoteConfigInitialized() const {
  return Platform().IsRemoteConfigInitialized();
}
bool FirebaseRemoteConfigService::IsRemoteConfigLoaded() const {
  return Platform().IsRemoteConfigLoaded();
}
bool FirebaseRemoteConfigService::IsFetching() const { return Platform().IsFetching(); }
const RemoteValues& FirebaseRemoteConfigService::RemoteConfig() const {
  return Platform().RemoteConfig();
}
void FirebaseRemoteConfigService::FetchRemoteConfig() { Platform().FetchRemoteConfig(); }
void FirebaseRemoteConfigService::FetchRemoteConfig(RemoteConfigSuccess success,
                                                    RemoteConfigFailure failure) {
  Platform().FetchRemoteConfig(std::move(success), std::move(failure));
}
Base::Task<std::optional<RemoteValues>> FirebaseRemoteConfigService::FetchRemoteConfigAsync() {
  return Platform().FetchRemoteConfigAsync();
}

}  // namespace Tarvello::Firebase
