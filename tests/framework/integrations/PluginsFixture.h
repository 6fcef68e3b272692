#pragma once

#include <memory>
#include <string>

#include "base/MainThread.h"
#include "base/reflection/Registry.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/IntegrationsTypes.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello::Testing {

/// The engine host and a configuration document in `Core`'s slots, with the integrations'
/// types registered, for services and plug-ins made by hand.
class PluginsFixture : public EngineFixture {
 protected:
  PluginsFixture() {
    RegisterKernelTypes(registry);
    Integrations::RegisterTypes(registry);
    TypeRegistry::Use(registry);
    Step(0);
    host.Initialize();
    Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService",
                  static_cast<Engine::IEngineBehaviourHostService*>(&host));
    UseConfig("{}");
  }
  ~PluginsFixture() override {
    Core::SetSlot("Tarvello.Config", nullptr);
    Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService", nullptr);
    host.Deinitialize();
    TypeRegistry::Use(Base::Registry::Global());
  }

  void UseConfig(const std::string& json) {
    config = std::make_shared<Config>(registry, *Json::GetPropertyTreeFromJson(json));
    Core::SetSlot("Tarvello.Config", config.get());
  }
  /// Runs frames for `seconds` of real time, one every 1/60 s.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) Step(1.0 / 60);
  }
  /// Hands what other threads queued to the main thread, without a frame.
  static void Pump() {
    ThreadUtility::InvokeAwaitingCallbacks();
    Base::MainThread::Pump();
  }

  Base::Registry registry;
  Engine::EngineBehaviourHostService host;
  std::shared_ptr<Config> config;
};

}  // namespace Tarvello::Testing
