#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigConfigNode.h"

#include "base/reflection/TypeBuilder.h"
#include "engine/storage/Preferences.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Firebase::Configuration {

void OverrideKeyValuePair::Describe(Base::TypeBuilder<OverrideKeyValuePair> type) {
  type.Named("Tarvello.Firebase.Configuration.OverrideKeyValuePair")
      .Struct()
      .Field("key", &OverrideKeyValuePair::key)
      .Field("value", &OverrideKeyValuePair::value)
      .Field("enabled", &OverrideKeyValuePair::enabled);
}

std::string OverrideKeyValuePair::ToString() const {
  return key + ": " + value + (Enabled() ? "" : " (Disabled)");
}

void FirebaseRemoteConfigConfigNode::Describe(
    Base::TypeBuilder<FirebaseRemoteConfigConfigNode> type) {
  type.Named("Tarvello.Firebase.Configuration.FirebaseRemoteConfigConfigNode")
      .Inherits<ConfigNode>()
      .Field("delayFetchUntilConsent", &FirebaseRemoteConfigConfigNode::delayFetchUntilConsent)
      .Field("remoteConfigEditorMode", &FirebaseRemoteConfigConfigNode::remoteConfigEditorMode)
      .Field("appId", &FirebaseRemoteConfigConfigNode::appId)
      .Field("apiKey", &FirebaseRemoteConfigConfigNode::apiKey)
      .Field("projectId", &FirebaseRemoteConfigConfigNode::projectId)
      .Field("coreDiffKey", &FirebaseRemoteConfigConfigNode::coreDiffKey)
      .Field("useOverrideValues", &FirebaseRemoteConfigConfigNode::useOverrideValues)
      .Field("overrideValues", &FirebaseRemoteConfigConfigNode::overrideValues);
}

bool FirebaseRemoteConfigConfigNode::UseOverrideValues() const {
  if (!useOverrideValues) return false;
  ::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store();
  return store && store->GetInt(ValueOverrideEnablePrefsKey, -1) == 1;
}

void FirebaseRemoteConfigConfigNode::SetUseOverrideValues(bool value) {
  ::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store();
  if (!store) return;
  store->SetInt(ValueOverrideEnablePrefsKey, value ? 1 : 0);
  Log::InfoFormat("[FirebaseRemoteConfig] remembering override flag {0}", value ? "True" : "False");
  if (::Engine::Status saved = store->Flush(); !saved)
    Log::WarningFormat("[FirebaseRemoteConfig] the override flag was not saved: {0}",
                       saved.Error());
}

}  // namespace Tarvello::Firebase::Configuration
