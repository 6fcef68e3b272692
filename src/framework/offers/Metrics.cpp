/*
 * Keeps a history of in-app purchases and turns it into yes-or-no requirements for showing offer
 * groups. A store report passes through the recorder, which drops restores and repeated
 * non-consumables, stamps the rest with the current time and appends them to a history held by a
 * data property. A metric reads that history on demand, narrows it by item and date filters, and
 * yields a count, a sum or a maximum. The requirements at the end compare one such number with a
 * configured threshold. Nothing is cached between calls except the parsed filter bounds, so a new
 * record counts at the next check.
 */
#include "framework/offers/Metrics.h"

#include <algorithm>
#include <stdexcept>

#include "base/reflection/TypeBuilder.h"
#include "framework/data/IDataService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/SmartProperty.h"
#include "framework/offers/DateTimeProvider.h"
#include "framework/offers/LiveOffersService.h"
#include "framework/purchases/IPurchase.h"
#include "framework/store/IStoreService.h"
#include "framework/store/StoreConfig.h"

namespace Tarvello::Metrics {

void InAppPurchaseRecord::Describe(Base::TypeBuilder<InAppPurchaseRecord> type) {
  type.Named("Tarvello.Metrics.InAppPurchaseRecord")
      .Field("storeItemIdentifier", &InAppPurchaseRecord::storeItemIdentifier)
      .Field("valueInCents", &InAppPurchaseRecord::valueInCents)
      .Field("timestamp", &InAppPurchaseRecord::timestamp);
}

void InAppPurchaseHistory::Describe(Base::TypeBuilder<InAppPurchaseHistory> type) {
  type.Named("Tarvello.Metrics.InAppPurchaseHistory")
      .Field("records", &InAppPurchaseHistory::records);
}

}  // namespace Tarvello::Metrics

namespace Tarvello::Metrics::Recorders {

InAppPurchasesRecorder::InAppPurchasesRecorder() = default;
InAppPurchasesRecorder::~InAppPurchasesRecorder() = default;

// Falls back to the member `blank` while there is no property or its value is null, so callers
// need no null check. Records appended to `blank` live only as long as this recorder.
InAppPurchaseHistory& InAppPurchasesRecorder::History() {
  return property && property->Value() ? *property->Value() : blank;
}

const InAppPurchaseHistory& InAppPurchasesRecorder::History() const {
  return property && property->Value() ? *property->Value() : blank;
}

// Restarting the lifetime first drops the connections of an earlier call, so a second Initialize
// does not record each purchase twice. The history is fetched before the store is looked up, which
// keeps old records readable when there is no store.
void InAppPurchasesRecorder::Initialize(const std::string& dataContainerKey) {
  lifetime.Restart();
  if (auto* data = Core::Data()) {
    // An empty container key is passed on as no key at all, not as a container with an empty name.
    property = data->GetProperty<std::shared_ptr<InAppPurchaseHistory>>(
        DataPropertyKey, nullptr,
        dataContainerKey.empty() ? std::nullopt : std::optional<std::string>(dataContainerKey));
    // A property without a value gets a history object now. Otherwise History() would keep
    // answering with `blank` and new records would never reach the property.
    if (property && !property->Value())
      property->SetValue(std::make_shared<InAppPurchaseHistory>());
  }
  RuvexStore::IStoreService* store = Core::Store();
  if (!store) {
    Log::Warning(
        "Store is not installed in project. Live Ops Service is unable to track purchases.");
    return;
  }
  // The store tells a restored purchase apart just before it reports the item as bought.
  store->InAppItemPurchaseSuccess.Connect(
      [this](std::string itemId, const InAppPurchases::IPurchase& purchase) {
        // A purchase that is not a restore empties the marker, so a mark left by an earlier
        // restore cannot suppress it.
        restoredItem = purchase.Restored() ? itemId : std::string();
      },
      lifetime);
  store->ItemPurchaseSuccess.Connect(this, &InAppPurchasesRecorder::StoreOnItemPurchaseSuccess,
                                     lifetime);
}

// Only the store connections end here. The property stays, so the records can still be read
// afterwards.
void InAppPurchasesRecorder::Deinitialize() { lifetime.Restart(); }

// The reference points into the live history, so an AddRecord call can invalidate iterators and
// element references taken from it.
const std::vector<std::shared_ptr<InAppPurchaseRecord>>& InAppPurchasesRecorder::GetRecords()
    const {
  return History().records;
}

// The first entry is the oldest because AddRecord appends and stamps at the same moment; inserting
// or sorting elsewhere would break this and GetNewestRecord.
const InAppPurchaseRecord& InAppPurchasesRecorder::GetOldestRecord() const {
  if (GetRecords().empty()) throw std::out_of_range("The purchase history is empty.");
  return *GetRecords().front();
}

const InAppPurchaseRecord& InAppPurchasesRecorder::GetNewestRecord() const {
  if (GetRecords().empty()) throw std::out_of_range("The purchase history is empty.");
  return *GetRecords().back();
}

// A null record is ignored. Any timestamp the caller set is overwritten, which keeps the list in
// the order of recording.
void InAppPurchasesRecorder::AddRecord(std::shared_ptr<InAppPurchaseRecord> record) {
  if (!record) return;
  record->timestamp = LiveOps::OffersNow();
  History().records.push_back(std::move(record));
}

// Items the store does not know and items that are not in-app items leave no record. What remains
// is checked for a restore first and for a repeated non-consumable second.
void InAppPurchasesRecorder::StoreOnItemPurchaseSuccess(std::string itemIdentifier) {
  RuvexStore::IStoreService* store = Core::Store();
  auto item = store ? store->GetStoreItem(itemIdentifier) : nullptr;
  if (!item || !item->IsInapp()) return;
  // A restore hands back what was paid before, and a non-consumable is paid for once.
  const bool restored = restoredItem == itemIdentifier;
  // The marker is valid for one report. Cleared after the comparison, it lets a later real
  // purchase of the same consumable be recorded.
  restoredItem.clear();
  if (restored || store->State() == RuvexStore::StoreState::Restoring) return;
  // Consumables skip this search because each purchase of them is new spending: buying the same
  // one three times gives three records.
  if (!item->IsConsumable()) {
    const auto& records = GetRecords();
    if (std::ranges::any_of(records, [&](const auto& record) {
          return record && record->storeItemIdentifier == itemIdentifier;
        }))
      return;
  }
  // The value is stored with the record, so later sums use the amount noted here and do not ask
  // the store again.
  AddRecord(std::make_shared<InAppPurchaseRecord>(itemIdentifier, item->ValueInCents()));
}

}  // namespace Tarvello::Metrics::Recorders

