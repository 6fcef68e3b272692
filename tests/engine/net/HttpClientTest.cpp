/*
 * Checks an HTTP client against a loopback server, local files and in-process routes. Tests queue
 * a request with a callback, then pump the client until the callback has stored a reply; the
 * client must never answer from inside the send call, and several tests rest on that order.
 * Failures are told apart by the reply's outcome, and error texts are searched for the URL or the
 * reason. Download tests also look at the disk, where neither the target nor its `.part` file may
 * remain after a failure.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/platform/ScratchFolder.h"
#include "engine/platform/TextFile.h"
#include "support/LoopbackServer.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using ::Testing::LoopbackServer;
constexpr std::size_t kFileSize = LoopbackServer::kFileSize;

std::string FileContent() { return LoopbackServer::FileContent(); }

/// Sends one request and pumps until its reply arrives (ten seconds at most).
std::optional<HttpReply> Exchange(HttpClient& client, HttpRequest request) {
  // Stays empty if no reply comes in time, so callers assert on the optional before they read it.
  // The callback writes to this local through a reference, and the loop below stops as soon as it
  // is set.
  std::optional<HttpReply> reply;
  client.Send(std::move(request), Base::LifetimeToken::Forever(),
              [&](const HttpReply& got) { reply = got; });
  for (int round = 0; round < 500 && !reply; ++round) client.Pump(20ms);
  return reply;
}

HttpRequest Get(std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  return request;
}

// A file that cannot be opened reads as an empty string. Binary mode keeps the bytes exact for
// comparison.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HttpClient, SendsHeadersAndBodiesAndAnswersOnlyOnALaterPump) {
  LoopbackServer server;
  HttpClient client;
  HttpRequest get = Get(server.Url("/echo"));
  get.headers = {{"X-Dish", "soup"}, {"User-Agent", "chef/2"}};
  bool answered = false;
  std::optional<HttpReply> reply;
  client.Send(get, Base::LifetimeToken::Forever(), [&](const HttpReply& got) {
    answered = true;
    reply = got;
  });
  // No pump has run yet, so a reply here would mean that the callback was called from inside
  // `Send`.
  EXPECT_FALSE(answered);
  for (int round = 0; round < 500 && !reply; ++round) client.Pump(20ms);
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->Ok()) << reply->error;
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, "GET  ua=chef/2 type= auth= dish=soup body=");
  // The name is asked for in lower case because HTTP header names do not depend on case.
  EXPECT_EQ(reply->Header("x-kitchen"), "open");

  HttpRequest post = Get(server.Url("/echo"));
  post.method = "POST";
  // The escaped space shows both views of the body: the echo lists the decoded field as `a=x y`
  // and repeats the raw text with `%20` untouched. This request sets no user agent, so the
  // client's own one is expected.
  post.body = "a=x%20y&b=2";
  post.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  reply = Exchange(client, post);
  ASSERT_TRUE(reply && reply->Ok());
  EXPECT_EQ(reply->body,
            "POST [a=x y][b=2] ua=simmerak/0.1 type=application/x-www-form-urlencoded auth= "
            "dish= body=a=x%20y&b=2");

  // A value from outside cannot smuggle in headers of its own.
  for (HttpHeader header : {HttpHeader{"X-Dish", "soup\r\nX-Admin: yes"}, HttpHeader{"X:Y", "1"}}) {
    // Written out as they are, the first value would end its line at the CR LF and start a second
    // header, `X-Admin: yes`, and the second name would read as header `X` with the value `Y: 1`.
    // Both must come back as a data error.
    HttpRequest injected = Get(server.Url("/echo"));
    injected.headers = {header};
    reply = Exchange(client, injected);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->outcome, HttpOutcome::DataError) << header.name;
  }
  // Refused requests count as finished too: once their replies are delivered, nothing stays
  // pending.
  EXPECT_EQ(client.Pending(), 0u);
}

TEST(HttpClient, AnErrorStatusKeepsItsBodyAndItsName) {
  LoopbackServer server;
  HttpClient client;
  std::optional<HttpReply> reply = Exchange(client, Get(server.Url("/missing?token=secret")));
  ASSERT_TRUE(reply);
  // A 404 is a complete answer, so status and body are kept even though the outcome is an error.
  EXPECT_EQ(reply->outcome, HttpOutcome::ProtocolError);
  EXPECT_EQ(reply->status, 404);
  EXPECT_EQ(reply->body, "no such dish");
  EXPECT_NE(reply->error.find(server.Url("/missing")), std::string::npos) << reply->error;
  EXPECT_NE(reply->error.find("NotFound"), std::string::npos) << reply->error;
  EXPECT_EQ(reply->error.find("secret"), std::string::npos) << "the query stays out of messages";
  // 302 has the name "Redirect", and a code without a name, such as 799, comes back as its digits.
  for (auto [status, name] : {std::pair<int, const char*>{404, "NotFound"},
                              {200, "OK"},
                              {503, "ServiceUnavailable"},
                              {302, "Redirect"},
                              {799, "799"}})
    EXPECT_EQ(HttpStatusName(status), name);
}

TEST(HttpClient, FollowsRedirectsOrHandsThemBack) {
  LoopbackServer server;
  HttpClient client;
  // Redirects are followed unless the request says otherwise, so the 302 itself is not seen here.
  std::optional<HttpReply> followed = Exchange(client, Get(server.Url("/move")));
  ASSERT_TRUE(followed && followed->Ok());
  EXPECT_EQ(followed->status, 200);
  HttpRequest request = Get(server.Url("/move"));
  request.followRedirects = false;
  std::optional<HttpReply> kept = Exchange(client, request);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->status, 302);
  // The location is handed over as the server sent it, still relative and not joined to the host.
  EXPECT_EQ(kept->Header("Location"), "/echo");
}

TEST(HttpClient, InflatesCompressedAnswersWhenAsked) {
  LoopbackServer server;
  HttpClient client;
  HttpRequest request = Get(server.Url("/text"));
  request.decompress = true;
  std::optional<HttpReply> reply = Exchange(client, request);
  ASSERT_TRUE(reply && reply->Ok());
  // The header still says gzip although the body is already inflated, so a caller must not use it
  // to decide whether to inflate again.
  EXPECT_EQ(reply->Header("Content-Encoding"), "gzip");
  EXPECT_EQ(reply->body, FileContent());
}

TEST(HttpClient, TimesOutAndAborts) {
  LoopbackServer server;
  HttpClient client;
  HttpRequest slow = Get(server.Url("/slow"));
  slow.timeoutMs = 300;
  std::optional<HttpReply> timedOut = Exchange(client, slow);
  ASSERT_TRUE(timedOut);
  EXPECT_EQ(timedOut->outcome, HttpOutcome::Timeout);
  // No response line arrived, so there is no status to report and it stays 0.
  EXPECT_EQ(timedOut->status, 0);
  EXPECT_NE(timedOut->error.find(server.Url("/slow")), std::string::npos);

  std::optional<HttpReply> aborted;
  auto id = client.Send(Get(server.Url("/slow")), Base::LifetimeToken::Forever(),
                        [&](const HttpReply& got) { aborted = got; });
  // Pumps once before the abort, so that the request has been through the client's loop and is not
  // merely queued.
  client.Pump();
  client.Abort(id);
  // `Abort` does not call back by itself; the aborted reply comes with the next pump, just as
  // other replies do.
  EXPECT_FALSE(aborted) << "an abort completes later";
  client.Pump();
  ASSERT_TRUE(aborted);
  EXPECT_EQ(aborted->outcome, HttpOutcome::Aborted);
  client.Abort(id);  // already over: nothing happens
  EXPECT_EQ(client.Pending(), 0u);
}

TEST(HttpClient, SettlingWaitsForTheNetworkAndLeavesTheDeliveryToThePump) {
  LoopbackServer server;
  HttpClient client;
  std::optional<HttpReply> reply;
  client.Send(Get(server.Url("/echo")), Base::LifetimeToken::Forever(),
              [&](const HttpReply& got) { reply = got; });
  // Waits for the transfer to finish, ten seconds at most, without running callbacks. One pump is
  // then enough to deliver the reply, with no polling loop.
  client.SettleNetwork(10s);
  EXPECT_FALSE(reply) << "replies arrive only on a pump";
  client.Pump();
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->Ok()) << reply->error;

  // A request that is never answered ends by its own timeout, and settling waits for that.
  HttpRequest slow = Get(server.Url("/slow"));
  slow.timeoutMs = 300;
  // Clears the first reply, which would otherwise satisfy the assertion below even if the slow
  // request never ended.
  reply.reset();
  client.Send(slow, Base::LifetimeToken::Forever(), [&](const HttpReply& got) { reply = got; });
  client.SettleNetwork(10s);
  client.Pump();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->outcome, HttpOutcome::Timeout);
  EXPECT_EQ(client.Pending(), 0u);
}

TEST(HttpClient, ARefusedConnectionIsAConnectionError) {
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port in `address` is zero, so the system picks a free one, and `getsockname` writes it
  // back. The socket never calls `listen`, and closing it gives the port up, so a connection to it
  // is refused.
  bind(probe, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  close(probe);  // nothing listens on that port now
  HttpClient client;
  // The port is stored in network byte order and has to be converted before it is printed.
  std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";
  std::optional<HttpReply> reply = Exchange(client, Get(url));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->outcome, HttpOutcome::ConnectionError);
  EXPECT_NE(reply->error.find(url), std::string::npos) << reply->error;
}

TEST(HttpClient, ReadsLocalFilesAndFailsEverythingElseWhileOffline) {
  LoopbackServer server;
  Testing::ScratchFolder scratch;
  ASSERT_TRUE(WriteTextFile(scratch / "local.txt", "from disk"));
  HttpClient client;
  std::optional<HttpReply> local =
      Exchange(client, Get("file://" + (scratch / "local.txt").string()));
  ASSERT_TRUE(local && local->Ok()) << (local ? local->error : "no reply");
  EXPECT_EQ(local->body, "from disk");

  client.SetRoute("backend.invalid", [](const HttpRequest&) { return HttpReply{}; });
  client.SetOffline(true);
  EXPECT_TRUE(Exchange(client, Get("file://" + (scratch / "local.txt").string()))->Ok())
      << "local files are no network";
  for (std::string url : {server.Url("/echo"), std::string("https://backend.invalid/x")}) {
    bool answeredAtOnce = false;
    std::optional<HttpReply> reply;
    client.Send(Get(url), Base::LifetimeToken::Forever(), [&](const HttpReply& got) {
      reply = got;
      answeredAtOnce = true;
    });
    // Even a failure that is known at once waits for the pump, so callers see one order of events
    // in all cases.
    EXPECT_FALSE(answeredAtOnce);
    client.Pump();
    ASSERT_TRUE(reply) << url;
    EXPECT_EQ(reply->outcome, HttpOutcome::ConnectionError) << url;
    EXPECT_NE(reply->error.find("network is off"), std::string::npos) << reply->error;
  }
  client.SetOffline(false);
  // The route outlives the offline spell. Its default reply, with no error and no status set,
  // counts as a success.
  EXPECT_TRUE(Exchange(client, Get("https://backend.invalid/x"))->Ok());
}

TEST(HttpClient, DownloadsToAFileWithProgressInHundredths) {
  LoopbackServer server;
  Testing::ScratchFolder scratch;
  HttpClient client;
  HttpRequest request = Get(server.Url("/file"));
  request.downloadTo = scratch / "bundle.zip";
  std::vector<float> progress;
  request.progress = [&](float value) { progress.push_back(value); };
  std::optional<HttpReply> reply = Exchange(client, request);
  ASSERT_TRUE(reply && reply->Ok()) << (reply ? reply->error : "no reply");
  EXPECT_EQ(ReadAll(scratch / "bundle.zip"), FileContent());
  // The bytes went to the file, so the reply carries no second copy of them.
  EXPECT_TRUE(reply->body.empty());
  EXPECT_FALSE(fs::exists(scratch / "bundle.zip.part"));
  ASSERT_GE(progress.size(), 2u);
  EXPECT_EQ(progress.back(), 1.0f);
  for (std::size_t i = 0; i < progress.size(); ++i) {
    // Checks that each value is a whole number of hundredths: 0.37 gives 37 and passes, while
    // 0.375 gives 37.5, which rounds to 38 and fails. Since values must also rise strictly, no
    // step is reported twice.
    EXPECT_FLOAT_EQ(progress[i] * 100, std::round(progress[i] * 100)) << progress[i];
    if (i > 0) {
      EXPECT_GT(progress[i], progress[i - 1]);
    }
  }
}

TEST(HttpClient, ACutOffOrFailedDownloadLeavesNoFile) {
  LoopbackServer server;
  Testing::ScratchFolder scratch;
  HttpClient client;
  // One path breaks off in the middle of the body and the other answers with an error status. In
  // both cases neither the partial bytes nor the error text may end up under the target name.
  for (const char* path : {"/cut", "/missing"}) {
    HttpRequest request = Get(server.Url(path));
    request.downloadTo = scratch / "target";
    std::optional<HttpReply> reply = Exchange(client, request);
    ASSERT_TRUE(reply) << path;
    EXPECT_FALSE(reply->Ok()) << path;
    EXPECT_FALSE(fs::exists(scratch / "target")) << path;
    EXPECT_FALSE(fs::exists(scratch / "target.part")) << path;
  }
}

TEST(HttpClient, ADownloadCancelledMidwayEndsAsAbortedWithoutAFile) {
  LoopbackServer server;
  Testing::ScratchFolder scratch;
  HttpClient client;
  HttpRequest request = Get(server.Url("/stall"));
  request.downloadTo = scratch / "target";
  std::optional<HttpReply> reply;
  HttpClient::RequestId id = 0;
  // `id` is captured by reference because `Send` returns it only after the request has been handed
  // over. This works as long as progress is reported from a pump, after the assignment below. It
  // also makes the client cope with an abort from within its own callback.
  request.progress = [&](float) { client.Abort(id); };
  id = client.Send(request, Base::LifetimeToken::Forever(),
                   [&](const HttpReply& got) { reply = got; });
  for (int round = 0; round < 500 && !reply; ++round) client.Pump(20ms);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->outcome, HttpOutcome::Aborted);
  EXPECT_FALSE(fs::exists(scratch / "target"));
  EXPECT_FALSE(fs::exists(scratch / "target.part"));
}

TEST(HttpClient, RoutesAHostInProcessOrRedirectsItToARealServer) {
  LoopbackServer server;
  HttpClient client;
  std::vector<std::string> seen;
  client.SetRoute("backend.invalid", [&](const HttpRequest& request) {
    seen.push_back(request.method + " " + request.url + " " + request.body);
    HttpReply reply;
    reply.status = request.url.find("forbidden") != std::string::npos ? 403 : 200;
    reply.body = "{\"ok\":true}";
    if (request.url.find("down") != std::string::npos) {
      // Starts from a fresh reply to drop the status and body set above. An error text without a
      // status is what turns the outcome into a connection error, where the 403 is a protocol
      // error.
      reply = HttpReply{};
      reply.error = "the server is down";
    }
    return reply;
  });
  HttpRequest save = Get("https://backend.invalid/api/save?user=1");
  save.method = "POST";
  save.body = "{}";
  std::optional<HttpReply> reply;
  client.Send(save, Base::LifetimeToken::Forever(), [&](const HttpReply& got) { reply = got; });
  EXPECT_TRUE(seen.empty()) << "answered on a later pump, not inside Send";
  client.Pump();
  ASSERT_TRUE(reply && reply->Ok());
  EXPECT_EQ(reply->body, "{\"ok\":true}");
  // The route sees the method, the full URL with its query, and the body.
  EXPECT_EQ(seen, std::vector<std::string>{"POST https://backend.invalid/api/save?user=1 {}"});

  std::optional<HttpReply> refused = Exchange(client, Get("https://backend.invalid/forbidden"));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->outcome, HttpOutcome::ProtocolError);
  EXPECT_EQ(refused->status, 403);
  std::optional<HttpReply> down = Exchange(client, Get("https://backend.invalid/down"));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->outcome, HttpOutcome::ConnectionError) << "a route can stand for a dead server";
  EXPECT_EQ(down->status, 0);
  EXPECT_TRUE(down->body.empty());

  {
    // The token ties the callback to `owner`. Restarting ends the life that the token stands for,
    // so the reply is dropped and the callback, which writes to a local of this block, is not run.
    Base::Lifetime owner;
    bool called = false;
    client.Send(Get("https://backend.invalid/x"), owner.GetToken(),
                [&](const HttpReply&) { called = true; });
    owner.Restart();  // the owner's life ends before the answer
    client.Pump();
    EXPECT_FALSE(called);
  }

  // A redirect target needs an http address with a host: refused here are an empty text, an
  // address without a scheme, another scheme and a file.
  for (const char* bad : {"", "127.0.0.1:8080", "ftp://127.0.0.1/", "file:///tmp"})
    EXPECT_FALSE(client.SetRedirect("backend.invalid", bad)) << bad;
  // The prefix ends in a slash and the request path starts with one; joined they have to give
  // `/prefix/echo`.
  ASSERT_TRUE(client.SetRedirect("backend.invalid", server.Url("/prefix/")));
  std::optional<HttpReply> redirected = Exchange(client, Get("https://backend.invalid/echo"));
  ASSERT_TRUE(redirected && redirected->Ok()) << (redirected ? redirected->error : "no reply");
  EXPECT_EQ(redirected->body, "through the prefix");
  // The four calls are save, forbidden, down and the request whose owner ended. The route did run
  // for that last one; only its callback was skipped.
  EXPECT_EQ(seen.size(), 4u) << "a redirected host no longer reaches the route";
}

}  // namespace
}  // namespace Engine
