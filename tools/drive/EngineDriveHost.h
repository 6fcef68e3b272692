#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "drive/DriveHost.h"

namespace Base {
class VirtualClock;
}
namespace Engine {
class EventSystem;
class Frame;
class GameObject;
class HttpClient;
class Resources;
class SceneManager;
class Window;
}  // namespace Engine

namespace Drive {

class EngineDriveHost;

/// The parts of a wired, headless game that the driver works through.
struct EngineParts {
  Engine::Window& window;
  Engine::SceneManager& scenes;
  Engine::Frame& frame;
  Base::VirtualClock& clock;
  /// Runs one frame of the game: pumps the window's events, steps the frame loop.
  std::function<void()> step;
  /// Draws the current frame and writes it as PNG; an error text on failure.
  std::function<std::optional<std::string>(const std::string& file)> shot;
  Engine::HttpClient* http = nullptr;
  /// One JSON line describing where the player is; absent while the game has no such state.
  std::function<std::string()> state;
  /// Plays on through the host until `stages` more stages are won or `until` shows, saying on
  /// `output` what it met; absent while there is no game to play.
  std::function<std::optional<std::string>(EngineDriveHost& host, int stages,
                                           const std::string& until, std::ostream& output)>
      autoplay;
  /// Where a running lesson points; absent while the game has no lessons.
  std::function<std::optional<ScreenRect>(EngineDriveHost& host)> hint;
  /// The running lesson's marks, checked against a target; absent while the game has no lessons.
  std::function<std::string(EngineDriveHost& host, const std::string& target, std::ostream& output)>
      marks;
  /// The windows on screen checked whole; absent while the game has no windows.
  std::function<std::string(EngineDriveHost& host, std::ostream& output)> fit;
  /// Where the game's bundles are loaded; a step waits for the loads still reading.
  Engine::Resources* resources = nullptr;
  /// Where the game's pointer input goes; without it a tap aims at the centre of what it names.
  Engine::EventSystem* events = nullptr;
  /// The city a player goes on to from the one on screen, with its travel button; absent while
  /// the game has no cities.
  std::function<std::optional<Destination>(std::string& why)> nextCity;
  /// What in the game may hold the screen (windows, locks, lessons), for a dead screen's report;
  /// absent while there is no game.
  std::function<std::string()> holds;
  /// Switches the game to the named state; an error text when there is no such state. Absent
  /// while the game has no states.
  std::function<std::string(const std::string& state)> enter;
  /// Shows a registered window by its key; an error text when it cannot.
  std::function<std::string(const std::string& key)> open;
  /// A rule checked after every step: none while it holds, else the breach. The first breach is
  /// kept until the script takes it; absent, nothing is checked.
  std::function<std::optional<std::string>()> invariant;
};

/// Drives the engine through real input events on a virtual clock at 60 steps a second. Names
/// find the first visible object whose name, or the end of whose path, matches.
class EngineDriveHost : public DriveHost {
 public:
  explicit EngineDriveHost(EngineParts parts) : parts(std::move(parts)) {}

  void Run(double seconds) override;
  void Step() override;
  std::optional<ScreenRect> FindVisible(const std::string& name) override;
  std::optional<std::string> TextOf(const std::string& name) override;
  std::vector<TreeEntry> Tree() override;
  std::optional<ScreenPoint> TapPoint(const std::string& name, std::string& why) override;
  void PointerDown(float x, float y) override;
  void PointerMove(float x, float y) override;
  void PointerUp(float x, float y) override;
  bool Key(const std::string& name) override;
  std::optional<std::string> Shot(const std::string& file) override;
  std::string State() override;
  void SkipTime(double seconds) override;
  void SetNetwork(bool on) override;
  void Pause() override;
  void Resume() override;
  std::optional<std::string> Autoplay(int stages, const std::string& until,
                                      std::ostream& output) override;
  std::optional<Destination> NextCity(std::string& why) override;
  void Quit() override;
  bool QuitRequested() override;
  bool WouldConfirmQuit(float x, float y) override;
  std::optional<ScreenRect> Hint() override;
  std::string LessonMarks(const std::string& target, std::ostream& output) override;
  std::string ScreenFit(std::ostream& output) override;
  std::string EnterState(const std::string& name) override;
  std::string OpenWindow(const std::string& key) override;
  ScreenRect Screen() override;
  std::string ScreenHolds() override;
  std::optional<std::string> TakeBreach() override;
  std::optional<int> WritesMade() override;
  bool KillAtWrite(int step) override;
  /// The game's save was opened through `Engine::WriteFaults`' layer, which counts its writes.
  void SetWritesCounted(bool counted) { writesCounted = counted; }

  /// The window rectangle of an object, if it is active and shows on screen; cut to the screen
  /// unless `clip` is false.
  std::optional<ScreenRect> RectOf(const Engine::GameObject& object, bool clip = true) const;
  /// The object a press at this window point reaches first; null when none takes it.
  Engine::GameObject* TopmostAt(float x, float y) const;

 private:
  void Pointer(int type, float x, float y);
  Engine::GameObject* FindObject(const std::string& name);

  EngineParts parts;
  bool pointerHeld = false;
  bool writesCounted = false;
  std::int64_t steps = 0;
  std::int64_t stepTicks = 0;
  std::optional<std::string> breach;
};

}  // namespace Drive
