#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/cloud/CloudFixture.h"
#include "framework/cloud/datapoints/CachedDataPointDataProvider.h"
#include "framework/cloud/datapoints/DataPointParametersProvider.h"
#include "framework/cloud/datapoints/DataPointService.h"
#include "framework/cloud/gamehost/GameHostClient.h"
#include "framework/cloud/gamehost/GameHostRequest.h"
#include "framework/data/IDataService.h"
#include "framework/data/containers/DataContainer.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/config/ConfigTools.h"

namespace Tarvello::Testing {
namespace {

using GameHost::GameHostClient;
using GameHost::GameHostRequestArgs;
using GameHost::GameHostResponse;

// Needs no backend, so it runs without the fixture. Masking goes by field name at any depth shown
// here, through objects and arrays: under AccessTokens the keys dp1 and dp2 stay readable while t1
// and t2 become asterisks. The rest of the text has to come back unchanged.
TEST(GameHostLogMasking, HidesSecretsButKeepsTheRest) {
  struct Case {
    const char* reply;
    const char* masked;
  };
  for (auto [reply, masked] : {
           Case{R"({"Ss":true,"Data":{"sessid":"abc123"}})",
                R"({"Ss":true,"Data":{"sessid":"***"}})"},
           Case{R"({"Data":{"AccessTokens":{"dp1":"t1","dp2":"t2"},"DataPoint":"dp1"}})",
                R"({"Data":{"AccessTokens":{"dp1":"***","dp2":"***"},"DataPoint":"dp1"}})"},
           Case{R"({"Data":{"DataPointsInfo":[{"DataPoint":"d","AccessToken":"tok"}]}})",
                R"({"Data":{"DataPointsInfo":[{"DataPoint":"d","AccessToken":"***"}]}})"},
           Case{R"({"Data":{"AccessCode":"c0de","Contents":{"coins":"5"}}})",
                R"({"Data":{"AccessCode":"***","Contents":{"coins":"5"}}})"},
       })
    EXPECT_EQ(GameHost::MaskReplyText(reply), masked) << reply;
  for (const char* field : {"sessid", "auth", "AccessToken", "Token", "DeviceId"})
    EXPECT_TRUE(GameHost::IsSecretField(field)) << field;
  // Endpoint data such as Contents stays readable in the log; only the fields that grant access
  // are hidden.
  EXPECT_FALSE(GameHost::IsSecretField("r"));
  EXPECT_FALSE(GameHost::IsSecretField("Contents"));
}

class GameHostClientTest : public CloudTest {
 protected:
  GameHostClient* Client() { return Core::GetService<GameHostClient>(); }

  // Builds a new object on each call, so a flag set for one request, such as useSeparateSession,
  // does not carry over to another.
  std::shared_ptr<GameHostRequestArgs> Args(const std::string& endpoint = "ValidateSession") {
    auto args = std::make_shared<GameHostRequestArgs>();
    args->endpointConfiguration = {endpoint, false};
    return args;
  }

  std::vector<std::string> expired;
  std::vector<std::string> transportErrors;
  // Declared after the two lists, so it is destroyed before them and no handler can write into a
  // list that is gone.
  Base::Lifetime events;

  // Needs a started game, because Client() is dereferenced unchecked. Events raised during the
  // start are therefore not in the lists.
  void Listen() {
    Client()->SessionExpired.Connect([this](std::string e) { expired.push_back(e); }, events);
    Client()->WebRequestError.Connect([this](std::string e) { transportErrors.push_back(e); },
                                      events);
  }
};

TEST_F(GameHostClientTest, RequestsWaitForTheSessionAndGoOutInTheirOrder) {
  ASSERT_TRUE(StartGame("phone"));
  auto* client = Client();
  GameHost::SessionState fresh;
  std::vector<int> order;
  std::vector<std::string> sessions;
  // A client whose session is gone starts a new one for the first request; the rest queue.
  const_cast<GameHost::SessionState&>(client->SharedSession()).sessionId.clear();
  // All ten are sent without a step in between, so the later ones meet a session that is still
  // being started. The index is captured by value, since the loop variable is gone when the
  // answers arrive, and a reply without an active session records -1.
  for (int i = 0; i < 10; ++i)
    client->SendRequest<GameHost::ValidateSessionResponse>(
        Args(), std::function<void(GameHost::ValidateSessionResponse&)>(
                    [&, i](GameHost::ValidateSessionResponse& reply) {
                      order.push_back(reply.isSessionActive ? i : -1);
                    }));
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 10; }));
  // Each went out with the one session; answers come back as the transfers finish.
  std::sort(order.begin(), order.end());
  // After sorting, this shows that each request was answered exactly once and on an active
  // session: a lost, doubled or failed answer would leave a gap, a repeat or a -1. It does not
  // check the order of arrival.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

  // A request on a session of its own leaves the shared one alone.
  std::string shared = client->SharedSession().sessionId;
  auto separate = Args();
  separate->useSeparateSession = true;
  bool answered = false;
  client->SendRequest<GameHost::ValidateSessionResponse>(
      separate,
      std::function<void(GameHost::ValidateSessionResponse&)>(
          [&](GameHost::ValidateSessionResponse& reply) { answered = reply.isSessionActive; }));
  ASSERT_TRUE(PumpUntil([&] { return answered; }));
  // The separate request had to get a session from somewhere; an unchanged id shows that it did
  // not replace the shared one.
  EXPECT_EQ(client->SharedSession().sessionId, shared);
}

