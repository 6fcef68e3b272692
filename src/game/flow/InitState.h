#pragma once

#include "framework/states/State.h"

namespace Simmerak::Flow {

/// The game's first state: enters the last played city, or shows why the game could not
/// start (the no-internet popup or the start-up error popup), or carries out a pending silent
/// re-initialisation.
class InitState : public Tarvello::States::State {
 public:
  void OnEntered(Tarvello::States::State* previousState) override;
  void OnExited(Tarvello::States::State* nextState) override;
  void ProcessBackRequest() override {}

  static constexpr const char* StartScene = "CoreInitScene";

 private:
  void EnterLastCity();
  void ShowNoConnectionPopup();
  void ShowErrorPopup();
};

}  // namespace Simmerak::Flow
