/*
 * Checks the small rules behind the level screens as plain functions, without building a scene:
 * countdown text, culture switching, booster activation, level number order, tile looks and offer
 * texts. Most tests run a table of cases through one function and print the failing input. Booster
 * activation instead runs against BoosterWorld, whose sets record what was paid for and switched
 * on.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/Culture.h"
#include "game/ui/common/Countdown.h"
#include "game/ui/common/TextCulture.h"
#include "game/ui/level/BoosterActivation.h"
#include "game/ui/level/UIBoosterSelection.h"
#include "game/ui/level/UIBuyBoostPanel.h"
#include "game/ui/level/UIRestartGameBoosterPanel.h"

namespace Simmerak::UI {
namespace {

TEST(Countdown, ShowsTotalMinutesAndNeverNegative) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Minutes do not wrap into hours: 3725 seconds is 62 * 60 + 5, so 62:05. Fractions are cut and
  // not rounded, so 59.9 gives 00:59, and -0.5 reads 00:00 with no minus sign.
  for (auto [seconds, text] : {Case{3725, "62:05"}, Case{3600, "60:00"}, Case{59.9, "00:59"},
                               Case{0.4, "00:00"}, Case{-0.5, "00:00"}})
    EXPECT_EQ(FormatCountdown("{0:00}:{1:00}", seconds), text) << seconds;
  // At exactly zero the countdown still counts as running.
  EXPECT_TRUE(CountdownRunning(0));
  // Half a second past the end the countdown is over, whatever its seconds component says.
  EXPECT_FALSE(CountdownRunning(-0.5));
}

TEST(TextCulture, RestoresTheCultureBeforeTurkishEvenWhenAppliedTwice) {
  // Kept as a reference and compared by address, so the very same culture object has to come back.
  const Base::Culture& before = Base::Culture::Current();
  TextCulture culture;
  culture.ApplyLanguage("German");
  EXPECT_EQ(&Base::Culture::Current(), &before);
  culture.ApplyLanguage("Turkish");
  // Turkish is already current here. If this call saved the current culture again, English would
  // bring back Turkish instead of the first one.
  culture.ApplyLanguage("Turkish");
  EXPECT_EQ(Base::Culture::Current().Name(), "tr-TR");
  culture.ApplyLanguage("English");
  EXPECT_EQ(&Base::Culture::Current(), &before);
  // The current culture outlives this test, so it is put back even when an expectation above has
  // failed.
  Base::Culture::SetCurrent(before);
}

// Holds at most one of each booster. The steps it hands out capture this object, so it has to
// outlive them.
struct BoosterWorld {
  std::set<std::string> active;
  std::set<std::string> owned;
  int used = 0;
  BoosterActivationSteps Steps() {
    // In order: ask whether a booster is on, pay for it, switch it on, count a use. Erase and
    // insert report whether they changed anything, so paying twice for the same id fails the
    // second time.
    return {[this](const std::string& id) { return active.count(id) > 0; },
            [this](const std::string& id) { return owned.erase(id) > 0; },
            [this](const std::string& id) { return active.insert(id).second; }, [this] { ++used; }};
  }
};

TEST(BoosterActivation, ActivatesOnlyWhatWasConsumed) {
  BoosterWorld world;
  world.owned = {"BoostDontBurn"};
  world.active = {"BoostEasyCombo"};
  // One list with three outcomes: BoostDontBurn is owned and gets switched on, BoostInstaCook
  // cannot be paid for, and BoostEasyCombo is already on and so is left out of the result.
  auto activated =
      ActivateChosenBoosters({"BoostDontBurn", "BoostInstaCook", "BoostEasyCombo"}, world.Steps());
  EXPECT_EQ(activated, std::vector<std::string>{"BoostDontBurn"});
  // The one that could not be paid for stays off; the one already on costs nothing.
  EXPECT_EQ(world.active, (std::set<std::string>{"BoostDontBurn", "BoostEasyCombo"}));
  // Three boosters were chosen, but the last step ran once.
  EXPECT_EQ(world.used, 1);
}

TEST(LevelNumber, KeepsItsOrderAmongRightToLeftLetters) {
  struct Case {
    const char* text;
    const char* number;
    const char* shown;
  };
  // U+200E, the left-to-right mark, goes directly before the number so that 7-1 is not displayed
  // as 1-7 among right-to-left letters. A text with only left-to-right letters, or one that does
  // not contain the number, comes back unchanged.
  for (auto [text, number, shown] : {
           Case{"Level 7-1", "7-1", "Level 7-1"},
           Case{"\u0627\u0644\u0645\u0633\u062a\u0648\u0649 7-1", "7-1",
                "\u0627\u0644\u0645\u0633\u062a\u0648\u0649 \u200e7-1"},
           // The number is found from the end: a restaurant's name may hold digits too.
           Case{"\u0645\u0642\u0647\u0649 1 : 1-1", "1-1",
                "\u0645\u0642\u0647\u0649 1 : \u200e1-1"},
           Case{"\u0645\u0642\u0647\u0649", "2-3", "\u0645\u0642\u0647\u0649"},
       })
    EXPECT_EQ(KeepLevelNumberInOrder(text, number), shown) << text;
}

TEST(BoosterTile, AnAppliedBoosterOffersNoButtonAndItsBadgeCountsWhatIsLeft) {
  struct Case {
    int count;
    bool selected, used;
    BoosterTileLook look;
    int badge;
  };
  using L = BoosterTileLook;
  // mark, use, buy, cancel, active word
  for (auto [count, selected, used, look, badge] : {
           Case{2, false, false, L{false, true, false, false, false}, 2},
           Case{0, false, false, L{false, false, true, false, false}, 0},
           // Picked, not yet applied: it can be taken back; the badge shows what will be left.
           Case{1, true, false, L{true, false, false, true, true}, 0},
           // Applied in the level (the one owned is spent): neither buy, pick nor take back.
           Case{0, false, true, L{true, false, false, false, true}, 0},
           Case{0, true, true, L{true, false, false, false, true}, 0},
           Case{3, true, true, L{true, false, false, false, true}, 3},
       }) {
    // An applied booster overrides the rest: with 3 owned and the tile selected, the look still
    // has the mark and the active word but no button.
    EXPECT_EQ(BoosterTileLook::For(count, selected, used), look)
        << count << " " << selected << " " << used;
    // One is taken off only while the booster is picked and not yet applied: 1 picked shows 0.
    // Once applied, the count has already fallen, so 3 stays 3.
    EXPECT_EQ(BoosterBadgeCount(count, selected, used), badge)
        << count << " " << selected << " " << used;
  }
}

}  // namespace
}  // namespace Simmerak::UI

namespace Simmerak::UI {
namespace {

using Data::Enums::RestaurantGameFailCondition;

TEST(BoostOffer, TextsFollowTheBoosterAndTheWholeBrokenRule) {
  struct Case {
    const char* booster;
    RestaurantGameFailCondition broken;
    const char* title;
    const char* question;
  };
  // Equal to neither single rule in the cases below. The title then stays empty instead of naming
  // just one of the broken rules, while the question is unaffected.
  auto both = static_cast<RestaurantGameFailCondition>(3);
  for (auto [booster, broken, title, question] : {
           Case{"BoostNextChance", RestaurantGameFailCondition::CustomerNotServed,
                "UIBoosterPopUpCustomerLeft", "UIBoosterPopUpUseSecondChance"},
           Case{"BoostNextChance", RestaurantGameFailCondition::FoodBurned,
                "UIBoosterPopUpFoodBurned", "UIBoosterPopUpUseSecondChance"},
           Case{"BoostNextChance", both, "", "UIBoosterPopUpUseSecondChance"},
           Case{"BoostAdditionalSeconds", RestaurantGameFailCondition::None,
                "UIBoosterPopUpOutOfTime", "UIBoosterPopUpUse+30Seconds"},
           Case{"BoostMoreCustomers", RestaurantGameFailCondition::None,
                "UIBoosterPopUpOutOfCustomers", "UIBoosterPopUpUse+3Customers"},
           Case{"BoostInstantOrder", RestaurantGameFailCondition::None, "UINeedHelp",
                "UIBoostsInstantOrder"},
       }) {
    BoostOfferTexts texts = GetBoostOfferTexts(booster, broken);
    EXPECT_EQ(texts.titleKey, title) << booster;
    EXPECT_EQ(texts.questionKey, question) << booster;
  }
  // A booster without offer texts throws instead of returning empty keys, so a newly offered
  // booster needs its texts added first.
  EXPECT_THROW(GetBoostOfferTexts("BoostDontBurn", RestaurantGameFailCondition::None),
               std::logic_error);
}

}  // namespace
}  // namespace Simmerak::UI