TEST_F(GameHostClientTest, AnUnreachableServerEndsInOneErrorAfterThreeTriesAndExpiresNothing) {
  ASSERT_TRUE(StartGame("phone"));
  Listen();
  auto* client = Client();
  int retries = 0;
  // The event comes before a repeat and not before the first try, so three tries count as two
  // retries.
  client->WillAutoretryRequest.Connect([&](std::string) { ++retries; }, events);
  std::optional<std::pair<bool, int>> validation;
  backend.Kill();
  client->ValidateSession(std::function<void(bool, std::int32_t)>(
      [&](bool active, std::int32_t error) { validation = std::make_pair(active, error); }));
  ASSERT_TRUE(PumpUntil([&] { return validation.has_value(); }, 30));
  // The caller gets one final answer, error 50, after the last try. The transport error is
  // likewise reported once and not per try, and the list of expired sessions stays empty because
  // no server has rejected the session.
  EXPECT_EQ(*validation, std::make_pair(false, 50));
  EXPECT_EQ(retries, 2);
  EXPECT_EQ(transportErrors, std::vector<std::string>{"ValidateSession"});
  EXPECT_TRUE(expired.empty());

  // Without a session and without a server, the start fails: that is no expired session.
  const_cast<GameHost::SessionState&>(client->SharedSession()).sessionId.clear();
  // Without the reset the next wait would end at once on the answer of the first validation.
  validation.reset();
  client->ValidateSession(std::function<void(bool, std::int32_t)>(
      [&](bool active, std::int32_t error) { validation = std::make_pair(active, error); }));
  ASSERT_TRUE(PumpUntil([&] { return validation.has_value(); }, 60));
  // This time the client must open a session before it can validate, and that step fails. The
  // caller therefore sees 10500 instead of the 50 above.
  EXPECT_EQ(*validation, std::make_pair(false, 10500));
  EXPECT_TRUE(expired.empty());
}

TEST_F(GameHostClientTest, ARetryWhoseFirstTryReachedTheServerGoesThrough) {
  ASSERT_TRUE(StartGame("phone"));
  // Requests pass through to the backend, but the answer to the first validation is lost on
  // its way back: the server has seen that try's signature when the retry comes.
  httplib::Client forward(backend.Url());
  int validations = 0;
  http.SetRoute("127.0.0.1", [&](const ::Engine::HttpRequest& request) {
    httplib::Headers headers;
    std::string contentType;
    // The content type is handed to Post as its own argument. Content-Length and Host are left out
    // because the forwarding client sets them for its own connection, and copies would clash with
    // those.
    for (const auto& [name, value] : request.headers) {
      if (name == "Content-Type")
        contentType = value;
      else if (name != "Content-Length" && name != "Host")
        headers.emplace(name, value);
    }
    std::string path = request.url.substr(request.url.find("/api/"));
    auto answer = forward.Post(path, headers, request.body, contentType);
    ::Engine::HttpReply reply;
    // The reply starts out as a 503, which goes back unchanged when forwarding fails or the answer
    // is to be lost.
    reply.status = 503;
    // Evaluated after the request was forwarded, so the server has handled the try whose answer is
    // dropped. The counter moves only for ValidateSession paths: the first gives 1 and is lost,
    // the second gives 2 and passes.
    bool lost = path.ends_with("/ValidateSession") && ++validations == 1;
    if (!answer || lost) return reply;
    reply.status = answer->status;
    reply.body = answer->body;
    reply.headers.push_back({"Content-Type", answer->get_header_value("Content-Type")});
    return reply;
  });
  std::optional<std::pair<bool, int>> validation;
  Client()->ValidateSession(std::function<void(bool, std::int32_t)>(
      [&](bool active, std::int32_t error) { validation = std::make_pair(active, error); }));
  ASSERT_TRUE(PumpUntil([&] { return validation.has_value(); }, 30));
  EXPECT_EQ(validations, 2);
  // The repeat must count as a valid request of its own; were it refused as a copy of the first,
  // the result would not be (true, 0).
  EXPECT_EQ(*validation, std::make_pair(true, 0));
}

