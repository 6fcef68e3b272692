/*
 * Runs a real HTTP server on its own thread, so a test drives a client against true sockets. The
 * constructor registers the handlers, binds a port, starts the listening thread and returns once
 * the server is running; from then on handlers run on the server's threads. They share one
 * heap-allocated state with the owner, whose flag, guarded by a mutex, lets held answers go. The
 * destructor must open that flag before it stops the server and joins the thread.
 */
#include "framework/web/KitchenServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Tarvello::Testing {
namespace {

using namespace std::chrono_literals;
constexpr std::size_t kFileSize = KitchenServer::kFileSize;
constexpr std::size_t kChunk = 10'000;

}  // namespace

std::string KitchenServer::FileContent() {
  std::string content(kFileSize, '\0');
  // The pattern repeats every 23 bytes, which does not divide the chunk size: the chunk at offset
  // 10,000 starts with 's' (10,000 % 23 = 18), not 'a', so a lost or swapped chunk changes the
  // content.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 23);
  return content;
}

struct KitchenServer::State {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex mutex;
  std::condition_variable wake;
  bool released = false;

  void WaitForRelease() {
    std::unique_lock lock(mutex);
    // The predicate makes a wait that begins after the release return at once. The ten seconds
    // bound the wait if no release comes.
    wake.wait_for(lock, 10s, [this] { return released; });
  }
};

KitchenServer::KitchenServer() : state(std::make_unique<State>()) {
  httplib::Server& server = state->server;
  // Handlers capture this plain pointer; the state's address stays the same until the destructor
  // has joined the thread.
  State* self = state.get();
  auto echo = [](const httplib::Request& request, httplib::Response& response) {
    std::string query;
    for (const auto& [key, value] : request.params) query += "[" + key + "=" + value + "]";
    response.set_header("X-Kitchen", "open");
    // A missing header reads as an empty string, and a request without a query leaves two spaces
    // after the method, as in "POST  ua=".
    response.set_content(
        request.method + " " + query + " ua=" + request.get_header_value("User-Agent") +
            " type=" + request.get_header_value("Content-Type") +
            " auth=" + request.get_header_value("Authorization") +
            " dish=" + request.get_header_value("X-Dish") + " body=" + request.body,
        "text/plain");
  };
  server.Get("/echo", echo);
  server.Post("/echo", echo);
  server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
    response.status = 404;
    response.set_content("no such dish", "text/plain");
  });
  server.Get("/busy", [](const httplib::Request&, httplib::Response& response) {
    response.status = 503;
    response.set_content("kitchen closed", "text/plain");
  });
  server.Get("/slow", [self](const httplib::Request&, httplib::Response& response) {
    self->WaitForRelease();
    response.set_content("late", "text/plain");
  });
  server.Get("/file", [](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(
        kFileSize, "application/octet-stream",
        [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          static const std::string content = FileContent();
          // `length` is what is still to be sent, so 200,000 bytes take 20 calls.
          sink.write(content.data() + offset, std::min(length, kChunk));
          return true;
        });
  });
  server.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(kFileSize, "application/octet-stream",
                                  [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    // The limit is 66,666, so chunks start at 0 to 60,000 and the
                                    // call at 70,000 breaks off, with 70,000 of the announced
                                    // 200,000 bytes written.
                                    if (offset >= kFileSize / 3) return false;
                                    static const std::string content = FileContent();
                                    sink.write(content.data() + offset, kChunk);
                                    return true;
                                  });
  });
  server.Get("/stall", [self](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(kFileSize, "application/octet-stream",
                                  [self](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    // The first call sends one chunk; the second waits and then
                                    // ends the transfer, so the body stays incomplete even after a
                                    // release.
                                    if (offset > 0) {
                                      self->WaitForRelease();
                                      return false;
                                    }
                                    static const std::string content = FileContent();
                                    sink.write(content.data(), kChunk);
                                    return true;
                                  });
  });
  state->port = server.bind_to_any_port("127.0.0.1");
  state->thread = std::thread([self] { self->server.listen_after_bind(); });
  // A stop that comes before the loop runs would be lost, and the join would never end.
  while (!server.is_running()) std::this_thread::yield();
}

KitchenServer::~KitchenServer() {
  // A handler still waiting would otherwise hold up the join until its wait runs out.
  Release();
  state->server.stop();
  state->thread.join();
}

std::string KitchenServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(state->port) + path;
}

void KitchenServer::Release() {
  std::lock_guard lock(state->mutex);
  state->released = true;
  state->wake.notify_all();
}

}  // namespace Tarvello::Testing
