/*
 * Sends web requests through a pumped client to a loopback server and checks the response, the
 * events and their order. Each test that sends a request subscribes to its events first, then
 * sends, and pumps the client where the answer has to come over the network. Handlers and
 * callbacks append to one log, so a single comparison shows both what was raised and in which
 * order. The fixture installs the client before a test body runs and takes it away afterwards.
 */
#include "framework/web/WebRequest.h"

#include <gtest/gtest.h>

#include "framework/engine/ThreadUtility.h"
#include "framework/support/EngineFixture.h"
#include "framework/web/WebTestSupport.h"

namespace Tarvello::Web {
namespace {

using Log = std::vector<std::string>;

class WebRequestTest : public ::testing::Test, public Testing::WebFixture {
 protected:
  /// Records the events of `request` in order.
  void Watch(WebRequest& request) {
    request.Succeeded.Connect([this](WebRequest&) { log.push_back("succeeded"); }, owner);
    request.Failed.Connect([this](WebRequest&) { log.push_back("failed"); }, owner);
    request.Executed.Connect([this](WebRequest&) { log.push_back("executed"); }, owner);
  }
  // Subscribes before sending, because a request can fail inside `Send` itself, as it does without
  // a client. The callback logs its own entry, which shows that it comes after the events.
  void SendAndWait(WebRequest& request) {
    Watch(request);
    request.Send([this](WebRequest&) { log.push_back("callback"); });
    ASSERT_TRUE(PumpUntil([&] { return request.HasResponse(); }));
  }

