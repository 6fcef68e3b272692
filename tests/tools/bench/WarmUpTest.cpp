/*
 * Feeds runs of played stages to WarmUp and checks after which one it ends. It ends at a stage
 * played on the map in the last city once the least count is met, or at the most count if that
 * comes first. EndOf keeps asking after the end, so a second end is caught as well.
 */
#include "bench/WarmUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Bench {
namespace {

struct Stage {
  std::string city;
  bool onTheMap = true;
};

/// The stage after which the warm-up ends for a run of stages, or 0 when it never does.
int EndOf(WarmUp warmUp, const std::vector<Stage>& run) {
  // Stages count from 1, which leaves 0 free to mean that the warm-up did not end.
  int ended = 0;
  for (int count = 1; count <= int(run.size()); ++count)
    if (warmUp.EndsAfter(count, run[count - 1].city, run[count - 1].onTheMap)) {
      EXPECT_EQ(ended, 0) << "the warm-up ended twice";
      ended = count;
    }
  return ended;
}

TEST(WarmUp, LastsUntilAStageIsPlayedInTheLastCityWithTheCountAsALeast) {
  struct Case {
    const char* name;
    int least;
    std::vector<Stage> run;
    int end;
    int most = 100;
  };
  const std::vector<Stage> throughTheCities{{"sf"}, {"sf"}, {"nap"}, {"nap"}, {"hk"}, {"hk"}};
  for (const Case& c : {
           // The first hk stage is the fifth, past the least of 2, so the end is 5. With a least
           // of 6 the same run ends one stage later.
           Case{"the last city is reached after the least", 2, throughTheCities, 5},
           Case{"the least is counted past the arrival", 6, throughTheCities, 6},
           Case{"a save already in the last city", 2, {{"hk"}, {"hk"}, {"hk"}}, 2},
           Case{"a stage that ends off the map waits for the next",
                2,
                {{"sf"}, {"hk", false}, {"hk", false}, {"hk"}},
                4},
           Case{"never reached within the most", 2, {{"sf"}, {"sf"}, {"sf"}, {"sf"}, {"sf"}}, 4, 4},
           Case{"reached only past the most", 2, throughTheCities, 4, 4},
       })
    EXPECT_EQ(EndOf(WarmUp(c.least, "hk", c.most), c.run), c.end) << c.name;
}

TEST(WarmUp, SaysWhereTheLevelWasTaken) {
  WarmUp reached(1, "hk", 10);
  EXPECT_FALSE(reached.EndsAfter(1, "nap", true));
  EXPECT_TRUE(reached.EndsAfter(2, "hk", true));
  EXPECT_FALSE(reached.EndsAfter(3, "hk", true));
  EXPECT_TRUE(reached.Over());
  EXPECT_TRUE(reached.ReachedLastCity());
  EXPECT_EQ(reached.Stage(), 2);
  EXPECT_EQ(reached.City(), "hk");

  WarmUp gaveUp(1, "hk", 2);
  EXPECT_FALSE(gaveUp.EndsAfter(1, "sf", true));
  // Stage 2 is the most allowed, so the warm-up ends in sf and City gives the city it stopped in.
  EXPECT_TRUE(gaveUp.EndsAfter(2, "sf", true));
  EXPECT_FALSE(gaveUp.ReachedLastCity());
  EXPECT_EQ(gaveUp.City(), "sf");
}

}  // namespace
}  // namespace Bench
