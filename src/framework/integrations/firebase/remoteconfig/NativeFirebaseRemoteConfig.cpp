#include "framework/integrations/firebase/remoteconfig/NativeFirebaseRemoteConfig.h"

#include "framework/engine/IEngineBehaviourHostService.h"
#include "framework/integrations/firebase/IFirebaseService.h"
#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigConfigNode.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"

namespace Tarvello::Firebase {

using Configuration::FirebaseRemoteConfigConfigNode;

void LogRemoteConfigStep(const char* step) {
  Log::InfoFormat("{0} {1}.", NativeFirebaseRemoteConfigCore::PreLog, step);
}

NativeFirebaseRemoteConfigCore::NativeFirebaseRemoteConfigCore() = default;
NativeFirebaseRemoteConfigCore::~NativeFirebaseRemoteConfigCore() = default;

std::shared_ptr<FirebaseRemoteConfigConfigNode> NativeFirebaseRemoteConfigCore::ConfigNode() const {
  std::shared_ptr<FirebaseRemoteConfigConfigNode> node;
  if (Config* config = Core::GetConfig())
    node = config->GetConfigNode<FirebaseRemoteConfigConfigNode>(
        FirebaseRemoteConfigConfigNode::ConfigKey);
  return node ? node : std::make_shared<FirebaseRemoteConfigConfigNode>();
}

bool NativeFirebaseRemoteConfigCore::IsFetching() const {
  return asyncFetchOperation && !asyncFetchOperation->IsCompleted();
}

void NativeFirebaseRemoteConfigCore::Initialize() {
  if (initialized) return;
  if (Core::IsInitialized())
    SubscribeApplicationQuit();
  else
    Core::InitializationSucceeded().Connect(
        this, &NativeFirebaseRemoteConfigCore::SubscribeApplicationQuit, quitLifetime);
  delayFetchUntilConsent = ConfigNode()->delayFetchUntilConsent;
  StartPlatform();
}

void NativeFirebaseRemoteConfigCore::SubscribeApplicationQuit() {
  quitLifetime.Restart();
  if (Engine::IEngineBehaviourHostService* host = Core::EngineBehaviourHost();
      host && host->IsInitialized())
    host->ApplicationQuit().Connect(this, &NativeFirebaseRemoteConfigCore::OnApplicationQuit,
                                    quitLifetime);
}

void NativeFirebaseRemoteConfigCore::InitializeSucceeded() {
  LogRemoteConfigStep("OnInitializeSucceeded");
  remoteConfigInitialized = true;
  initialized = true;
  events.FirebaseRemoteConfigInitializedSuccessful.Raise();
}

void NativeFirebaseRemoteConfigCore::Deinitialize() {
  // A fetch that waits for consent is cancelled with the rest: its wait is dropped, so nothing
  // starts on a platform that has been let go.
  if (asyncFetchOperation && !asyncFetchOperation->IsCompleted())
    asyncFetchOperation->SignalCanceled();
  EndConsentWait(false);
  quitLifetime.Restart();
  remoteConfigInitialized = false;
  initialized = false;
  OnDeinitialize();
}

void NativeFirebaseRemoteConfigCore::CancelFetchOperation() {
  if (asyncFetchOperation) asyncFetchOperation->Cancel();
}

void NativeFirebaseRemoteConfigCore::PrepareFetchOperation() {
  if (asyncFetchOperation && !asyncFetchOperation->IsCompleted()) return;
  asyncFetchOperation =
      std::make_shared<FirebaseAsyncFetchOperation>([this] { NativeFetchCall(); });
}

Privacy::IConsentConsumer* NativeFirebaseRemoteConfigCore::ConsentConsumer() const {
  return Core::GetService<IFirebaseService>();
}

Base::Task<std::optional<RemoteValues>> NativeFirebaseRemoteConfigCore::FetchRemoteConfigAsync() {
  PrepareFetchOperation();
  std::shared_ptr<FirebaseAsyncFetchOperation> operation = asyncFetchOperation;
  if (operation->IsRunning()) co_return co_await operation->Task();
  Log::InfoFormat("{0} Called {1}.", PreLog, "FetchRemoteConfigAsync");
  if (delayFetchUntilConsent) {
    Privacy::IConsentConsumer* consumer = ConsentConsumer();
    if (!consumer || !consumer->HasConsent()) {
      if (!consentTaskCompletionSource) {
        consentTaskCompletionSource.emplace();
        WatchConsent();
        Log::WarningFormat(
            "{0} Waiting for consent. Fetch will be started when consent is granted.", PreLog);
      }
      Base::Task<bool> consent = consentTaskCompletionSource->GetTask();
      if (!co_await consent) co_return std::nullopt;
    }
  }
  if (operation->IsCompleted()) co_return co_await operation->Task();
  operation->Start();
  co_return co_await operation->Task();
}

void NativeFirebaseRemoteConfigCore::WatchConsent() {
  consentLifetime.Restart();
  if (Privacy::IConsentConsumer* consumer = ConsentConsumer()) {
    consumer->HasConsentChanged.Connect(
        this, &NativeFirebaseRemoteConfigCore::StartFetchOperationOnHasConsentChanged,
        consentLifetime);
    return;
  }
  // No analytics service yet (a fetch asked for before the services start): watch for it once
  // they have started.
  Core::InitializationSucceeded().Connect(
      [this] {
        if (!consentTaskCompletionSource) return;
        StartFetchOperationOnHasConsentChanged(false);
        if (consentTaskCompletionSource) WatchConsent();
      },
      consentLifetime);
}

void NativeFirebaseRemoteConfigCore::StartFetchOperationOnHasConsentChanged(bool) {
  Privacy::IConsentConsumer* consumer = ConsentConsumer();
  if (consumer && consumer->HasConsent()) EndConsentWait(true);
}

void NativeFirebaseRemoteConfigCore::EndConsentWait(bool granted) {
  consentLifetime.Restart();
  if (!consentTaskCompletionSource) return;
  Base::TaskCompletionSource<bool> wait = std::move(*consentTaskCompletionSource);
  consentTaskCompletionSource.reset();
  wait.TrySetResult(granted);
}

void NativeFirebaseRemoteConfigCore::FetchRemoteConfig(RemoteConfigSuccess success,
                                                       RemoteConfigFailure failure) {
  LogRemoteConfigStep("FetchRemoteConfig");
  PrepareFetchOperation();
  std::shared_ptr<FirebaseAsyncFetchOperation> operation = asyncFetchOperation;
  if (success)
    operation->Succeeded.Connect([success](const RemoteValues& values) { success(values); },
                                 operation->CallbacksLifetime());
  if (failure) operation->Failed.Connect([failure] { failure(); }, operation->CallbacksLifetime());
  if (!operation->IsRunning()) Base::Spawn(FetchRemoteConfigAsync(), lifetime);
}

void NativeFirebaseRemoteConfigCore::FetchRemoteConfig() {
  LogRemoteConfigStep("FetchRemoteConfig");
  Base::Spawn(FetchAndRaise(), lifetime);
}

Base::Task<> NativeFirebaseRemoteConfigCore::FetchAndRaise() {
  co_await FetchRemoteConfigAsync();
  if (!asyncFetchOperation || asyncFetchOperation->Status() != FetchStatus::Success) {
    LogRemoteConfigStep("OnFirebaseRemoteConfigFetchFailed");
    events.RemoteConfigLoadingFailed.Raise();
    co_return;
  }
  ChekUseOverrideValues();
  LogRemoteConfigStep("OnFirebaseRemoteConfigFetchSuccessful");
  events.RemoteConfigLoadingSucceeded.Raise(remoteConfig);
}

void NativeFirebaseRemoteConfigCore::FetchParsed(bool parsed) {
  if (!asyncFetchOperation) return;
  if (!parsed) {
    asyncFetchOperation->SignalFail();
    return;
  }
  ChekUseOverrideValues();
  asyncFetchOperation->SignalSuccess(remoteConfig);
}

void NativeFirebaseRemoteConfigCore::FetchFailed(const std::optional<std::string>& error) {
  Log::ErrorFormat("{0} {1}.", PreLog, "OnFetchFailed");
  if (error && !error->empty()) Log::Error(*error);
  if (asyncFetchOperation) asyncFetchOperation->SignalFail();
}

void NativeFirebaseRemoteConfigCore::OnFirebaseRemoteConfigUpdate(
    const std::vector<std::string>& changedKeys) {
  LogRemoteConfigStep("OnFirebaseRemoteConfigUpdate");
  events.RemoteConfigUpdated.Raise(remoteConfig, changedKeys);
}

void NativeFirebaseRemoteConfigCore::ChekUseOverrideValues() {
  std::shared_ptr<FirebaseRemoteConfigConfigNode> node = ConfigNode();
  if (!node->UseOverrideValues()) return;
  for (const auto& pair : node->overrideValues)
    if (pair.Enabled()) remoteConfig[pair.key] = pair.value;
  Log::InfoFormat("{0} Loaded {1} override values.", PreLog, remoteConfig.size());
  LogRemoteConfigStep("OnFirebaseRemoteConfigFetchSuccessful");
  events.RemoteConfigLoadingSucceeded.Raise(remoteConfig);
}

}  // namespace Tarvello::Firebase