  Testing::ConsoleCapture console;
  Log log;
  Base::Lifetime owner;
};

// A payload that travels as the body: it stays out of the URL and makes the request a POST without
// the test naming a method.
struct BodyPayload : IWebRequestPayload {
  std::string Payload() const override { return "{\"dish\":1}"; }
  std::string ContentType() const override { return "application/json"; }
  std::string DefaultMethod() const override { return "POST"; }
  bool AttachToUri() const override { return false; }
  std::optional<std::string> BinaryData() const override { return Payload(); }
};

TEST(UrlEncodedPayload, EncodesKeysAndValues) {
  // No entries give an empty string, not a lone "?", so the URL stays unchanged.
  EXPECT_EQ(UrlEncodedPayload::CreateFromDictionary({}).Payload(), "");
  EXPECT_EQ(UrlEncodedPayload::CreateFromDictionary({{"a", "x y"}, {"b", "1/2~"}}).Payload(),
            "?a=x%20y&b=1%2F2~");
  // "&" and "=" inside a key are escaped, or the server would split the key there. The two UTF-8
  // bytes of the one character are escaped one by one.
  EXPECT_EQ(UrlEncodedPayload::CreateFromDictionary({{"a&b=c", "\xC3\xA9"}}).Payload(),
            "?a%26b%3Dc=%C3%A9");
}

TEST_F(WebRequestTest, AQueryPayloadGoesIntoTheUrlOfAGet) {
  WebRequest request(server.Url("/echo"),
                     std::make_shared<UrlEncodedPayload>(
                         UrlEncodedPayload::CreateFromDictionary({{"a", "x y"}, {"k&z", "1"}})));
  EXPECT_EQ(request.FullUrl(), server.Url("/echo") + "?a=x%20y&k%26z=1");
  SendAndWait(request);
  EXPECT_EQ(log, (Log{"succeeded", "executed", "callback"}));
  const WebResponse& response = *request.Response();
  EXPECT_TRUE(response.success);
  EXPECT_EQ(response.code, 200);
  // The 21 characters end right after " ua", so the test does not depend on the default user
  // agent. The server shows the decoded query.
  EXPECT_EQ(response.Text->substr(0, 21), "GET [a=x y][k&z=1] ua");
  EXPECT_TRUE(response.Text->ends_with(" body=")) << "a query payload sends no body";
  // The lookup ignores case, and an absent header gives a result that tests false.
  EXPECT_EQ(request.GetResponseHeader("x-kitchen"), "open");
  EXPECT_FALSE(request.GetResponseHeader("X-Missing"));
}

TEST_F(WebRequestTest, SendsHeadersBodyAndAuthorization) {
  WebRequest request(server.Url("/echo"), std::make_shared<BodyPayload>());
  EXPECT_TRUE(request.SetRequestHeader("User-Agent", "Chef/1"));
  EXPECT_TRUE(request.SetRequestHeader("X-Dish", "soup"));
  // Header names match without regard to case, so this replaces "soup" and the server sees one
  // value.
  EXPECT_TRUE(request.SetRequestHeader("x-dish", "stew"));
  // A line break in a name or value would end the header line and let the rest pass as another
  // header; an empty name is refused as well. Each refusal returns false and logs once.
  for (auto [name, value] :
       {std::pair{"X-Dish", "a\r\nX-Evil: 1"}, std::pair{"X\nY", "b"}, std::pair{"", "c"}})
    EXPECT_FALSE(request.SetRequestHeader(name, value)) << name;
  EXPECT_EQ(console.Count("is refused"), 3);
  request.Authorization = "Bearer token";
  SendAndWait(request);
  const std::string& text = *request.Response()->Text;
  EXPECT_EQ(text,
            "POST  ua=Chef/1 type=application/json auth=Bearer token dish=stew "
            "body={\"dish\":1}");
}

TEST_F(WebRequestTest, AnErrorStatusFailsWithItsCodeAndBody) {
  WebRequest request(server.Url("/missing"));
  SendAndWait(request);
  EXPECT_EQ(log, (Log{"failed", "executed", "callback"}));
  EXPECT_FALSE(request.Response()->success);
  EXPECT_EQ(request.Response()->code, 404);
  // The body of a failed answer stays readable, so a caller can show what the server said.
  EXPECT_EQ(request.Response()->Text, "no such dish");
  EXPECT_TRUE(request.Response()->message);
}

TEST_F(WebRequestTest, ATimeOutFailsWithoutACode) {
  WebRequest request(server.Url("/slow"));
  request.Timeout = 200;
  SendAndWait(request);
  EXPECT_EQ(log, (Log{"failed", "executed", "callback"}));
  // No status line arrived, so the code is 0 and there is no text, unlike a failure reported by
  // the server.
  EXPECT_EQ(request.Response()->code, 0);
  EXPECT_FALSE(request.Response()->Text);
}

TEST_F(WebRequestTest, AnAbortedRequestFails) {
  WebRequest request(server.Url("/slow"));
  Watch(request);
  request.Send();
  // The abort comes before the client is pumped. The request still ends with both events, and the
  // log has two entries because `Send` got no callback.
  request.Abort();
  ASSERT_TRUE(PumpUntil([&] { return request.HasResponse(); }));
  EXPECT_EQ(log, (Log{"failed", "executed"}));
}

TEST_F(WebRequestTest, DispatchedEventsWaitForTheMainThreadPump) {
  // Empties the shared queue first, so that a count above zero later can come from this request
  // alone.
  ThreadUtility::InvokeAwaitingCallbacks();
  WebRequest request(server.Url("/echo"));
  request.DispatchEventsInMainThread = true;
  Watch(request);
  request.Send([this](WebRequest&) { log.push_back("callback"); });
  // `SendAndWait` does not fit here: pumping the client brings the answer in, but `HasResponse`
  // stays false until the main thread's queue is run.
  ASSERT_TRUE(PumpUntil([] { return ThreadUtility::AwaitingCount() > 0; }));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(request.HasResponse());
  ThreadUtility::InvokeAwaitingCallbacks();
  EXPECT_EQ(log, (Log{"succeeded", "executed", "callback"}));
}

TEST_F(WebRequestTest, WithoutAClientTheRequestFailsAtOnce) {
  // Undoes what the fixture set up. Nothing is pumped below, so the events must be raised before
  // `Send` returns.
  Web::WebClients::SetClient(nullptr);
  WebRequest request("http://127.0.0.1:1/x");
  Watch(request);
  request.Send();
  EXPECT_EQ(log, (Log{"failed", "executed"}));
  EXPECT_EQ(request.Response()->code, 0);
}

}  // namespace
}  // namespace Tarvello::Web