TEST_F(GameHostClientTest, ASessionTheServerDoesNotKnowExpiresOnce) {
  ASSERT_TRUE(StartGame("phone"));
  Listen();
  // SharedSession returns a const reference, so the cast is what lets the test swap in an id the
  // server never issued. The client still believes it has a session and sends the request without
  // starting a new one.
  const_cast<GameHost::SessionState&>(Client()->SharedSession()).sessionId = "0123456789abcdef";
  std::optional<int> error;
  Client()->ValidateSession(
      std::function<void(bool, std::int32_t)>([&](bool, std::int32_t code) { error = code; }));
  ASSERT_TRUE(PumpUntil([&] { return error.has_value(); }));
  EXPECT_EQ(*error, 105);
  // The list holds the endpoint exactly once. Here the server itself answered and refused the
  // session, in contrast to an unreachable server, which must not raise this event.
  EXPECT_EQ(expired, std::vector<std::string>{"ValidateSession"});
}

TEST_F(GameHostClientTest, AReplyThatIsNotAJsonObjectIsError70AndExpiresNothing) {
  ASSERT_TRUE(StartGame("phone"));
  Listen();
  // The route refers to this string, so a single route serves the whole loop and answers with
  // whatever text was assigned last.
  std::string body;
  http.SetRoute("127.0.0.1", [&body](const ::Engine::HttpRequest&) {
    ::Engine::HttpReply reply;
    // The transfer itself counts as successful, so the error has to come from reading the body and
    // not from the transport.
    reply.outcome = ::Engine::HttpOutcome::Success;
    reply.body = body;
    reply.headers.push_back({"Content-Type", "application/json; charset=utf-8"});
    return reply;
  });
  // Covers empty and blank bodies, arrays, bare values and an object cut off before its closing
  // brace. Some of these are valid JSON; they are refused because the top level is not an object.
  for (const char* text :
       {"", "  \n", "[]", R"([{"Ss":true}])", R"("ok")", "5", "null", R"({"Ss":true)"}) {
    body = text;
    std::optional<int> error;
    Client()->ValidateSession(
        std::function<void(bool, std::int32_t)>([&](bool, std::int32_t code) { error = code; }));
    ASSERT_TRUE(PumpUntil([&] { return error.has_value(); })) << text;
    // Code 70 keeps an unreadable reply apart from the 50 of a failed transport and the 105 of an
    // unknown session.
    EXPECT_EQ(*error, 70) << text;
  }
  EXPECT_TRUE(expired.empty()) << "the server never said the session is gone";
}

TEST_F(GameHostClientTest, AStoppedClientAnswersEveryRequestWithError1) {
  ASSERT_TRUE(StartGame("phone"));
  auto* service = Core::GetService<DataPoints::DataPointService>();
  Client()->Deinitialize();
  // Shutdown is not assumed to be immediate, so the test pumps until the client reports itself
  // down.
  PumpUntil([&] { return !Client()->IsInitialized(); });
  std::optional<int> error;
  service->DataPointClient().GetDataPoint(
      false, [&](DataPoints::DataPointResponse& reply) { error = reply.error; });
  // Read without pumping: a stopped client must answer inside the call, as a request left in a
  // queue would keep its caller waiting for good. The first request goes through the data point
  // client and the second straight to the game host client.
  EXPECT_EQ(error, 1);
  std::optional<int> direct;
  Client()->SendRequest<GameHostResponse>(
      Args(),
      std::function<void(GameHostResponse&)>([&](GameHostResponse& r) { direct = r.error; }));
  EXPECT_EQ(direct, 1);
}

