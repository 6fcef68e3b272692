#include "app/GameLog.h"

#include <cstdio>
#include <system_error>
#include <utility>

namespace App {

namespace fs = std::filesystem;

namespace {

/// The modules' traces begin so; they are written at error level, though most say no more than
/// that a step began.
constexpr std::string_view TraceMark = "#####";
constexpr std::string_view FailureWord = "FAILED";

}  // namespace

Engine::Result<std::unique_ptr<GameLog>> GameLog::Open(const fs::path& folder, bool verbose,
                                                       Terminal terminal) {
  const fs::path path = folder / FileName;
  std::error_code ignored;
  // A link where the log goes, even a dangling one, is refused rather than written through.
  if (fs::is_symlink(fs::symlink_status(path, ignored)))
    return Engine::Status::Failure(
        "The log file " + path.string() + " is a link, and the game writes no log through a link",
        Engine::IoFault::Denied);
  if (fs::exists(path, ignored)) fs::rename(path, folder / PreviousFileName, ignored);
  auto file = Engine::TextLineWriter::Open(path, false);
  if (!file) return file.GetStatus();
  return std::unique_ptr<GameLog>(new GameLog(file.Take(), verbose, std::move(terminal)));
}

GameLog::GameLog(Engine::TextLineWriter file, bool verbose, Terminal terminal)
    : file(std::move(file)), verbose(verbose), terminal(std::move(terminal)) {
  previous = Base::Console::SetSink(
      [this](Base::Console::Level level, std::string_view text) { Write(level, text); });
}

GameLog::~GameLog() { Base::Console::SetSink(std::move(previous)); }

bool GameLog::ForTerminal(Base::Console::Level level, std::string_view text, bool verbose) {
  if (verbose) return true;
  if (level != Base::Console::Level::Error) return false;
  return !text.starts_with(TraceMark) || text.find(FailureWord) != std::string_view::npos;
}

std::string GameLog::Line(Base::Console::Level level, std::string_view text) {
  std::string_view prefix = level == Base::Console::Level::Error     ? "error: "
                            : level == Base::Console::Level::Warning ? "warning: "
                                                                     : "";
  return std::string(prefix).append(text);
}

void GameLog::WriteToStandardError(Base::Console::Level level, std::string_view text) {
  const std::string line = Line(level, text) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void GameLog::Write(Base::Console::Level level, std::string_view text) {
  std::lock_guard lock(mutex);
  // A line the file cannot take (a full disk) goes to the terminal instead of nowhere.
  const bool written = file.WriteLine(Line(level, text)).Ok();
  if (terminal && (!written || ForTerminal(level, text, verbose))) terminal(level, text);
}

}  // namespace App
