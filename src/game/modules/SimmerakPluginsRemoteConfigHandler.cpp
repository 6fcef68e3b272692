/*
 * Copies one key from the plugin configuration node at initialization and runs each callback it is
 * given within the same call.
 */
#include "game/modules/SimmerakPluginsRemoteConfigHandler.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/PluginsRemoteConfigHandler.h"

namespace Simmerak::Modules {

void SimmerakPluginsRemoteConfigHandler::Describe(
    Base::TypeBuilder<SimmerakPluginsRemoteConfigHandler> type) {
  type.Named("Simmerak.Modules.SimmerakPluginsRemoteConfigHandler")
      .Implements<Tarvello::IRemoteConfigHandler>();
}

void SimmerakPluginsRemoteConfigHandler::Initialize(
    std::function<void()> configDownloadedCallback) {
  // Without a configuration or its node the key stays as it was, and the callback below still
  // runs.
  if (auto* config = Tarvello::Core::GetConfig())
    if (auto node = config->GetConfigNode<Tarvello::PluginsRemoteHandlerConfig>(
            Tarvello::PluginsRemoteHandlerConfig::ConfigKey))
      coreDiffKey = node->coreDiffKey;
  // Runs last, so a caller that reads CoreDiffKey() from inside it sees the new key.
  if (configDownloadedCallback) configDownloadedCallback();
}

void SimmerakPluginsRemoteConfigHandler::Deinitialize(std::function<void()> callback) {
  if (callback) callback();
}

}  // namespace Simmerak::Modules