TEST_F(GameHostClientTest, ARequestWaitingToBeRetriedIsAnsweredWhenTheClientGoesDown) {
  ASSERT_TRUE(StartGame("phone"));
  auto* client = Client();
  int retries = 0;
  client->WillAutoretryRequest.Connect([&](std::string) { ++retries; }, events);
  std::optional<std::pair<bool, int>> validation;
  backend.Kill();
  client->ValidateSession(std::function<void(bool, std::int32_t)>(
      [&](bool active, std::int32_t error) { validation = std::make_pair(active, error); }));
  // Stops at the first retry notice, when the first try has failed and the repeat has not been
  // answered. That is the state in which a request could get lost on shutdown.
  ASSERT_TRUE(PumpUntil([&] { return retries == 1; }, 30));
  ASSERT_FALSE(validation.has_value());
  client->Deinitialize();
  ASSERT_TRUE(PumpUntil([&] { return !client->IsInitialized(); }));
  // No further pumping happens here, so the pending request must have been answered by the time
  // the client reports itself down.
  ASSERT_TRUE(validation.has_value());
  EXPECT_FALSE(validation->first);
  EXPECT_EQ(retries, 1);  // nothing was sent again after the client went down
}

TEST_F(GameHostClientTest, AWrongSecretIsRefusedByTheServer) {
  // A second backend with its own folder and secret, on a port of its own, next to the fixture's
  // one.
  BackendProcess other(root / "other", "a-different-secret-of-31-chars!");
  ASSERT_TRUE(other.Start());
  ASSERT_TRUE(StartGame("phone"));
  auto* client = Client();
  auto* node = GameHostClient::ConfigNode().get();
  // Redirected only after the game is up, so the regular start used the matching backend. The
  // client keeps signing with the secret from ConfigJson, which this server does not share.
  node->serverEndpointUrlFormat = other.Url() + "/api/{0}";
  bool done = false;
  bool started = true;
  // A session state of the test's own, so the shared session is not involved in the refused start.
  auto state = std::make_shared<GameHost::SessionState>();
  client->StartSession(state, [&](bool success) {
    done = true;
    started = success;
  });
  // Waits for the state to leave its starting phase as well as for the callback, so the checks
  // below see its final values.
  ASSERT_TRUE(PumpUntil([&] { return done && !state->isStartingSession; }, 30));
  EXPECT_FALSE(started);
  EXPECT_TRUE(state->sessionId.empty());
}

// Its Provider() dereferences the service unchecked, so a test has to call StartGame before using
// it.
class CachedProviderTest : public CloudTest {
 protected:
  std::shared_ptr<DataPoints::CachedDataPointDataProvider> Provider() {
    return std::dynamic_pointer_cast<DataPoints::CachedDataPointDataProvider>(
        Core::GetService<DataPoints::DataPointService>()->GetDataProvider("DataPoint"));
  }
};

TEST_F(CachedProviderTest, AKeyTheCacheNoLongerHasIsADifferenceAtEqualTimes) {
  ASSERT_TRUE(StartGame("phone"));
  Core::Data()->GetProperty<int>("coins", 0, std::string("DataPoint"))->SetValue(4);
  bool saved = false;
  Core::Data()->Save("DataPoint",
                     [&](const std::string&, const Data::DataOperationResult&) { saved = true; });
  ASSERT_TRUE(PumpUntil([&] { return saved; }));
  auto provider = Provider();
  // The tree is made from the cache itself, so it matches in content and time until the next line
  // adds a key to one side only.
  auto document = provider->CreatePropertyTreeFromCache();
  EXPECT_TRUE(provider->EqualsCacheData(document.get(), true));
  document->AddOrUpdateProperty("deleted_while_offline", "old");
  // The default comparison still reports equal although the key is new. Passing true makes the
  // extra key count, which is how a key deleted offline gets noticed.
  EXPECT_TRUE(provider->EqualsCacheData(document.get()));
  EXPECT_FALSE(provider->EqualsCacheData(document.get(), true));
}

// The game is never started, so this provider has no services behind it. Both results are read
// without pumping: the callbacks must run inside the calls, with a failure, or a caller waiting
// for them would hang.
TEST_F(CachedProviderTest, OperationsThatCannotRunStillAnswer) {
  DataPoints::CachedDataPointDataProvider provider;
  std::optional<Data::DataOperationResult> persisted;
  provider.PersistAll([&](const Data::DataOperationResult& r) { persisted = r; });
  ASSERT_TRUE(persisted);
  EXPECT_FALSE(persisted->IsSuccess);
  EXPECT_EQ(persisted->Code(), "datapoint_provider_not_initialized");

  DataPoints::DataPointDataProvider unloaded;
  std::optional<bool> overridden;
  provider.OverrideCacheWithDataPointDataProviderContent(unloaded,
                                                         [&](bool ok) { overridden = ok; });
  EXPECT_EQ(overridden, false);
}

