/*
 * Offers the simulated plug-ins through the common plug-in service interface. The service owns
 * them through unique pointers, and its accessors lend out raw pointers that stay valid only while
 * the service lives. GameState is answered straight from the configuration node.
 */
#pragma once

#include <memory>

#include "base/reflection/Reflection.h"
#include "framework/integrations/testplugins/Ads.h"
#include "framework/integrations/testplugins/DevicePlugins.h"
#include "framework/integrations/testplugins/Social.h"
#include "framework/integrations/testplugins/TestConfig.h"
#include "framework/integrations/testplugins/Tracking.h"
#include "framework/kernel/plugins/IPluginsService.h"

namespace Tarvello::TestPlugins {

/// The plug-in layer made of simulated plug-ins: each call is logged, queries are answered from
/// the "testPlugins" section, and asynchronous outcomes arrive after a short random delay of
/// real time as that section says. Nothing is shown and no platform is called.
class TestPluginsService : public CoreService, public Plugins::IPluginsService {
 public:
  static void Describe(Base::TypeBuilder<TestPluginsService> type);
  TestPluginsService();
  ~TestPluginsService() override;

  // Read from the node at call time, so a change made in the shared node shows at the next call.
  Plugins::GameState GameState() const override { return configNode->gameState; }
  Plugins::Adverts::IAds* Ads() override { return ads.get(); }
  // This layer has no store object, so callers must test for null before use.
  Plugins::Store::IStoreNative* Store() override { return nullptr; }
  Plugins::Social::ISocial* Social() override { return social.get(); }
  Plugins::ISystem* System() override { return system.get(); }
  Plugins::PushNotifications::IPushNotification* PushNotification() override {
    return pushNotification.get();
  }
  Plugins::LocalNotifications::ILocalNotification* LocalNotification() override {
    return localNotification.get();
  }
  Plugins::ITracking* Tracking() override { return tracking.get(); }
  Plugins::IConfig* Config() override { return config.get(); }
  Plugins::Leaderboards::IGameServices* GameServices() override { return gameServices.get(); }
  // Returns no pointer: the implementation throws std::logic_error on each call.
  void* Privacy() override;
  void SetGameState(Plugins::GameState gameState) override;

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  // Must stay equal to the name given in Describe, as both identify the same type.
  std::string ServiceTypeName() const override { return "Tarvello.TestPlugins.TestPluginsService"; }

 private:
  // Replaced in OnInitialize. Declared before the plug-ins, so it is destroyed after them, since
  // members are destroyed in reverse order.
  std::shared_ptr<Configuration::TestPluginsConfigNode> configNode;
  std::unique_ptr<Adverts::Ads> ads;
  std::unique_ptr<Tracking::Tracking> tracking;
  std::unique_ptr<Sys::SystemNative> system;
  std::unique_ptr<PushNotifications::PushNotification> pushNotification;
  std::unique_ptr<LocalNotifications::LocalNotification> localNotification;
  std::unique_ptr<Configuration::Config> config;
  std::unique_ptr<Social::SocialPlugins> social;
  std::unique_ptr<Leaderboards::GameServicesPlugin> gameServices;
};

}  // namespace Tarvello::TestPlugins
