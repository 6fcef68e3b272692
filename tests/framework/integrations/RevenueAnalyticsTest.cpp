/*
 * Checks how ad and purchase revenue adds up, which thresholds it passes and who is told about
 * them. Trackers are built directly over a configuration node and fed impressions or purchases;
 * their output lands in the recording analytics, the recording attribution service and the
 * preference store. Totals and passed marks live in that store, so several tests build a second
 * tracker to stand for a restart. Consent must be set before `Start`, and a tracker's remote
 * values take effect through `SetConfiguration`.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/integrations/RemoteFixture.h"
#include "framework/integrations/attribution/appsflyer/AppsFlyerBridge.h"
#include "framework/integrations/attribution/appsflyer/AppsFlyerService.h"
#include "framework/integrations/businesslogic/RevenueTracking.h"
#include "framework/integrations/businesslogic/Trackers.h"
#include "framework/purchases/IPurchase.h"

namespace Tarvello::Testing {
namespace {

using namespace BusinessLogic;
using Attribution::AdRevenueMediation;
using Firebase::Android::AndroidFirebase;
using Privacy::ConsentStatus;

/// The attribution service as the trackers see it: it records what it is sent.
class RecordingAttribution : public CoreService, public Attribution::IAttributionService {
 public:
  // Static so that tests can read it without asking the core for the service. It is shared by all
  // tests in the process, hence the clearing in the fixture's constructor.
  static inline std::vector<std::string> sent;
  Attribution::ConversionStatus ConversionDataStatus() const override { return {}; }
  bool IsAttributionProviderStarted() const override { return false; }
  std::string UniqueDeviceId() const override { return {}; }
  Attribution::AttributionData ConversionData() const override { return {}; }
  Attribution::DeepLinkStatus DeepLinkDataStatus() const override { return {}; }
  Attribution::AttributionData DeepLinkData() const override { return {}; }
  void StartAttributionProvider() override {}
  void SetCustomUserId(const std::string&) override {}
  void SendEvent(const std::string& name) override { sent.push_back(name); }
  void SendEvent(const std::string& name, const Attribution::EventParameters&) override {
    sent.push_back(name);
  }
  void TrackPurchase(double, const std::string&, const std::string&) override {}
  // Adds a fixed text to the same list as the event names, so a test can check the order of
  // revenue reports and threshold events.
  void LogAdRevenue(const std::string&, AdRevenueMediation, double, const std::string&,
                    const Attribution::EventParameters&) override {
    sent.push_back("ad revenue");
  }
  void SetAdditionalData(const Attribution::EventParameters&) override {}

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override {}
};

// A succeeded purchase in which only the price varies. The price is text, so a test can also pass
// one that does not parse.
struct Purchase : InAppPurchases::IPurchase {
  std::string cost;
  explicit Purchase(std::string cost) : cost(std::move(cost)) {}
  std::shared_ptr<InAppPurchases::IInAppPurchasesProvider> Provider() const override { return {}; }
  InAppPurchases::PurchaseState State() const override {
    return InAppPurchases::PurchaseState::Succeeded;
  }
  std::shared_ptr<InAppPurchases::IProduct> Product() const override { return {}; }
  std::string Token() const override { return {}; }
  Base::DateTime Date() const override { return {}; }
  bool Restored() const override { return false; }
  std::string BaseCost() const override { return cost; }
  bool Sandboxed() const override { return false; }
  bool Consumed() const override { return false; }
  bool Finalized() const override { return false; }
  InAppPurchases::PurchaseFailureReason FailureReason() const override { return {}; }
  std::shared_ptr<InAppPurchases::ISubscriptionInfo> SubscriptionInfo() const override {
    return {};
  }
};

// Adds the attribution service to the registry. This constructor runs after the base one and
// before a test calls `Start`, so the core finds the type when it initializes.
class RevenueAnalyticsTest : public RemoteTest {
 protected:
  RevenueAnalyticsTest() {
    RecordingAttribution::sent.clear();
    registry.Add<Attribution::IAttributionService>(
        [](Base::TypeBuilder<Attribution::IAttributionService> type) {
          type.Named("Tarvello.Attribution.IAttributionService")
              .Interface()
              .Implements<ICoreService>()
              .Marker(ServiceIdentifyingType{});
        });
    registry.Add<RecordingAttribution>([](Base::TypeBuilder<RecordingAttribution> type) {
      type.Named("Tests.RecordingAttribution")
          .Inherits<CoreService>()
          .Implements<Attribution::IAttributionService>();
    });
  }
  std::shared_ptr<const Advertisements::IAdImpressionInfo> Impression(double revenue) {
    return std::make_shared<CustomAdImpressionInfo>(AdRevenueMediation::Custom, "tester", revenue,
                                                    "network", "rewarded", "unit");
  }
};

TEST_F(RevenueAnalyticsTest, ThresholdsFireOnceInAscendingOrderWhateverOrderTheyCameIn) {
  auto sum = std::make_shared<LifetimeRevenue>("sum");
  ThresholdCalculator calculator(sum, {{2, 0.5f, 1}, true});
  std::vector<float> fired;
  auto record = [&](float threshold) { fired.push_back(threshold); };
  sum->Increase(1.2);
  calculator.CalculateThreshold(record);
  sum->Increase(5);
  calculator.CalculateThreshold(record);
  calculator.CalculateThreshold(record);
  EXPECT_EQ(fired, (std::vector<float>{0.5f, 1, 2}));

  // After a restart the passed thresholds are recomputed from the stored sum.
  auto stored = std::make_shared<LifetimeRevenue>("sum");
  // A new object with the same key reads 1.2 + 5 back from the preference store. The fixture's
  // constructor has already set that store, so this works without `Start`.
  EXPECT_DOUBLE_EQ(stored->Revenue(), 6.2);
  // At construction 0 and 0.5 already lie below the stored 6.2 and count as passed. Adding 4 gives
  // 10.2, so 10 is the one threshold left to report.
  ThresholdCalculator again(stored, {{0, 0.5f, 10}, true});
  fired.clear();
  stored->Increase(4);
  again.CalculateThreshold(record);
  EXPECT_EQ(fired, std::vector<float>{10});
}

TEST_F(RevenueAnalyticsTest, ThresholdTextsFollowEachReceiversForm) {
  struct Case {
    float threshold;
    const char* purchase;
    const char* plain;
  };
  for (const Case& c :
       {Case{5, "5", "5"}, Case{0.5f, "0_500", "0.5"}, Case{1.25f, "1_250", "1.25"}}) {
    // The purchase form writes a fraction with three digits after an underscore, so 1.25 becomes
    // 1_250, while a whole number stays bare. The plain form keeps the decimal point and adds no
    // zeros.
    EXPECT_EQ(IapRevenueTracking::PurchaseThresholdText(c.threshold), c.purchase);
    EXPECT_EQ(ThresholdText(c.threshold), c.plain);
  }
  // Entries are trimmed and blank ones dropped, including the one after the trailing comma.
  EXPECT_EQ(SplitList(" a, ,b ,"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RevenueAnalyticsTest, AdRevenueGrowsWithoutConsentButOnlyGrantedAnalyticsUsesItsMarks) {
  FakeConsent::statuses[AndroidFirebase::UsercentricsID] = ConsentStatus::Denied;
  Start();
  BusinessLogicConfigNode node;
  {
    // The block destroys this tracker before the core stops, so the later one must take its total
    // from the store.
    AdImpressionTracking tracking(node);
    tracking.TrackAdImpression(Impression(0.25));
    EXPECT_DOUBLE_EQ(tracking.LifetimeAdRevenue(), 0.25);
  }
  EXPECT_TRUE(analytics->events.empty());
  // A mark is the stored note that a threshold event went out. With analytics denied the total
  // still passes 0.1, yet no mark may be written.
  EXPECT_FALSE(prefs->Has("event_ad_revenue_over_0_1_tracked")) << "no mark used up";
  EXPECT_EQ(RecordingAttribution::sent, std::vector<std::string>{"ad revenue"})
      << "attribution thresholds are off by default";

  // The status changes while the core is down, so the second start reads it as granted. The
  // fixture keeps the same store open across the restart, which preserves the 0.25.
  Core::Deinitialize();
  Pump();
  FakeConsent::statuses[AndroidFirebase::UsercentricsID] = ConsentStatus::Granted;
  Start();
  AdImpressionTracking tracking(node);
  // The total goes from 0.25 to 0.35, which crosses 0.3. The 0.1 threshold was already below the
  // stored total when this tracker was built, so it stays silent although its event was never
  // sent.
  tracking.TrackAdImpression(Impression(0.1));
  EXPECT_DOUBLE_EQ(tracking.LifetimeAdRevenue(), 0.35);
  EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "ad_impression"), 1);
  std::vector<std::string> thresholds;
  // The recorder holds other events as well, such as `ad_impression`, so the threshold events are
  // picked out by prefix.
  for (const auto& event : analytics->events)
    if (event.starts_with("ad_revenue_over_")) thresholds.push_back(event);
  EXPECT_EQ(thresholds, (std::vector<std::string>{"ad_revenue_over_0_3"}))
      << "thresholds passed while analytics was declined stay passed";
}

TEST_F(RevenueAnalyticsTest, RemoteThresholdListsArePositiveAndSorted) {
  Start();
  BusinessLogicConfigNode node;
  IapRevenueTracking tracking(node);
  // The text, the negative number and the blank entry are dropped, which leaves 1, 5 and 10 in
  // ascending order.
  RemoteValues remote{{"IAP_REVENUE_MMP_THRESHOLD_LIST", "10, x, -1, ,5,1"}};
  tracking.SetConfiguration(node, &remote);
  // The running totals are 4.99, 9.98 and 14.97, so each purchase crosses exactly one threshold:
  // 1, then 5, then 10.
  for (int i = 0; i < 3; ++i) tracking.TrackPurchase(Purchase("4.99"));
  // A price that does not parse adds nothing, so the total stays at 14.97. The tolerance below
  // covers rounding from repeated addition.
  tracking.TrackPurchase(Purchase("not a price"));
  EXPECT_NEAR(tracking.LifetimeIapRevenue(), 14.97, 1e-9);
  EXPECT_EQ(RecordingAttribution::sent,
            (std::vector<std::string>{"iap_revenue_over_1_mmp", "iap_revenue_over_5_mmp",
                                      "iap_revenue_over_10_mmp"}));
  EXPECT_TRUE(tracking.WasPurchaseMade());
  EXPECT_EQ(prefs->GetInt(IapRevenueTracking::WasPurchaseMadeKey), 1);

  // This tracker has seen no purchase of its own, so the flag and the time can only come from the
  // store. The times are compared as text down to the second.
  IapRevenueTracking next(node);
  EXPECT_TRUE(next.WasPurchaseMade());
  EXPECT_EQ(next.LastPurchaseTime().ToString("yyyyMMddHHmmss"),
            tracking.LastPurchaseTime().ToString("yyyyMMddHHmmss"))
      << "the last purchase time reads back as written";
}

// A `Non-organic` status takes the source from `media_source`, another status stores `organic`,
// and data without a status leaves the stored source alone. The last call still passes its
// campaign on as a user property.
TEST_F(RevenueAnalyticsTest, ConversionDataSetsTheAdSourceAndTheListsFilterByIt) {
  FakeConsent::statuses[AndroidFirebase::UsercentricsID] = ConsentStatus::Granted;
  Start();
  BusinessLogicConfigNode node;
  BasicAnalyticsTracking basic(node);
  basic.ConversionDataReceived({{"af_status", "Non-organic"}, {"media_source", "cp"}});
  EXPECT_EQ(prefs->GetString(BasicAnalyticsTracking::AdSourceKey), "cp");
  basic.ConversionDataReceived({{"af_status", "anything"}, {"campaign", "spring"}});
  EXPECT_EQ(prefs->GetString(BasicAnalyticsTracking::AdSourceKey), "organic");
  basic.ConversionDataReceived({{"campaign", "summer"}});
  EXPECT_EQ(prefs->GetString(BasicAnalyticsTracking::AdSourceKey), "organic");
  EXPECT_EQ(analytics->properties.back(),
            (std::pair<std::string, std::optional<std::string>>{"campaign", "summer"}));

  // The stored source is `organic` at this point, and that is the value the two lists below are
  // matched against.
  AdImpressionTracking tracking(node);
  // `organic` stands in both lists, and the blacklist wins. The space before it in the whitelist
  // also needs the trimming that list parsing does.
  RemoteValues remote{{"AF_TRACKING_IMPRESSION", "true"},
                      {"AF_REVENUE_WHITELIST", "x, organic"},
                      {"AF_REVENUE_BLACKLIST", "organic"}};
  tracking.SetConfiguration(node, &remote);
  tracking.TrackAdImpression(Impression(0.5));
  EXPECT_EQ(RecordingAttribution::sent, std::vector<std::string>{"ad revenue"})
      << "a blacklisted source sends no attribution threshold";
  // Changing the map is not enough; the tracker is configured again to pick it up. The total rises
  // from 0.5 to 0.8 and crosses 0.7, and that event goes out before the revenue report of the same
  // impression.
  remote.erase("AF_REVENUE_BLACKLIST");
  tracking.SetConfiguration(node, &remote);
  tracking.TrackAdImpression(Impression(0.3));
  EXPECT_EQ(RecordingAttribution::sent,
            (std::vector<std::string>{"ad revenue", "ad_revenue_over_0_7", "ad revenue"}));
}

// Of 21 entries the oldest, "0", is dropped, so the front is "1". The total counts kept and
// removed entries together: 20 + 1.
TEST(EventHistoryTest, KeepsTheTwentyNewestEntries) {
  EventHistory history("AdImpressionTracking");
  EXPECT_EQ(history.FormattedName(), "Ad Impression Tracking");
  for (int i = 0; i < 21; ++i) history.AddToHistory(std::to_string(i));
  EXPECT_EQ(history.Entries().size(), 20u);
  EXPECT_EQ(history.Entries().front(), "1");
  EXPECT_EQ(history.EntriesRemoved(), 1);
  EXPECT_EQ(history.TotalEvents(), 21);
}

}  // namespace
}  // namespace Tarvello::Testing