namespace Tarvello::Metrics::Filters {

void Filter::Describe(Base::TypeBuilder<Filter> type) {
  type.Named("Tarvello.Metrics.Filters.Filter").Abstract().Field("isActive", &Filter::isActive);
}

void StoreItemIdentifierFilter::Describe(Base::TypeBuilder<StoreItemIdentifierFilter> type) {
  type.Named("Tarvello.Metrics.Filters.StoreItemIdentifierFilter")
      .Inherits<Filter>()
      .Field("storeItemIdentifier", &StoreItemIdentifierFilter::storeItemIdentifier);
}

void DateFilter::Describe(Base::TypeBuilder<DateFilter> type) {
  type.Named("Tarvello.Metrics.Filters.DateFilter").Abstract().Inherits<Filter>();
}

// Only the two texts are registered. The parsed bounds are derived from them in Initialize.
void DateRangeFilter::Describe(Base::TypeBuilder<DateRangeFilter> type) {
  type.Named("Tarvello.Metrics.Filters.DateRangeFilter")
      .Inherits<DateFilter>()
      .Field("minDateTime", &DateRangeFilter::minDateTime)
      .Field("maxDateTime", &DateRangeFilter::maxDateTime);
}

// Parses the texts once, at the first call. Changing them afterwards has no effect on this filter.
void DateRangeFilter::Initialize() {
  if (initialized) return;
  // Set before parsing, so a malformed text is logged once and not again for each record tested.
  initialized = true;
  // A bound that is no date-time is reported and left open.
  if (!Base::DateTime::TryParse(minDateTime, MinDateTime)) {
    Log::Error("The date filter's minDateTime '" + minDateTime + "' is not a date-time.");
    MinDateTime = Base::DateTime::MinValue();
  }
  if (!Base::DateTime::TryParse(maxDateTime, MaxDateTime)) {
    Log::Error("The date filter's maxDateTime '" + maxDateTime + "' is not a date-time.");
    MaxDateTime = Base::DateTime::MaxValue();
  }
}

// An inactive filter accepts every date and does not even parse its texts. Both ends are included:
// with a maximum of 31 May 00:00, a record at exactly 00:00 matches and one at 00:01 does not.
bool DateRangeFilter::IsMatch(Base::DateTime recordDate) {
  if (!isActive) return true;
  Initialize();
  if (recordDate < MinDateTime) return false;
  return recordDate <= MaxDateTime;
}

void TimeSpanUntilNowDateFilter::Describe(Base::TypeBuilder<TimeSpanUntilNowDateFilter> type) {
  type.Named("Tarvello.Metrics.Filters.TimeSpanUntilNowDateFilter")
      .Inherits<DateFilter>()
      .Field("timeSpanUntilNow", &TimeSpanUntilNowDateFilter::timeSpanUntilNow);
}

// A text that cannot be parsed leaves a span of zero without a log entry, and then only records
// dated now or later match.
void TimeSpanUntilNowDateFilter::Initialize() {
  if (initialized) return;
  initialized = true;
  if (!Base::TimeSpan::TryParse(timeSpanUntilNow, TimeSpanUntilNow))
    TimeSpanUntilNow = Base::TimeSpan::Zero();
}

bool TimeSpanUntilNowDateFilter::IsMatch(Base::DateTime recordDate) {
  if (!isActive) return true;
  Initialize();
  // The window moves with the clock because now is read at each call. With a span of 7 days at
  // noon on 10 May, records from noon on 3 May onwards match.
  return recordDate >= LiveOps::OffersNow() - TimeSpanUntilNow;
}

}  // namespace Tarvello::Metrics::Filters

