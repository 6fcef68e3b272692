#include "desktop/SdkStandIns.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Clock.h"
#include "base/MainThread.h"
#include "engine/net/HttpClient.h"
#include "framework/web/WebRequest.h"

namespace Desktop {
namespace {

namespace Android = Tarvello::Firebase::Android;

struct Listener : Android::IAnalyticsEngineProxyListener {
  std::string id;
  void AppInstanceIdReceived(const std::string& given) override { id = given; }
};

// Counts the callbacks and keeps the fetched batches in order, so a test can tell a missing answer
// from a repeated one.
struct Proxy : Android::IJavaNativeProxy {
  int initialized = 0;
  int failed = 0;
  std::vector<Android::JavaFetchData> fetched;
  void InitializeSucceeded() override { ++initialized; }
  void FetchSucceeded(const Android::JavaFetchData& data) override { fetched.push_back(data); }
  void FetchFailed() override { ++failed; }
  void UpdateValues(const Android::JavaFetchData&) override {}
};

class SdkStandInsTest : public ::testing::Test {
 protected:
  SdkStandInsTest() {
    // The process id and the test name keep test processes that run side by side out of each
    // other's files. The folder is emptied first in case a killed run left one with the same name.
    folder = std::filesystem::temp_directory_path() /
             ("simmerak-sdk-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~SdkStandInsTest() override {
    // The client is registered by address and lives in a test body, so it must not stay registered
    // for the next test.
    Tarvello::Web::WebClients::SetClient(nullptr);
    std::filesystem::remove_all(folder);
  }
  // Answers come by way of the thread pool, so call this before reading what a listener stored.
  static void Settle() { Base::ThreadPool::WaitUntilIdle(5000); }

  std::filesystem::path folder;
  Base::VirtualClock clock;
  // Built from clock and therefore declared after it; members are destroyed in reverse, so the
  // clock outlives its use here.
  Base::ScopedClock useClock{clock};
};

TEST_F(SdkStandInsTest, AnalyticsRecordsEveryCallCollectsOnlyWithConsentAndKeepsItsId) {
  auto record = std::make_shared<CallRecord>(folder / "calls.jsonl");
  std::string firstId;
  for (int run = 0; run < 2; ++run) {
    AnalyticsStandIn analytics(record, std::make_shared<SdkIdentifiers>(folder / "ids.json"));
    auto listener = std::make_shared<Listener>();
    analytics.setEngineProxyListener(listener);
    analytics.getAppInstanceId();
    Settle();
    ASSERT_FALSE(listener->id.empty());
    if (run == 0) firstId = listener->id;
    EXPECT_EQ(listener->id, firstId) << "the app instance id is kept across runs";
  }
  AnalyticsStandIn analytics(record, std::make_shared<SdkIdentifiers>(folder / "ids.json"));
  analytics.logEvent("before");
  analytics.setConsent(true);
  analytics.logEvent("granted", Android::Bundle{{{"value", 0.5}, {"type", std::string("ad")}}});
  analytics.setConsent(false);
  analytics.logEvent("withdrawn");

  // The loop above logged no events, so exactly these three are found. Each keeps the consent that
  // held at its call: the later withdrawal does not turn the second one back to uncollected.
  auto events = record->Calls(AnalyticsStandIn::Bridge, "logEvent");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_FALSE(events[0].collected);
  EXPECT_TRUE(events[1].collected);
  // Bundle entries keep the order they were given in, and 0.5 is written with six decimals.
  EXPECT_EQ(events[1].arguments, R"(["granted",{"value":0.500000,"type":"ad"}])");
  EXPECT_FALSE(events[2].collected);

  std::ifstream file(folder / "calls.jsonl");
  int lines = 0;
  for (std::string line; std::getline(file, line);) ++lines;
  EXPECT_EQ(lines, static_cast<int>(record->Calls().size()));
  // The mask drops bits outside the read, write and execute sets; what is left must be exactly
  // 0600.
  EXPECT_EQ(
      std::filesystem::status(folder / "calls.jsonl").permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(SdkStandInsTest, RemoteConfigReadsItsFileThrottlesOnTheGameClockAndFailsOffline) {
  std::ofstream(folder / "values.json") << R"({"CORE_CONFIG_DIFF":"{}","A":"1"})";
  RemoteConfigStandIn remote(folder / "values.json", std::make_shared<CallRecord>());
  auto proxy = std::make_shared<Proxy>();
  remote.setEngineProxyListener(proxy);
  remote.initialize(3600);
  remote.fetch();
  Settle();
  EXPECT_EQ(proxy->initialized, 1);
  ASSERT_EQ(proxy->fetched.size(), 1u);
  EXPECT_TRUE(proxy->fetched[0].fetched);
  EXPECT_EQ(proxy->fetched[0].changedEntries.size(), 2u);

  // The file changes now, but only 60 of the 3600 seconds have passed, so the next fetch must
  // still deliver both old entries.
  std::ofstream(folder / "values.json") << R"({"A":"2"})";
  clock.Advance(60);
  remote.fetch();
  Settle();
  ASSERT_EQ(proxy->fetched.size(), 2u);
  EXPECT_FALSE(proxy->fetched[1].fetched) << "inside the hour: the last values";
  EXPECT_EQ(proxy->fetched[1].changedEntries.size(), 2u);
  // This makes 3660 seconds since the first fetch, past the interval, so the new file is read.
  clock.Advance(3600);
  remote.fetch();
  Settle();
  ASSERT_EQ(proxy->fetched.size(), 3u);
  EXPECT_EQ(proxy->fetched[2].changedEntries.at(0).value, "2");

  Engine::HttpClient http;
  http.SetOffline(true);
  Tarvello::Web::WebClients::SetClient(&http);
  // Without another full interval the fetch could be answered from the last values and would not
  // have to fail.
  clock.Advance(3600);
  remote.fetch();
  Settle();
  EXPECT_EQ(proxy->failed, 1);
}

struct AttributionListener : Tarvello::Attribution::AppsFlyer::IAppsFlyerCallbacks {
  std::vector<std::string> conversions;
  void onConversionDataSuccess(const std::string& data) override { conversions.push_back(data); }
  void onConversionDataFail(const std::string&) override {}
  void onAppOpenAttribution(const std::string&) override {}
  void onAppOpenAttributionFailure(const std::string&) override {}
  void onDeepLinking(const std::string&) override {}
  void didReceivePurchaseRevenueValidationInfo(const std::string&) override {}
  void didReceivePurchaseRevenueError(const std::string&) override {}
};

TEST_F(SdkStandInsTest, AttributionKeepsItsIdAndReportsAnOrganicInstallOnceStarted) {
  auto record = std::make_shared<CallRecord>();
  std::string firstId;
  for (int run = 0; run < 2; ++run) {
    AttributionStandIn attribution(record, std::make_shared<SdkIdentifiers>(folder / "ids.json"));
    auto listener = std::make_shared<AttributionListener>();
    attribution.initSDK("dev-key", "app", listener);
    attribution.sendEvent("before", {});
    attribution.startSDK();
    // A second start must not bring a second conversion answer.
    attribution.startSDK();
    Settle();
    EXPECT_EQ(listener->conversions.size(), 1u) << "one answer for one start";
    if (run == 0) firstId = attribution.getAppsFlyerId();
    EXPECT_EQ(attribution.getAppsFlyerId(), firstId);
  }
  EXPECT_FALSE(record->Calls(AttributionStandIn::Bridge, "sendEvent")[0].collected)
      << "nothing is collected before the SDK starts";
  // The key was handed to initSDK in both runs, so the arguments of all recorded calls are
  // searched for it.
  for (const RecordedCall& call : record->Calls())
    EXPECT_EQ(call.arguments.find("dev-key"), std::string::npos) << "the key is not recorded";
}

}  // namespace
}  // namespace Desktop
