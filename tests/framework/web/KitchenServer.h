#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Tarvello::Testing {

/// A web server on loopback for the request and download tests: /echo answers with the method,
/// query, headers and body it got; /missing is a 404 and /busy a 503, each with a body; /file
/// serves `kFileSize` bytes in chunks; /cut stops a third of the way; /stall and /slow hold the
/// answer until `Release`. The destructor releases what is held, so the server always stops.
class KitchenServer {
 public:
  static constexpr std::size_t kFileSize = 200'000;
  static std::string FileContent();

  KitchenServer();
  ~KitchenServer();
  KitchenServer(const KitchenServer&) = delete;
  KitchenServer& operator=(const KitchenServer&) = delete;

  std::string Url(const std::string& path) const;
  void Release();

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace Tarvello::Testing