namespace Tarvello::LiveOps::Presets {

void OfferIdentifierFilter::Describe(Base::TypeBuilder<OfferIdentifierFilter> type) {
  type.Named("Tarvello.LiveOps.Presets.OfferIdentifierFilter")
      .Inherits<Metrics::Filters::Filter>()
      .Field("requiredGroupIdentifier", &OfferIdentifierFilter::requiredGroupIdentifier)
      .Field("requiredOfferIdentifier", &OfferIdentifierFilter::requiredOfferIdentifier);
}

}  // namespace Tarvello::LiveOps::Presets

namespace Tarvello::Metrics {

void InAppPurchasesMetric::Describe(Base::TypeBuilder<InAppPurchasesMetric> type) {
  type.Named("Tarvello.Metrics.InAppPurchasesMetric")
      .Field("storeItemIdentifierFilter", &InAppPurchasesMetric::storeItemIdentifierFilter)
      .Field("dateFilter", &InAppPurchasesMetric::dateFilter);
}

// An explicitly set recorder wins over the running service's. With neither, the static empty list
// gives callers a valid reference, so counts and sums come out as zero.
const std::vector<std::shared_ptr<InAppPurchaseRecord>>& InAppPurchasesMetric::Records() const {
  static const std::vector<std::shared_ptr<InAppPurchaseRecord>> none;
  const Recorders::InAppPurchasesRecorder* history = recorder;
  if (!history)
    if (auto* service = Core::GetService<LiveOps::Offers::LiveOffersService>())
      history = service->InAppPurchasesRecorder();
  return history ? history->GetRecords() : none;
}

bool InAppPurchasesMetric::IsAnyFilterActive() const {
  return (storeItemIdentifierFilter && storeItemIdentifierFilter->Active()) ||
         (dateFilter && dateFilter->Active());
}

// Both filters must accept the record. A missing filter accepts everything, as does an inactive
// one.
bool InAppPurchasesMetric::IsRecordValidWithFilters(const InAppPurchaseRecord& record) const {
  if (storeItemIdentifierFilter && !storeItemIdentifierFilter->IsMatch(record.storeItemIdentifier))
    return false;
  return !dateFilter || dateFilter->IsMatch(record.timestamp);
}

// With no active filter the list size is the answer and no record is visited.
std::int32_t InAppPurchasesMetric::GetInappsPurchasesCount() const {
  const auto& records = Records();
  if (!IsAnyFilterActive()) return static_cast<std::int32_t>(records.size());
  return static_cast<std::int32_t>(std::ranges::count_if(
      records, [&](const auto& record) { return record && IsRecordValidWithFilters(*record); }));
}

// Adds up the values of the matching records; the direction of the walk does not affect the
// result. Records of 499 and 999 give 1498.
std::int32_t InAppPurchasesMetric::GetSumOfPurchasedInappsValueInCents() const {
  const bool filtered = IsAnyFilterActive();
  std::int32_t sum = 0;
  const auto& records = Records();
  // The addition is done unsigned because signed overflow is undefined in C++. A total past
  // 2147483647 wraps around to negative values instead.
  for (auto record = records.rbegin(); record != records.rend(); ++record)
    if (*record && (!filtered || IsRecordValidWithFilters(**record)))
      sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) +
                                      static_cast<std::uint32_t>((*record)->valueInCents));
  return sum;
}

