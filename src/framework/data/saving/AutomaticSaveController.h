#pragma once

#include <map>
#include <memory>
#include <vector>

#include "base/Lifetime.h"
#include "framework/data/saving/DataSaveController.h"

namespace Tarvello::Engine {
class IEngineBehaviourHostService;
}

namespace Tarvello::Data {

/// Saves by itself according to each container's saving mode: Minimal and Aggresive containers
/// on application pause and quit, and Aggresive containers also whenever one of their
/// properties is created or changes. Those saves are immediate: they are written on the calling
/// thread before the application goes on.
class AutomaticSaveController {
 public:
  AutomaticSaveController(Properties* properties, DataContainerControllers* controllers,
                          DataSaveController* saveController)
      : properties(properties),
        dataContainerControllers(controllers),
        dataSaveController(saveController) {}

  /// The host whose pause and quit events drive the saves; null for none.
  void SetHost(Engine::IEngineBehaviourHostService* host) { this->host = host; }
  void Initialize() { AttachSaveEvents(); }
  void Deinitialize() { DetachSaveEvents(); }
  void AttachSaveEvents();
  void DetachSaveEvents();
  void UpdateConfigSettings();
  void DetachPropertiesEvents(const std::vector<PropertyDataPtr>& records);

  /// The saves the host's events trigger, also for callers without a host.
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

 private:
  void SaveMinimalContainers();
  void WatchProperty(const PropertyDataPtr& record);
  void OnPropertyCreated(PropertyDataPtr record);
  void OnPropertyRemoved(PropertyDataPtr record);
  bool IsAggressive(const std::string& containerKey) const {
    return aggressiveDataContainerControllers.contains(containerKey);
  }

  Properties* properties;
  DataContainerControllers* dataContainerControllers;
  DataSaveController* dataSaveController;
  Engine::IEngineBehaviourHostService* host = nullptr;
  std::vector<std::shared_ptr<DataContainerController>> minimalDataContainerControllers;
  std::map<std::string, std::shared_ptr<DataContainerController>>
      aggressiveDataContainerControllers;
  std::map<PropertyData*, std::unique_ptr<Base::Lifetime>> watched;
  Base::Lifetime events;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::Data