TEST_F(CachedProviderTest, AnUndefinedRequiredContainerFailsTheParametersAtOnce) {
  ASSERT_TRUE(StartGame("phone"));
  DataPoints::DataPointDataProvider provider;
  DataPoints::ContainerDataPointParametersProvider parameters(provider);
  // ConfigJson defines "Internal" but not the second key, so one good container must not hide the
  // undefined one.
  parameters.RequiredDataContainersKeys = {"Internal", "NoSuchContainer"};
  // A counter and not a flag, so a failure raised twice would show. It is read right after
  // Initialize, which means the failure has to be raised within that call.
  int failed = 0;
  parameters.InitializeFailed.Connect([&] { ++failed; }, lifetime);
  parameters.Initialize();
  EXPECT_EQ(failed, 1);

  // The keys of another profile carry its prefix.
  EXPECT_EQ(
      DataPoints::ContainerDataPointParametersProvider::CreatePropertyKey(
          "cloud", "p1", DataPoints::ContainerDataPointParametersProvider::DataPointIdKeyFormat),
      "p1#dataPointId_cloud");
  // An empty profile drops the prefix and the "#" with it, so the key starts directly with its
  // format's own text.
  EXPECT_EQ(DataPoints::ContainerDataPointParametersProvider::CreatePropertyKey(
                "cloud", "",
                DataPoints::ContainerDataPointParametersProvider::LastUpdateTimestampKeyFormat),
            "lastDataPointUpdateTimestamp_cloud");
}

}  // namespace
}  // namespace Tarvello::Testing

