// simmerak: the game in a window.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/Application.h"
#include "engine/platform/Window.h"

int main(int argc, char** argv) {
  CLI::App cli{"Ember Banquet, a cooking game."};
  App::Options options;
  std::string size;
  cli.add_option("--data-dir", options.dataDir, "the folder for the player's data");
  cli.add_option("--size", size, "the window size in pixels, WxH");
  cli.add_flag("--fullscreen", options.fullscreen, "fill the screen");
  cli.add_option("--server", options.server, "send the game's requests to this backend URL");
  cli.add_flag("--verbose", options.verbose, "log what the game does");
  cli.set_version_flag("--version", std::string(SIMMERAK_VERSION));
  // The macro returns from main itself for --help, --version and bad arguments, so nothing below
  // runs then.
  CLI11_PARSE(cli, argc, argv);
  options.logToFile = true;

  // Without --size the default in Options stands. A malformed size ends with status 2, which keeps
  // it apart from the status 1 of a game that failed.
  if (!size.empty()) {
    auto parsed = Engine::Window::ParseSize(size);
    if (!parsed) {
      std::cerr << fmt::format("simmerak: --size {}: expected WxH, such as 1280x720\n", size);
      return 2;
    }
    options.size = *parsed;
  }
  try {
    App::Application game(std::move(options));
    game.Run();
  } catch (const App::StartupError& error) {
    // A startup error is shown with its own message alone; other standard exceptions get the
    // "unexpected failure" prefix below.
    std::cerr << "simmerak: " << error.what() << '\n';
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "simmerak: unexpected failure: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
