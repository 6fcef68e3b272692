/*
 * Checks how routes are filled in and how API requests run from sending to reply, with the fixture
 * answering in-process on a virtual clock. A test sets the answer function, sends a request and
 * then runs the clock until the request is done; nothing arrives without that pumping. Results are
 * read from the request object, the callback, the console and the list of addresses that reached
 * the host.
 */
#include "framework/crosspromo/ApiConnector.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "CrossPromoFixture.h"
#include "framework/crosspromo/WaterfallProtocol.h"

namespace Tarvello::CrossPromo {
namespace {

using Testing::CrossPromoFixture;
using ApiConnectorTest = CrossPromoFixture;

// Has the same host name as the fixture's route, so requests to it are answered by the test.
constexpr const char* kBase = "https://promo.invalid";

TEST(Route, FillsEveryPlaceholderAndRefusesAMissingOne) {
  // The braces are part of the key: the map is looked up by "{productId}", not by the bare name.
  EXPECT_EQ(Route("api/Whitelists/{productId}", {{"{productId}", "123"}}).Build(),
            "api/Whitelists/123");
  // The second {x} is filled as well, so a placeholder may occur more than once in a route.
  EXPECT_EQ(Route("a/{x}/b/{y}/{x}", {{"{x}", "1"}, {"{y}", "2"}}).ToString(), "a/1/b/2/1");
  EXPECT_EQ(Route("plain/path").Build(), "plain/path");
  EXPECT_THROW(Route("api/{productId}").Build(), std::out_of_range);
}

TEST_F(ApiConnectorTest, AGetReportsEachOutcomeAndIsSentOnce) {
  struct Case {
    ::Engine::HttpReply answer;
    bool succeeded;
    const char* logged;
  };
  ::Engine::HttpReply lost;
  // A lost connection has an outcome and an error text but no HTTP status, unlike the 404 case,
  // where the server did answer.
  lost.outcome = ::Engine::HttpOutcome::ConnectionError;
  lost.error = "no route";
  for (const Case& c :
       {Case{Status(200, "{}"), true,
             "Api get request succeeded with code 200. Full Url: "
             "https://promo.invalid/api/Whitelists/7."},
        Case{Status(404), false, "received an error defined by connection protocol"},
        Case{lost, false, "A connection error occured during a network call. Error: "}}) {
    // Cleared for each case, so the count of one at the end speaks for this request alone.
    requests.clear();
    answer = [&](const ::Engine::HttpRequest&) { return c.answer; };
    ApiGetRequest request(kBase, Route("api/Whitelists/{id}", {{"{id}", "7"}}));
    EXPECT_FALSE(request.IsSent());
    auto sent = request.SendAsync();
    EXPECT_TRUE(request.IsSent());
    // Sending only starts the request. It cannot be done yet, because the reply needs a pump and
    // none has run.
    EXPECT_FALSE(request.IsDone());
    ASSERT_TRUE(RunUntil([&] { return sent.IsCompleted(); }));
    EXPECT_EQ(request.HasSucceeded, c.succeeded) << c.logged;
    EXPECT_TRUE(console.Has(c.logged)) << c.logged;

    // A second send asks nothing more of the server and answers at once with the first reply.
    int heard = 0;
    // The callback runs inside Send itself: the count is checked with no pump in between.
    request.Send([&](ApiGetRequest& done) {
      ++heard;
      EXPECT_EQ(&done, &request);
    });
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(
        console.Has("Request has already been sent. To see if the request has been "
                    "finished check IsDone property."));
    // A second of virtual time gives a repeated request the chance to reach the host before the
    // requests are counted.
    Run(1);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front(), "https://promo.invalid/api/Whitelists/7");
  }
}

TEST_F(ApiConnectorTest, JsonDataIsTheRecordOnlyAfterASuccess) {
  std::map<std::string, std::string> extra{{"x-test", "1"}, {"accept", "application/json"}};
  // Replies with the page only if the accept header arrived, so the extra headers are proven to be
  // sent and not just stored.
  answer = [](const ::Engine::HttpRequest& request) {
    bool json = false;
    for (const auto& header : request.headers)
      json = json || (header.name == "accept" && header.value == "application/json");
    return json ? Status(200, R"({"htmlUrl":"https://promo.invalid/page.html"})") : Status(406);
  };
  JsonApiGetRequest<MoreGamesResponse> request(kBase, Route("api/page"), extra);
  // Before a reply the record is default-made, so it can be read early and gives empty fields.
  EXPECT_EQ(request.Data().htmlUrl, "");
  std::string heard;
  request.Send([&](const MoreGamesResponse& page) { heard = page.htmlUrl; });
  ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }));
  EXPECT_EQ(heard, "https://promo.invalid/page.html");
  EXPECT_EQ(request.RequestHeaders.at("x-test"), "1");

  // The body is valid JSON on purpose: the status alone has to keep it out of the record, or Data
  // would give "x".
  answer = [](const ::Engine::HttpRequest&) { return Status(500, R"({"htmlUrl":"x"})"); };
  JsonApiGetRequest<MoreGamesResponse> failing(kBase, Route("api/page"));
  auto data = failing.SendAsync();
  ASSERT_TRUE(RunUntil([&] { return data.IsCompleted(); }));
  EXPECT_EQ(data.Result().htmlUrl, "");
  EXPECT_FALSE(failing.HasSucceeded);
}

TEST_F(ApiConnectorTest, MisuseIsRefusedAndADestroyedRequestHearsNothing) {
  ApiGetRequest request(kBase, Route("x"));
  // Refused before anything is sent. The request count at the end of the test includes this object
  // and still comes to one.
  EXPECT_THROW(request.Send(nullptr), ArgumentNullException);
  EXPECT_THROW(request.SetTimeout(-1), std::out_of_range);
  request.SetTimeout(3);
  EXPECT_EQ(request.Timeout(), 3);
  // Asking too early gives false and a console line rather than an exception.
  EXPECT_FALSE(request.RequestSucceeded());
  EXPECT_TRUE(console.Has("[ApiConnector] Request has not finished yet."));

  bool heard = false;
  auto gone = std::make_unique<ApiGetRequest>(kBase, Route("x"));
  gone->Send([&](ApiGetRequest&) { heard = true; });
  // Destroyed after sending and before any pump. The host still gets the request, but the
  // callback, which captures a local, must not run.
  gone.reset();
  Run(1);
  EXPECT_FALSE(heard);
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(ApiConnectorTest, TheWebRequestAwaiterEndsWithTheReply) {
  answer = [](const ::Engine::HttpRequest&) { return Status(200, "body"); };
  // The wait is bound to this lifetime, so it has to stay alive until the reply has been read.
  Base::Lifetime owner;
  ::Engine::HttpRequest request;
  request.url = std::string(kBase) + "/awaited";
  auto reply = AsyncExtensionMethods::GetAwaiter(http, request, owner.GetToken());
  EXPECT_FALSE(reply.IsCompleted());
  ASSERT_TRUE(RunUntil([&] { return reply.IsCompleted(); }));
  EXPECT_EQ(reply.Result().body, "body");
  EXPECT_EQ(reply.Result().status, 200);
}

}  // namespace
}  // namespace Tarvello::CrossPromo