namespace Tarvello::Testing {
namespace {

// Stands in for the request itself with a function that refuses every token. The first refusal
// leads to one authorization and one repeat; the second refusal must reach the caller as it is, or
// the exchange would go on without end.
TEST_F(CachedProviderTest, AnInvalidTokenMakesOneAuthorizationAndOneRepeat) {
  ASSERT_TRUE(StartGame("phone"));
  auto* service = Core::GetService<DataPoints::DataPointService>();
  std::string id = Provider()->DataPointId();
  ASSERT_FALSE(id.empty());
  int attempts = 0;
  std::vector<std::string> tokens;
  std::optional<int> final;
  service->DataPointAuthorization().SendAuthorizedRequest(
      id, nullptr,
      [&](DataPoints::DataPointClient::Callback done) {
        ++attempts;
        DataPoints::DataPointResponse reply;
        reply.error = DataPoints::DataPointError::InvalidAccessToken;
        // Answers inside the call, so the authorization has to cope with a reply that arrives
        // before its request function has returned.
        done(reply);
      },
      [&](const std::string& token) { tokens.push_back(token); },
      [&](DataPoints::DataPointResponse& reply) { final = reply.error; });
  ASSERT_TRUE(PumpUntil([&] { return final.has_value(); }));
  // Two attempts against one token: the new token is reported once, between the first attempt and
  // the repeat.
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(tokens.size(), 1u);
  EXPECT_EQ(*final, DataPoints::DataPointError::InvalidAccessToken);

  // The device login used one device id, kept in the owner-only store.
  auto first = service->DataPointAuthorization().GetDeviceIdParameters();
  auto second = service->DataPointAuthorization().GetDeviceIdParameters();
  ASSERT_TRUE(first[0].second);
  EXPECT_EQ(first[0].second->size(), 36u);
  // Equal results from two calls show that the id is kept and not made up anew on each call.
  EXPECT_EQ(first, second);
  // The mask keeps the permission bits alone, and the comparison is exact: read and write for the
  // owner, nothing for the group or others, and no execute bit.
  auto mode = std::filesystem::status(root / "phone" / "preferences.db").permissions();
  EXPECT_EQ(mode & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace Tarvello::Testing

namespace Tarvello::Testing {
namespace {

// Carries out StartGame's steps by hand, because the configuration has to be altered and the data
// container cannot serve as the sign of readiness here.
TEST_F(GameHostClientTest, AFailedFirstSessionLeavesTheClientUpWithoutOne) {
  std::string config = ConfigJson();
  // Replacing zero characters is an insertion: the new setting lands just before the secret's key,
  // inside the same gameHostClient object.
  config.replace(config.find("\"authenticationSecretKey\""), 0,
                 "\"startSessionOnInitialize\":true,");
  backend.Kill();
  storage.resources["Core/config"] = config;
  std::filesystem::create_directories(root / "phone");
  store = ::Engine::Preferences::Open(root / "phone" / "preferences.db").Take();
  Data::KeyValueStoreDataProvider::SetStore(store.get());
  // Drops any configuration read earlier, so that Initialize picks up the text placed in the
  // resources above.
  ConfigTools::ResetConfigCache();
  Core::Initialize();
  // Waits for the client alone. A failed session start must not keep it from coming up; it simply
  // has no session id.
  ASSERT_TRUE(PumpUntil([&] { return Client() && Client()->IsInitialized(); }, 30));
  EXPECT_TRUE(Client()->SharedSession().sessionId.empty());
  // The server is back on its old port when the fixture's destructor takes the framework down.
  ASSERT_TRUE(backend.Start());
}

TEST_F(GameHostClientTest, AnUnknownWebRequestTypeFailsTheStartInsteadOfWaiting) {
  std::string config = ConfigJson();
  // The backend keeps running in this test, so the unknown type name is the one thing that can
  // make the start fail.
  config.replace(config.find("\"authenticationSecretKey\""), 0,
                 "\"startSessionOnInitialize\":true,\"webRequestType\":\"No.Such.Request\",");
  storage.resources["Core/config"] = config;
  std::filesystem::create_directories(root / "phone");
  store = ::Engine::Preferences::Open(root / "phone" / "preferences.db").Take();
  Data::KeyValueStoreDataProvider::SetStore(store.get());
  ConfigTools::ResetConfigCache();
  bool failed = false;
  // Connected before Initialize, since a failure raised during that call would otherwise be missed
  // and the wait would run out.
  Core::InitializationFailed().Connect([&] { failed = true; }, events);
  Core::Initialize();
  ASSERT_TRUE(PumpUntil([&] { return failed; }, 30)) << "the start must end, and as a failure";
  EXPECT_FALSE(Core::IsInitialized());
  // Accepts both outcomes of a failed start: no client at all, or one that never became
  // initialized.
  EXPECT_FALSE(Client() && Client()->IsInitialized());
}

TEST_F(GameHostClientTest, ASeparateSessionRequestQueuedBehindTheSharedStartGetsItsOwnSession) {
  ASSERT_TRUE(StartGame("phone"));
  auto* client = Client();
  client->StartSession();
  // No step has run since StartSession, so the shared start is still under way and the next
  // request has to queue behind it. Without this check the test could pass without touching the
  // queue.
  ASSERT_TRUE(client->IsStartingSession());
  auto separate = Args();
  separate->useSeparateSession = true;
  std::optional<bool> active;
  client->SendRequest<GameHost::ValidateSessionResponse>(
      separate,
      std::function<void(GameHost::ValidateSessionResponse&)>(
          [&](GameHost::ValidateSessionResponse& reply) { active = reply.isSessionActive; }));
  ASSERT_TRUE(PumpUntil([&] { return active.has_value(); }));
  // Leaving the queue when the shared session is ready is not enough for this request: it needs
  // its own session started first, and an active session in the reply shows that it got one.
  EXPECT_TRUE(*active);
}

}  // namespace
}  // namespace Tarvello::Testing

namespace Tarvello::Testing {
namespace {

TEST_F(CachedProviderTest, AReadOnlyViewOfAnyDocumentAnswersOnceWithAContainer) {
  ASSERT_TRUE(StartGame("phone"));
  auto* service = Core::GetService<DataPoints::DataPointService>();
  // The second id names no document, yet the caller is promised the same outcome for both: one
  // callback with a container that is not null.
  for (std::string id : {Provider()->DataPointId(), std::string("not-a-document-id")}) {
    int calls = 0;
    std::shared_ptr<Data::IReadonlyDataContainer> container;
    service->CreateReadOnlyDataContainer(id, "DataPoint",
                                         [&](std::shared_ptr<Data::IReadonlyDataContainer> made) {
                                           ++calls;
                                           container = std::move(made);
                                         });
    ASSERT_TRUE(PumpUntil([&] { return calls > 0; })) << id;
    // The wait ends at the first callback, so one more step gives a second one the chance to show
    // up in the count.
    Step();
    EXPECT_EQ(calls, 1) << id;
    EXPECT_TRUE(container) << id;
  }
}

}  // namespace
}  // namespace Tarvello::Testing
