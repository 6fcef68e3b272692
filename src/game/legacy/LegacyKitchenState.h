#pragma once

#include <memory>
#include <string>

#include "base/Lifetime.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/states/State.h"
#include "game/config/LevelData.h"

namespace Tarvello::UI {
class Window;
}

namespace Simmerak::Legacy {

/// The level the older kitchen plays, with its scene.
class LegacyLevelConfig : public Tarvello::ConfigNode {
 public:
  static void Describe(Base::TypeBuilder<LegacyLevelConfig> type);
  static constexpr const char* ConfigKey = "Legacy level";
  std::string Key() const override { return ConfigKey; }

  std::string sceneName = "Legacy/SanFrancisco01";
  Data::LevelDataExternal level;
};

/// The older kitchen as a state of its own, entered only by naming it. It sets up the level the
/// kitchen plays, loads the guests' figures and the kitchen's scene, keeps the level paused
/// while the pause window shows, and once a result window closes restores time and returns to
/// the city map.
class LegacyKitchenState : public Tarvello::States::State {
 public:
  static constexpr const char* CustomersBundle = "customers_0";
  static constexpr const char* CityState = "CityState";

  Base::Routine ProcessLoad() override;
  Base::Routine ProcessUnload(std::shared_ptr<Tarvello::States::State> loadedState) override;
  void OnEntered(Tarvello::States::State* previousState) override;
  void OnExited(Tarvello::States::State* nextState) override;
  void ProcessBackRequest() override;

 private:
  void OnWindowWillShow(Tarvello::UI::Window* window);
  void OnWindowWillHide(Tarvello::UI::Window* window);
  void ReturnToCity();

  std::string loadedScene;
  bool leaving = false;
  Base::Lifetime windowsLife;  // last member, so it ends first
};

}  // namespace Simmerak::Legacy
