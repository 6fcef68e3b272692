#pragma once

#include <string>

namespace Simmerak::Modules {

/// The registered type names of the modules that `Modules` creates by type. Each is made with no
/// arguments from the type registry and must implement the module interface of its slot.
class ModulesTypesDefinitions {
 public:
  std::string gameplayModuleType = "Simmerak.Flow.GameplayModule";
  std::string dataModuleType = "Simmerak.Modules.DataModule";
  std::string audioModuleType = "Simmerak.Modules.AudioModule";
  std::string trackingModuleType = "Simmerak.Tracking.TrackingModule";
  std::string uiModuleType = "Simmerak.UI.UIModule";
  std::string storeModuleType = "Simmerak.Store.StoreModule";
  std::string addonsModuleType = "Simmerak.Addons.AddonsModule";
  std::string tutorialModuleType = "Simmerak.Tutorial.TutorialModule";
};

}  // namespace Simmerak::Modules
