/*
 * Decides when an offer group can be shown and over which span its met requirements count, under
 * three rules: without limit, in hour windows of a repeating cycle, or for some hours from the
 * first presentation. The configured texts and hour counts become date-times anew in each call, so
 * nothing is cached between calls. The cyclic rule goes through `Locate`, which places the clock
 * in a cycle and a window; the presentation rule goes through `End`. The minimum date-time doubles
 * as "has not happened", so it is tested for before any arithmetic on recorded times.
 */
#include "framework/offers/Availability.h"

#include <cmath>
#include <limits>

#include "base/reflection/TypeBuilder.h"
#include "framework/offers/DateTimeProvider.h"

namespace Tarvello::LiveOps::Offers::Internal {

void CyclicAvailabilityPeriod::Describe(Base::TypeBuilder<CyclicAvailabilityPeriod> type) {
  type.Named("Tarvello.LiveOps.Offers.Internal.CyclicAvailabilityPeriod")
      .Field("from", &CyclicAvailabilityPeriod::from)
      .Field("to", &CyclicAvailabilityPeriod::to);
}

}  // namespace Tarvello::LiveOps::Offers::Internal

namespace Tarvello::LiveOps::Offers {

using Base::DateTime;
using Base::TimeSpan;

namespace {

// Marks a moment that was not recorded, a text that does not parse and the lower limit of
// `AddHours`, so the three cannot be told apart afterwards.
constexpr DateTime Never = DateTime::MinValue();
// Stands for a period with an open end, and is what `AddHours` gives when the sum would run past
// the range.
constexpr DateTime NoEnd = DateTime::MaxValue();

// A text that fails to parse gives the earliest date: as a start it lies behind any later time, as
// an end it makes a cyclic group unavailable at any later time.
DateTime ParseDate(const std::string& text) {
  DateTime parsed;
  return DateTime::TryParse(text, parsed) ? parsed : Never;
}

/// Hours truncated toward zero to 32 bits, saturating.
std::int64_t WholeHours(TimeSpan span) {
  // Parts of an hour are dropped: 30.9 hours count as 30, and the next hour begins only when it is
  // complete.
  const double hours = std::trunc(span.TotalHours());
  if (hours >= std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (hours <= std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int64_t>(hours);
}

/// `start` plus `hours`, kept inside the range of date-times.
DateTime AddHours(DateTime start, std::int64_t hours) {
  // The room left is counted in whole hours first, so an oversized count is caught before the
  // multiplication below could overflow.
  const std::int64_t maxHours = (DateTime::MaxTicks - start.Ticks()) / TimeSpan::TicksPerHour;
  // Division rounds toward zero here: a start one and a half hours above tick zero gives -1, so
  // one hour can still be taken off, while two give `Never`.
  const std::int64_t minHours = -start.Ticks() / TimeSpan::TicksPerHour;
  if (hours > maxHours) return NoEnd;
  if (hours < minHours) return Never;
  return start.AddTicks(hours * TimeSpan::TicksPerHour);
}

}  // namespace

void PermanentAvailability::Describe(Base::TypeBuilder<PermanentAvailability> type) {
  type.Named("Tarvello.LiveOps.Offers.PermanentAvailability").Implements<IOfferGroupAvailability>();
}

// The period is all of time, so a requirement met at any recorded moment counts.
bool PermanentAvailability::WereRequirementsMetInCurrentPeriod(const OfferGroupData& data) const {
  return data.requirementsMetOn != Never;
}

bool PermanentAvailability::CreatesCollision(const OfferGroupData& data) const {
  return data.requirementsMetOn != Never;
}

void PermanentAvailability::GetCurrentAvailabilityPeriod(const OfferGroupData&,
                                                         DateTime& periodStart,
                                                         DateTime& periodEnd) const {
  periodStart = Never;
  periodEnd = NoEnd;
}

void CyclicAvailability::Describe(Base::TypeBuilder<CyclicAvailability> type) {
  type.Named("Tarvello.LiveOps.Offers.CyclicAvailability")
      .Implements<IOfferGroupAvailability>()
      .Field("startDate", &CyclicAvailability::startDate)
      .Field("endDate", &CyclicAvailability::endDate)
      .Field("cycleDuration", &CyclicAvailability::cycleDuration)
      .Field("availabilityPeriods", &CyclicAvailability::availabilityPeriods);
}

DateTime CyclicAvailability::StartDate() const { return ParseDate(startDate); }
DateTime CyclicAvailability::EndDate() const { return ParseDate(endDate); }

// Splits the whole hours since the start into a cycle and an hour within it. With a
// `cycleDuration` of 168, 400 hours after the start give cycle 2 (400 / 168) and hour 64 (400 -
// 336).
CyclicAvailability::Position CyclicAvailability::Locate(DateTime now) const {
  Position position;
  const std::int64_t hours = WholeHours(now - StartDate());
  // A duration of zero means no repetition: the cycle stays 0 and the hour keeps counting from the
  // start date, which also avoids a division by zero.
  if (cycleDuration != 0) {
    position.cycle = hours / cycleDuration;
    position.hour = hours - position.cycle * cycleDuration;
  } else {
    position.hour = hours;
  }
  // The first window in list order that holds the hour wins, even if others overlap it. Hour 64
  // falls into a window from 48 to 72; hour 72 no longer does.
  for (const auto& window : availabilityPeriods) {
    if (window && window->from <= position.hour && position.hour < window->to) {
      position.window = window.get();
      break;
    }
  }
  return position;
}

DateTime CyclicAvailability::HoursAfterStart(std::int64_t hours) const {
  return AddHours(StartDate(), hours);
}

bool CyclicAvailability::IsAvailable(const OfferGroupData&) const {
  const DateTime now = OffersNow();
  // Both dates belong to the span: a clock exactly on the end date still passes this test.
  if (now < StartDate() || now > EndDate()) return false;
  return Locate(now).window != nullptr;
}

std::optional<TimeSpan> CyclicAvailability::GetRemainingTime(const OfferGroupData& data) const {
  if (!IsAvailable(data)) return TimeSpan::Zero();
  const DateTime now = OffersNow();
  const Position position = Locate(now);
  // The window's end is moved into the current cycle before the clock is taken off. With a
  // duration of 168, cycle 2 and a window ending at 72, the end lies 408 hours after the start, so
  // 8 hours remain at hour 400.
  return HoursAfterStart(position.window->to + std::int64_t{cycleDuration} * position.cycle) - now;
}

bool CyclicAvailability::WereRequirementsMetInCurrentPeriod(const OfferGroupData& data) const {
  if (data.requirementsMetOn == Never) return false;
  const Position position = Locate(OffersNow());
  if (!position.window) return false;
  // Requirements count for the whole cycle, not just the open window: cycle 2 of 168 hours accepts
  // times from 336 hours after the start up to, but not including, 504.
  const std::int64_t cycleStart = std::int64_t{cycleDuration} * position.cycle;
  return HoursAfterStart(cycleStart) <= data.requirementsMetOn &&
         data.requirementsMetOn < HoursAfterStart(cycleStart + cycleDuration);
}

bool CyclicAvailability::CreatesCollision(const OfferGroupData& data) const {
  return WereRequirementsMetInCurrentPeriod(data);
}

void CyclicAvailability::GetCurrentAvailabilityPeriod(const OfferGroupData&, DateTime& periodStart,
                                                      DateTime& periodEnd) const {
  const DateTime now = OffersNow();
  if (availabilityPeriods.empty()) {
    periodStart = periodEnd = Never;
    return;
  }
  // Outside the two dates the period given is the closed stretch around the clock: everything up
  // to the start, or everything from the end on.
  if (now < StartDate()) {
    periodStart = Never;
    periodEnd = StartDate();
    return;
  }
  if (now > EndDate()) {
    periodStart = EndDate();
    periodEnd = NoEnd;
    return;
  }
  const Position position = Locate(now);
  // Between windows the last entry of the list stands in, shifted into the current cycle. In cycle
  // 2 of 168 hours, a last window of 96 to 120 gives 432 to 456 hours after the start. A null
  // entry gives an empty period at the cycle's start.
  const Internal::CyclicAvailabilityPeriod* window =
      position.window ? position.window : availabilityPeriods.back().get();
  const std::int64_t offset = std::int64_t{cycleDuration} * position.cycle;
  const std::int64_t from = window ? window->from : 0;
  const std::int64_t to = window ? window->to : 0;
  periodStart = HoursAfterStart(from + offset);
  periodEnd = HoursAfterStart(to + offset);
}

void PresentationBasedAvailability::Describe(
    Base::TypeBuilder<PresentationBasedAvailability> type) {
  type.Named("Tarvello.LiveOps.Offers.PresentationBasedAvailability")
      .Implements<IOfferGroupAvailability>()
      .Field("lifeTime", &PresentationBasedAvailability::lifeTime);
}

// Has a meaning only once a first presentation is recorded; the methods here that call it test for
// that first.
DateTime PresentationBasedAvailability::End(const OfferGroupData& data) const {
  return AddHours(data.timestampOfFirstPresentation, lifeTime);
}

bool PresentationBasedAvailability::IsAvailable(const OfferGroupData& data) const {
  // The hours begin to run with the first presentation, so a group nobody has seen yet cannot
  // expire.
  if (data.timestampOfFirstPresentation == Never) return true;
  return End(data) > OffersNow();
}

std::optional<TimeSpan> PresentationBasedAvailability::GetRemainingTime(
    const OfferGroupData& data) const {
  // No value means that no countdown has begun, unlike zero, which means that the time is used up.
  if (data.timestampOfFirstPresentation == Never) return std::nullopt;
  const DateTime now = OffersNow();
  const DateTime end = End(data);
  if (end < now) return TimeSpan::Zero();
  return end - now;
}

bool PresentationBasedAvailability::WereRequirementsMetInCurrentPeriod(
    const OfferGroupData& data) const {
  if (data.requirementsMetOn == Never || data.timestampOfFirstPresentation == Never) return false;
  // Only the end is compared, so requirements met before the first presentation count as well.
  return data.requirementsMetOn < End(data);
}

bool PresentationBasedAvailability::CreatesCollision(const OfferGroupData& data) const {
  // The lifetime plays no part: once both moments are recorded, the answer stays true after the
  // hours have run out.
  return data.requirementsMetOn != Never && data.timestampOfFirstPresentation != Never;
}

void PresentationBasedAvailability::GetCurrentAvailabilityPeriod(const OfferGroupData& data,
                                                                 DateTime& periodStart,
                                                                 DateTime& periodEnd) const {
  periodStart = Never;
  periodEnd = data.timestampOfFirstPresentation == Never ? NoEnd : End(data);
}

}  // namespace Tarvello::LiveOps::Offers
