#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/MainThread.h"
#include "base/Task.h"
#include "engine/net/HttpClient.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/support/EngineFixture.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::CrossPromo::Testing {

/// A promotion host answered in-process by the test, on a virtual clock: `answer` replies to
/// each request, and every request is recorded in order.
class CrossPromoFixture : public ::testing::Test {
 protected:
  static constexpr const char* Host = "promo.invalid";

  CrossPromoFixture() {
    while (NetworkHandler::Undelivered().ConsumeRequest()) {
    }
    Web::WebClients::SetClient(&http);
    http.SetRoute(Host, [this](const ::Engine::HttpRequest& request) {
      requests.push_back(request.url);
      bodies.push_back(request.body);
      return answer(request);
    });
  }
  ~CrossPromoFixture() override { Web::WebClients::SetClient(nullptr); }

  static ::Engine::HttpReply Status(int status, std::string body = {}) {
    ::Engine::HttpReply reply;
    reply.outcome = ::Engine::HttpOutcome::Success;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
  }
  static ::Engine::HttpReply Redirect(std::string location) {
    ::Engine::HttpReply reply = Status(302);
    reply.headers.push_back({"Location", std::move(location)});
    return reply;
  }

  /// Moves the clock on in steps of `step` seconds, answering requests and resuming tasks,
  /// until `done` holds or `seconds` have passed.
  bool RunUntil(const std::function<bool()>& done, double seconds = 120, double step = 0.05) {
    for (double passed = 0; passed <= seconds; passed += step) {
      http.Pump();
      Base::MainThread::Pump();
      if (done()) return true;
      clock.Advance(step);
    }
    return done();
  }
  void Run(double seconds) {
    RunUntil([] { return false; }, seconds);
  }
  int Count(const std::string& fragment) const {
    int count = 0;
    for (const std::string& url : requests)
      if (url.find(fragment) != std::string::npos) ++count;
    return count;
  }

  Base::VirtualClock clock;
  Base::ScopedClock useClock{clock};
  Tarvello::Testing::ConsoleCapture console;
  ::Engine::HttpClient http;
  std::function<::Engine::HttpReply(const ::Engine::HttpRequest&)> answer = [](const auto&) {
    return Status(200, "{}");
  };
  std::vector<std::string> requests;
  std::vector<std::string> bodies;
};

}  // namespace Tarvello::CrossPromo::Testing
