/*
 * Runs an httplib server on its own thread and a port picked by the system, with fixed answers for
 * normal, failing, cut-off and stalled requests. The constructor registers the handlers, binds,
 * and returns only once the loop runs. Handlers that hold a request wait on one shared flag, which
 * `Release` sets for good; the destructor sets it before it stops the server and joins the thread.
 */
#include "engine/net/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Engine::Testing {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kFileSize = LoopbackServer::kFileSize;
// A full file takes 30 writes of this size, so a client sees it grow in steps.
constexpr std::size_t kChunk = 10'000;

}  // namespace

std::string LoopbackServer::FileContent() {
  std::string content(kFileSize, '\0');
  // The letters run from a to w and repeat every 23 bytes. As 23 does not divide the chunk size,
  // chunks differ in their first letter: byte 10,000 is `s`, since 10,000 % 23 is 18. A lost or
  // swapped chunk therefore changes the content.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 23);
  return content;
}

// Lives on the heap behind a pointer, which keeps httplib out of the header and gives the handlers
// a stable address to capture.
struct LoopbackServer::State {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex mutex;
  std::condition_variable wake;
  bool released = false;

  void WaitForRelease() {
    std::unique_lock lock(mutex);
    // The predicate covers wake-ups without a release and a release that came before the wait.
    // After ten seconds the handler goes on regardless.
    wake.wait_for(lock, 10s, [this] { return released; });
  }
};

LoopbackServer::LoopbackServer() : state(std::make_unique<State>()) {
  httplib::Server& server = state->server;
  State* self = state.get();
  server.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
    response.set_header("X-Kitchen", "open");
    response.set_content(request.method + " " + request.get_header_value("X-Dish") + " " +
                             request.get_header_value("User-Agent") + " " + request.body,
                         "text/plain");
  });
  server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content(
        request.method + " " + request.get_header_value("Content-Type") + " " + request.body,
        "text/plain");
  });
  server.Get("/prefix/echo", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("through the prefix", "text/plain");
  });
  server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
    response.status = 404;
    response.set_content("no such dish", "text/plain");
  });
  server.Get("/move", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("/echo");
  });
  server.Get("/text", [](const httplib::Request&, httplib::Response& response) {
    // Plain text is a type that httplib can compress by itself when the client accepts it, so
    // nothing is done for that here.
    response.set_content(FileContent(), "text/plain");
  });
  server.Get("/slow", [self](const httplib::Request&, httplib::Response& response) {
    self->WaitForRelease();
    response.set_content("late", "text/plain");
  });
  server.Get("/file", [](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(
        kFileSize, "application/octet-stream",
        [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          // Built once on the first call and shared by later ones. httplib calls the provider
          // again with a higher offset until the promised size is written, so `length` is what
          // remains and caps the last write.
          static const std::string content = FileContent();
          sink.write(content.data() + offset, std::min(length, kChunk));
          return true;
        });
  });
  server.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(kFileSize, "application/octet-stream",
                                  [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    // Ten chunks go out at offsets 0 to 90,000; at 100,000 the
                                    // provider gives up, with 300,000 bytes promised.
                                    if (offset >= kFileSize / 3)
                                      return false;  // the connection drops mid-body
                                    static const std::string content = FileContent();
                                    sink.write(content.data() + offset, kChunk);
                                    return true;
                                  });
  });
  server.Get("/stall", [self](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(kFileSize, "application/octet-stream",
                                  [self](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    // The first call sends one chunk, so the client has some
                                    // progress to report. The second holds the connection until
                                    // the release and then drops it.
                                    if (offset > 0) {
                                      self->WaitForRelease();
                                      return false;
                                    }
                                    static const std::string content = FileContent();
                                    sink.write(content.data(), kChunk);
                                    return true;
                                  });
  });
  // The socket listens once bound, so requests queue until the loop accepts them.
  state->port = server.bind_to_any_port("127.0.0.1");
  state->thread = std::thread([self] { self->server.listen_after_bind(); });
  // A stop before the loop runs is lost, and the loop would then never end.
  while (!server.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
  // Has to come first: a handler still waiting would keep the join below waiting as well, for up
  // to ten seconds.
  Release();
  state->server.stop();
  state->thread.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(state->port) + path;
}

void LoopbackServer::Release() {
  std::lock_guard lock(state->mutex);
  // The flag is never reset, so later requests to the held paths no longer wait. All waiters are
  // woken because several requests can be held at once.
  state->released = true;
  state->wake.notify_all();
}

}  // namespace Engine::Testing
