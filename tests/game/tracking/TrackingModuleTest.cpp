#include "game/tracking/TrackingModule.h"

#include <gtest/gtest.h>

#include "game/tracking/ServerTime.h"

namespace Simmerak::Tracking {
namespace {

TEST(TrackingModule, GivesAServerClockBeforeItsStart) {
  // A save made while the modules restart asks for the server time before this module is
  // started again; that must not reach an empty clock.
  TrackingModule tracking;
  ServerTime& clock = tracking.ServerTime();
  EXPECT_FALSE(clock.IsInitialized());
  EXPECT_EQ(&tracking.ServerTime(), &clock);
}

}  // namespace
}  // namespace Simmerak::Tracking
