/*
 * Checks where each log line goes: to the terminal, to the file, or to both. The filter is first
 * tried alone on a table of texts, then with a real log opened over a scratch folder and fed
 * through the console, and finally with a symbolic link standing where the log file belongs. The
 * console's sink is shared state, so the test that feeds it installs a sink of its own and puts
 * the former one back at the end.
 */
#include "app/GameLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/ScratchFolder.h"
#include "engine/platform/TextFile.h"

namespace App {
namespace {

using Level = Base::Console::Level;

TEST(GameLog, SendsTheTerminalRealErrorsAndEverythingWhenVerbose) {
  struct Case {
    Level level;
    const char* text;
    bool quiet, verbose;
  };
  // The level alone does not decide: a "TRY INIT" line logged as an error is expected only on a
  // verbose terminal, while "TRY INIT FAILED" is expected on a quiet one too.
  for (auto [level, text, quiet, verbose] : {
           Case{Level::Error, "####### TRY INIT Simmerak.Modules.DataModule", false, true},
           Case{Level::Error, "####### TRY INIT FAILED Simmerak.Modules.DataModule", true, true},
           Case{Level::Error, "##### LocalNotificationsModule.ClearNotifications", false, true},
           Case{Level::Error, "DataModule failed initialization.", true, true},
           Case{Level::Warning, "Could not find delegate. Impossible to cancel invokation.", false,
                true},
           Case{Level::Log, "Modules Initialize", false, true},
       }) {
    EXPECT_EQ(GameLog::ForTerminal(level, text, false), quiet) << text;
    EXPECT_EQ(GameLog::ForTerminal(level, text, true), verbose) << text;
  }
}

TEST(GameLog, KeepsEveryLineInTheFileAndTheRunBeforeBesideIt) {
  Engine::Testing::ScratchFolder folder;
  ASSERT_TRUE(Engine::WriteTextFile(folder / std::string(GameLog::FileName), "the run before\n"));
  std::vector<std::string> terminal;
  std::vector<std::string> before;
  auto restored =
      Base::Console::SetSink([&](Level, std::string_view text) { before.emplace_back(text); });
  {
    // The log lives only for this block, and its end must hand the console back to the recording
    // sink. That sink holds just the line written afterwards, so the four lines inside were not
    // passed on to it.
    auto log = GameLog::Open(folder.Path(), false, [&](Level level, std::string_view text) {
      terminal.push_back(GameLog::Line(level, text));
    });
    ASSERT_TRUE(log) << log.Error();
    Base::Console::Error("####### TRY INIT Simmerak.Save.SaveData");
    Base::Console::Warning("a warning");
    Base::Console::Log("a line");
    Base::Console::Error("The save file was damaged");
  }
  Base::Console::Log("after the game");
  Base::Console::SetSink(restored);

  auto lines = Engine::ReadTextLines(folder / std::string(GameLog::FileName));
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"error: ####### TRY INIT Simmerak.Save.SaveData",
                                              "warning: a warning", "a line",
                                              "error: The save file was damaged"}));
  EXPECT_EQ(terminal, std::vector<std::string>{"error: The save file was damaged"});
  auto previous = Engine::ReadTextLines(folder / std::string(GameLog::PreviousFileName));
  ASSERT_TRUE(previous);
  EXPECT_EQ(*previous, std::vector<std::string>{"the run before"});
  EXPECT_EQ(before, std::vector<std::string>{"after the game"}) << "the console's sink is back";
}

TEST(GameLog, ALinkWhereTheLogGoesIsRefusedAndNotWrittenThrough) {
  Engine::Testing::ScratchFolder folder;
  const std::filesystem::path log = folder / std::string(GameLog::FileName);
  for (bool dangling : {true, false}) {
    const std::filesystem::path target = folder / (dangling ? "nowhere" : "some-file");
    if (!dangling) {
      ASSERT_TRUE(Engine::WriteTextFile(target, "mine\n"));
    }
    // Removes the link itself, not its target; in the first round nothing is there, which is no
    // error.
    std::filesystem::remove(log);
    std::filesystem::create_symlink(target, log);
    auto opened = GameLog::Open(folder.Path(), false, {});
    ASSERT_FALSE(opened) << dangling;
    EXPECT_NE(opened.Error().find("is a link"), std::string::npos) << opened.Error();
    // `exists` follows links, so for the dangling one this shows that opening did not create the
    // target through it.
    EXPECT_EQ(std::filesystem::exists(target), !dangling);
    if (!dangling) {
      EXPECT_EQ(*Engine::ReadTextLines(target), std::vector<std::string>{"mine"});
    }
  }
}

}  // namespace
}  // namespace App
