/*
 * Checks how real-money purchases are recorded and then measured. A store service reports
 * purchases, the recorder keeps those that are new spending in money, and InAppPurchasesMetric
 * derives a count, a sum and a highest value from the records, narrowed by optional filters.
 * Requirements compare one of these numbers with a threshold. The recorder follows the store found
 * in its slot, so the fixture starts the store first and stops it last.
 */
#include <gtest/gtest.h>

#include "framework/kernel/Core.h"
#include "framework/offers/Metrics.h"
#include "framework/offers/OffersFixture.h"
#include "framework/store/StoreService.h"

namespace Tarvello::LiveOps::Offers::Testing {
namespace {

using Metrics::InAppPurchasesMetric;
using Metrics::Filters::DateRangeFilter;
using Metrics::Filters::TimeSpanUntilNowDateFilter;

// The items differ in what the recorder must tell apart: small and big are consumables sold for
// money, noAds is sold for money but not consumable, and pan has a value in cents yet costs Gems.
const char* kStore = R"({"storeConfig":{"defaultCurrency":"Gems",
  "currencies":[{"currencyID":"Gems","isConsumable":true,"initialAmount":100}],
  "storeItems":[
    {"itemID":"small","isInapp":true,"isConsumable":true,"valueInCents":499},
    {"itemID":"big","isInapp":true,"isConsumable":true,"valueInCents":999},
    {"itemID":"noAds","isInapp":true,"valueInCents":299},
    {"itemID":"pan","isConsumable":true,"valueInCents":50,
     "itemsCurrencyCosts":[{"cost":1,"currencyID":"Gems"}]}]}})";

/// A recorder following a store service.
class MetricsTest : public OffersTest {
 protected:
  MetricsTest() {
    Configure(kStore);
    store = std::make_unique<RuvexStore::StoreService>();
    Core::SetSlot("RuvexStore.IStoreService", static_cast<RuvexStore::IStoreService*>(store.get()));
    store->Initialize();
    recorder.Initialize("Local");
  }
  // The recorder stops following before the store it listens to is taken down.
  ~MetricsTest() override {
    recorder.Deinitialize();
    store->Deinitialize();
    Core::SetSlot("RuvexStore.IStoreService", nullptr);
  }
  // The metric keeps a plain pointer to the fixture's recorder, so it must not outlive the test.
  // Each call gives a fresh metric whose filters are off.
  InAppPurchasesMetric Metric() {
    InAppPurchasesMetric metric;
    metric.recorder = &recorder;
    return metric;
  }
  std::unique_ptr<RuvexStore::StoreService> store;
  // Declared after the store and therefore destroyed before it.
  Metrics::Recorders::InAppPurchasesRecorder recorder;
};

TEST_F(MetricsTest, OnlyNewInAppSpendingIsRecorded) {
  SetNow("2024-05-01 08:00:00");
  store->ItemPurchaseSuccess("small");
  store->ItemPurchaseSuccess("pan");  // not sold for money
  store->ItemPurchaseSuccess("unknown");
  store->ItemPurchaseSuccess("noAds");
  store->ItemPurchaseSuccess("noAds");  // a non-consumable is paid once
  RuvexStore::CurrencyPurchaseArgs restored;
  restored.restored = true;
  // This report and the next one together make up one restore, which brings an item back without
  // new spending. Counting it would give four records and a sum of 2296.
  store->InAppItemPurchaseSuccess("small", restored);
  store->ItemPurchaseSuccess("small");  // handed back by a restore
  SetNow("2024-05-20 08:00:00");
  store->ItemPurchaseSuccess("big");
  ASSERT_EQ(recorder.GetRecords().size(), 3u);
  EXPECT_EQ(recorder.GetOldestRecord().storeItemIdentifier, "small");
  EXPECT_EQ(recorder.GetNewestRecord().storeItemIdentifier, "big");
  EXPECT_EQ(recorder.GetNewestRecord().timestamp.Day(), 20);

  const InAppPurchasesMetric all = Metric();
  EXPECT_EQ(all.GetInappsPurchasesCount(), 3);
  // small, noAds and big: 499 + 299 + 999.
  EXPECT_EQ(all.GetSumOfPurchasedInappsValueInCents(), 1797);
  EXPECT_EQ(all.GetHighestInappPurchaseValueInCents(), 999);
}

// The metric answers zero for an empty history, whereas asking the recorder for a record throws,
// so callers check HasAnyRecords first.
TEST_F(MetricsTest, AnEmptyHistoryCountsZero) {
  const InAppPurchasesMetric metric = Metric();
  EXPECT_EQ(metric.GetInappsPurchasesCount(), 0);
  EXPECT_EQ(metric.GetSumOfPurchasedInappsValueInCents(), 0);
  EXPECT_EQ(metric.GetHighestInappPurchaseValueInCents(), 0);
  EXPECT_THROW(recorder.GetOldestRecord(), std::out_of_range);
  EXPECT_FALSE(recorder.HasAnyRecords());
}

