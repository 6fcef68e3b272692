/*
 * Bakes small CSV tables against a minimal configuration in a scratch folder, then checks the
 * merged JSON document or the text of the failure. The fixture's constructor writes the
 * configuration before a test body runs, because ids in the tables are checked against it. A test
 * adds its tables and calls BakeTables, whose nodes MergeConfig joins with the configuration. Bad
 * tables go through FailureOf, which turns a thrown error into text to search.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bake/ConfigBaker.h"
#include "bake/TableBaker.h"
#include "engine/platform/ScratchFolder.h"

namespace Bake {
namespace {

namespace fs = std::filesystem;

// Rows in the tests line up with these 25 columns by their commas: goal_type is the fourth field,
// customer_count the thirteenth, thput1_share the twentieth. A column added in the middle means
// recounting the rows.
const char* LevelHeader =
    "level id,lvl,stage,goal_type,DontBurn,NoCanceledOrders,DontBin,time_limit,HC_reward,"
    "ingredient_ratio,orders_placed,time (s),customer_count,LikesToWin,CustomersToWin,"
    "customer_waiting_time (s),DishesToWin,CashToWin,goal_ratio,thput1_share,thput2_share,"
    "thput3_share,thput4_share,thput5_share,thput6_share";

void Put(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

/// A restaurant with one device and one ingredient, written as the game's nodes.
class TableBake : public ::testing::Test {
 protected:
  TableBake() {
    Put(Config() / "sf" / "sf.Restaurants.json",
        R"({"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
            "cityId": "sf", "restaurantsData": [{"id": "sf.r1"}]})");
    Put(Config() / "sf" / "sf.r1.Processors.Generators.json",
        R"({"core_InstanceType": "Simmerak.Data.ConfigNodes.GeneratorsConfigNode",
            "restaurantId": "sf.r1", "generators": [{"id": "sf.r1.coffee_machine+1"}]})");
    Put(Config() / "sf" / "sf.r1.Ingredients.json",
        R"({"core_InstanceType": "Simmerak.Data.ConfigNodes.IngredientsConfigNode",
            "restaurantId": "sf.r1", "ingredientsData": [{"id": "sf.r1.coffee"}]})");
  }

  fs::path Config() const { return scratch / "config"; }
  fs::path Tables() const { return scratch / "tables"; }

  void PutLevels(const std::string& rows) {
    Put(Tables() / "levels.csv", std::string("Levels,,3\n") + LevelHeader + "\n" +
                                     "sf.r1,0,,,,,,,,,,,,,,,,,,coffee,,,,,\n" + rows);
  }

  // An empty result means the bake succeeded, which no expected message matches. An exception of
  // another type escapes and fails the test.
  std::string FailureOf() {
    try {
      BakeTables(Tables(), Config());
    } catch (const ConfigSourceError& error) {
      return error.what();
    }
    return "";
  }

  Engine::Testing::ScratchFolder scratch;
};

TEST_F(TableBake, TurnsTheTablesIntoNodesOfTheDocument) {
  PutLevels(",1,1,Dish,,,,,1,0.5,10,60,5,1,1,40,5,50,0.9,100%,,,,,\n");
  // The configuration lists only coffee_machine+1, yet a price for +2 bakes: the priced level need
  // not be listed itself.
  Put(Tables() / "prices.csv", "ingame_id,level,upgrade_price\nsf.r1.coffee_machine+2,2,150\n");
  const std::vector<GeneratedNode> nodes = BakeTables(Tables(), Config());
  ASSERT_EQ(nodes.size(), 2u);
  const auto document = nlohmann::json::parse(MergeConfig(Config(), nullptr, nodes));
  EXPECT_EQ(document["LevelsConfig"]["dataVersion"], "3");
  EXPECT_EQ(document["LevelsConfig"]["levels"][0]["restaurantId"], "sf.r1");
  EXPECT_EQ(document["LevelsConfig"]["levels"][0]["throughputIds"][0], "coffee");
  EXPECT_EQ(document["UpgradesExternalConfig"]["upgradesData"][0]["softCurrencyPrice"], 150);
}

TEST_F(TableBake, NamesFileAndLineOfABadTableOrId) {
  struct Case {
    const char* file;
    std::string text;
    const char* failure;
  };
  const std::string header = std::string("Levels,,3\n") + LevelHeader + "\n";
  for (const Case& c : {
           Case{"levels.csv",
                header + "sf.r2,0,,,,,,,,,,,,,,,,,,,,,,,\n,1,1,Dish,,,,,1,0.5,10,60,5\n",
                "tables/levels.csv:4: unknown restaurant \"sf.r2\""},
           Case{"levels.csv", header + "sf.r1,0,,,,,,,,,,,,,,,,,,\n\n,1,1,dish,,,,,1,0.5,10,60,5\n",
                "tables/levels.csv:5: goal type \"dish\""},
           Case{"levels.csv",
                header + "sf.r1,0,,,,,,,,,,,,,,,,,,tea\n,1,1,Dish,,,,,1,0.5,10,60,5\n",
                "tables/levels.csv:4: throughput \"tea\""},
           Case{"levels.csv", header + "sf.r1,0\n,1,1,Dish,,,,,1,0.5,10,60,0\n",
                "tables/levels.csv:4: a stage needs customers"},
           Case{"levels.csv", "Levels\n", "tables/levels.csv:0: Given CSV cannot be parsed."},
           Case{"prices.csv", "ingame_id,level,upgrade_price\nsf.r1.oven+2,2,10\n",
                "tables/prices.csv:2: unknown item \"sf.r1.oven+2\""},
           Case{"prices.csv", "ingame_id,level\nsf.r1.coffee+2,2\n",
                "tables/prices.csv:1: Property with name upgrade_price not found"},
           Case{"menu.csv", "a,b\n", "tables/menu.csv:1: no importer reads this table"},
       }) {
    // A bad levels.csv left from an earlier case would fail the bake too and could hide the fault
    // this case is about.
    fs::remove_all(Tables());
    Put(Tables() / c.file, c.text);
    EXPECT_NE(FailureOf().find(c.failure), std::string::npos) << FailureOf();
  }
}

}  // namespace
}  // namespace Bake
