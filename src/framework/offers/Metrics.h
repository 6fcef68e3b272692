#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Lifetime.h"
#include "base/TimeSpan.h"
#include "base/reflection/Reflection.h"
#include "framework/offers/OffersGroup.h"

namespace Tarvello {
template <typename T>
class SmartProperty;
}

namespace Tarvello::Metrics {

/// One in-app purchase as the history keeps it.
class InAppPurchaseRecord {
 public:
  static void Describe(Base::TypeBuilder<InAppPurchaseRecord> type);
  InAppPurchaseRecord() = default;
  InAppPurchaseRecord(std::string storeItemIdentifier, std::int32_t valueInCents)
      : storeItemIdentifier(std::move(storeItemIdentifier)), valueInCents(valueInCents) {}

  std::string storeItemIdentifier;
  std::int32_t valueInCents = 0;
  Base::DateTime timestamp = Base::DateTime::MinValue();
};

/// Every in-app purchase, oldest first.
class InAppPurchaseHistory {
 public:
  static void Describe(Base::TypeBuilder<InAppPurchaseHistory> type);
  std::vector<std::shared_ptr<InAppPurchaseRecord>> records;
};

}  // namespace Tarvello::Metrics

namespace Tarvello::Metrics::Recorders {

/// Follows the store's purchases of in-app items and keeps them in the player's data under
/// "Tarvello.Metrics.Recorders.InAppPurchasesRecorder/Data".
class InAppPurchasesRecorder {
 public:
  static constexpr const char* DataPropertyKey =
      "Tarvello.Metrics.Recorders.InAppPurchasesRecorder/Data";

  InAppPurchasesRecorder();
  ~InAppPurchasesRecorder();

  void Initialize(const std::string& dataContainerKey);
  void Deinitialize();

  const std::vector<std::shared_ptr<InAppPurchaseRecord>>& GetRecords() const;
  bool HasAnyRecords() const { return !GetRecords().empty(); }
  /// Fails with an out-of-range error on an empty history.
  const InAppPurchaseRecord& GetOldestRecord() const;
  const InAppPurchaseRecord& GetNewestRecord() const;
  /// Stamps the record with now and appends it.
  void AddRecord(std::shared_ptr<InAppPurchaseRecord> record);
  /// Records an in-app item the store reports as bought; restores and non-consumables that
  /// are already recorded are not new spending.
  void StoreOnItemPurchaseSuccess(std::string itemIdentifier);

 private:
  InAppPurchaseHistory& History();
  const InAppPurchaseHistory& History() const;

  std::shared_ptr<SmartProperty<std::shared_ptr<InAppPurchaseHistory>>> property;
  InAppPurchaseHistory blank;
  /// The item of the store's last purchase report when that purchase was a restored one.
  std::string restoredItem;
  Base::Lifetime lifetime;  // last, so it ends first
};

}  // namespace Tarvello::Metrics::Recorders

namespace Tarvello::Metrics::Filters {

class Filter {
 public:
  static void Describe(Base::TypeBuilder<Filter> type);
  virtual ~Filter() = default;
  virtual bool Active() const { return isActive; }
  bool isActive = false;
};

class StoreItemIdentifierFilter : public Filter {
 public:
  static void Describe(Base::TypeBuilder<StoreItemIdentifierFilter> type);
  bool Active() const override { return isActive && !storeItemIdentifier.empty(); }
  bool IsMatch(const std::string& id) const { return !Active() || id == storeItemIdentifier; }
  std::string storeItemIdentifier;
};

class DateFilter : public Filter {
 public:
  static void Describe(Base::TypeBuilder<DateFilter> type);
  virtual bool IsMatch(Base::DateTime recordDate) = 0;
};

/// Dates from `minDateTime` through `maxDateTime`, both included.
class DateRangeFilter : public DateFilter {
 public:
  static void Describe(Base::TypeBuilder<DateRangeFilter> type);
  void Initialize();
  bool IsMatch(Base::DateTime recordDate) override;

  std::string minDateTime;
  std::string maxDateTime;
  Base::DateTime MinDateTime = Base::DateTime::MinValue();
  Base::DateTime MaxDateTime = Base::DateTime::MaxValue();

