#include "backend/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

#include "backend/Server.h"

namespace Backend {

namespace {

constexpr const char* kLoopback = "127.0.0.1";

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

struct LoopbackServer::Listener {
  httplib::Server http;
  std::mutex mutex;
  bool stopRequested = false;
  bool running = false;  // inside `Run`
};

LoopbackServer::LoopbackServer(Server& server) : listener(std::make_unique<Listener>()) {
  auto handle = [&server](const httplib::Request& in, httplib::Response& out) {
    Request request;
    request.method = in.method;
    request.path = in.path;
    // The listener has already inflated a gzip body, so its encoding no longer applies.
    for (const auto& [name, value] : in.headers)
      if (!SameName(name, "Content-Encoding")) request.headers.emplace_back(name, value);
    request.body = in.body;
    Reply reply = server.Handle(request);
    out.status = reply.status;
    out.set_content(reply.body, reply.contentType);
  };
  listener->http.Get(".*", handle);
  listener->http.Post(".*", handle);
  // The body arrives exactly as sent: the backend itself inflates a gzip form.
  listener->http.set_payload_max_length(16u << 20);
}

LoopbackServer::~LoopbackServer() { Stop(); }

bool LoopbackServer::Bind(std::uint16_t wanted) {
  if (wanted == 0) {
    int bound = listener->http.bind_to_any_port(kLoopback);
    if (bound <= 0) return false;
    port = static_cast<std::uint16_t>(bound);
    return true;
  }
  if (!listener->http.bind_to_port(kLoopback, wanted)) return false;
  port = wanted;
  return true;
}

void LoopbackServer::Run() {
  {
    std::lock_guard lock(listener->mutex);
    if (listener->stopRequested) return;
    listener->running = true;
  }
  listener->http.listen_after_bind();
  std::lock_guard lock(listener->mutex);
  listener->running = false;
}

void LoopbackServer::Stop() {
  std::unique_lock lock(listener->mutex);
  listener->stopRequested = true;
  // The listener drops a stop that comes before its loop runs: a `Run` that has begun is given
  // the moment it takes to enter the loop, or to leave.
  while (listener->running && !listener->http.is_running()) {
    lock.unlock();
    std::this_thread::yield();
    lock.lock();
  }
  lock.unlock();
  listener->http.stop();
}

}  // namespace Backend
