#pragma once

#include <set>
#include <string>

#include "base/Lifetime.h"
#include "framework/states/State.h"

namespace Tarvello::UI {
class Window;
}

namespace Simmerak::Flow {

/// A running level: loads the shared customer bundle and the restaurant's scene, and opens the
/// pause panel on the back key and when the application goes to the background. A notice that
/// comes over the level (a message dialog, the start's error popup) pauses it as the pause panel
/// does, while it shows: the stage must not run on under a window the player has to read.
class RestaurantState : public Tarvello::States::State {
 public:
  static constexpr const char* CustomersBundle = "customers_0";

  Base::Routine ProcessLoad() override;
  Base::Routine ProcessUnload(std::shared_ptr<Tarvello::States::State> loadedState) override;
  void OnEntered(Tarvello::States::State* previousState) override;
  void OnExited(Tarvello::States::State* nextState) override;
  void ProcessBackRequest() override;

  const std::string& AdditionalSceneName() const { return additionalSceneName; }

 private:
  void OnApplicationPause(bool paused);
  void OnWindowWillShow(Tarvello::UI::Window* window);
  void OnWindowHidden(Tarvello::UI::Window* window);

  std::string additionalSceneName;
  std::set<const Tarvello::UI::Window*> noticesShown;
  Base::Lifetime pauseLife;
};

}  // namespace Simmerak::Flow
