#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Backend {

class Server;

/// Serves a `Server` over HTTP on the loopback interface only, so nothing off this machine can
/// reach it. `Run` blocks until `Stop` (from another thread or a signal handler's thread).
class LoopbackServer {
 public:
  explicit LoopbackServer(Server& server);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  /// Binds 127.0.0.1:`port` (0 picks a free one); false when the port cannot be had.
  bool Bind(std::uint16_t port);
  std::uint16_t Port() const { return port; }
  /// Serves until `Stop`; returns at once after a `Stop` that came first.
  void Run();
  /// Ends `Run` from any thread, also one that has begun but not yet taken a request.
  void Stop();

 private:
  struct Listener;
  std::unique_ptr<Listener> listener;
  std::uint16_t port = 0;
};

}  // namespace Backend
