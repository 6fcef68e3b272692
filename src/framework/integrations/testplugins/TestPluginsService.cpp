/*
 * Creates the simulated plug-ins and takes them through their life. Construction already makes the
 * objects, so the accessors have something to return before initialization. OnInitialize refreshes
 * the configuration, starts the plug-ins and then announces it; OnDeinitialize cancels delayed
 * work before it stops them.
 */
#include "framework/integrations/testplugins/TestPluginsService.h"

#include <stdexcept>

#include "base/reflection/Enum.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::TestPlugins {

// The required and preceding services are named by strings, so the compiler does not notice when
// one of them is renamed.
void TestPluginsService::Describe(Base::TypeBuilder<TestPluginsService> type) {
  type.Named("Tarvello.TestPlugins.TestPluginsService")
      .FormerName("Tarvello.TestModules.Plugins.Plugins")
      .Inherits<CoreService>()
      .Implements<Plugins::IPluginsService>()
      .Marker(RequiredServices{{"Tarvello.Engine.IEngineBehaviourHostService"}})
      .Marker(InitializeAfterServices{
          {"Tarvello.FilteredLoggerConfigurator.ILoggerConfiguratorService"}});
}

TestPluginsService::TestPluginsService()
    : configNode(Configuration::TestPluginsConfigNode::Fetch()),
      ads(std::make_unique<Adverts::Ads>()),
      tracking(std::make_unique<Tracking::Tracking>()),
      system(std::make_unique<Sys::SystemNative>()),
      pushNotification(std::make_unique<PushNotifications::PushNotification>()),
      localNotification(std::make_unique<LocalNotifications::LocalNotification>()),
      config(std::make_unique<Configuration::Config>()),
      social(std::make_unique<Social::SocialPlugins>()),
      gameServices(std::make_unique<Leaderboards::GameServicesPlugin>()) {}

TestPluginsService::~TestPluginsService() = default;

void TestPluginsService::OnInitialize() {
  // Fetched again because the constructor may have run before the configuration was loaded and
  // then holds only the defaults.
  configNode = Configuration::TestPluginsConfigNode::Fetch();
  ads->Initialize();
  tracking->Initialize();
  system->Initialize();
  pushNotification->Initialize();
  config->Initialize();
  social->Initialize();
  gameServices->Initialize();
  // Raised after the Initialize calls above, so listeners can use the plug-ins started there.
  Initialized.Raise();
}

void TestPluginsService::OnDeinitialize() {
  // Comes first so that a delayed outcome does not reach a plug-in that has already been
  // deinitialized.
  Utilities::Utils::CancelAllPendingActions();
  ads->Deinitialize();
  tracking->Deinitialize();
  system->Deinitialize();
  pushNotification->Deinitialize();
  config->Deinitialize();
  social->Deinitialize();
  gameServices->Deinitialize();
}

void* TestPluginsService::Privacy() {
  throw std::logic_error(
      "Privacy is no longer implemented. Used Core.GetService<IConsentService>() instead.");
}

void TestPluginsService::SetGameState(Plugins::GameState gameState) {
  Log::InfoFormat("Set game state to {0}", gameState);
}

}  // namespace Tarvello::TestPlugins