// Starting from 0 means an empty history, or one where no record matches, answers 0, and a
// negative value never becomes the result.
std::int32_t InAppPurchasesMetric::GetHighestInappPurchaseValueInCents() const {
  const bool filtered = IsAnyFilterActive();
  std::int32_t highest = 0;
  for (const auto& record : Records())
    if (record && (!filtered || IsRecordValidWithFilters(*record)))
      highest = std::max(highest, record->valueInCents);
  return highest;
}

}  // namespace Tarvello::Metrics

namespace Tarvello::LiveOps::Offers::Presets {

void MetricRequirement::Describe(Base::TypeBuilder<MetricRequirement> type) {
  type.Named("Tarvello.LiveOps.Offers.Presets.MetricRequirement")
      .Abstract()
      .Implements<IOffersGroupRequirement>()
      .Field("inAppPurchasesMetric", &MetricRequirement::inAppPurchasesMetric);
}

void InAppsHighestPaymentRequirement::Describe(
    Base::TypeBuilder<InAppsHighestPaymentRequirement> type) {
  type.Named("Tarvello.LiveOps.Offers.Presets.InAppsHighestPaymentRequirement")
      .Inherits<MetricRequirement>()
      .Field("requiredHighestPaymentValueInCents",
             &InAppsHighestPaymentRequirement::requiredHighestPaymentValueInCents);
}

// A missing metric means not met, even for a threshold of 0, while an existing metric with no
// records meets 0. For a threshold of 999, payments of 499 and 999 pass, but two of 499 do not,
// since they are not added up.
bool InAppsHighestPaymentRequirement::IsMet(const OffersGroup&) const {
  return inAppPurchasesMetric && inAppPurchasesMetric->GetHighestInappPurchaseValueInCents() >=
                                     requiredHighestPaymentValueInCents;
}

void InAppsPurchasesCountRequirement::Describe(
    Base::TypeBuilder<InAppsPurchasesCountRequirement> type) {
  type.Named("Tarvello.LiveOps.Offers.Presets.InAppsPurchasesCountRequirement")
      .Inherits<MetricRequirement>()
      .Field("requiredPurchasesCount", &InAppsPurchasesCountRequirement::requiredPurchasesCount);
}

// Reaching the threshold is enough: with 3 required, the third matching purchase fulfils it. The
// group is not looked at, so the answer depends on the metric alone.
bool InAppsPurchasesCountRequirement::IsMet(const OffersGroup&) const {
  return inAppPurchasesMetric &&
         inAppPurchasesMetric->GetInappsPurchasesCount() >= requiredPurchasesCount;
}

void PurchasedInAppsValueInCentsRequirement::Describe(
    Base::TypeBuilder<PurchasedInAppsValueInCentsRequirement> type) {
  type.Named("Tarvello.LiveOps.Offers.Presets.PurchasedInAppsValueInCentsRequirement")
      .Inherits<MetricRequirement>()
      .Field("requiredPurchasesValueInCents",
             &PurchasedInAppsValueInCentsRequirement::requiredPurchasesValueInCents);
}

// Compares the total, so small payments add up: for a threshold of 999, two of 499 give 998 and
// fail, and a third brings 1497 and passes.
bool PurchasedInAppsValueInCentsRequirement::IsMet(const OffersGroup&) const {
  return inAppPurchasesMetric && inAppPurchasesMetric->GetSumOfPurchasedInappsValueInCents() >=
                                     requiredPurchasesValueInCents;
}

}  // namespace Tarvello::LiveOps::Offers::Presets
