#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "base/Lifetime.h"

namespace Base {
class Registry;
}
namespace Engine {
class EventSystem;
class Input;
class Font;
class Frame;
class HttpClient;
class Preferences;
class Resources;
class SceneManager;
struct Sprite;
}  // namespace Engine
namespace Tarvello {
class EngineConfigStorage;
}

namespace App {

/// Registers every layer's types in the one fixed order the program and its tools share: the
/// engine's, the kernel's, then each framework folder's, then the game's.
void RegisterTypes(Base::Registry& registry);

/// What the framework runs on. All of it must outlive the `Framework`.
struct FrameworkBindings {
  Engine::SceneManager* scenes = nullptr;
  Engine::Frame* frame = nullptr;
  Engine::EventSystem* events = nullptr;
  Engine::Input* input = nullptr;
  Engine::Resources* resources = nullptr;  // over the baked content folder
  Engine::Preferences* preferences = nullptr;
  Engine::HttpClient* http = nullptr;
  std::filesystem::path content;     // the baked content, shipped with the game
  std::filesystem::path dataFolder;  // the player's persistent data
  std::filesystem::path temporaryFolder;
  bool headless = false;
  /// The sprites and fonts the predefined windows are made of.
  std::function<const Engine::Sprite*(std::string_view id)> findSprite;
  Engine::Font* titleFont = nullptr;
  Engine::Font* textFont = nullptr;
  /// One frame of the game while the core stops: time must pass, since services finish batched
  /// work on the clock. Null: the frame is stepped as it is.
  std::function<void()> stepFrame;
  /// Tells the player that the start failed when the framework is down and none of its
  /// windows can; it is handed what starts the game again.
  std::function<void(std::function<void()> retry)> startFailed;
};

/// The framework core on the running engine. Construction hands the engine's objects to the
/// framework (its engine context, the configuration storage and hash, the preference store of
/// the data service, the web client, the data and cache folders, the window kit and the
/// predefined window templates) and installs the configured logger output; `Start` is the
/// engine's start hook, called once the first scene has loaded. Destruction stops the core
/// and takes every binding back, so a later `Framework` starts clean.
class Framework {
 public:
  explicit Framework(FrameworkBindings bindings);
  ~Framework();
  Framework(const Framework&) = delete;
  Framework& operator=(const Framework&) = delete;

  /// Loads the shipped configuration and starts the core when it asks for that (the default).
  void Start();
  /// Stops the core, stepping frames until the services are down (at most `maximumFrames`).
  /// True when it stopped.
  bool Stop(int maximumFrames = 600);

 private:
  void OnInitialized();

  FrameworkBindings bindings;
  std::unique_ptr<Tarvello::EngineConfigStorage> configStorage;
  bool started = false;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace App
