#pragma once

#include <chrono>
#include <functional>

#include "engine/net/HttpClient.h"
#include "framework/web/WebRequest.h"
#include "support/LoopbackServer.h"

namespace Tarvello::Testing {

/// An HTTP client for the framework's requests and a loopback server to answer them.
struct WebFixture {
  WebFixture() { Web::WebClients::SetClient(&client); }
  ~WebFixture() { Web::WebClients::SetClient(nullptr); }

  /// Pumps the client until `done` holds, for at most ten seconds of real time.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      client.Pump(std::chrono::milliseconds(10));
    }
    return true;
  }

  ::Testing::LoopbackServer server;
  ::Engine::HttpClient client;
};

}  // namespace Tarvello::Testing
