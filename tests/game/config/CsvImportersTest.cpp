/*
 * Checks the spreadsheet importers from the bottom up: first how a table is split and its cells
 * are parsed, then the level, recommendation and price tables built on that. The level and
 * recommendation tables share one layout, in which a row with an id names the restaurant and its
 * columns, and the rows below it hold the values for each stage. The tests feed in small tables
 * and check the records, the source lines and the errors.
 */
#include <gtest/gtest.h>

#include "game/config/ConfigFixture.h"
#include "game/config/CsvImporters.h"

namespace Simmerak::Data {
namespace {

// Cells are matched to these 25 columns by position, so a changed header means changing the commas
// in the rows below.
const char* LevelHeader =
    "level id,lvl,stage,goal_type,DontBurn,NoCanceledOrders,DontBin,time_limit,HC_reward,"
    "ingredient_ratio,orders_placed,time (s),customer_count,LikesToWin,CustomersToWin,"
    "customer_waiting_time (s),DishesToWin,CashToWin,goal_ratio,thput1_share,thput2_share,"
    "thput3_share,thput4_share,thput5_share,thput6_share";

TEST(CsvData, SplitsOutsideQuotesAndDropsBlankLinesAndTrailingCells) {
  // Splitting keeps the quotes around a cell, while GetPropertyValues returns it without them.
  EXPECT_EQ(CsvData::SplitCells(R"(a,"b,c",d)"), (std::vector<std::string>{"a", "\"b,c\"", "d"}));
  CsvData table("\n\nname,other\r\n\"x\",1\n\n,2\n,\n", 0);
  EXPECT_EQ(table.GetPropertyValues("name"), (std::vector<std::string>{"x"}));
  EXPECT_EQ(table.GetPropertyValues("other"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(table.SourceLine(1), 6u);
  EXPECT_EQ(table.FindPropertyInsidePath("oth"), "other");
  // The lookup is exact and minds upper and lower case, unlike the partial search above.
  EXPECT_THROW(table.GetPropertyValues("Name"), CsvImportError);
  EXPECT_THROW(CsvData("\n\n", 0), CsvImportError);
}

TEST(CsvData, ParsesCellsByTheirColumnType) {
  struct Case {
    const char* cell;
    std::int32_t integer;
    bool boolean;
    float number;
    float percentage;
  };
  // Only "TRUE" in capitals is true. Integers accept surrounding spaces but no fraction, percent
  // sign or exponent, and fall back to 0. As a percentage a plain number is divided by 100, so
  // "25" and "25%" mean the same, while "0.5" gives 0.005.
  for (const Case& c :
       {Case{"TRUE", 0, true, 0, 0}, Case{"True", 0, false, 0, 0},
        Case{" -3 ", -3, false, -3, -0.03f}, Case{"0.5", 0, false, 0.5f, 0.005f},
        Case{"50%", 0, false, 0.5f, 0.5f}, Case{"25", 25, false, 25, 0.25f},
        Case{"1e2", 0, false, 100, 1}, Case{"", 0, false, 0, 0}, Case{"abc", 0, false, 0, 0}}) {
    EXPECT_EQ(CsvData::ParseInt(c.cell), c.integer) << c.cell;
    EXPECT_EQ(CsvData::ParseBool(c.cell), c.boolean) << c.cell;
    EXPECT_FLOAT_EQ(CsvData::ParseFloat(c.cell), c.number) << c.cell;
    EXPECT_FLOAT_EQ(CsvData::ParsePercentage(c.cell), c.percentage) << c.cell;
  }
}

TEST(LevelsCsv, ReadsRestaurantRowsThenTheirStages) {
  const std::string csv =
      std::string("Levels,,v12\n") + LevelHeader + "\n" +
      ",1,1,Dish,,,,,1,0.5,10,60,5,1,1,40,5,50,0.9,,,,,,\n" +
      "sf.r1,0,,,,,,,,,,,,,,,,,,donut,x,coffee,,,\n" +
      ",1,1,Customer,TRUE,True,,TRUE,2,50%,12,70,6,2,3,45,7,80,50%,60%,10,40,,,\n";
  std::string version;
  std::vector<std::size_t> lines;
  CsvDiagnostics diagnostics;
  auto levels = LevelsCsvDeserializer::DeserializeLevelsData(csv, version, lines, &diagnostics);
  EXPECT_EQ(version, "v12");
  ASSERT_EQ(levels.size(), 2u);
  // With no restaurant row above it, the stage is still imported, but with an empty id and no
  // dishes.
  EXPECT_EQ(levels[0].restaurantId, "");
  EXPECT_TRUE(levels[0].throughputIds.empty());
  const LevelDataExternal& stage = levels[1];
  EXPECT_EQ(stage.restaurantId, "sf.r1");
  // The table counts levels and stages from 1 and the records from 0.
  EXPECT_EQ(stage.levelIndex, 0);
  EXPECT_EQ(stage.stageIndex, 0);
  EXPECT_EQ(stage.goalType, "Customer");
  EXPECT_TRUE(stage.dontBurn);
  EXPECT_FALSE(stage.noCanceledOrders);
  EXPECT_TRUE(stage.useTimeLimit);
  EXPECT_EQ(stage.playTime, 70);
  EXPECT_EQ(stage.customersCount, 6);
  EXPECT_FLOAT_EQ(stage.goalRatio, 0.5f);
  EXPECT_FLOAT_EQ(stage.ingredientRatio, 0.5f);
  // A column headed "x" is skipped together with its share, so the 10 is dropped and 60% and 40
  // remain as 0.6 and 0.4.
  EXPECT_EQ(stage.throughputIds, (std::vector<std::string>{"donut", "coffee"}));
  EXPECT_EQ(stage.throughputShares, (std::vector<float>{0.6f, 0.4f}));
  EXPECT_EQ(lines, (std::vector<std::size_t>{3, 5}));
  EXPECT_TRUE(diagnostics.problems.empty());
}

TEST(LevelsCsv, ReadsShortRowsAsEmptyAndReportsWhatItCannotRead) {
  const std::string csv = std::string("Levels\n") + LevelHeader + "\n" +
                          ",1,1,Dish,,,,,1,0.5,10,60,5,1,1,40,5,50,0.9\n" + ",1,2,Dish\n";
  std::string version;
  std::vector<std::size_t> lines;
  CsvDiagnostics diagnostics;
  auto levels = LevelsCsvDeserializer::DeserializeLevelsData(csv, version, lines, &diagnostics);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1].playTime, 0);
  EXPECT_EQ(version, "");
  // The only problem is the first line, which has no version cell. Rows that end early are read as
  // empty cells and not reported.
  ASSERT_EQ(diagnostics.problems.size(), 1u);
  EXPECT_EQ(diagnostics.problems.front().line, 1u);
  EXPECT_THROW(LevelsCsvDeserializer::DeserializeLevelsData("only one line", version),
               CsvImportError);
  try {
    LevelsCsvDeserializer::DeserializeLevelsData("a,b,c\nlvl,stage\n1,1\n", version);
    // Without this the test would pass if nothing were thrown.
    FAIL() << "a table without its columns imports";
  } catch (const CsvImportError& error) {
    EXPECT_STREQ(error.what(), "Property with name level id not found in csv data.");
    EXPECT_EQ(error.Line(), 2u);
  }
}

// Builds 3 leading and 28 item columns, numbered from 1 within each prefix.
std::string RecommendationHeader() {
  std::string header = "level_id,lvl,stage";
  for (auto [prefix, count] : {std::pair{"storage", 6}, std::pair{"thrput", 6},
                               std::pair{"base", 6}, std::pair{"side", 10}})
    for (int i = 1; i <= count; ++i) header += std::string(",") + prefix + std::to_string(i);
  return header;
}

// The restaurant row names the items and the stage row gives their levels. "plates" appears twice
// with levels 2 and 3, and the first is kept; "x" is skipped along with its 4.
TEST(RecommendationsCsv, TakesEachItemOnceFromItsRestaurantRow) {
  const std::string items(25, ',');
  const std::string csv = "title\nnotes\n" + RecommendationHeader() + "\n" +
                          "sf.r1,0,,plates,cooker,plates,x,,," + items + "\n" + ",1,2,2,1,3,4,,," +
                          items + "\n";
  auto rows = UpgradeRecommendationsCsvDeserializer::DeserializeRecommendationsData(csv);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].restaurantId, "sf.r1");
  EXPECT_EQ(rows[0].levelIndex, 0);
  EXPECT_EQ(rows[0].stageIndex, 1);
  ASSERT_EQ(rows[0].itemLevels.size(), 2u);
  EXPECT_EQ(rows[0].itemLevels[0].FullId(), "plates+2");
  EXPECT_EQ(rows[0].itemLevels[1].FullId(), "cooker+1");
}

TEST(PricesCsv, SkipsRowsThatSellNothing) {
  // Three rows are dropped: one for level 1, one without an id and one with a price of 0.
  const std::string csv =
      "ingame_id,level,upgrade_price\nsf.r1.cooker+1,1,50\n,2,50\nsf.r1.cooker+2,2,0\n"
      "sf.r1.cooker+2,2,120\n";
  auto rows = UpgradeExternalCsvDeserializer::DeserializeUpgradesData(csv);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].itemId, "sf.r1.cooker+2");
  EXPECT_EQ(rows[0].softCurrencyPrice, 120);
  // The default price is 100, so the 120 above must have come from the table.
  EXPECT_EQ(UpgradeDataExternal().softCurrencyPrice, 100);
}

}  // namespace
}  // namespace Simmerak::Data
