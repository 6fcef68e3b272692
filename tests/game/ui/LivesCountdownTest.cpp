#include <gtest/gtest.h>

#include "base/TimeSpan.h"
#include "game/ui/city/UICurrencyValueIndicators.h"

namespace Simmerak::UI {
namespace {

TEST(LivesCountdown, ShowsTheWholeTimeLeftInMinutesAndNothingBelowZero) {
  struct Case {
    double seconds;
    const char* text;
  };
  // An hour-long infinite-lives booster must not read 00:00; half a second past the end does.
  for (const Case& c : {Case{3725, "62:05"}, Case{3600, "60:00"}, Case{59, "00:59"},
                        Case{-0.5, "00:00"}, Case{-61, "00:00"}})
    EXPECT_EQ(UIPlayerLiveValueIndicator::CountdownText("{0:00}:{1:00}",
                                                        Base::TimeSpan::FromSeconds(c.seconds)),
              c.text)
        << c.seconds;
  EXPECT_EQ(
      UIPlayerLiveValueIndicator::CountdownText("{0} min {1} s", Base::TimeSpan::FromSeconds(65)),
      "1 min 5 s");
}

}  // namespace
}  // namespace Simmerak::UI