TEST_F(MetricsTest, FiltersRestrictToOneItemAndATimeRange) {
  SetNow("2024-05-01 08:00:00");
  store->ItemPurchaseSuccess("small");
  SetNow("2024-05-20 08:00:00");
  store->ItemPurchaseSuccess("big");
  store->ItemPurchaseSuccess("small");
  SetNow("2024-05-31 08:00:00");

  InAppPurchasesMetric item = Metric();
  // The metric already owns an item filter and only needs it switched on; a date filter has to be
  // supplied, as further down.
  item.storeItemIdentifierFilter->isActive = true;
  item.storeItemIdentifierFilter->storeItemIdentifier = "small";
  EXPECT_EQ(item.GetInappsPurchasesCount(), 2);
  EXPECT_EQ(item.GetHighestInappPurchaseValueInCents(), 499);
  item.storeItemIdentifierFilter->storeItemIdentifier = "";
  EXPECT_FALSE(item.IsAnyFilterActive()) << "an empty item id switches the filter off";

  struct Case {
    const char* span;
    int count;
  };
  // Now is 31 May, 08:00. Thirty days back is exactly the first purchase, which is included, so
  // all three count. A bare "11" is read as days and reaches the two purchases of the 20th, while
  // "12:00" is twelve hours and reaches none. A span that cannot be read matches nothing, rather
  // than letting everything through.
  for (const Case& test :
       {Case{"30.00:00:00", 3}, Case{"11", 2}, Case{"12:00", 0}, Case{"nonsense", 0}}) {
    InAppPurchasesMetric recent = Metric();
    auto filter = std::make_shared<TimeSpanUntilNowDateFilter>();
    filter->isActive = true;
    filter->timeSpanUntilNow = test.span;
    recent.dateFilter = filter;
    EXPECT_EQ(recent.GetInappsPurchasesCount(), test.count) << test.span;
  }

  InAppPurchasesMetric range = Metric();
  auto dates = std::make_shared<DateRangeFilter>();
  // Were this text parsed while the filter is off, the count of 3 below could not be relied on.
  dates->minDateTime = "not read while inactive";
  range.dateFilter = dates;
  EXPECT_EQ(range.GetInappsPurchasesCount(), 3);
  dates->isActive = true;
  // The lower bound equals the time of the first purchase, so an exclusive comparison would leave
  // a sum of 0.
  dates->minDateTime = "2024-05-01 08:00:00";
  dates->maxDateTime = "2024-05-19 00:00:00";
  EXPECT_EQ(range.GetSumOfPurchasedInappsValueInCents(), 499) << "both ends are included";
}

// Each threshold is tried at the exact value and one above it, which fixes the comparison as "at
// least": the highest payment is 999, the count 2 and the sum 499 + 999 = 1498.
TEST_F(MetricsTest, RequirementsCompareTheMetricWithTheirThreshold) {
  store->ItemPurchaseSuccess("small");
  store->ItemPurchaseSuccess("big");
  // An empty group is enough, because the answers rest on the metric.
  OffersGroup group;
  auto metric = std::make_shared<InAppPurchasesMetric>(Metric());
  Presets::InAppsHighestPaymentRequirement highest;
  highest.inAppPurchasesMetric = metric;
  Presets::InAppsPurchasesCountRequirement count;
  count.inAppPurchasesMetric = metric;
  Presets::PurchasedInAppsValueInCentsRequirement total;
  total.inAppPurchasesMetric = metric;
  for (auto [threshold, met] : {std::pair{999, true}, {1000, false}}) {
    highest.requiredHighestPaymentValueInCents = threshold;
    EXPECT_EQ(highest.IsMet(group), met) << threshold;
  }
  for (auto [threshold, met] : {std::pair{2, true}, {3, false}}) {
    count.requiredPurchasesCount = threshold;
    EXPECT_EQ(count.IsMet(group), met) << threshold;
  }
  for (auto [threshold, met] : {std::pair{1498, true}, {1499, false}}) {
    total.requiredPurchasesValueInCents = threshold;
    EXPECT_EQ(total.IsMet(group), met) << threshold;
  }
}

// Saved histories are found again by this exact key and container, so changing either would cut
// the recorder off from what was stored before. The container name matches the one the fixture
// passes to Initialize.
TEST_F(MetricsTest, TheHistoryIsKeptUnderTheRecordersKey) {
  store->ItemPurchaseSuccess("small");
  auto property = data->GetProperty<std::shared_ptr<Metrics::InAppPurchaseHistory>>(
      "Tarvello.Metrics.Recorders.InAppPurchasesRecorder/Data", nullptr, "Local");
  // Stops the test here when the property or its value is missing, since the next line
  // dereferences both.
  ASSERT_TRUE(property && property->Value());
  EXPECT_EQ(property->Value()->records.size(), 1u);
}

}  // namespace
}  // namespace Tarvello::LiveOps::Offers::Testing
