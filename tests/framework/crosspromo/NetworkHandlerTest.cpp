/*
 * Drives NetworkHandler through posts, tracking gets and its queue of undelivered links against
 * simulated HTTP. Fixture members shape the outcome: answer decides the reply to a request, and
 * http.SetOffline cuts the connection. A send only starts the work, so RunUntil has to carry it to
 * completion before Result is read. The last three tests need no fixture, as they use
 * CachedRequests and static functions directly.
 */
#include "framework/crosspromo/NetworkHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CrossPromoFixture.h"

namespace Tarvello::CrossPromo {
namespace {

using Testing::CrossPromoFixture;
using NetworkHandlerTest = CrossPromoFixture;

constexpr const char* kBase = "https://promo.invalid/ignored/path";

TEST_F(NetworkHandlerTest, PostsRetryServerFailuresAndNotRefusals) {
  struct Case {
    std::vector<int> statuses;  // the server's answers, in turn
    int attempts;
    std::optional<std::string> result;
  };
  // 503 then 200 takes two requests and yields the body, while 404 is final after one. A 204 also
  // ends after one request, and with its empty body it gives no result.
  for (const Case& c : {Case{{503, 200}, 2, "{\"ok\":1}"}, Case{{404}, 1, std::nullopt},
                        Case{{204}, 1, std::nullopt}, Case{{500, 500, 200}, 3, "{\"ok\":1}"}}) {
    requests.clear();
    std::size_t turn = 0;
    answer = [&](const ::Engine::HttpRequest&) {
      // The last status repeats once the list is used up: with {404}, a second request would read
      // index min(1, 0) = 0. An unwanted retry thus shows up in the request count instead of
      // reading past the end.
      const int status = c.statuses[std::min(turn++, c.statuses.size() - 1)];
      return Status(status, status == 200 ? "{\"ok\":1}" : "");
    };
    NetworkHandler handler;
    auto sent = handler.SendJsonPostAsync(kBase, "/api/runtime/queue", "{}", "[T]");
    ASSERT_TRUE(RunUntil([&] { return sent.IsCompleted(); }));
    EXPECT_EQ(sent.Result(), c.result) << c.statuses.front();
    EXPECT_EQ(static_cast<int>(requests.size()), c.attempts) << c.statuses.front();
    EXPECT_EQ(requests.front(), "https://promo.invalid/api/runtime/queue");
  }
}

TEST_F(NetworkHandlerTest, APostWithoutConnectionRetriesUntilTheServerAnswersOrEndsEarly) {
  http.SetOffline(true);
  NetworkHandler early;
  // The trailing true makes the post give up while offline; the same call without it further down
  // keeps waiting.
  auto once = early.SendJsonPostAsync(kBase, "/api/runtime/queue", "{}", "[T]", true);
  ASSERT_TRUE(RunUntil([&] { return once.IsCompleted(); }));
  EXPECT_EQ(once.Result(), std::nullopt);
  EXPECT_TRUE(NetworkHandler::Offline());

  NetworkHandler patient;
  auto retried = patient.SendJsonPostAsync(kBase, "/api/runtime/queue", "{}", "[T]");
  Run(90);
  EXPECT_FALSE(retried.IsCompleted());
  EXPECT_TRUE(console.Has("Waiting 30 seconds to try again"));
  http.SetOffline(false);
  ASSERT_TRUE(RunUntil([&] { return retried.IsCompleted(); }));
  EXPECT_EQ(retried.Result(), std::optional<std::string>("{}"));
  EXPECT_FALSE(NetworkHandler::Offline());
}

TEST_F(NetworkHandlerTest, CancelledRequestsStopAtTheNextWindow) {
  http.SetOffline(true);
  NetworkHandler handler;
  auto sent = handler.SendJsonPostAsync(kBase, "/api/runtime/queue", "{}", "[T]");
  Run(5);
  handler.CancelRequests();
  // Cancelling does not end the post at once but at its next window, hence the limit of 120. The
  // connection stays off, so no reply can end it instead.
  ASSERT_TRUE(RunUntil([&] { return sent.IsCompleted(); }, 120));
  EXPECT_EQ(sent.Result(), std::nullopt);
  EXPECT_TRUE(console.Has("The request has been cancelled."));
}

TEST_F(NetworkHandlerTest, TrackingGetsCountServerFailuresAsUndelivered) {
  struct Case {
    std::vector<int> statuses;
    int attempts;
    bool delivered;
  };
  // A 204 counts as delivered here, though a post answered with it has no result.
  for (const Case& c : {Case{{200}, 1, true}, Case{{404}, 1, false}, Case{{500, 200}, 2, true},
                        Case{{502, 204}, 2, true}}) {
    requests.clear();
    std::size_t turn = 0;
    answer = [&](const ::Engine::HttpRequest&) {
      return Status(c.statuses[std::min(turn++, c.statuses.size() - 1)]);
    };
    NetworkHandler handler;
    auto sent = handler.SendGetAsync("https://promo.invalid/promo/impression/a", "[T]");
    ASSERT_TRUE(RunUntil([&] { return sent.IsCompleted(); }));
    EXPECT_EQ(sent.Result(), c.delivered) << c.statuses.front();
    EXPECT_EQ(static_cast<int>(requests.size()), c.attempts) << c.statuses.front();
  }
}

TEST_F(NetworkHandlerTest, ALinkDeliveredOnItsRetryIsSentOnce) {
  http.SetOffline(true);
  NetworkHandler handler;
  auto sent = handler.SendGetAsync("https://promo.invalid/promo/impression/a", "[T]");
  Run(2);
  EXPECT_EQ(handler.Cached().Count(), 1u);
  http.SetOffline(false);
  ASSERT_TRUE(RunUntil([&] { return sent.IsCompleted(); }));
  Run(5);
  EXPECT_TRUE(sent.Result());
  EXPECT_EQ(Count("/promo/impression/a"), 1);
  EXPECT_EQ(handler.Cached().Count(), 0u);
}

TEST(CachedRequests, HoldsFifteenDistinctLinksInTheOrderCached) {
  CachedRequests cached;
  // i % 16 gives sixteen distinct links, 0 to 15, then repeats 0 to 3. Link 15 arrives when
  // fifteen are held and is dropped, and the repeats add nothing.
  for (int i = 0; i < 20; ++i) cached.AddRequest("https://a/" + std::to_string(i % 16));
  EXPECT_EQ(cached.Count(), CachedRequests::Size);
  EXPECT_EQ(cached.ConsumeRequest(), std::optional<std::string>("https://a/0"));
  EXPECT_FALSE(cached.Contains("https://a/15"));
}

TEST(NetworkHandler, LogLinesMaskTheAdvertisingIdentifier) {
  const std::string id = "38400000-8cf0-11bd-b23e-10b96e40000d";
  NetworkHandler::SetIdentifierToMask(id);
  const std::string safe = NetworkHandler::LogSafe("{\"idfa\":\"" + id + "\",\"gaid\":\"" + id +
                                                   "\"} https://x/?g=" + id + "&n=1");
  EXPECT_EQ(safe.find(id), std::string::npos) << safe;
  EXPECT_NE(safe.find("000d"), std::string::npos) << safe;
  // The identifier is static state and would otherwise carry over into later tests.
  NetworkHandler::SetIdentifierToMask({});
}

TEST(NetworkHandler, RoutesReplaceTheBasePath) {
  // Scheme, host and port survive, path and query do not, and a route without a leading slash gets
  // one.
  for (auto [base, route, url] : {std::tuple{"https://h/x/y?q", "/api/q", "https://h/api/q"},
                                  std::tuple{"http://h:8080", "api/q", "http://h:8080/api/q"}})
    EXPECT_EQ(NetworkHandler::BuildUrl(base, route), url);
}

}  // namespace
}  // namespace Tarvello::CrossPromo
