#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigHandler.h"

#include <exception>
#include <stdexcept>

#include "base/reflection/TypeBuilder.h"
#include "framework/integrations/firebase/FirebaseWrapper.h"
#include "framework/integrations/firebase/IFirebaseService.h"
#include "framework/integrations/firebase/remoteconfig/FirebaseRemoteConfigConfigNode.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/config/KernelNodes.h"

namespace Tarvello::Firebase {

using Configuration::FirebaseRemoteConfigConfigNode;

namespace {

template <typename T>
std::shared_ptr<T> Node(const char* key) {
  std::shared_ptr<T> node;
  if (Config* config = Core::GetConfig()) node = config->GetConfigNode<T>(key);
  return node ? node : std::make_shared<T>();
}

}  // namespace

void FirebaseRemoteConfigHandler::Describe(Base::TypeBuilder<FirebaseRemoteConfigHandler> type) {
  type.Named("Tarvello.Firebase.FirebaseRemoteConfigHandler").Implements<IRemoteConfigHandler>();
}

FirebaseRemoteConfigHandler::FirebaseRemoteConfigHandler()
    : firebase(&FirebaseWrapper::Firebase()),
      firebaseRemoteConfig(&FirebaseRemoteConfigWrapper::FirebaseRemoteConfig()) {}

FirebaseRemoteConfigHandler::~FirebaseRemoteConfigHandler() = default;

bool FirebaseRemoteConfigHandler::FetchDelayedUntilConsentObtained() const {
  return Node<FirebaseRemoteConfigConfigNode>(FirebaseRemoteConfigConfigNode::ConfigKey)
      ->delayFetchUntilConsent;
}

void FirebaseRemoteConfigHandler::Initialize(std::function<void()> configDownloadedCallback) {
  coreConfigPatchingCompletedCallback = std::move(configDownloadedCallback);
  auto node = Node<FirebaseRemoteConfigConfigNode>(FirebaseRemoteConfigConfigNode::ConfigKey);
  const bool waitForRemoteConfig =
      Node<ServicesFacadeConfigNode>(ServicesFacadeConfigNode::ConfigKey)->waitForRemoteConfig;
  coreDiffKey = node->coreDiffKey;
  if (coreDiffKey.empty()) {
    if (waitForRemoteConfig) {
      Log::Error(EmptyKeyMessage);
      coreConfigPatchingCompletedCallback = nullptr;
      throw std::runtime_error(EmptyKeyMessage);
    }
    Log::Warning(EmptyKeyMessage);
    Finish();
    return;
  }
  if (waitForRemoteConfig) {
    Log::Info("Waiting for config.");
    firebase->Initialize();
    if (firebaseRemoteConfig->IsRemoteConfigInitialized()) {
      // The platform is already up (a restart in the same process): it will not report again.
      GetRemoteConfig();
      return;
    }
    firebaseRemoteConfig->Events().FirebaseRemoteConfigInitializedSuccessful.Connect(
        this, &FirebaseRemoteConfigHandler::GetRemoteConfig, subscriptions);
    firebaseRemoteConfig->Initialize();
    return;
  }
  if (Core::IsInitialized()) {
    GetRemoteConfig();
    return;
  }
  Core::InitializationSucceeded().Connect(this, &FirebaseRemoteConfigHandler::GetRemoteConfig,
                                          subscriptions);
}

void FirebaseRemoteConfigHandler::Deinitialize(std::function<void()> callback) {
  subscriptions.Restart();
  if (callback) callback();
}

void FirebaseRemoteConfigHandler::GetRemoteConfig() {
  subscriptions.Restart();
  Log::Info("Fetching remote config.");
  auto token = lifetime.GetToken();
  firebaseRemoteConfig->FetchRemoteConfig(
      [this, token](const RemoteValues& values) {
        if (token.Alive()) OnFetched(values);
      },
      [this, token] {
        if (token.Alive()) OnFetchFailed();
      });
}

void FirebaseRemoteConfigHandler::OnFetched(const RemoteValues& values) {
  auto found = values.find(coreDiffKey);
  if (found == values.end()) {
    Log::Warning(
        "Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: " +
        coreDiffKey);
  } else {
    try {
      ApplyPatchFromRemoteConfig(found->second);
    } catch (const std::exception& error) {
      // A patch that cannot be applied leaves the configuration as loaded; the start goes on.
      Log::ErrorFormat("Applying the remote config patch failed: {0}", error.what());
    }
    Log::Info("Core Config patched with remote diff from Firebase Remote Config.");
  }
  Finish();
}

void FirebaseRemoteConfigHandler::OnFetchFailed() {
  Log::Error("Downloading Firebase Remote Config failed.");
  Finish();
}

void FirebaseRemoteConfigHandler::Finish() {
  std::function<void()> callback = std::move(coreConfigPatchingCompletedCallback);
  coreConfigPatchingCompletedCallback = nullptr;
  if (callback) callback();
}

bool FirebaseRemoteConfigHandler::ApplyPatchFromRemoteConfig(const std::string& diff) {
  if (diff.empty()) return false;
  return ConfigTools::ApplyPatch(diff, true);
}

}  // namespace Tarvello::Firebase
