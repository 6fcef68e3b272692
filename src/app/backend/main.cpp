// simmerak-backend: the game's stand-in servers on loopback, over the same code the game runs
// in-process by default.

#include <pthread.h>
#include <signal.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "backend/LoopbackServer.h"
#include "backend/Server.h"

namespace {

// Throws when the file cannot be opened, so the call must stay inside main's try block, which
// turns the exception into a message and exit status 1.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"The game's stand-in servers, on 127.0.0.1 only"};
  std::string config;
  std::string database = "backend.db";
  std::string configDiffs;
  std::uint16_t port = 0;
  cli.add_option("--config", config,
                 "JSON file with the game-host client's settings (the \"gameHostClient\" section, "
                 "or a whole configuration holding it)")
      ->required();
  cli.add_option("--database", database, "SQLite file that keeps sessions and documents");
  cli.add_option("--port", port, "port on 127.0.0.1; 0 picks a free one");
  cli.add_option("--config-diffs", configDiffs,
                 "JSON file of seeded remote configuration diffs (\"diffs\": [{\"platform\", "
                 "\"version\", \"application\" or \"versionConfig\", \"diff\"}]); the "
                 "requests are recorded beside it");
  std::string promotion;
  cli.add_option("--promotion", promotion,
                 "folder of the promoted games' catalogue and creatives (by default the built "
                 "content's promo folder beside this program)");
  CLI11_PARSE(cli, argc, argv);

  // Signals are taken by one thread, which stops the listener; the others never see them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // A new thread inherits its creator's mask, so blocking has to come before the first thread
  // starts. sigwait also needs the signals blocked, or SIGINT's default action would end the
  // process before the listener is stopped.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  try {
    Backend::Settings settings = Backend::Settings::FromConfiguration(ReadFile(config));
    settings.configDiffs = configDiffs;
    // The link /proc/self/exe resolves to the program's real path: for /opt/game/bin/backend the
    // two parent steps give /opt/game, and the folder becomes /opt/game/content/promo.
    settings.promotionFolder =
        promotion.empty()
            ? std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content" /
                  "promo"
            : std::filesystem::path(promotion);
    Backend::Server server(std::move(settings), database);
    // The listener keeps a reference to the server, so it is declared after it and destroyed
    // before it.
    Backend::LoopbackServer listener(server);
    // Binding comes before the thread below is made, because returning with an unjoined
    // std::thread would terminate the process.
    if (!listener.Bind(port)) {
      std::cerr << "simmerak-backend: cannot listen on 127.0.0.1:" << port
                << " (another program may be listening on it)\n";
      return 1;
    }
    std::thread stopper([&] {
      int received = 0;
      sigwait(&signals, &received);
      listener.Stop();
    });
    // With port 0 only Port() knows the number that was picked. std::endl flushes, so a program
    // reading this through a pipe sees the line at once.
    std::cout << "listening on http://127.0.0.1:" << listener.Port() << std::endl;
    listener.Run();
    // Run can also return without a signal, when poll fails. This SIGTERM then releases the
    // stopper from sigwait, so the join cannot wait forever.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
  } catch (const std::exception& error) {
    std::cerr << "simmerak-backend: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
