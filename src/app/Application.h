#pragma once

#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Lifetime.h"

namespace Engine {
class AudioDevice;
class DrawList;
class EventSystem;
class FontLibrary;
class Frame;
class HttpClient;
class Input;
class InstanceLock;
class Preferences;
class Renderer;
class Resources;
class SceneManager;
class SpriteAtlas;
class UiSystem;
class Window;
class WorldRenderer;
struct Sprite;
}  // namespace Engine

namespace App {

class Framework;
class GameLog;
class SaveNotices;
class TitleScreen;

/// What the player, or the scripted driver, asks of a run.
struct Options {
  std::filesystem::path dataDir;  // empty: the default data folder
  glm::ivec2 size{1280, 720};
  bool fullscreen = false;
  std::string server;  // empty: the backend answers in-process
  bool verbose = false;
  /// No window: drawing goes offscreen, input comes from `Window::Inject`, sound is mixed
  /// into memory, and frames run as fast as they are stepped.
  bool headless = false;
  /// Draw every frame; the driver draws only when it takes a picture.
  bool drawEachFrame = true;
  /// The engine log to `GameLog`'s file in the data folder, the terminal getting only real
  /// errors; otherwise every line goes to standard error, as the driver and tests want.
  bool logToFile = false;
  /// The SQLite file layer of the save's preference store; empty for the system's. The driver
  /// names the counting one of `Engine::WriteFaults` to kill the game at a chosen write.
  std::string storeFileLayer;
  /// The baked content; empty: `content` beside the program's `bin` folder.
  std::filesystem::path content;
};

/// Start-up failed in a way the player can do something about; the message says what.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The game as one object: it claims the data folder, opens the preference store, the HTTP
/// client, the sound device, the window and its renderer, the fonts and the baked atlases and
/// scenes, binds the framework to all of it and starts the framework core once the first scene
/// has loaded, and runs the frame: window events to the event system, scenes, tweens, then the
/// world and the canvases drawn. `simmerak` runs it on the real clock in a window;
/// `simmerak-drive` makes it headless and steps it on a virtual clock.
class Application {
 public:
  static constexpr double TargetFramesPerSecond = 60;
  /// The scene that opens first.
  static constexpr std::string_view FirstScene = "CoreInitScene";
  /// The family of the framework's fallback font, which draws every shipped language.
  static constexpr std::string_view FallbackTextFamily = "Lemonada";

  /// Throws `StartupError` with a message for the player.
  explicit Application(Options options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// Runs frames until a quit is asked for, at most `TargetFramesPerSecond` a second.
  void Run();
  /// One frame.
  void Step();
  /// Draws the current state of the scenes and presents it.
  void Draw();
  bool QuitRequested() const;

  /// The sprite with this id from any loaded atlas, or null.
  const Engine::Sprite* FindSprite(std::string_view id) const;
  /// A line for the log, written only with `verbose`.
  void Log(std::string_view line) const;

  const Options& Settings() const { return options; }
  const std::filesystem::path& ContentFolder() const { return content; }
  Engine::Window& Window() { return *window; }
  Engine::Renderer& Renderer() { return *renderer; }
  Engine::SceneManager& Scenes() { return *scenes; }
  Engine::EventSystem& Events() { return *events; }
  Engine::Frame& Frame() { return *frame; }
  Engine::FontLibrary& Fonts() { return *fonts; }
  Engine::Preferences& Preferences() { return *preferences; }
  Engine::HttpClient& Http() { return *http; }
  Engine::Resources& Resources() { return *resources; }
  /// The framework core on this game; it starts once the first scene has loaded.
  App::Framework& Framework() { return *framework; }

 private:
  void OpenDataFolder();
  void OpenServices();
  void OpenDisplay();
  void LoadContent();
  void WireFrame();
  void BindFramework();
  void PumpInput();
  /// Moves a headless game's sound mixer on with the clock, so that sounds end as they would.
  void PumpSilentAudio();
  void Render();

  Options options;
  std::filesystem::path content;
  std::filesystem::path dataFolder;
  std::filesystem::path temporaryFolder;
  std::unique_ptr<Engine::InstanceLock> lock;
  std::unique_ptr<GameLog> log;  // before what logs, so it ends after it
  std::unique_ptr<Engine::Preferences> preferences;
  std::unique_ptr<SaveNotices> saveNotices;
  std::unique_ptr<Engine::HttpClient> http;
  std::unique_ptr<Engine::AudioDevice> audio;
  double audioMixedUntil = 0;  // seconds on the clock
  std::unique_ptr<Engine::Window> window;
  std::unique_ptr<Engine::Renderer> renderer;
  std::unique_ptr<Engine::FontLibrary> fonts;
  std::vector<Engine::SpriteAtlas> atlases;
  std::map<std::string, const Engine::Sprite*, std::less<>> sprites;
  std::unique_ptr<Engine::SceneManager> scenes;
  std::unique_ptr<Engine::Frame> frame;
  std::unique_ptr<Engine::Input> input;
  std::unique_ptr<Engine::EventSystem> events;
  std::unique_ptr<Engine::UiSystem> ui;
  std::unique_ptr<Engine::WorldRenderer> world;
  std::unique_ptr<Engine::DrawList> drawList;
  std::unique_ptr<Engine::Resources> resources;
  std::unique_ptr<App::Framework> framework;
  std::unique_ptr<TitleScreen> title;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace App