 private:
  bool initialized = false;
};

/// Dates no further back than `timeSpanUntilNow`.
class TimeSpanUntilNowDateFilter : public DateFilter {
 public:
  static void Describe(Base::TypeBuilder<TimeSpanUntilNowDateFilter> type);
  void Initialize();
  bool IsMatch(Base::DateTime recordDate) override;

  std::string timeSpanUntilNow;
  Base::TimeSpan TimeSpanUntilNow = Base::TimeSpan::Zero();

 private:
  bool initialized = false;
};

}  // namespace Tarvello::Metrics::Filters

namespace Tarvello::LiveOps::Presets {

/// Matches one offer of one group; nothing applies it yet.
class OfferIdentifierFilter : public Metrics::Filters::Filter {
 public:
  static void Describe(Base::TypeBuilder<OfferIdentifierFilter> type);
  bool Active() const override {
    return !requiredGroupIdentifier.empty() && !requiredOfferIdentifier.empty();
  }
  bool IsMatch(const std::string& groupIdentifier, const std::string& offerIdentifier) const {
    return !Active() || (groupIdentifier == requiredGroupIdentifier &&
                         offerIdentifier == requiredOfferIdentifier);
  }
  std::string requiredGroupIdentifier;
  std::string requiredOfferIdentifier;
};

}  // namespace Tarvello::LiveOps::Presets

namespace Tarvello::Metrics {

/// Count, total and highest value of the recorded in-app purchases, optionally for one item and
/// a time range, read from the running live offers service's recorder.
class InAppPurchasesMetric {
 public:
  static void Describe(Base::TypeBuilder<InAppPurchasesMetric> type);

  std::int32_t GetInappsPurchasesCount() const;
  std::int32_t GetSumOfPurchasedInappsValueInCents() const;
  std::int32_t GetHighestInappPurchaseValueInCents() const;
  bool IsAnyFilterActive() const;
  bool IsRecordValidWithFilters(const InAppPurchaseRecord& record) const;

  std::shared_ptr<Filters::StoreItemIdentifierFilter> storeItemIdentifierFilter =
      std::make_shared<Filters::StoreItemIdentifierFilter>();
  std::shared_ptr<Filters::DateFilter> dateFilter = std::make_shared<Filters::DateRangeFilter>();

  /// The history read; the running service's recorder when none is given.
  const Recorders::InAppPurchasesRecorder* recorder = nullptr;

 private:
  const std::vector<std::shared_ptr<InAppPurchaseRecord>>& Records() const;
};

}  // namespace Tarvello::Metrics

namespace Tarvello::LiveOps::Offers::Presets {

/// Base of the requirements that compare a purchase metric with a threshold.
class MetricRequirement : public IOffersGroupRequirement {
 public:
  static void Describe(Base::TypeBuilder<MetricRequirement> type);
  void Initialize() override {}
  void Deinitialize() override {}
  std::shared_ptr<Metrics::InAppPurchasesMetric> inAppPurchasesMetric =
      std::make_shared<Metrics::InAppPurchasesMetric>();
};

class InAppsHighestPaymentRequirement : public MetricRequirement {
 public:
  static void Describe(Base::TypeBuilder<InAppsHighestPaymentRequirement> type);
  bool IsMet(const OffersGroup& group) const override;
  std::int32_t requiredHighestPaymentValueInCents = 0;
};

class InAppsPurchasesCountRequirement : public MetricRequirement {
 public:
  static void Describe(Base::TypeBuilder<InAppsPurchasesCountRequirement> type);
  bool IsMet(const OffersGroup& group) const override;
  std::int32_t requiredPurchasesCount = 0;
};

class PurchasedInAppsValueInCentsRequirement : public MetricRequirement {
 public:
  static void Describe(Base::TypeBuilder<PurchasedInAppsValueInCentsRequirement> type);
  bool IsMet(const OffersGroup& group) const override;
  std::int32_t requiredPurchasesValueInCents = 0;
};

}  // namespace Tarvello::LiveOps::Offers::Presets
