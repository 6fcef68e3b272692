#include "backend/LoopbackServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/Server.h"
#include "base/Codec.h"

namespace Backend {
namespace {

constexpr const char* kSecret = "s3cret-&-setting-not-built-in-x";
// Long enough that no case below meets it unless it waits for it.
constexpr std::chrono::milliseconds kPatient{600'000};

/// A plain TCP client on 127.0.0.1; a read gives up after a bound, so a fault fails the test
/// instead of hanging it.
class Client {
 public:
  explicit Client(std::uint16_t port) : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected = ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    timeval bound{30, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
  }
  ~Client() { ::close(socket); }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }
  /// What the server sends until it closes its side.
  std::string ReadToEnd() {
    std::string text;
    char bytes[4096];
    ssize_t count;
    while ((count = ::recv(socket, bytes, sizeof bytes, 0)) > 0) text.append(bytes, count);
    return text;
  }
  int Status() {
    std::string reply = ReadToEnd();
    return reply.starts_with("HTTP/1.1 ") ? std::stoi(reply.substr(9, 3)) : 0;
  }

  bool connected = false;

 private:
  int socket;
};

/// A server and its listener, serving on a thread of its own until the end of the scope.
struct Served {
  explicit Served(LoopbackServer::Limits limits,
                  std::size_t maxBody = Settings::DefaultMaxBodyBytes)
      : server(MakeSettings(maxBody), ":memory:"), listener(server, limits) {
    if (!listener.Bind(0)) throw std::runtime_error("no loopback port for the test");
    thread = std::thread([this] { listener.Run(); });
  }
  ~Served() {
    listener.Stop();
    thread.join();
  }
  static Settings MakeSettings(std::size_t maxBody) {
    Settings settings{kSecret};
    settings.maxBodyBytes = maxBody;
    return settings;
  }

  Server server;
  LoopbackServer listener;
  std::thread thread;
};

std::string Post(const std::string& body, const std::string& extraHeaders = "") {
  return "POST /api/StartSession HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
         "application/x-www-form-urlencoded\r\n" +
         extraHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string SignedForm(const std::string& padding = "") {
  const std::string random = "abcdefghijklmnop" + std::to_string(padding.size());
  return "pad=" + padding + "&r=" + random +
         "&auth=" + Base::Md5Hex("a:" + std::string(kSecret) + ":" + random);
}

TEST(LoopbackServer, AStopBeforeOrJustAfterRunStartsEndsIt) {
  Server server{Settings{kSecret}, ":memory:"};
  {
    LoopbackServer listener(server);
    ASSERT_TRUE(listener.Bind(0));
    listener.Stop();
    listener.Run();  // would serve for good if the stop were lost
  }
  // A stop racing the loop's start, many times over: every run must end.
  for (int round = 0; round < 50; ++round) {
    LoopbackServer listener(server);
    ASSERT_TRUE(listener.Bind(0));
    std::thread serving([&] { listener.Run(); });
    listener.Stop();
    serving.join();
  }
}

TEST(LoopbackServer, RefusesAPortAnotherListenerHolds) {
  Served first({kPatient});
  Server server{Settings{kSecret}, ":memory:"};
  LoopbackServer second(server);
  EXPECT_FALSE(second.Bind(first.listener.Port()));
  Client client(first.listener.Port());
  ASSERT_TRUE(client.connected);
  ASSERT_TRUE(client.Send("GET /time HTTP/1.1\r\nHost: x\r\n\r\n"));
  EXPECT_EQ(client.Status(), 200);
}

TEST(LoopbackServer, SlowSendersKeepNoOneWaitingAndAreCutOffAtTheirTimeBound) {
  {
    Served served({kPatient});
    // More stalled clients than a pool of threads would have, each half-way through its head.
    std::vector<std::unique_ptr<Client>> stalled;
    for (int i = 0; i < 40; ++i) {
      stalled.push_back(std::make_unique<Client>(served.listener.Port()));
      ASSERT_TRUE(stalled.back()->connected);
      ASSERT_TRUE(stalled.back()->Send("POST /api/StartSession HTTP/1.1\r\nHost: 127"));
    }
    Client prompt(served.listener.Port());
    ASSERT_TRUE(prompt.Send(Post(SignedForm())));
    EXPECT_EQ(prompt.Status(), 200);
  }
  // With a small bound, a client that stops half-way is closed without a reply.
  Served served({std::chrono::milliseconds(50)});
  Client slow(served.listener.Port());
  ASSERT_TRUE(slow.Send("POST /api/StartSession HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc"));
  EXPECT_EQ(slow.ReadToEnd(), "");
}

TEST(LoopbackServer, ReadsABodyNoFurtherThanTheServersLimit) {
  constexpr std::size_t kLimit = 64 * 1024;
  Served served({kPatient}, kLimit);
  std::string chunk(4096, 'x');
  std::string chunkText = "1000\r\n" + chunk + "\r\n";
  struct Case {
    const char* what;
    std::string head;
    int chunks;  // sent after the head, never with the last one
    int status;
  };
  const std::string chunked =
      "POST /api/StartSession HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (const auto& [what, head, chunks, status] : {
           Case{"a declared length over the limit, before any body",
                "POST /api/StartSession HTTP/1.1\r\nContent-Length: " + std::to_string(kLimit + 1) +
                    "\r\n\r\n",
                0, 413},
           Case{"chunks that pass the limit, long before their end", chunked, 17, 413},
           Case{"a head without end",
                "POST /api/StartSession HTTP/1.1\r\nX: " + std::string(20'000, 'h'), 0, 431},
       }) {
    Client client(served.listener.Port());
    ASSERT_TRUE(client.Send(head)) << what;
    for (int i = 0; i < chunks; ++i) ASSERT_TRUE(client.Send(chunkText)) << what;
    EXPECT_EQ(client.Status(), status) << what;
  }
  // A form larger than a few kilobytes but within the limit is served, in chunks or not.
  std::string form = SignedForm(std::string(40'000, 'p'));
  Client plain(served.listener.Port());
  ASSERT_TRUE(plain.Send(Post(form)));
  std::string reply = plain.ReadToEnd();
  EXPECT_NE(reply.find("\"Ss\":true"), std::string::npos) << reply.substr(0, 200);
  Client pieces(served.listener.Port());
  std::stringstream hex;
  hex << std::hex << form.size();
  ASSERT_TRUE(pieces.Send(chunked + hex.str() + "\r\n" + form + "\r\n0\r\n\r\n"));
  EXPECT_EQ(pieces.Status(), 200);
}

}  // namespace
}  // namespace Backend
