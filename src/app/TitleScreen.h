#pragma once

#include <memory>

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

/// The title scene's behaviour until the game's own menus exist: a press of "Play" answers
/// with a bounce of the button, a new caption and the button sound.
class TitleScreen {
 public:
  static constexpr const char* PlayButton = "Play";
  static constexpr const char* PressedCaption = "Let's cook!";

  explicit TitleScreen(Application& application);
  ~TitleScreen();

  /// Times "Play" was pressed.
  int Presses() const { return presses; }

 private:
  void OnSceneLoaded(Engine::Scene& scene);
  void OnPlay();

  Application& application;
  Base::Handle<Engine::Button> button;
  std::shared_ptr<Engine::AudioClip> clickSound;
  std::unique_ptr<Engine::AudioSource> voice;
  int presses = 0;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace App
