#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Drive {

/// A rectangle on screen, in window pixels from the top left.
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

/// A point on screen, in window pixels from the top left.
struct ScreenPoint {
  float x = 0;
  float y = 0;
};

/// One visible object that shows text or takes input.
struct TreeEntry {
  std::string path;
  ScreenRect rect;
  std::string text;
};

/// A city to travel to, and the button on the city selection that travels there.
struct Destination {
  std::string city;
  std::string button;
};

/// What the script driver needs of the running game. The game behind it is wired exactly as the
/// player's, but on a virtual clock and with no window; the driver acts only through pointer and
/// key events, and reads the screen back.
class DriveHost {
 public:
  virtual ~DriveHost() = default;

  /// Runs the game for `seconds` of game time at 60 steps a second, as fast as it can.
  virtual void Run(double seconds) = 0;
  /// Steps the game one frame (1/60 s).
  virtual void Step() = 0;

  /// The screen rectangle of the visible object whose name, or the end of whose path, is
  /// `name`; none when no such object is visible.
  virtual std::optional<ScreenRect> FindVisible(const std::string& name) = 0;
  /// The text the named visible object shows; none when it shows none or is not visible.
  virtual std::optional<std::string> TextOf(const std::string& name) = 0;
  virtual std::vector<TreeEntry> Tree() = 0;
  /// Where a tap on the named visible object reaches it: the centre of its rectangle; for a
  /// thing of the world whose centre something else covers (a map building under a HUD widget),
  /// the uncovered point of it nearest the centre, as a player would aim. None when it is not
  /// visible or covered all over; then `why` says which.
  virtual std::optional<ScreenPoint> TapPoint(const std::string& name, std::string& why) {
    const std::optional<ScreenRect> rect = FindVisible(name);
    if (!rect) {
      why = name + " is not visible";
      return std::nullopt;
    }
    return ScreenPoint{rect->x + rect->width / 2, rect->y + rect->height / 2};
  }

  virtual void PointerDown(float x, float y) = 0;
  virtual void PointerMove(float x, float y) = 0;
  virtual void PointerUp(float x, float y) = 0;
  /// Raises the key; false when no key has that name.
  virtual bool Key(const std::string& name) = 0;

  /// Writes the current frame as PNG; an error text on failure.
  virtual std::optional<std::string> Shot(const std::string& file) = 0;
  /// One line of JSON describing where the player is.
  virtual std::string State() = 0;

  virtual void SkipTime(double seconds) = 0;
  virtual void SetNetwork(bool on) = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  /// Plays on as a player would until `stages` more stages are won, or until the control
  /// `until` (when not empty) shows; an error text if it cannot. What the player met on the way
  /// is said on `output`, a line each.
  virtual std::optional<std::string> Autoplay(int stages, const std::string& until,
                                              std::ostream& output) = 0;
  /// Where a player goes on once the city on screen is done: the first open city, in the order
  /// the cities open, that has levels left to win. None while no city is on screen, the one on
  /// screen has levels left, or no open city has; then `why` says which.
  virtual std::optional<Destination> NextCity(std::string& why) {
    why = "this game has no cities to travel to";
    return std::nullopt;
  }
  /// A normal quit, as closing the window.
  virtual void Quit() = 0;
  /// True once the game has been asked to quit, by the driver or from inside.
  virtual bool QuitRequested() = 0;

  /// True when a tap at this point would confirm quitting the game: random play avoids it.
  virtual bool WouldConfirmQuit(float x, float y) = 0;
  /// Where a running lesson points for its next tap, as its hand shows a player; none while no
  /// lesson holds the screen. Random play follows it now and then, as a player would.
  virtual std::optional<ScreenRect> Hint() = 0;
  /// Prints where the running lesson's rings, bubble and tail stand, and an error text when a
  /// ring runs off the screen; with a `target` (a name as `tap` takes it, then the names the
  /// bubble must leave in sight), an error text unless a ring is centred on the target and covers
  /// it, the bubble stays on screen and off the target and those names, and its tail ends on the
  /// ring, aimed at the target.
  virtual std::string LessonMarks(const std::string& /*target*/, std::ostream& /*output*/) {
    return "there are no lessons here";
  }
  /// Prints each part of the windows on screen that is not whole (a frame or close button off
  /// the screen, a text out of its box), and an error text when there is one.
  virtual std::string ScreenFit(std::ostream& /*output*/) { return "there are no windows here"; }
  /// Switches to the state of that identifier, as a developer names one; an error text when
  /// there is none.
  virtual std::string EnterState(const std::string& /*name*/) { return "there are no states here"; }
  /// Shows the registered window of that key, as for a window that no screen of the game opens;
  /// an error text when there is none.
  virtual std::string OpenWindow(const std::string& /*key*/) { return "there are no windows here"; }
  /// The save's file writes made since the last `KillAtWrite`; none when the run does not count
  /// them (the driver's `--count-writes`).
  virtual std::optional<int> WritesMade() { return std::nullopt; }
  /// Kills the game at the `step`-th write of its save from now on, as a player's game killed
  /// at that moment ends; false when the run does not count its writes.
  virtual bool KillAtWrite(int /*step*/) { return false; }
  /// Screen size in window pixels, for random input.
  virtual ScreenRect Screen() = 0;
  /// The first breach, since the last call, of a rule that the game keeps at every step (every
  /// waiting guest shows its order); none while every step kept it. The script fails the command
  /// in which it came.
  virtual std::optional<std::string> TakeBreach() { return std::nullopt; }
  /// What may keep the screen from answering (the windows and their locks, lessons, pauses), as
  /// one line for the report of a dead screen.
  virtual std::string ScreenHolds() = 0;
};

}  // namespace Drive
