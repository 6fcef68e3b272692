#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/states/State.h"

namespace Simmerak::UI {
class UIRateMePopUp;
}

namespace Simmerak::Flow {

/// The city map: keeps exactly the current city's bundles loaded, loads the city scene and the
/// upgrades scene of each of its restaurants, handles the return from a festival level, and
/// switches multi-touch off while the map is shown.
class CityState : public Tarvello::States::State {
 public:
  bool fromInitState = false;

  Base::Routine ProcessLoad() override;
  Base::Routine ProcessUnload(std::shared_ptr<Tarvello::States::State> loadedState) override;
  void OnEntered(Tarvello::States::State* previousState) override;
  void OnExited(Tarvello::States::State* nextState) override;
  void ProcessBackRequest() override;

  const std::vector<std::string>& AdditionalSceneNames() const { return additionalSceneNames; }
  static const std::string& LastLoadedCityId() { return lastLoadedCityId; }

 private:
  Base::Routine ResolveAssetBundles(std::string currentlyLoadedCityId, std::string newCityId);
  Base::Routine LoadScene(std::string sceneName);
  /// The rate-us popup while it is up and not on its way out; it takes the back key then.
  static UI::UIRateMePopUp* VisibleRateMePopUp();

  std::vector<std::string> additionalSceneNames;
  bool bundlesFailed = false;
  static inline std::string lastLoadedCityId;
};

}  // namespace Simmerak::Flow
