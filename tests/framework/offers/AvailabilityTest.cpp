/*
 * Checks the three rules that decide when an offer group can be shown: repeating windows, a life
 * time counted from the first presentation, and permanent availability. Each test sets the
 * fixture's clock, fills an OfferGroupData by hand and asks the rule directly, without a service.
 * The two stamps in that data, the first presentation and the moment the requirements were met,
 * are what the answers depend on besides the clock. Rules are questioned about availability,
 * remaining time, current period and collision, which do not always agree with one another.
 */
#include <gtest/gtest.h>

#include "framework/offers/Availability.h"
#include "framework/offers/OffersFixture.h"

namespace Tarvello::LiveOps::Offers::Testing {
namespace {

using Base::DateTime;
using Base::TimeSpan;

// An unreadable text is reported with its wording and the test goes on with a default DateTime.
// ASSERT_TRUE could not be used here, since it needs a function returning void.
DateTime At(const std::string& text) {
  DateTime parsed;
  EXPECT_TRUE(DateTime::TryParse(text, parsed)) << text;
  return parsed;
}

// Both bounds are hours from the start of a cycle.
std::shared_ptr<Internal::CyclicAvailabilityPeriod> Window(int from, int to) {
  auto window = std::make_shared<Internal::CyclicAvailabilityPeriod>();
  window->from = from;
  window->to = to;
  return window;
}

using AvailabilityTest = OffersTest;

// The expected dates follow from cycles of seven days counted from 2020-01-01. On 9 January the
// cycle began on the 8th, so Window(0, 48) ends on the 10th, 14 hours after 10:00. Between windows
// the remaining time is zero and the period reported is the next window, hours 72 to 96. The last
// case sits exactly on the end date: it still counts as available, and its window runs on to 1
// January.
TEST_F(AvailabilityTest, CyclicWindowsRepeatEveryCycleBetweenStartAndEnd) {
  CyclicAvailability cyclic;
  cyclic.availabilityPeriods = {Window(0, 48), Window(72, 96)};
  OfferGroupData data;
  struct Case {
    const char* now;
    bool available;
    TimeSpan remaining;
    const char *periodStart, *periodEnd;
  };
  for (const Case& test : {
           Case{"2020-01-09 10:00:00", true, TimeSpan::FromHours(14), "2020-01-08 00:00:00",
                "2020-01-10 00:00:00"},
           Case{"2020-01-10 02:00:00", false, TimeSpan::Zero(), "2020-01-11 00:00:00",
                "2020-01-12 00:00:00"},
           Case{"2020-12-31 00:00:00", true, TimeSpan::FromHours(24), "2020-12-30 00:00:00",
                "2021-01-01 00:00:00"},
       }) {
    SetNow(test.now);
    EXPECT_EQ(cyclic.IsAvailable(data), test.available) << test.now;
    EXPECT_EQ(cyclic.GetRemainingTime(data), test.remaining) << test.now;
    DateTime start, end;
    cyclic.GetCurrentAvailabilityPeriod(data, start, end);
    EXPECT_EQ(start, At(test.periodStart)) << test.now;
    EXPECT_EQ(end, At(test.periodEnd)) << test.now;
  }

  // The end date itself is included, so a single tick decides. From then on the period is
  // open-ended and starts at the end date.
  clock.SetUtc(At("2020-12-31 00:00:00").Ticks() + 1);
  EXPECT_FALSE(cyclic.IsAvailable(data)) << "one tick after the end date";
  DateTime start, end;
  cyclic.GetCurrentAvailabilityPeriod(data, start, end);
  EXPECT_EQ(start, At("2020-12-31 00:00:00"));
  EXPECT_EQ(end, DateTime::MaxValue());

  SetNow("2019-12-31 12:00:00");
  cyclic.GetCurrentAvailabilityPeriod(data, start, end);
  EXPECT_FALSE(cyclic.IsAvailable(data));
  EXPECT_EQ(end, At("2020-01-01 00:00:00")) << "before the start the period ends at the start";
}

TEST_F(AvailabilityTest, ACyclicStampCountsForTheWholeCurrentCycleWhileAWindowMatches) {
  CyclicAvailability cyclic;
  cyclic.availabilityPeriods = {Window(0, 48), Window(72, 96)};
  OfferGroupData data;
  SetNow("2020-01-09 10:00:00");
  EXPECT_FALSE(cyclic.WereRequirementsMetInCurrentPeriod(data));
  data.requirementsMetOn = At("2020-01-08 01:00:00");
  EXPECT_TRUE(cyclic.WereRequirementsMetInCurrentPeriod(data));
  EXPECT_TRUE(cyclic.CreatesCollision(data));
  // The stamp was set in the first window, but it is compared with the cycle from 8 to 15 January,
  // so it still counts in the second.
  SetNow("2020-01-11 01:00:00");
  EXPECT_TRUE(cyclic.WereRequirementsMetInCurrentPeriod(data)) << "second window, same cycle";
  SetNow("2020-01-10 02:00:00");
  EXPECT_FALSE(cyclic.CreatesCollision(data)) << "between windows";
  // Window(0, 48) is open again here, so only the new cycle can make the old stamp stop counting.
  SetNow("2020-01-15 01:00:00");
  EXPECT_FALSE(cyclic.WereRequirementsMetInCurrentPeriod(data)) << "next cycle";

  cyclic.availabilityPeriods.clear();
  EXPECT_FALSE(cyclic.IsAvailable(data));
  EXPECT_EQ(cyclic.GetRemainingTime(data), TimeSpan::Zero());
  DateTime start, end;
  cyclic.GetCurrentAvailabilityPeriod(data, start, end);
  EXPECT_EQ(start, DateTime::MinValue());
  EXPECT_EQ(end, DateTime::MinValue());

  cyclic.availabilityPeriods = {Window(0, 48)};
  cyclic.endDate = "not a date";
  // One hour into the first window, so nothing but the unreadable end date can close the group.
  SetNow("2020-01-01 01:00:00");
  EXPECT_FALSE(cyclic.IsAvailable(data)) << "an unreadable end date ends everything";
}

// Until the first presentation no life time runs: the group is available, the remaining time has
// no value and the period has no end. A presentation at midnight with 24 hours leaves 12 at noon.
TEST_F(AvailabilityTest, APresentationBasedGroupLivesItsLifeTimeFromTheFirstPresentation) {
  PresentationBasedAvailability presented;
  presented.lifeTime = 24;
  OfferGroupData data;
  SetNow("2020-03-01 12:00:00");
  EXPECT_TRUE(presented.IsAvailable(data));
  EXPECT_FALSE(presented.GetRemainingTime(data).has_value());
  DateTime start, end;
  presented.GetCurrentAvailabilityPeriod(data, start, end);
  EXPECT_EQ(end, DateTime::MaxValue());

  data.timestampOfFirstPresentation = At("2020-03-01 00:00:00");
  EXPECT_EQ(presented.GetRemainingTime(data), TimeSpan::FromHours(12));
  presented.GetCurrentAvailabilityPeriod(data, start, end);
  EXPECT_EQ(start, DateTime::MinValue());
  EXPECT_EQ(end, At("2020-03-02 00:00:00"));
  data.requirementsMetOn = At("2020-03-01 06:00:00");
  EXPECT_TRUE(presented.WereRequirementsMetInCurrentPeriod(data));

  SetNow("2020-03-02 01:00:00");
  EXPECT_FALSE(presented.IsAvailable(data));
  // One hour past the end the remaining time is held at zero and does not turn negative.
  EXPECT_EQ(presented.GetRemainingTime(data), TimeSpan::Zero());
  EXPECT_TRUE(presented.CreatesCollision(data)) << "an expired group that qualified still blocks";
}

TEST_F(AvailabilityTest, APermanentGroupIsAlwaysAvailableAndActiveOnceItQualified) {
  PermanentAvailability permanent;
  OfferGroupData data;
  EXPECT_TRUE(permanent.IsAvailable(data));
  EXPECT_FALSE(permanent.GetRemainingTime(data).has_value());
  EXPECT_FALSE(permanent.WereRequirementsMetInCurrentPeriod(data));
  EXPECT_FALSE(permanent.CreatesCollision(data));
  // The stamp is years old on purpose: a permanent group has no period that could make it lapse.
  data.requirementsMetOn = At("2001-01-01 00:00:00");
  EXPECT_TRUE(permanent.WereRequirementsMetInCurrentPeriod(data));
  EXPECT_TRUE(permanent.CreatesCollision(data));
}

}  // namespace
}  // namespace Tarvello::LiveOps::Offers::Testing
