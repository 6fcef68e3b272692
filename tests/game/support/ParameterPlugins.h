/*
 * Serves tests as the plug-in layer: one object is both the service and its own configuration, so
 * Config() hands back the object itself and GetParameter reads from the public map. The other
 * plug-ins are answered with null pointers, the lifecycle calls do nothing, and the state queries
 * return fixed values.
 */
#pragma once

#include <map>
#include <string>

#include "framework/kernel/plugins/IPluginsService.h"

namespace Simmerak::Testing {

/// A plug-in layer that knows only its remote parameters.
class ParameterPlugins : public Tarvello::Plugins::IPluginsService,
                         public Tarvello::Plugins::IConfig {
 public:
  // Filled directly by a test and read on each lookup, so a later change shows in the next
  // GetParameter call.
  std::map<std::string, std::string> parameters;
  bool IsInitialized() const override { return true; }
  void Initialize() override {}
  void Deinitialize() override {}
  Tarvello::Plugins::IConfig* Config() override { return this; }
  Tarvello::Plugins::ITracking* Tracking() override { return nullptr; }
  Tarvello::Plugins::ISystem* System() override { return nullptr; }
  Tarvello::Plugins::GameState GameState() const override {
    return Tarvello::Plugins::GameState::MainMenu;
  }
  Tarvello::Plugins::Adverts::IAds* Ads() override { return nullptr; }
  Tarvello::Plugins::Store::IStoreNative* Store() override { return nullptr; }
  Tarvello::Plugins::Social::ISocial* Social() override { return nullptr; }
  Tarvello::Plugins::PushNotifications::IPushNotification* PushNotification() override {
    return nullptr;
  }
  Tarvello::Plugins::LocalNotifications::ILocalNotification* LocalNotification() override {
    return nullptr;
  }
  Tarvello::Plugins::Leaderboards::IGameServices* GameServices() override { return nullptr; }
  void* Privacy() override { return nullptr; }
  void SetGameState(Tarvello::Plugins::GameState) override {}
  bool IsConfigDownloaded() const override { return true; }
  bool IsInReview() const override { return false; }
  // A key stored with an empty value returns that empty value; the fallback is for absent keys
  // only. Using find keeps a lookup from inserting the key.
  std::string GetParameter(const std::string& key, const std::string& fallback) override {
    auto found = parameters.find(key);
    return found == parameters.end() ? fallback : found->second;
  }
};

}  // namespace Simmerak::Testing
