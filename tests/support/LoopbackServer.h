#pragma once

// Loopback web servers for the tests of every layer. Header only: each layer's test program
// compiles the files below its own folder, and this one is shared.

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace Testing {

/// Runs a server's loop on a thread of its own, on a free loopback port, from construction until
/// destruction. The constructor returns only once the loop runs: a stop that came before it
/// would be lost, and the join would never end.
class ServerThread {
 public:
  explicit ServerThread(httplib::Server& server) : server(server) {
    port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("no loopback port is free for the test server");
    thread = std::thread([this] { this->server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~ServerThread() {
    server.stop();
    thread.join();
  }
  ServerThread(const ServerThread&) = delete;
  ServerThread& operator=(const ServerThread&) = delete;

  int Port() const { return port; }
  std::string Url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port) + path;
  }

 private:
  httplib::Server& server;
  std::thread thread;
  int port = 0;
};

/// A web server with the answers the request and download tests need: /echo (GET and POST)
/// answers with the method, query, user agent, content type, authorization, X-Dish header and
/// body it got, and an X-Kitchen header; /prefix/echo a fixed text; /missing is a 404 and /busy
/// a 503, each with a body; /move redirects to /echo; /text is `kFileSize` bytes of text (the
/// client may ask for it compressed); /file serves them in chunks and /cut stops a third of the
/// way; /slow and /stall hold the answer until `Release`. The destructor releases what is held,
/// so the server always stops.
class LoopbackServer {
 public:
  static constexpr std::size_t kFileSize = 300'000;
  static constexpr std::size_t kChunk = 10'000;

  /// The bytes /file and /text serve.
  static std::string FileContent() {
    std::string content(kFileSize, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 23);
    return content;
  }

  LoopbackServer() {
    AddRoutes();
    running.emplace(server);
  }
  ~LoopbackServer() {
    Release();
    running.reset();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(const std::string& path) const { return running->Url(path); }
  void Release() {
    std::lock_guard lock(mutex);
    released = true;
    wake.notify_all();
  }

 private:
  void WaitForRelease() {
    std::unique_lock lock(mutex);
    wake.wait_for(lock, std::chrono::seconds(10), [this] { return released; });
  }

  void AddRoutes() {
    auto echo = [](const httplib::Request& request, httplib::Response& response) {
      std::string query;
      for (const auto& [key, value] : request.params) query += "[" + key + "=" + value + "]";
      response.set_header("X-Kitchen", "open");
      response.set_content(
          request.method + " " + query + " ua=" + request.get_header_value("User-Agent") +
              " type=" + request.get_header_value("Content-Type") +
              " auth=" + request.get_header_value("Authorization") +
              " dish=" + request.get_header_value("X-Dish") + " body=" + request.body,
          "text/plain");
    };
    server.Get("/echo", echo);
    server.Post("/echo", echo);
    server.Get("/prefix/echo", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("through the prefix", "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("no such dish", "text/plain");
    });
    server.Get("/busy", [](const httplib::Request&, httplib::Response& response) {
      response.status = 503;
      response.set_content("kitchen closed", "text/plain");
    });
    server.Get("/move", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/echo");
    });
    server.Get("/text", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(FileContent(), "text/plain");
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      WaitForRelease();
      response.set_content("late", "text/plain");
    });
    server.Get("/file", [](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(
          kFileSize, "application/octet-stream",
          [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            static const std::string content = FileContent();
            sink.write(content.data() + offset, std::min(length, kChunk));
            return true;
          });
    });
    server.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(kFileSize, "application/octet-stream",
                                    [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset >= kFileSize / 3)
                                        return false;  // the connection drops mid-body
                                      static const std::string content = FileContent();
                                      sink.write(content.data() + offset, kChunk);
                                      return true;
                                    });
    });
    server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(
          kFileSize, "application/octet-stream",
          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset > 0) {
              WaitForRelease();
              return false;
            }
            static const std::string content = FileContent();
            sink.write(content.data(), kChunk);
            return true;
          });
    });
  }

  httplib::Server server;
  std::mutex mutex;
  std::condition_variable wake;
  bool released = false;
  std::optional<ServerThread> running;  // last: it stops before the routes' state goes
};

}  // namespace Testing
