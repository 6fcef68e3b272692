#pragma once

#include <memory>
#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Button;
class Label;
class Scene;
class SceneManager;
}  // namespace Engine

namespace App {

class Application;

/// The title scene's behaviour: it stands while the game starts, a press of "Play" answers with
/// a bounce of the button, a new caption and the button sound, and the scene goes as soon as the
/// game's first screen after its start-up (the city map) is entered.
class TitleScreen {
 public:
  static constexpr const char* PlayButton = "Play";
  static constexpr const char* PressedCaption = "Let's cook!";
  /// The game's first state, which the title stays above.
  static constexpr const char* StartUpState = "InitState";

  explicit TitleScreen(Application& application);
  ~TitleScreen();

  /// Times "Play" was pressed.
  int Presses() const { return presses; }

 private:
  void OnSceneLoaded(Engine::Scene& scene);
  void OnPlay();
  void OnFrameworkStarted();
  void OnActiveStateChanged(const std::string& identifier);

  Application& application;
  Base::Handle<Engine::Button> button;
  std::shared_ptr<Engine::AudioClip> clickSound;
  std::unique_ptr<Engine::AudioSource> voice;
  int presses = 0;
  bool unloading = false;
  Base::Lifetime stateLifetime;  // the running framework's state machine
  Base::Lifetime lifetime;       // last member, so it ends first
};

}  // namespace App
