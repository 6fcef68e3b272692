/*
 * Connects the core to the native Firebase wrapper on Android. The wrapper's reports enter through
 * AndroidNativeProxy, are copied into AndroidFetchData where they arrive, and are posted to the
 * main thread, where they reach the core if its lifetime token is still alive. Fetch results
 * replace the stored values through ParseDataFromResult, while live updates are merged in by
 * OnValuesUpdated. When no native bridge is installed, initialization still reports success and
 * fetches fail, both through the same handler methods a real answer would use.
 */
#include "framework/integrations/firebase/remoteconfig/android/AndroidFirebaseRemoteConfig.h"

#include <algorithm>

#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/NativeBridge.h"
#include "framework/integrations/firebase/remoteconfig/RemoteConfigEngineBehaviourHostHandler.h"
#include "framework/kernel/Log.h"

namespace Tarvello::Firebase::Android {

namespace {
constexpr const char* ClassName = "AndroidFirebaseRemoteConfig";
}

// ChangedKeys repeats the keys of ChangedEntries in the same order, so the update path can list
// them without the values. A null removed list leaves RemovedKeys empty.
AndroidFetchData AndroidFetchData::Parse(const JavaFetchData& javaObject) {
  AndroidFetchData data;
  data.Fetched = javaObject.fetched;
  for (const auto& entry : javaObject.changedEntries) {
    data.ChangedEntries.emplace_back(entry.key, entry.value);
    data.ChangedKeys.push_back(entry.key);
  }
  if (javaObject.removedEntries) data.RemovedKeys = *javaObject.removedEntries;
  return data;
}

// Has to run before the wrapper is given this proxy, since the handler is null until then;
// StartPlatform keeps that order by building first and calling OnInitialize after.
void AndroidNativeProxy::Build(IFirebaseFetchCallbacksHandler<AndroidFetchData>& target,
                               Base::LifetimeToken token) {
  handler = &target;
  alive = std::move(token);
}

void AndroidNativeProxy::InitializeSucceeded() {
  RemoteConfigEngineBehaviourHostHandler::InvokeOnMainThread(
      [target = handler, token = alive] {
        // The handler is a raw pointer, so the token is checked on the main thread right before it
        // is used, not when the report is queued.
        if (token.Alive()) target->OnInitializeSucceeded();
      },
      "OnInitializeSucceeded");
}

// The data is parsed in the capture list, thus before the post: the queued callback owns its copy
// and does not depend on the wrapper's object outliving this call.
void AndroidNativeProxy::FetchSucceeded(const JavaFetchData& javaObject) {
  RemoteConfigEngineBehaviourHostHandler::InvokeOnMainThread(
      [target = handler, token = alive, data = AndroidFetchData::Parse(javaObject)] {
        if (token.Alive()) target->OnFetchSucceeded(data);
      },
      "OnFetchSucceeded");
}

void AndroidNativeProxy::FetchFailed() {
  RemoteConfigEngineBehaviourHostHandler::InvokeOnMainThread(
      [target = handler, token = alive] {
        // The wrapper's failure report carries no reason, hence the empty error.
        if (token.Alive()) target->OnFetchFailed(std::nullopt);
      },
      "OnFetchFailed");
}

void AndroidNativeProxy::UpdateValues(const JavaFetchData& javaObject) {
  RemoteConfigEngineBehaviourHostHandler::InvokeOnMainThread(
      [target = handler, token = alive, data = AndroidFetchData::Parse(javaObject)] {
        if (token.Alive()) target->OnValuesUpdated(data);
      },
      "OnValuesUpdated");
}

void AndroidFirebaseRemoteConfig::Describe(Base::TypeBuilder<AndroidFirebaseRemoteConfig> type) {
  type.Named("Tarvello.Firebase.Android.AndroidFirebaseRemoteConfig")
      .Implements<IFirebaseRemoteConfig>();
}

AndroidFirebaseRemoteConfig::AndroidFirebaseRemoteConfig() { remoteConfig = RemoteValues(); }

void AndroidFirebaseRemoteConfig::OnInitialize(const std::shared_ptr<AndroidNativeProxy>& proxy) {
  remoteConfigJava = Native::NativeBridge<IFirebaseRemoteConfigWrapper>::Get();
  if (!remoteConfigJava) {
    // Without the native side the platform still reports ready, on a later frame, and every
    // fetch then fails: a start that waits for remote configuration goes on.
    Log::WarningFormat("{0} :: {1} :: no native remote config bridge is installed", ClassName,
                       "OnInitialize");
    RemoteConfigEngineBehaviourHostHandler::InvokeOnFallback(
        [this, token = AliveToken()] {
          if (token.Alive()) OnInitializeSucceeded();
        },
        "OnInitializeSucceeded");
    return;
  }
  // The listener goes in before initialize, so that the wrapper's answer finds a receiver.
  remoteConfigJava->setEngineProxyListener(proxy);
  remoteConfigJava->initialize(MinimumFetchInterval);
}

void AndroidFirebaseRemoteConfig::NativeFetchCall() {
  RemoteConfigEngineBehaviourHostHandler::InvokeOnMainThread(
      [this, token = AliveToken()] {
        if (!token.Alive()) return;
        // Read when the callback runs, not when it is queued: if OnDeinitialize has cleared the
        // pointer in between, this takes the failure path.
        if (remoteConfigJava) {
          remoteConfigJava->fetch();
          return;
        }
        // Without the native side the fetch fails, on a later frame, as a real one would.
        RemoteConfigEngineBehaviourHostHandler::InvokeOnFallback(
            [this, token] {
              if (token.Alive()) OnFetchFailed("no native remote config bridge is installed");
            },
            "OnFetchFailed");
      },
      "fetch");
}

bool AndroidFirebaseRemoteConfig::ParseDataFromResult(const AndroidFetchData& data) {
  Log::InfoFormat("{0} {1}.", ClassName, "ParseDataFromResult");
  // No new data was fetched, but values are held: keep them and count the fetch as a success. With
  // nothing held yet, the entries are read even when Fetched is false.
  if (!data.Fetched && !remoteConfig.empty()) return true;
  // A fetch replaces the whole set. Holding {a:1} and fetching {b:2} leaves only {b:2}; fetching
  // no entries leaves the map empty and returns false.
  remoteConfig.clear();
  for (const auto& [key, value] : data.ChangedEntries) remoteConfig[key] = value;
  return !remoteConfig.empty();
}

void AndroidFirebaseRemoteConfig::OnValuesUpdated(AndroidFetchData data) {
  for (const auto& [key, value] : data.ChangedEntries) remoteConfig[key] = value;
  // Removal comes after the writes, so a key in both lists ends up removed.
  for (const auto& key : data.RemovedKeys) remoteConfig.erase(key);
  std::vector<std::string> changed;
  // Each key is reported once, changed keys first: changed [a, b] and removed [b, c] give [a, b,
  // c].
  for (const auto* keys : {&data.ChangedKeys, &data.RemovedKeys})
    for (const auto& key : *keys)
      if (std::find(changed.begin(), changed.end(), key) == changed.end()) changed.push_back(key);
  OnFirebaseRemoteConfigUpdate(changed);
}

}  // namespace Tarvello::Firebase::Android
