#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Engine::Testing {

/// A web server on loopback with the answers the HTTP tests need:
/// /echo (GET and POST), /prefix/echo, /missing (404), /move (a redirect to /echo), /text (a large
/// text that is compressed when asked), /file (`kFileSize` bytes in chunks), /cut (a body that
/// stops a third of the way), /slow and /stall (held open until `Release`). The destructor
/// releases what is held, so the server always stops.
class LoopbackServer {
 public:
  static constexpr std::size_t kFileSize = 300'000;
  /// The bytes /file and /text serve.
  static std::string FileContent();

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(const std::string& path) const;
  void Release();

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace Engine::Testing
