#pragma once

#include <string>

#include "base/Lifetime.h"
#include "framework/states/State.h"

namespace Simmerak::Flow {

/// A running level: loads the shared customer bundle and the restaurant's scene, and opens the
/// pause panel on the back key and when the application goes to the background.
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

  std::string additionalSceneName;
  Base::Lifetime pauseLife;
};

}  // namespace Simmerak::Flow
