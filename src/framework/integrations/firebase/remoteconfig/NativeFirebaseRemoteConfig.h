#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "framework/integrations/firebase/remoteconfig/FirebaseAsyncFetchOperation.h"
#include "framework/integrations/firebase/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/kernel/privacy/Consent.h"

namespace Tarvello::Firebase {

namespace Configuration {
class FirebaseRemoteConfigConfigNode;
}

/// What the native side reports to the core, always on the main thread.
template <typename TResult>
class IFirebaseFetchCallbacksHandler {
 public:
  virtual ~IFirebaseFetchCallbacksHandler() = default;
  virtual void OnInitializeSucceeded() = 0;
  virtual void OnFetchSucceeded(TResult fetchData) = 0;
  virtual void OnFetchFailed(std::optional<std::string> error) = 0;
  virtual void OnValuesUpdated(TResult fetchData) = 0;
};

/// Binds a native proxy to the core that receives its reports; `alive` ends with the core.
template <typename TResult>
class INativeProxy {
 public:
  virtual ~INativeProxy() = default;
  virtual void Build(IFirebaseFetchCallbacksHandler<TResult>& handler,
                     Base::LifetimeToken alive) = 0;
};

/// The proxy of a platform without a native side.
class DummyProxy : public INativeProxy<std::string> {
 public:
  void Build(IFirebaseFetchCallbacksHandler<std::string>&, Base::LifetimeToken) override {}
};

/// The platform-independent half of remote configuration: the fetched values, one shared fetch
/// operation at a time, the wait for the analytics consent when the configuration asks for it,
/// the tester's override values, and the events. Every path runs on the main thread; only the
/// native call may be handed elsewhere by the platform class. The consent consumer is looked up
/// when a fetch needs it, so a fetch asked for before the services exist still finds it.
class NativeFirebaseRemoteConfigCore : public IFirebaseRemoteConfig {
 public:
  static constexpr const char* PreLog = "[FirebaseRemoteConfig]";

  NativeFirebaseRemoteConfigCore();
  ~NativeFirebaseRemoteConfigCore() override;

  RemoteConfigEvents& Events() override { return events; }
  bool IsRemoteConfigInitialized() const override { return remoteConfigInitialized; }
  bool IsRemoteConfigLoaded() const override { return !remoteConfig.empty(); }
  bool IsInitialized() const override { return initialized; }
  bool IsFetching() const override;
  const RemoteValues& RemoteConfig() const override { return remoteConfig; }
  void FetchRemoteConfig(RemoteConfigSuccess success, RemoteConfigFailure failure) override;
  void FetchRemoteConfig() override;
  Base::Task<std::optional<RemoteValues>> FetchRemoteConfigAsync() override;
  void Initialize() override;
  void Deinitialize() override;
  /// Cancels a running fetch.
  void CancelFetchOperation();

 protected:
  void InitializeSucceeded();
  /// After the platform class has read a fetch's data: whether it gave values.
  void FetchParsed(bool parsed);
  void FetchFailed(const std::optional<std::string>& error);
  void OnFirebaseRemoteConfigUpdate(const std::vector<std::string>& changedKeys);
  /// Creates the native proxy and starts the platform's initialization.
  virtual void StartPlatform() = 0;
  virtual void OnDeinitialize() {}
  /// Starts one native fetch.
  virtual void NativeFetchCall() = 0;
  Base::LifetimeToken AliveToken() const { return lifetime.GetToken(); }

  RemoteValues remoteConfig;

 private:
  std::shared_ptr<Configuration::FirebaseRemoteConfigConfigNode> ConfigNode() const;
  void PrepareFetchOperation();
  void ChekUseOverrideValues();
  void SubscribeApplicationQuit();
  void OnApplicationQuit() { CancelFetchOperation(); }
  Privacy::IConsentConsumer* ConsentConsumer() const;
  void WatchConsent();
  void StartFetchOperationOnHasConsentChanged(bool);
  void EndConsentWait(bool granted);
  Base::Task<> FetchAndRaise();

  RemoteConfigEvents events;
  std::shared_ptr<FirebaseAsyncFetchOperation> asyncFetchOperation;
  bool delayFetchUntilConsent = false;
  std::optional<Base::TaskCompletionSource<bool>> consentTaskCompletionSource;
  bool remoteConfigInitialized = false;
  bool initialized = false;
  Base::Lifetime quitLifetime;     // the engine host's quit, or the wait for the framework
  Base::Lifetime consentLifetime;  // the wait for the consent consumer's answer
  Base::Lifetime lifetime;         // last member, so it ends first
};

/// The core bound to a platform's fetch data and proxy types.
template <typename TFetchData, typename TProxy>
class NativeFirebaseRemoteConfig : public NativeFirebaseRemoteConfigCore,
                                   public IFirebaseFetchCallbacksHandler<TFetchData> {
 public:
  void OnInitializeSucceeded() override { InitializeSucceeded(); }
  void OnFetchSucceeded(TFetchData fetchData) override {
    LogStep("OnFetchSucceeded");
    FetchParsed(ParseDataFromResult(fetchData));
  }
  void OnFetchFailed(std::optional<std::string> error) override { FetchFailed(error); }
  void OnValuesUpdated(TFetchData) override {}

 protected:
  /// The platform's initialization; the base reports success at once.
  virtual void OnInitialize(const std::shared_ptr<TProxy>&) { InitializeSucceeded(); }
  /// Copies a fetch's data into `remoteConfig`; whether values were given.
  virtual bool ParseDataFromResult(const TFetchData& fetchData) = 0;

 private:
  static void LogStep(const char* step);
  void StartPlatform() final {
    proxy = std::make_shared<TProxy>();
    proxy->Build(*this, AliveToken());
    OnInitialize(proxy);
  }
  std::shared_ptr<TProxy> proxy;
};

void LogRemoteConfigStep(const char* step);

template <typename TFetchData, typename TProxy>
void NativeFirebaseRemoteConfig<TFetchData, TProxy>::LogStep(const char* step) {
  LogRemoteConfigStep(step);
}

}  // namespace Tarvello::Firebase
