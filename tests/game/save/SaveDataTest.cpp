/*
 * Checks what the save keeps across a restart and in which stored form. The tests change sections
 * through their setters, restart the fixture on the same store, start the save again and compare
 * the values or the raw stored strings. Older forms of one record are fed in as text and as bytes
 * to show that they still read back. The last test compares the stored records with a golden file,
 * key by key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "framework/kernel/serialization/BinarySerializer.h"
#include "game/save/AdvertsSave.h"
#include "game/save/DailySections.h"
#include "game/save/DeviceSections.h"
#include "game/save/MetaSections.h"
#include "game/save/ProgressSections.h"
#include "game/save/WealthSections.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Testing {
namespace {

// The lives limit is also the count that a new save starts with, so the tests load this before
// they start the save.
constexpr const char* LivesConfig = R"({"GlobalExternalConfigNode":{"maximumPlayerLivesCount":5}})";

class SaveDataTest : public GameTest {};

TEST_F(SaveDataTest, ANewSaveHasItsDefaultsAndWritesNothingUntilChanged) {
  LoadConfiguration(LivesConfig);
  Save::SaveData& save = StartSave();
  EXPECT_TRUE(save.IsInitialized());
  EXPECT_EQ(save.Items().Lives(), 5);
  EXPECT_EQ(save.Items().GetSoftCurrencyCount("sf"), 0);
  EXPECT_EQ(save.Cities().LastPlayedCityId(), "sf");
  // A save that has never recorded a close time reports the largest date, not the smallest.
  EXPECT_EQ(save.RateMePopup().GetGameCloseTime(), Base::DateTime::MaxValue());
  EXPECT_TRUE(
      save.Notifications().IsNotificationTypeEnabled(Modules::LocalNotificationType::WelcomeBack));
  // The getters above answered with defaults, yet reading them must not write a record: the store
  // still has nothing under these keys.
  EXPECT_EQ(Stored("Save.Cities"), "");
  EXPECT_EQ(Stored("Save.Restaurants"), "");
}

TEST_F(SaveDataTest, ChangesComeBackAfterARestartAndStoredRecordsKeepTheirValues) {
  LoadConfiguration(LivesConfig);
  {
    // The reference lives only in this block, because the restart below replaces the save and
    // nothing may use the old one afterwards.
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
  // The largest date has a fraction of a second, which the stored text drops, so the value read
  // back is compared with a date in whole seconds and not with MaxValue.
  EXPECT_EQ(save.RateMePopup().GetGameCloseTime(), Base::DateTime(9999, 12, 31, 23, 59, 59))
      << "a record in JSON keeps its date-times to the second";
}

TEST_F(SaveDataTest, LevelResultsReadBackFromBothStoredForms) {
  // Earlier builds stored the results as the numbers 1 and 0; both forms keep their values.
  const std::string before =
      R"({"property":{"core_InstanceType":"Tarvello.Data.SmartProperty`1[[Simmerak.Save.)"
      R"(RateMePopupSaveDataContainer, Simmerak]], Core","storedValue":{"rateDone":false,)"
      R"("lastPopupShow":"0001-01-01T00:00:00","gameCloseTime":"9999-12-31T23:59:59.9999999",)"
      R"("finishedLevelsFromLastPopup":3,"lastAmountLevelEnds":)";
  const std::string after = R"(,"showCount":0}},"version":0})";
  LoadConfiguration(LivesConfig);
  StartSave().RateMePopup().SetLevelDoneResult(false);  // the store now lists the record
  Restart();
  // Both texts describe the same four results, won, lost, won, won, so each round must give the
  // same answers.
  for (const char* stored : {"[1,0,1,1]", "[true,false,true,true]"}) {
    // The record is replaced during the restart, before the new save is started, so that the
    // section loads this text and not values it already holds.
    Restart([&] { store->SetString("Save.RateMePopup", before + stored + after); });
    Save::SaveData& save = StartSave();
    // The streak counts back from the newest result, which is the last: two wins, then the loss
    // stops it.
    EXPECT_EQ(save.RateMePopup().GetWinStreak(), 2) << stored;
    EXPECT_TRUE(save.RateMePopup().GetLastAmountLevelsCheck()) << stored;
    save.RateMePopup().SetLevelDoneResult(true);
    // A fifth result pushes out the oldest: true,false,true,true becomes false,true,true,true. The
    // record is written with booleans, whichever form was read.
    EXPECT_NE(Stored("Save.RateMePopup").find(R"("lastAmountLevelEnds":[false,true,true,true])"),
              std::string::npos)
        << Stored("Save.RateMePopup");
  }
}

TEST_F(SaveDataTest, LevelResultsReadBackFromEarlierBinaryRecords) {
  auto record = std::make_shared<Save::RateMePopupSaveDataContainer>();
  // The loss in second place makes the order visible, so a reversed or shifted list would not
  // compare equal.
  record->lastAmountLevelEnds = {true, false, true, true};
  std::vector<std::uint8_t> bytes = Tarvello::BinarySerializer::Serialize(record);
  // An earlier build wrote the same stream with bytes for elements: only the element type's
  // name differs.
  const std::string boolean = "System.Boolean";
  const std::string byte = "System.Byte";
  // Finds the first place where the element type's name occurs in the stream. The byte just before
  // it holds the length of the name.
  auto at = std::search(bytes.begin(), bytes.end(), boolean.begin(), boolean.end());
  ASSERT_NE(at, bytes.end());
  *(at - 1) -= static_cast<std::uint8_t>(boolean.size() - byte.size());  // the entry's length
  // Erasing makes the old iterator invalid, so the returned one is kept. It points at the gap
  // where the new name goes. The length byte was lowered by 3 beforehand, from 14 characters to
  // 11, to match that name.
  at = bytes.erase(at, at + static_cast<std::ptrdiff_t>(boolean.size()));
  bytes.insert(at, byte.begin(), byte.end());
  const auto read =
      Tarvello::BinarySerializer::Deserialize<std::shared_ptr<Save::RateMePopupSaveDataContainer>>(
          std::span<const std::uint8_t>(bytes));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->lastAmountLevelEnds, record->lastAmountLevelEnds);
}

// The stored names of the save (keys, type names, field names) are the players' data: this
// file pins them. A change that breaks it breaks every existing save.
TEST_F(SaveDataTest, GoldenSavePinsTheStoredNames) {
  LoadConfiguration(LivesConfig);
  // Several records below store the current time, so the clock is fixed to make their text the
  // same on each run.
  tracking->clock.now = Base::DateTime(2025, 6, 1, 12, 0, 0);
  {
    Save::SaveData& save = StartSave();
    // The calls from here on touch the sections whose records the golden file lists. A changed
    // argument or an added call can change the stored text, and then the golden file has to be
    // written anew.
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
  // With this variable set, the golden file is written from the current store before it is read,
  // so the comparison below then runs against what was just written. The path is relative, so the
  // test must run from the directory that contains "tests".
  if (std::getenv("SIMMERAK_WRITE_GOLDEN")) {
    // The stream closes at the end of this block, which flushes the file before it is opened for
    // reading.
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
    // Blank lines and lines starting with '#' may be put in the file by hand; they are not counted
    // as records.
    if (line.empty() || line[0] == '#') continue;
    // Only the first tab separates key from value, so a stored value may contain tabs itself. It
    // may not contain a line break, since each record is read as one line.
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string key = line.substr(0, tab);
    EXPECT_EQ(Stored(key), line.substr(tab + 1)) << key;
    ++checked;
  }
  // The count equals the number of keys in the list above, so a golden file that has lost lines
  // fails even if the rest match. A new key needs this number raised as well.
  EXPECT_EQ(checked, 23);
}

}  // namespace
}  // namespace Simmerak::Testing
