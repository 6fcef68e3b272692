#include <gtest/gtest.h>

#include <fstream>

#include "game/save/AdvertsSave.h"
#include "game/save/DailySections.h"
#include "game/save/DeviceSections.h"
#include "game/save/MetaSections.h"
#include "game/save/ProgressSections.h"
#include "game/save/WealthSections.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Testing {
namespace {

constexpr const char* LivesConfig = R"({"GlobalExternalConfigNode":{"maximumPlayerLivesCount":5}})";

class SaveDataTest : public GameTest {};

TEST_F(SaveDataTest, ANewSaveHasItsDefaultsAndWritesNothingUntilChanged) {
  LoadConfiguration(LivesConfig);
  Save::SaveData& save = StartSave();
  EXPECT_TRUE(save.IsInitialized());
  EXPECT_EQ(save.Items().Lives(), 5);
  EXPECT_EQ(save.Items().GetSoftCurrencyCount("sf"), 0);
  EXPECT_EQ(save.Cities().LastPlayedCityId(), "sf");
  EXPECT_EQ(save.RateMePopup().GetGameCloseTime(), Base::DateTime::MaxValue());
  EXPECT_TRUE(
      save.Notifications().IsNotificationTypeEnabled(Modules::LocalNotificationType::WelcomeBack));
  EXPECT_EQ(Stored("Save.Cities"), "");
  EXPECT_EQ(Stored("Save.Restaurants"), "");
}

TEST_F(SaveDataTest, ChangesComeBackAfterARestartAndStoredRecordsKeepTheirValues) {
  LoadConfiguration(LivesConfig);
  {
    Save::SaveData& save = StartSave();
    save.Cities().SetLastPlayedCityId("ny");
    save.Items().AddSoftCurrency("ny", 120, "test");
    save.Items().SetLives(2);
    save.UnlockedContent().TryUnlock("sf.r1.cooker", 3);
    save.Local().SetMusicMuted(true);
    save.RateMePopup().SetLevelDoneResult(true);
  }
  Restart();
  Save::SaveData& save = StartSave();
  EXPECT_EQ(save.Cities().LastPlayedCityId(), "ny");
  EXPECT_EQ(save.Items().GetSoftCurrencyCount("ny"), 120);
  EXPECT_EQ(save.Items().Lives(), 2) << "the configured default applies only to a new save";
  EXPECT_EQ(save.UnlockedContent().HighestUnlockedLevel("sf.r1.cooker"), 3)
      << "the derived map is rebuilt from the stored ids";
  EXPECT_TRUE(save.Local().GetMusicMuted());
  EXPECT_EQ(save.RateMePopup().GetGameCloseTime(), Base::DateTime::MaxValue())
      << "the maximum date-time reads back as itself";
}

// The stored names of the save (keys, type names, field names) are the players' data: this
// file pins them. A change that breaks it breaks every existing save.
TEST_F(SaveDataTest, GoldenSavePinsTheStoredNames) {
  LoadConfiguration(LivesConfig);
  tracking->clock.now = Base::DateTime(2025, 6, 1, 12, 0, 0);
  {
    Save::SaveData& save = StartSave();
    save.Cities().SetLastPlayedCityId("sf");
    save.Items().AddSoftCurrency("sf", 75, "test");
    save.Items().SetLives(4);
    save.Items().SetSpecialCoinsPackBought();
    save.UnlockedContent().TryUnlock("sf.r1_pancakes_cafe");
    save.UnlockedContent().TryUnlock("sf.r1_pancakes_cafe.coffee_machine", 2);
    save.ExtraJobs().GenerateExtraJob("sf.r1_pancakes_cafe", 1);
    save.TimedBundlePack().AddTimedBundle("starter", tracking->clock.now, {"Gems"});
    save.UI().CityUnlockPopupShown("ny");
    save.FoodFestival().RewardClaimed();
    save.Achievements().UpdateProgress("serve100", 42);
    save.CumulativeQuests().UpdateData(tracking->clock.now, {1, 2}, 2);
    save.DailyLogin().RegisterLogin(tracking->clock.now, true);
    save.Tracking().SetLevelStarted(tracking->clock.now);
    save.Adverts().IncrementVideoAdDisplayCount("VideoForLifes");
    save.DailyQuests().SetNewQuest({0}, 0);
    save.Tutorials().SetTutorialTypeCompleted(static_cast<Data::TutorialType>(1));
    save.Boosters().ResetInfinityLifeDateTime();
    save.RateMePopup().SetLevelDoneResult(true);
    save.SubscriptionSave().SetCurrentTier(1);
    save.Notifications().SetNotificationTypeEnabled(Modules::LocalNotificationType::DailyReward,
                                                    false);
    save.Notifications().SetLeaveGameDate(tracking->clock.now);
  }
  Restart();
  if (std::getenv("SIMMERAK_WRITE_GOLDEN")) {
    std::ofstream out("tests/game/save/golden/Save.txt");
    for (const char* key : {"dict_formatter_meta_0",
                            "Save.UnlockedContent",
                            "Save.Items.SoftCurrency",
                            "Save.Items.Lives",
                            "Save.Items.SpecialCoinsPackBought",
                            "Save.Cities",
                            "Local.LocalSettings",
                            "Save.Notifications",
                            "Save.Restaurants",
                            "Save.TimedBundlePack",
                            "Save.ExtraJobs",
                            "Save.UIData",
                            "Save.FoodFestivalData",
                            "Save.Achievements",
                            "Save.CumulativeQuests",
                            "Save.DailyLogin",
                            "Save.TrackingData",
                            "Save.AdsVideo",
                            "Save.DailyQuestsSaveData",
                            "Save.Tutorials",
                            "Save.Boosters",
                            "Save.RateMePopup",
                            "Save.SubscriptionSave"})
      out << key << "\t" << Stored(key) << "\n";
  }
  std::ifstream golden("tests/game/save/golden/Save.txt");
  ASSERT_TRUE(golden) << "the golden file is missing";
  std::string line;
  int checked = 0;
  while (std::getline(golden, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string key = line.substr(0, tab);
    EXPECT_EQ(Stored(key), line.substr(tab + 1)) << key;
    ++checked;
  }
  EXPECT_EQ(checked, 23);
}

}  // namespace
}  // namespace Simmerak::Testing
