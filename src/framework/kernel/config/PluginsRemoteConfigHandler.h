#pragma once

#include <functional>
#include <string>

#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/IRemoteConfigHandler.h"

namespace Tarvello {

/// The "PluginsRemoteHandlerConfig" section: which remote parameter carries the configuration
/// patch.
class PluginsRemoteHandlerConfig : public ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<PluginsRemoteHandlerConfig> type);
  static constexpr const char* ConfigKey = "PluginsRemoteHandlerConfig";
  static constexpr const char* DefaultNodeFileName = "Plugins Remote Handler Config Node";

  std::string Key() const override { return ConfigKey; }

  std::string coreDiffKey = "CORE_CONFIG_DIFF";
};

/// The default remote configuration handler: once the framework has started, and after every
/// new download of remote configuration, it reads the patch from one parameter of the plug-in
/// layer's remote configuration and applies it permanently. It never makes start-up wait.
class PluginsRemoteConfigHandler : public IRemoteConfigHandler {
 public:
  static void Describe(Base::TypeBuilder<PluginsRemoteConfigHandler> type);

  bool IsAwaitable() const override { return false; }
  void Initialize(std::function<void()> continuation) override;
  void Deinitialize(std::function<void()> continuation) override;

 private:
  void OnCoreInitialized();
  void OnPluginsInitialized();
  void TryApplyPatch();

  std::string coreDiffKey;
  Base::Lifetime coreLifetime;     // the subscription to the framework's start
  Base::Lifetime pluginsLifetime;  // the subscriptions to the plug-in layer
};

}  // namespace Tarvello
