#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Backend {

class Server;

/// Serves a `Server` over HTTP/1.1 on the loopback interface only, so nothing off this machine
/// can reach it. One thread reads every connection at once, so a client that sends slowly keeps
/// no other waiting, and each connection has `requestTime` to send its whole request (head and
/// body) before it is closed. A body is read no further than the server's body limit. Each reply
/// closes its connection. `Run` blocks until `Stop` (from another thread or a signal handler's
/// thread).
class LoopbackServer {
 public:
  struct Limits {
    static constexpr std::chrono::milliseconds DefaultRequestTime{10'000};
    static constexpr int DefaultMaxConnections = 64;

    /// From a connection's acceptance to the last byte of its request, and again for its reply.
    std::chrono::milliseconds requestTime = DefaultRequestTime;
    /// Connections open at once; more wait in the listening queue.
    int maxConnections = DefaultMaxConnections;
  };

  explicit LoopbackServer(Server& server);
  LoopbackServer(Server& server, Limits limits);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  /// Binds 127.0.0.1:`port` (0 picks a free one); false when the port cannot be had, also when
  /// another program listens on it.
  bool Bind(std::uint16_t port);
  std::uint16_t Port() const { return port; }
  /// Serves until `Stop`; returns at once after a `Stop` that came first.
  void Run();
  /// Ends `Run` from any thread, also one that has begun but not yet taken a request.
  void Stop();

 private:
  struct Connection;
  void Serve(Connection& connection);

  Server& server;
  Limits limits;
  int listening = -1;
  int wake = -1;  // an event descriptor that `Stop` signals
  std::atomic<bool> stopRequested{false};
  std::uint16_t port = 0;
};

}  // namespace Backend
