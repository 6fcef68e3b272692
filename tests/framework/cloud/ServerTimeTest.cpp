/*
 * Runs the server time service against an SNTP responder on the loopback address, with no outside
 * server needed. The fixture turns the service's four signals into strings in events, so tests can
 * compare their order. Responses are handled on the test thread while PumpUntil drives the HTTP
 * client and the main-thread queue, whereas the responder answers on its own thread. Each test
 * sets the server list and any node changes before Initialize.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "base/MainThread.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UdpSocket.h"
#include "framework/cloud/CloudTypes.h"
#include "framework/cloud/servertime/ServerDateTimeService.h"
#include "framework/data/RegisterTypes.h"
#include "framework/kernel/KernelFixture.h"
#include "framework/kernel/json/JsonObjects.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::ServerTime {
namespace {

// Builds a zero-filled reply and writes the transmit time into bytes 40 to 47: seconds first, then
// the fraction in units of 1/2^32 second. A size below 48 returns early, since those writes would
// run past the end.
std::vector<std::uint8_t> Reply(std::uint32_t seconds, std::uint32_t fraction,
                                std::uint8_t stratum = 2, std::size_t size = 48) {
  std::vector<std::uint8_t> reply(size, 0);
  if (size < 48) return reply;
  // In binary 00 100 100: no leap warning, version 4, mode 4 for a server.
  reply[0] = 0x24;
  reply[1] = stratum;
  // Network byte order, so shifts run 24, 16, 8, 0: 3'913'056'000 is stored as E9 3C 7F 00.
  for (int i = 0; i < 4; ++i) {
    reply[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
    reply[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
  }
  return reply;
}

TEST(NtpReply, GivesTheTransmitTimeOrSaysWhyNot) {
  struct Case {
    std::vector<std::uint8_t> reply;
    const char* time;  // null: no time
    const char* error;
  };
  // NTP counts seconds from 1900. Taking off the 2'208'988'800 seconds up to 1970 leaves
  // 1'704'067'200, the start of 2024, and a fraction of 2^31 is half a second. The last case has a
  // good time but stratum 0, which is enough to refuse it.
  for (const Case& c : {Case{Reply(3'913'056'000u, 1u << 31), "2024-01-01 00:00:00.500", ""},
                        Case{Reply(1, 1, 2, 47), nullptr, "Wrong received content length: 47."},
                        Case{Reply(0, 0), nullptr, "The reply carries no time."},
                        Case{Reply(3'913'056'000u, 0, 0), nullptr, "The reply carries no time."}}) {
    std::string error;
    auto time = NtpServerTimeRequest::ParseReply(c.reply, error);
    if (c.time) {
      ASSERT_TRUE(time);
      EXPECT_EQ(time->ToString("yyyy-MM-dd HH:mm:ss.fff"), c.time);
    } else {
      EXPECT_FALSE(time);
      EXPECT_EQ(error, c.error);
    }
  }
}

/// A loopback SNTP server that answers each request with `reply`, counting requests.
class Responder {
 public:
  // Binding to port 0 lets the system choose a free port, which is read back for the tests. The
  // thread starts last because its loop uses the socket at once.
  explicit Responder(std::vector<std::uint8_t> reply) : reply(std::move(reply)) {
    auto bound = ::Engine::UdpSocket::Bind("127.0.0.1", 0);
    EXPECT_TRUE(bound) << bound.Error();
    socket.emplace(bound.Take());
    port = socket->LocalPort();
    thread = std::thread([this] {
      while (!stop) {
        // The timeout bounds the wait in the destructor, since stop is looked at only between
        // receives.
        auto datagram = socket->Receive(std::chrono::milliseconds(50));
        if (!datagram) continue;
        // Counts only 48-byte requests whose first byte says version 4, mode 3 (client), though
        // every datagram is answered. Counting comes before sending, so a test that has seen the
        // effect of a reply also sees its request counted.
        if (datagram->bytes.size() == 48 && datagram->bytes[0] == 0x23) ++requests;
        (void)socket->SendTo(datagram->from, std::string(this->reply.begin(), this->reply.end()));
      }
    });
  }
  // The thread must be joined before the socket and reply it uses are destroyed, and destroying a
  // joinable std::thread would end the process.
  ~Responder() {
    stop = true;
    thread.join();
  }

  std::uint16_t port = 0;
  std::atomic<int> requests{0};

 private:
  std::vector<std::uint8_t> reply;
  std::optional<::Engine::UdpSocket> socket;
  std::atomic<bool> stop{false};
  std::thread thread;
};

class ServerTimeTest : public Testing::KernelTest {
 protected:
  // Sets no startup retries and a short retry interval, and points the HTTP fall-back at a
  // loopback address, so that failing tests finish quickly. A test that needs retries changes the
  // shared node before Initialize.
  ServerTimeTest() {
    RegisterJsonTypes(registry);
    Data::RegisterTypes(registry);
    Cloud::RegisterTypes(registry);
    Web::WebClients::SetClient(&http);
    node->startupRetryAttempts = 0;
    node->startupRetryInterval = 0.01f;
    node->httpsRequestURL = "http://127.0.0.1:9/nothing";
    node->timeout = 1;
    service.SetConfigNode(node);
    service.ReceivedSuccessfully.Connect([this] { events.push_back("received"); }, lifetime);
    service.FailedToReceive.Connect([this] { events.push_back("failed"); }, lifetime);
    service.NtpSucceeded.Connect([this] { events.push_back("ntp succeeded"); }, lifetime);
    service.NtpFailed.Connect([this] { events.push_back("ntp failed"); }, lifetime);
  }
  // The service is stopped first, then work already posted runs while the members still exist. The
  // client pointer is cleared last, before http itself is destroyed.
  ~ServerTimeTest() override {
    service.Deinitialize();
    Base::MainThread::Pump();
    Web::WebClients::SetClient(nullptr);
  }

  // Returns the condition as evaluated after the loop, so success on the last pass still counts
  // and running out of the ten seconds gives false.
  bool PumpUntil(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      http.Pump(std::chrono::milliseconds(5));
      Base::MainThread::WaitForPosted(5);
      Base::MainThread::Pump();
    }
    return done();
  }

  ::Engine::HttpClient http;
  std::shared_ptr<ServerDateTimeConfigNode> node = std::make_shared<ServerDateTimeConfigNode>();
  ServerDateTimeService service;
  std::vector<std::string> events;
  Base::Lifetime lifetime;
};

TEST_F(ServerTimeTest, TakesTheTimeFromAnNtpServer) {
  Responder server(Reply(3'913'056'000u, 1u << 31));
  NtpServerTimeRequest::SetServers({"127.0.0.1"}, server.port);
  EXPECT_EQ(service.Current(), Base::DateTime::MinValue());
  service.Initialize();
  ASSERT_TRUE(PumpUntil([&] { return service.WasReceived(); }));
  EXPECT_EQ(events, (std::vector<std::string>{"ntp succeeded", "received"}));
  EXPECT_EQ(service.Received().ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-01-01 00:00:00.500");
  // Not an equality, because time may have passed since the reply was received.
  EXPECT_GE(service.Current(), service.Received());
}

// Uses one service for both bad replies, so each pass clears events and ends with Deinitialize
// before the next Initialize. With startupRetryAttempts at 0 the responder is asked exactly once,
// and "failed" comes only after the fall-back has also failed.
TEST_F(ServerTimeTest, AReplyThatIsNoTimeFallsBackToHttpAndThenGivesUp) {
  for (auto reply : {Reply(1, 1, 2, 47), Reply(0, 0)}) {
    events.clear();
    Responder server(reply);
    NtpServerTimeRequest::SetServers({"127.0.0.1"}, server.port);
    service.Initialize();
    ASSERT_TRUE(PumpUntil([&] { return !events.empty() && events.back() == "failed"; }));
    EXPECT_EQ(events, (std::vector<std::string>{"ntp failed", "failed"}));
    EXPECT_FALSE(service.WasReceived());
    EXPECT_EQ(server.requests, 1);
    service.Deinitialize();
  }
}

TEST_F(ServerTimeTest, DeinitializeEndsARetryWithoutLimit) {
  Responder server(Reply(0, 0));
  NtpServerTimeRequest::SetServers({"127.0.0.1"}, server.port);
  node->startupRetryAttempts = -1;
  // Every attempt, the fall-back too, asks the responder, so each retry shows there.
  node->httpsRequestProcessor = node->ntpRequestProcessor;
  service.Initialize();
  ASSERT_TRUE(PumpUntil([&] { return server.requests >= 3; }));
  service.Deinitialize();
  int before = server.requests;
  // Nothing is awaited here, so the loop pumps for the whole window: a retry that had survived
  // Deinitialize would raise the count.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < until) {
    http.Pump(std::chrono::milliseconds(5));
    Base::MainThread::Pump();
  }
  EXPECT_EQ(server.requests, before);
  EXPECT_FALSE(service.IsDateTimeRequestPending());
}

}  // namespace
}  // namespace Tarvello::ServerTime
