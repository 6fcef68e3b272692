#pragma once

#include <functional>

#include "base/Lifetime.h"
#include "framework/states/State.h"

namespace Simmerak::Flow {

/// The game's first state: enters the last played city, or shows why the game could not
/// start (the no-internet popup or the start-up error popup), or carries out a pending silent
/// re-initialisation. What the player must read before play (see `SetBeforePlay`) comes before
/// the city, so that no lesson starts over it.
class InitState : public Tarvello::States::State {
 public:
  void OnEntered(Tarvello::States::State* previousState) override;
  void OnExited(Tarvello::States::State* nextState) override;
  /// The back key closes what is told before play, as its button does; otherwise it does
  /// nothing here, so that it never puts away a start-up popup or the loading window.
  void ProcessBackRequest() override;

  static constexpr const char* StartScene = "CoreInitScene";

  /// Asked each time the started game would enter the last played city, with the step that
  /// enters it. It either shows the player something that must be read first (a save file found
  /// damaged and set aside, say), runs the step once the player has closed it and answers true,
  /// or has nothing to tell and answers false, and the city is entered at once.
  using BeforePlay = std::function<bool(std::function<void()> enterCity)>;
  /// Installs the one hook, or removes it with an empty one.
  static void SetBeforePlay(BeforePlay hook);

 private:
  void EnterLastCity();
  void ShowNoConnectionPopup();
  void ShowErrorPopup();

  static inline BeforePlay beforePlay;
  bool tellingBeforePlay = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Simmerak::Flow
