#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Drive {

class DriveHost;

/// Reads driver commands one a line and answers each with its output, then a line `ok` or
/// `error: why`. Blank lines and lines starting with '#' are skipped. A failed command does not
/// stop the script; it makes `Run` report failure. The end of input is a normal quit. A breach of
/// a rule the host checks at every step (`DriveHost::TakeBreach`) fails the command it came in.
///
/// The commands (NAME is an object's name or the end of its path; times are game seconds):
///   wait S                 runs S seconds
///   until NAME [S]         runs until NAME is visible (at most `MaxWaitSeconds`)
///   gone NAME [S]          runs until NAME is not visible
///   tap NAME               a press and release where a tap reaches NAME
///   tap-at X Y             a press and release at that screen point
///   drag X Y X Y [X Y ...] a held move from the first point through each next one
///   key NAME               a key press by its desktop name (Escape is the back key)
///   tree                   every visible object that shows text or takes input: path, rect, text
///   marks [TARGET [CLEAR...]]  where the running lesson's rings, bubble and tail stand; with a
///                          target, fails unless they mark it and the bubble leaves each CLEAR
///                          (what the step speaks of beside its target) in sight
///   fit                    fails when a shown window's frame or a button leaves the screen,
///                          one of its buttons stands on its frame's outer edge, its own parts
///                          cover its close button, its ribbon and a top-bar counter overlap, a
///                          heads-up window covers a button, a resting strip cuts a card, or a
///                          text is cut short or wider than its box
///   expect NAME TEXT       fails unless NAME shows TEXT
///   shot FILE              writes the frame as PNG
///   state                  one JSON line of the player's state
///   skip-time S            moves the outside world's clock on without playing
///   network on|off         connects or cuts the game's network
///   pause, resume          the window's minimise and restore
///   monkey N               N random actions; fails on a quit or a dead screen
///   buy-upgrades           on the level select, buys the recommended upgrades the coins pay for
///   travel-on              on a finished city's map, travels to the next open city with levels
///   enter STATE            asks the game for the state of that identifier (`until` waits for it)
///   autoplay N [NAME]      a bot plays on until it has won N more stages, or until NAME shows
///   writes                 the save's file writes since the last kill-at-write (--count-writes)
///   kill-at-write N        kills the game at the N-th write of its save from now (--count-writes)
///   quit                   a normal quit
class DriveScript {
 public:
  static constexpr double MaxWaitSeconds = 30;
  static constexpr double StepSeconds = 1.0 / 60;
  /// Random play reports a dead screen when this many game seconds, holding at least this many
  /// taps, drags and back keys, leave the player's state and every text and control on screen
  /// as they were. The screen is looked at every few actions.
  static constexpr double DeadScreenSeconds = 120;
  static constexpr int DeadScreenPokes = 150;
  static constexpr int MonkeyLookEvery = 10;

  DriveScript(DriveHost& host, unsigned seed) : host(host), seed(seed) {}

  /// Runs every command of `input`, answering on `output`; true when all succeeded.
  bool Run(std::istream& input, std::ostream& output);
  /// Runs one command line; an empty text on success, else why it failed.
  std::string Execute(const std::string& line, std::ostream& output);

 private:
  std::string WaitFor(const std::string& name, double seconds, bool visible);
  /// Taps the named visible object where a tap reaches it; an empty text, else why it could not.
  std::string TapName(const std::string& name);
  void Tap(float x, float y);
  void Drag(float fromX, float fromY, float toX, float toY);
  /// A press at the first point, a held move through each next one, a release at the last;
  /// `path` holds x, y pairs, two at least.
  void DragPath(const std::vector<float>& path);
  /// Random play: fails when the game quits or the screen stops answering.
  std::string Monkey(int count);
  /// On the level select, buys on the restaurant's upgrades screen the upgrades it marks as
  /// recommended, cheapest first, while the coins pay for them; names each on `output`.
  std::string BuyRecommendedUpgrades(std::ostream& output);
  /// On the map of a city whose levels are all won, travels on as a player does: by the city
  /// selection to the next open city with levels left, until its map shows.
  std::string TravelOn();
  std::string ScreenSignature();

  DriveHost& host;
  unsigned seed;
  bool quit = false;
};

}  // namespace Drive
