/*
 * Covers three small helpers: identifiers that count upwards or come from the random generator,
 * MD5 digests, and named stopwatches. The generator and the clock are shared state, so the tests
 * seed the one and replace the other to get repeatable results.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/Clock.h"
#include "base/Random.h"
#include "framework/support/EngineFixture.h"
#include "framework/utility/CryptographyUtility.h"
#include "framework/utility/Performance.h"
#include "framework/utility/SimpleGuid.h"

namespace Tarvello {
namespace {

TEST(SimpleGuid, CountsInBase62) {
  struct Case {
    std::string_view previous;
    std::string_view next;
  };
  // Digits run 0-9, A-Z, a-z, so 9 is followed by A and Z by a, while z wraps to 0 and carries
  // left. A carry out of the first place adds a digit: "zz" gives "000". A character outside the
  // alphabet, as in "-z", becomes 0 when the carry reaches it.
  for (auto [previous, next] : {Case{"", "0"}, Case{"a9", "aA"}, Case{"0z", "10"},
                                Case{"zz", "000"}, Case{"Zz", "a0"}, Case{"-z", "00"}})
    EXPECT_EQ(SimpleGuid::NextGuid(previous), next) << previous;
  // The second argument limits the length, and "zz" would need three places.
  EXPECT_THROW(SimpleGuid::NextGuid("zz", 2), std::runtime_error);
  EXPECT_EQ(SimpleGuid::NextGuid("zz", 3), "000");
  // A previous identifier of another length is not continued; counting restarts at the first one
  // of the wanted length.
  EXPECT_EQ(SimpleGuid::NextGuidOfLength("A", 3), "000");
  EXPECT_EQ(SimpleGuid::NextGuidOfLength("00A", 3), "00B");
  EXPECT_EQ(SimpleGuid::FirstGuid(4), "0000");
}

TEST(SimpleGuid, RandomIdentifiersUseTheAlphabetAndTheSeed) {
  Base::Random::Default().Seed(7);
  const std::string first = SimpleGuid::NewGuid(12);
  Base::Random::Default().Seed(7);
  EXPECT_EQ(SimpleGuid::NewGuid(12), first);
  EXPECT_EQ(first.size(), 12u);
  EXPECT_EQ(first.find_first_not_of(SimpleGuid::Chars), std::string::npos);
}

TEST(CryptographyUtility, GivesLowerCaseHexDigests) {
  EXPECT_EQ(CryptographyUtility::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(CryptographyUtility::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Performance, MeasuresOnTheClockAndRestartsAKey) {
  Base::VirtualClock clock;
  Base::ScopedClock useClock(clock);
  Testing::ConsoleCapture console;
  using Diagnostics::Performance;
  Performance::EndExecution("never");
  EXPECT_TRUE(console.Has("Performance: The key \"never\" not being currently measured. ignoring"));
  // Starts at 1 so that the check below can tell that a failed lookup writes 0.
  std::int64_t ticks = 1;
  EXPECT_FALSE(Performance::TryGetExecutionTimeTicks("never", ticks));
  EXPECT_EQ(ticks, 0);

  Performance::StartExecution("load");
  clock.Advance(5);
  // Starting the key again discards the 5 s already measured. Only the following 0.25 s count: 250
  // ms, or 2,500,000 ticks of 100 ns.
  Performance::StartExecution("load");
  clock.Advance(0.25);
  Performance::EndExecution("load");
  EXPECT_TRUE(console.Has("Performance: Execution of \"load\" took 250 ms (2500000 ticks)"));
  clock.Advance(1);
  float seconds = 0;
  EXPECT_TRUE(Performance::TryGetExecutionTimeSeconds("load", seconds));
  EXPECT_FLOAT_EQ(seconds, 0.25f) << "a stopped watch keeps its time";
}

}  // namespace
}  // namespace Tarvello
