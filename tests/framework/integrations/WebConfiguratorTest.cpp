/*
 * Runs the web configurator inside a started framework whose HTTP requests are answered by the
 * test itself. A test ships a configuration, starts the core and pumps until a reply has been
 * merged, then looks at the recorded requests, the live configuration and the stored patch. The
 * route handler reads `answer` when a request arrives, so changing that string steers the next
 * download. Consent state and the core are shared by name and not passed in, so a test sets them
 * before the step that reads them. One test stands apart from the fixture and checks only the text
 * of the request payloads.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "framework/integrations/RemoteFixture.h"
#include "framework/integrations/webconfigurator/ConfigDiffCache.h"
#include "framework/integrations/webconfigurator/ConfigDiffDownload.h"
#include "framework/integrations/webconfigurator/WebConfiguratorConfigNode.h"
#include "framework/integrations/webconfigurator/WebConfiguratorRemoteConfigHandler.h"
#include "framework/integrations/webconfigurator/WebConfiguratorService.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/json/JsonSchema.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::Testing {
namespace {

using WebConfigurator::WebConfiguratorRemoteConfigHandler;
using WebConfigurator::WebConfiguratorService;
using Json = nlohmann::json;

// The document is cut around the flag so that it lands in the JSON as a bare true or false and not
// as a string. The shipped `stars` of 3 differs from the values the diffs carry, so a merge is
// visible.
std::string Shipped(bool waitForConsent = false) {
  return std::string(R"({
  "servicesFacade":{"remoteConfigHandlerTypeName":"Tarvello.WebConfigurator.WebConfiguratorRemoteConfigHandler"},
  "BuildInfo":{"version":"0.1.0"},
  "ConfigServiceConfigNode":{"panelApplicationId":"simmerak","waitForConsentBeforeDiffDownload":)") +
         (waitForConsent ? "true" : "false") + R"(},
  "kitchen":{"stars":3}})";
}

/// The framework with the web configurator, its requests answered by the test's backend.
class WebConfiguratorTest : public RemoteTest {
 protected:
  WebConfiguratorTest() {
    using namespace WebConfigurator::Configuration;
    registry.Add<PlatformVersionConfig>();
    registry.Add<WebRequestConfiguration>();
    registry.Add<WebConfiguratorConfigNode>();
    registry.Add<RemoteDiffConfigNode>();
    registry.Add<WebConfiguratorRemoteConfigHandler>();
    registry.Add<WebConfiguratorService>();
    // The client is registered for the whole process, so it must be in place before a test calls
    // Start and sends its first request.
    Web::WebClients::SetClient(&http);
    // A request body that is no JSON makes the parse throw here, so each recorded entry holds a
    // parsed document.
    http.SetRoute("backend.invalid", [this](const ::Engine::HttpRequest& request) {
      requests.push_back({request.url, Json::parse(request.body)});
      ::Engine::HttpReply reply;
      reply.outcome = ::Engine::HttpOutcome::Success;
      reply.status = 200;
      reply.body = answer;
      return reply;
    });
  }
  // The registered pointer refers to a member of this fixture. It is taken back in the destructor
  // body, which runs before that member is destroyed.
  ~WebConfiguratorTest() override { Web::WebClients::SetClient(nullptr); }

  // One round is not enough: a reply delivered by the HTTP pump may queue framework work, which
  // may in turn send a request. Four rounds are a fixed bound, not a wait until nothing is left to
  // do.
  void Settle() {
    for (int i = 0; i < 4; ++i) {
      http.Pump();
      Pump();
    }
  }
  // Looks the value up afresh at each call, so it sees merged diffs. The result is text even
  // though the document holds a number, and the document must contain `kitchen/stars`.
  std::string Stars() {
    return Core::GetConfig()->GetPropertyTree("kitchen")->GetProperty("stars")->Value();
  }
  WebConfiguratorService& Service() { return *Core::GetService<WebConfiguratorService>(); }

  struct Sent {
    std::string url;
    Json body;
  };
  ::Engine::HttpClient http;
  // Kept in order of arrival, so the index tells the first download from later ones.
  std::vector<Sent> requests;
  // Used unless a test replaces it. Its `diffUuid` is the value a following request has to send
  // back as `experiment_diff_uuid`.
  std::string answer = R"({"kitchen":{"stars":9},"diffInfo":{"diffUuid":"d1"}})";
};

TEST(DiffRequestPayload, WritesEachFormsOwnFieldsFirstThenTheSharedOnes) {
  using namespace WebConfigurator::Payload;
  // The tail both payload forms share, up to the closing brace; each form supplies the opening
  // brace and its own fields. `is_editor` is null because no test code sets it, and 0.25 has an
  // exact binary form, so its text is predictable.
  const std::string shared =
      R"("player_seed":0.25,"has_consent":true,"is_editor":null,"parameters":{"culture":"de \"DE\""},)"
      R"("experiment_info":{"iteration":0,"experiment_uuid":"e1","experiment_diff_uuid":"d1"}})";
  GetDiffByVersionConfigRequestPayload byConfig;
  GetDiffByVersionNameRequestPayload byName;
  byName.applicationId = "simmerak";
  byName.platformId = "linux";
  byName.version = "0.1.0";
  byConfig.versionConfigUuid = "";  // an empty uuid is still one
  // The casts give the braced list one element type; two different pointer types would not compile
  // here.
  for (GetDiffRequestPayload* payload : {static_cast<GetDiffRequestPayload*>(&byConfig),
                                         static_cast<GetDiffRequestPayload*>(&byName)}) {
    payload->playerSeed = 0.25f;
    payload->hasConsent = true;
    payload->parameters = {{"culture", "de \"DE\""}};
    payload->experimentInfo = {0, "e1", "d1"};
  }
  // Whole strings are compared, so field order, spacing and escaping all count.
  EXPECT_EQ(byConfig.ToJson(), R"({"version_config_uuid":"",)" + shared);
  EXPECT_EQ(byName.ToJson(),
            R"({"application_id":"simmerak","platform_id":"linux","version":"0.1.0",)" + shared);
  // Reading the text back shows that the quotes inside the culture value survive escaping.
  EXPECT_EQ(Json::parse(byName.ToJson())["parameters"]["culture"], "de \"DE\"");
}

// Follows one diff from the request sent at start, through the merge and the stored patch, to a
// second request made by hand that has to build on the first.
TEST_F(WebConfiguratorTest, ADiffIsAskedForByNameOnceStartedAndAppliedForGood) {
  Start(Shipped());
  Settle();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].url, "https://backend.invalid/api/v1/runtime/get-diff-by-name");
  const Json& body = requests[0].body;
  EXPECT_EQ(body["platform_id"], "linux");
  EXPECT_EQ(body["version"], "0.1.0");
  EXPECT_EQ(body["application_id"], "simmerak");
  EXPECT_EQ(body["has_consent"], false) << "the player was never asked";
  // Without consent the tester flag is the only parameter sent; the device parameters appear in
  // the consent test below.
  EXPECT_EQ(body["parameters"], (Json{{"tester-mode", "false"}}));
  EXPECT_TRUE(body["is_editor"].is_null());
  // No diff has been merged yet, so there is no identifier to name.
  EXPECT_EQ(body["experiment_info"]["experiment_diff_uuid"], "");
  // The seed is drawn by the service, so only its range, 0 up to but not including 1, can be
  // checked. It is kept for comparison with the second request.
  const float seed = body["player_seed"].get<float>();
  EXPECT_TRUE(seed >= 0 && seed < 1);

  EXPECT_EQ(Stars(), "9");
  EXPECT_TRUE(WebConfiguratorRemoteConfigHandler::IsRemoteConfigLoaded());
  EXPECT_TRUE(storage.files.contains(ConfigTools::LastPatchFilename));
  EXPECT_EQ(Service().GetLastDownloadedConfigDiff(), answer);
  EXPECT_EQ(analytics->events, std::vector<std::string>{}) << "analytics not granted";

  // The next request sends the same seed and names the diff the configuration now holds.
  bool applied = false;
  Service().DownloadAndApplyConfigDiff([&](bool ok) { applied = ok; });
  Settle();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].body["player_seed"].get<float>(), seed);
  EXPECT_EQ(requests[1].body["experiment_info"]["experiment_diff_uuid"], "d1");
  EXPECT_TRUE(applied);
}

TEST_F(WebConfiguratorTest, AWaitForLegalConsentEndsWithTheDeviceParameters) {
  // A granted status alone does not end the wait: the download also needs the player to have been
  // asked about the legal terms.
  FakeConsent::statuses["any"] = Privacy::ConsentStatus::Granted;
  Start(Shipped(true));
  Settle();
  EXPECT_TRUE(requests.empty()) << "waits until the player was asked";
  Consent().Change(Privacy::ConsentType::AdvertisingIdentifier);
  Settle();
  EXPECT_TRUE(requests.empty());
  // Set before the change is announced, because the service looks at it when the announcement
  // arrives. The earlier announcement for another consent type left it waiting.
  FakeConsent::askedLegal = true;
  Consent().Change(Privacy::ConsentType::Legal);
  Settle();
  ASSERT_EQ(requests.size(), 1u);
  const Json& parameters = requests[0].body["parameters"];
  EXPECT_EQ(requests[0].body["has_consent"], true);
  for (const char* key : {"tester-mode", "os-version", "culture", "country"})
    EXPECT_TRUE(parameters.contains(key)) << key;
}

// The diff tries to change both the address and the timeout of the same node. The address keeps
// its shipped value while the timeout becomes 20, so protection works per field and not per
// section.
TEST_F(WebConfiguratorTest, ADiffCannotMoveTheBackendAndAnEmptyReplyAppliesNothing) {
  answer = R"({"kitchen":{"stars":5},"ConfigServiceConfigNode":{"webRequestConfiguration":
    {"requestUrl":"https://elsewhere.example/","timeoutSeconds":20}}})";
  Start(Shipped());
  Settle();
  auto node =
      Core::GetConfig()->GetConfigNode<WebConfigurator::Configuration::WebConfiguratorConfigNode>(
          "ConfigServiceConfigNode");
  EXPECT_EQ(Stars(), "5");
  EXPECT_EQ(node->webRequestConfiguration.requestUrl, "https://backend.invalid/api/v1/");
  EXPECT_EQ(node->webRequestConfiguration.timeoutSeconds, 20) << "only the marked fields stay";
  EXPECT_EQ(storage.files[ConfigTools::LastPatchFilename].find("elsewhere"), std::string::npos)
      << "the stored patch does not carry the address either";

  // The route still answers with status 200, so the failure comes from the empty body and not from
  // the transport.
  answer = "";
  std::vector<bool> results;
  Service().DownloadAndApplyConfigDiff([&](bool ok) { results.push_back(ok); });
  Settle();
  EXPECT_EQ(results, std::vector<bool>{false}) << "an empty reply is no diff";
  EXPECT_FALSE(WebConfiguratorRemoteConfigHandler::IsLoadingRemoteConfig());
}

TEST_F(WebConfiguratorTest, CallersDuringADownloadShareItAndARestartEndsAWaitAsAFailure) {
  FakeConsent::statuses["any"] = Privacy::ConsentStatus::Granted;
  Start(Shipped(true));
  std::vector<bool> results;
  // Both calls come while the download begun at start is still waiting for consent, so they join
  // it.
  for (int i = 0; i < 2; ++i)
    Service().DownloadAndApplyConfigDiff([&](bool ok) { results.push_back(ok); });
  Settle();
  EXPECT_TRUE(results.empty()) << "waiting for consent";
  // Ending the core has to release the waiting callers. The pump afterwards delivers their
  // results, one false for each.
  Core::Deinitialize();
  Pump();
  EXPECT_EQ(results, (std::vector<bool>{false, false})) << "both waiting callers are told";
  EXPECT_FALSE(WebConfiguratorRemoteConfigHandler::IsLoadingRemoteConfig());

  FakeConsent::askedLegal = true;
  Core::Initialize();
  Settle();
  // A count of one also shows that neither the start nor the two waiting callers had sent anything
  // before the restart.
  EXPECT_EQ(requests.size(), 1u) << "the next start downloads again";
}

TEST_F(WebConfiguratorTest, TheRefreshLoopEndsWithTheServiceSoRestartsDoNotPileUp) {
  ShipConfig(R"({
    "servicesFacade":{"remoteConfigHandlerTypeName":"Tarvello.WebConfigurator.WebConfiguratorRemoteConfigHandler"},
    "ConfigServiceConfigNode":{"waitForConsentBeforeDiffDownload":false,
                               "automaticConfigRefreshIntervalSeconds":60,
                               "automaticAnalyticsPingDelaySeconds":60}})");
  // Each pass ends one service and starts another. A refresh loop that outlived its service would
  // still be running when the count below begins.
  for (int start = 0; start < 3; ++start) {
    Core::Deinitialize();
    Pump();
    Core::Initialize();
    Settle();
  }
  // Drops the downloads made by the starts, so that only timed refreshes are counted.
  requests.clear();
  for (int second = 0; second < 600; ++second) {
    clock.Advance(1);
    Settle();
  }
  // 600 seconds at one refresh every 60 seconds give 10. Loops left over from earlier starts would
  // add their own requests to that number.
  EXPECT_EQ(requests.size(), 10u);
  EXPECT_EQ(Service().AnalyticsPingCounter(), 10);
}

}  // namespace
}  // namespace Tarvello::Testing
