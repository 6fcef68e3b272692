// simmerak-drive: the same game, wired the same way, with no window, on a virtual clock at
// 60 steps a second, run from a script of commands (one a line; standard input without SCRIPT).

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "app/Application.h"
#include "base/Clock.h"
#include "base/Console.h"
#include "base/DateTime.h"
#include "base/ErrorReporter.h"
#include "base/Random.h"
#include "drive/DriveScript.h"
#include "drive/EngineDriveHost.h"
#include "drive/GameParts.h"
#include "drive/GuestFigures.h"
#include "drive/OrderBubbles.h"
#include "engine/platform/Window.h"
#include "engine/storage/WriteFaults.h"
#include "framework/kernel/config/ConfigTools.h"

namespace {

/// The virtual clock starts at this instant unless `--now` says otherwise.
constexpr const char* DefaultNow = "2026-01-05T09:00:00Z";

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Runs Ember Banquet from a script of driver commands, with no window."};
  App::Options options;
  std::string size, now = DefaultNow, patch, script;
  int seed = 1;
  cli.add_option("--data-dir", options.dataDir, "the folder for the player's data");
  cli.add_option("--size", size, "the screen size in pixels, WxH");
  cli.add_option("--server", options.server, "send the game's requests to this backend URL");
  cli.add_flag("--verbose", options.verbose, "log what the game does");
  cli.add_option("--seed", seed, "the seed of the game's random numbers");
  bool countWrites = false;
  cli.add_flag("--count-writes", countWrites,
               "count the save's file writes, for the kill-at-write and writes commands");
  cli.add_option("--now", now, "the virtual clock's start, as ISO-8601 UTC");
  cli.add_option("--patch", patch, "a JSON file merged over the shipped configuration")
      ->check(CLI::ExistingFile);
  cli.add_option("SCRIPT", script, "the command script; standard input without it")
      ->check(CLI::ExistingFile);
  CLI11_PARSE(cli, argc, argv);

  if (!size.empty()) {
    auto parsed = Engine::Window::ParseSize(size);
    if (!parsed) {
      std::cerr << fmt::format("simmerak-drive: --size {}: expected WxH, such as 1920x1080\n",
                               size);
      return 2;
    }
    options.size = *parsed;
  }
  Base::DateTime start;
  if (!Base::DateTime::TryParse(now, start)) {
    std::cerr << fmt::format("simmerak-drive: --now {}: expected an ISO-8601 time\n", now);
    return 2;
  }
  if (!patch.empty()) {
    std::ifstream file(patch, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file && !file.eof()) {
      std::cerr << fmt::format("simmerak-drive: --patch {}: cannot be read\n", patch);
      return 2;
    }
    try {
      Tarvello::ConfigTools::SetLocalPatch(text);
    } catch (const std::exception& error) {
      std::cerr << fmt::format("simmerak-drive: --patch {}: {}\n", patch, error.what());
      return 2;
    }
  }

  // An exception that escapes a callback ends that callback alone; the driver says so in words
  // that scripts look for, so random play can fail on one.
  Base::SetExceptionReporter([](std::string_view context, std::exception_ptr error) {
    Base::Console::Error(
        fmt::format("escaped exception in {}: {}", context, Base::DescribeException(error)));
  });
  Base::VirtualClock clock(start.Ticks());
  Base::ScopedClock useClock(clock);
  Base::Random::Default().Seed(seed);
  options.headless = true;
  options.drawEachFrame = false;
  if (countWrites) options.storeFileLayer = Engine::WriteFaults::LayerName();
  try {
    App::Application game(std::move(options));
    Drive::EngineParts parts = Drive::GameParts(game, clock);
    // What the kitchen bot cannot see, as it reads the game and not the screen: every command
    // fails when a waiting guest's order is not on screen as the game holds it, or when two
    // guests passing each other are drawn at one depth or turn over halfway.
    auto figures = std::make_shared<Drive::GuestFigureWatch>();
    auto moods = std::make_shared<Drive::GuestMoodWatch>();
    parts.invariant = [&game, figures, moods]() -> std::optional<std::string> {
      if (auto breach = Drive::CheckOrderBubbles(game.Scenes())) return breach;
      if (auto breach = moods->Check(game.Scenes())) return breach;
      return figures->Check(game.Scenes());
    };
    Drive::EngineDriveHost host(std::move(parts));
    host.SetWritesCounted(countWrites);
    Drive::DriveScript driver(host, static_cast<unsigned>(seed));
    bool succeeded;
    if (script.empty()) {
      succeeded = driver.Run(std::cin, std::cout);
    } else {
      std::ifstream input(script);
      succeeded = driver.Run(input, std::cout);
    }
    return succeeded ? 0 : 1;
  } catch (const App::StartupError& error) {
    std::cerr << "simmerak-drive: " << error.what() << '\n';
  } catch (const std::exception& error) {
    std::cerr << "simmerak-drive: unexpected failure: " << error.what() << '\n';
  }
  return 1;
}
