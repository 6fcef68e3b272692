#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "base/Console.h"
#include "engine/platform/TextFile.h"

namespace App {

/// Where the windowed game's engine log goes, as a desktop program's would: every line to
/// `simmerak.log` in the data folder (the run before's kept as `simmerak.previous.log`), and to
/// the terminal only the errors a player may need to see, or with `verbose` every line; a line
/// the file cannot take goes to the terminal too. The modules write their start-up and
/// notification traces (lines that begin "#####") at error level; the terminal leaves those to
/// the file unless one says that a step FAILED. While the object lives it is the console's
/// sink; it then gives the console back to the sink it found.
class GameLog {
 public:
  static constexpr std::string_view FileName = "simmerak.log";
  static constexpr std::string_view PreviousFileName = "simmerak.previous.log";
  /// Writes one line, with its level's prefix, where the player sees it.
  using Terminal = std::function<void(Base::Console::Level, std::string_view)>;

  /// Starts the log in `folder`, keeping the last run's log beside it. Fails with a message
  /// naming the file when it cannot be written; the console is then left as it was.
  static Engine::Result<std::unique_ptr<GameLog>> Open(const std::filesystem::path& folder,
                                                       bool verbose, Terminal terminal);
  ~GameLog();
  GameLog(const GameLog&) = delete;
  GameLog& operator=(const GameLog&) = delete;

  /// Whether a line goes to the terminal as well as to the file.
  static bool ForTerminal(Base::Console::Level level, std::string_view text, bool verbose);
  /// The line as the file and standard error show it: "error: " or "warning: " before the text.
  static std::string Line(Base::Console::Level level, std::string_view text);
  /// The terminal of a game started from one: standard error.
  static void WriteToStandardError(Base::Console::Level level, std::string_view text);

 private:
  GameLog(Engine::TextLineWriter file, bool verbose, Terminal terminal);
  void Write(Base::Console::Level level, std::string_view text);

  std::mutex mutex;  // the console calls its sink from any thread
  Engine::TextLineWriter file;
  bool verbose;
  Terminal terminal;
  Base::Console::Sink previous;
};

}  // namespace App
