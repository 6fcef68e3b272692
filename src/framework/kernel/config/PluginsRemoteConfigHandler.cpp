/*
 * Applies a configuration patch fetched through the plug-in layer, in stages driven by signals.
 * Initialize reads the parameter key and subscribes to the framework's start; that callback waits
 * for the plug-in layer if it is not ready yet; then the patch is tried once, and again after each
 * download. The subscriptions hang on two lifetimes, which Deinitialize restarts.
 */
#include "framework/kernel/config/PluginsRemoteConfigHandler.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/plugins/IPluginsService.h"

namespace Tarvello {

void PluginsRemoteHandlerConfig::Describe(Base::TypeBuilder<PluginsRemoteHandlerConfig> type) {
  type.Named("Tarvello.Initialization.PluginsRemoteHandlerConfig")
      .Inherits<ConfigNode>()
      .Field("coreDiffKey", &PluginsRemoteHandlerConfig::coreDiffKey);
}

void PluginsRemoteConfigHandler::Describe(Base::TypeBuilder<PluginsRemoteConfigHandler> type) {
  type.Named("Tarvello.Initialization.PluginsRemoteConfigHandler")
      .Implements<IRemoteConfigHandler>();
}

void PluginsRemoteConfigHandler::Initialize(std::function<void()> continuation) {
  // Cleared first so that a repeated Initialize that finds no configuration node does not go on
  // using the earlier key.
  coreDiffKey.clear();
  if (Config* config = Core::GetConfig()) {
    if (auto node = config->GetConfigNode<PluginsRemoteHandlerConfig>(
            PluginsRemoteHandlerConfig::ConfigKey))
      coreDiffKey = node->coreDiffKey;
  }
  // Without a key there is no parameter to look up, so the later stages are never subscribed.
  if (!coreDiffKey.empty())
    Core::InitializationSucceeded().Connect(this, &PluginsRemoteConfigHandler::OnCoreInitialized,
                                            coreLifetime);
  if (continuation) continuation();
}

void PluginsRemoteConfigHandler::OnCoreInitialized() {
  Plugins::IPluginsService* plugins = Core::Plugins();
  if (!plugins) return;
  pluginsLifetime.Restart();
  if (plugins->IsInitialized()) {
    OnPluginsInitialized();
    return;
  }
  plugins->Initialized.Connect(this, &PluginsRemoteConfigHandler::OnPluginsInitialized,
                               pluginsLifetime);
}

void PluginsRemoteConfigHandler::OnPluginsInitialized() {
  Plugins::IPluginsService* plugins = Core::Plugins();
  if (!plugins) return;
  // This method runs either from the signal or directly from OnCoreInitialized. After the signal,
  // the disconnect keeps a repeated one from adding a second download subscription.
  plugins->Initialized.Disconnect(this, &PluginsRemoteConfigHandler::OnPluginsInitialized);
  // Tried before subscribing, because a download that finished earlier may not be announced again.
  TryApplyPatch();
  if (Plugins::IConfig* remote = plugins->Config())
    remote->NewConfigDownloaded.Connect(this, &PluginsRemoteConfigHandler::TryApplyPatch,
                                        pluginsLifetime);
}

void PluginsRemoteConfigHandler::TryApplyPatch() {
  Plugins::IPluginsService* plugins = Core::Plugins();
  Plugins::IConfig* remote = plugins ? plugins->Config() : nullptr;
  if (!remote) return;
  const std::string patch = remote->GetParameter(coreDiffKey, "");
  if (!patch.empty()) ConfigTools::ApplyPatch(patch, true);
}

void PluginsRemoteConfigHandler::Deinitialize(std::function<void()> continuation) {
  coreLifetime.Restart();
  pluginsLifetime.Restart();
  if (continuation) continuation();
}

}  // namespace Tarvello
