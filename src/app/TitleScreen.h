#pragma once

#include <functional>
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

/// The title scene's behaviour until the game's own menus exist: a press of "Play" answers
/// with a bounce of the button, a new caption and the button sound. When the start fails before
/// any of the game's windows can say so, the title window does: its text says the start went
/// wrong and its button, "Retry", starts the game again.
class TitleScreen {
 public:
  static constexpr const char* PlayButton = "Play";
  static constexpr const char* WelcomeText = "Welcome";
  static constexpr const char* PressedCaption = "Let's cook!";
  static constexpr const char* StartFailedText =
      "Something went wrong while starting the game. Please try again.";
  static constexpr const char* RetryCaption = "Retry";

  explicit TitleScreen(Application& application);
  ~TitleScreen();

  /// Times "Play" was pressed.
  int Presses() const { return presses; }
  /// Says that the start failed; the button then calls `retry`, once.
  void ShowStartFailure(std::function<void()> retry);

 private:
  void OnSceneLoaded(Engine::Scene& scene);
  void OnPlay();

  Application& application;
  Base::Handle<Engine::Button> button;
  std::function<void()> retry;
  std::string welcome;  // the title's own text, while the failure is shown in its place
  std::shared_ptr<Engine::AudioClip> clickSound;
  std::unique_ptr<Engine::AudioSource> voice;
  int presses = 0;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace App
