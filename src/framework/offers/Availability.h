/*
 * Declares three interchangeable rules for when an offer group is available. The public fields
 * hold the rule's settings and are named for reflection in `Describe`, while what happened to a
 * particular group comes in as `OfferGroupData` with each call, so the rules keep no progress of
 * their own. A remaining time without a value means no limit applies; zero means the group is not
 * available now.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/offers/OffersGroup.h"

namespace Tarvello::LiveOps::Offers::Internal {

/// Hours of a cycle, from `from` included to `to` excluded.
class CyclicAvailabilityPeriod {
 public:
  static void Describe(Base::TypeBuilder<CyclicAvailabilityPeriod> type);
  // Both hours count from the start of a cycle; with the defaults the window is empty and holds no
  // hour.
  std::int32_t from = 0;
  std::int32_t to = 0;
};

}  // namespace Tarvello::LiveOps::Offers::Internal

namespace Tarvello::LiveOps::Offers {

/// Always available; its limits count over all time.
class PermanentAvailability : public IOfferGroupAvailability {
 public:
  static void Describe(Base::TypeBuilder<PermanentAvailability> type);
  std::optional<Base::TimeSpan> GetRemainingTime(const OfferGroupData&) const override {
    return std::nullopt;
  }
  bool IsAvailable(const OfferGroupData&) const override { return true; }
  bool WereRequirementsMetInCurrentPeriod(const OfferGroupData& data) const override;
  bool CreatesCollision(const OfferGroupData& data) const override;
  void GetCurrentAvailabilityPeriod(const OfferGroupData& data, Base::DateTime& periodStart,
                                    Base::DateTime& periodEnd) const override;
};

/// Hour windows that repeat every `cycleDuration` hours from `startDate` up to `endDate`.
class CyclicAvailability : public IOfferGroupAvailability {
 public:
  static void Describe(Base::TypeBuilder<CyclicAvailability> type);

  /// The texts as date-times; the minimum date-time when one is no date-time.
  Base::DateTime StartDate() const;
  Base::DateTime EndDate() const;

  std::optional<Base::TimeSpan> GetRemainingTime(const OfferGroupData& data) const override;
  bool IsAvailable(const OfferGroupData& data) const override;
  bool WereRequirementsMetInCurrentPeriod(const OfferGroupData& data) const override;
  bool CreatesCollision(const OfferGroupData& data) const override;
  void GetCurrentAvailabilityPeriod(const OfferGroupData& data, Base::DateTime& periodStart,
                                    Base::DateTime& periodEnd) const override;

  std::string startDate = "2020-01-01";
  std::string endDate = "2020-12-31";
  // In hours: 168 make a cycle of seven days. Zero turns repetition off, and the windows then
  // count from `startDate` once.
  std::int32_t cycleDuration = 168;
  // Order matters: the first window that holds the hour is taken, and the last entry stands in
  // when a period is asked for between windows.
  std::vector<std::shared_ptr<Internal::CyclicAvailabilityPeriod>> availabilityPeriods;

 private:
  // Where a moment falls: cycles counted from 0, the hour inside that cycle, and the window
  // holding it or null. The window is borrowed from `availabilityPeriods`, so a position must not
  // outlive a change to that list.
  struct Position {
    std::int64_t cycle = 0;
    std::int64_t hour = 0;
    const Internal::CyclicAvailabilityPeriod* window = nullptr;
  };
  Position Locate(Base::DateTime now) const;
  // Clamped to the range of date-times, so extreme settings give its first or last moment.
  Base::DateTime HoursAfterStart(std::int64_t hours) const;
};

/// Available for `lifeTime` hours from the group's first presentation.
class PresentationBasedAvailability : public IOfferGroupAvailability {
 public:
  static void Describe(Base::TypeBuilder<PresentationBasedAvailability> type);

  std::optional<Base::TimeSpan> GetRemainingTime(const OfferGroupData& data) const override;
  bool IsAvailable(const OfferGroupData& data) const override;
  bool WereRequirementsMetInCurrentPeriod(const OfferGroupData& data) const override;
  bool CreatesCollision(const OfferGroupData& data) const override;
  void GetCurrentAvailabilityPeriod(const OfferGroupData& data, Base::DateTime& periodStart,
                                    Base::DateTime& periodEnd) const override;

  // With zero the end equals the first presentation, so the group is available only until it is
  // presented.
  std::int32_t lifeTime = 0;

 private:
  Base::DateTime End(const OfferGroupData& data) const;
};

}  // namespace Tarvello::LiveOps::Offers
