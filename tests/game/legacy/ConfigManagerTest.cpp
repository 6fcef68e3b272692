/*
 * Checks how the legacy ConfigManager turns JSON sections into skills, groups of special customers
 * and dish descriptions, and what its queries answer. Each test puts a document in use and then
 * adds the component, which reads the document as it is added, so the results can be read right
 * away. The shared document is laid out so that equal keys come back after a gap, because the
 * manager groups neighbouring entries and does not merge all entries of a key. The last tests give
 * it faulty documents, or none, and look at the console and at what was built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/config/ConfigManager.h"

namespace Simmerak::Legacy {
namespace {

/// Skills A, A, B, A; special customers of cities X, X, Y, X; two chains of one café and an
/// entry of another restaurant between them.
constexpr const char* Sections = R"({
  "Special customers skills": {"Skills": [
    {"Behaviour": "TimeStop", "AppearanceChancePercent": 50, "BonusTime": 10, "Amount": 1},
    {"Behaviour": "TimeStop", "AppearanceChancePercent": 60, "BonusTime": 12, "Amount": 2},
    {"Behaviour": "DoubleLikes", "AppearanceChancePercent": 70, "BonusTime": 5},
    {"Behaviour": "TimeStop", "AppearanceChancePercent": 80, "BonusTime": 14}]},
  "Skills descriptions": {"Descriptions": [
    {"Behaviour": "TimeStop", "Description": "Time stands still", "Icon": "Time"},
    {"Behaviour": "DoubleLikes", "Description": "Likes count twice", "Icon": "Likes"}]},
  "Special customers": {
    "CustomersOfCities": [{"cityId": "sf", "customers": ["ann", "bob"]}],
    "Customers": [
      {"cityId": "X", "Appearance": "surfer", "type": 0, "Behaviour": "TimeStop"},
      {"cityId": "X", "Appearance": "dragon", "type": "EarningBooster", "Behaviour": "Juggling"},
      {"cityId": "Y", "Appearance": "geisha", "type": 1, "Behaviour": "DoubleLikes"},
      {"cityId": "X", "Appearance": "poet", "type": 0, "Behaviour": "TimeStop"}]},
  "Dishes names": {"DishNames": [{"DishIdentifier": "donut", "NameToDisplay": "Ring doughnut"}]},
  "Dishes": {"Descriptions": [
    {"CityId": "sf", "RestaurantName": "cafe", "Type": "Generator", "Id": "dough", "Level": 1,
     "Price": 10},
    {"CityId": "sf", "RestaurantName": "cafe", "Type": "Ingredient", "Id": "icing", "Level": 1,
     "LockedUntil": 3, "Price": 5},
    {"CityId": "sf", "RestaurantName": "truck", "Type": "Generator", "Id": "bun", "Level": 1,
     "Price": 100},
    {"CityId": "sf", "RestaurantName": "cafe", "Type": "Generator", "Id": "beans", "Level": 1},
    {"CityId": "sf", "RestaurantName": "cafe", "Type": "Generator", "Id": "milk", "Level": 2,
     "Price": 7},
    {"CityId": "sf", "RestaurantName": "cafe", "Type": "Transformation", "Id": "beans",
     "Id2": "coffee", "Level": 1, "LockedUntil": 6}]}
})";

class ConfigManagerTest : public Testing::LegacyTest {
 protected:
  // The configuration must be in use before the component is added, since the tests expect its
  // skills and errors directly after this call. Each call makes a new object in the same scene.
  ConfigManager& Create(const std::string& json) {
    UseConfiguration(json);
    return scene.CreateObject("Config").AddComponent<ConfigManager>();
  }
};

// Four skill entries give three skills, because the last TimeStop does not touch the first two.
TEST_F(ConfigManagerTest, SkillsFollowAdjacentRunsAndCustomersTakeTheFirstOfTheirType) {
  ConfigManager& manager = Create(Sections);
  // The manager makes itself known through the static Instance as soon as it is added.
  EXPECT_EQ(ConfigManager::Instance.Get(), &manager);

  const auto& skills = manager.Skills();
  ASSERT_EQ(skills.size(), 3u);
  struct Case {
    CustomerSkillType type;
    std::vector<int> chances;
  };
  // The chances show which entries were joined: 50 and 60 are two levels of one skill, 70 belongs
  // to DoubleLikes, and 80 starts a second TimeStop with a single level.
  const Case expected[] = {{CustomerSkillType::TimeStop, {50, 60}},
                           {CustomerSkillType::DoubleLikes, {70}},
                           {CustomerSkillType::TimeStop, {80}}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(skills[i]->Behaviour, expected[i].type) << i;
    std::vector<int> chances;
    for (const auto& level : skills[i]->SkillLevels)
      chances.push_back(level.AppearanceChancePercent);
    EXPECT_EQ(chances, expected[i].chances) << i;
  }
  // The description is found by the Behaviour name, not by position in its list.
  EXPECT_EQ(skills[1]->Description.TextDescription, "Likes count twice");
  EXPECT_EQ(skills[1]->Description.Icon, CustomerSkillIcon::Likes);

  const auto& groups = manager.GetSpecialCustomers();
  // The cities X, X, Y, X follow the same rule as the skills and give groups of two, one and one
  // customers.
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].CityId, "X");
  EXPECT_EQ(groups[1].CityId, "Y");
  EXPECT_EQ(groups[2].CityId, "X");
  ASSERT_EQ(groups[0].SpecialCustomers.size(), 2u);
  // Compares pointers: the customer shares the skill object in the manager's list.
  EXPECT_EQ(groups[0].SpecialCustomers[0].Skill, skills[0]);
  // This entry writes its type as a name while the others use a number; both forms are read.
  EXPECT_EQ(groups[0].SpecialCustomers[1].Type, SpecialCustomerType::EarningBooster);
  // An unknown behaviour does not drop the customer. It stays in its group with a null skill, so
  // users of the group have to expect null.
  EXPECT_EQ(groups[0].SpecialCustomers[1].Skill, nullptr) << "no skill of that name";
  // The search by type stops at the first match, so the poet gets the skill with chances 50 and
  // 60, not the one with 80.
  EXPECT_EQ(groups[2].SpecialCustomers[0].Skill, skills[0]) << "the first TimeStop";
}

// The cafe's entries are dough, icing, beans, milk and again beans. Dough opens the first
// description; beans opens the second because it is a generator after an ingredient; milk follows
// a generator and so stays in the same run. The truck's bun belongs to neither.
TEST_F(ConfigManagerTest, DescriptionsStartAtEachRunOfGenerators) {
  ConfigManager& manager = Create(Sections);
  auto descriptions = manager.GetDishesDescriptions("sf", "cafe");
  ASSERT_EQ(descriptions.size(), 2u);
  auto ids = [](const DescriptionRef& description) {
    std::vector<std::string> found;
    for (const auto& cell : description->Cells) found.push_back(cell.Id);
    return found;
  };
  EXPECT_EQ(ids(descriptions[0]), (std::vector<std::string>{"dough", "icing"}));
  // Beans appears twice because the generator and the transformation share the id; the type and
  // Id2 checked below tell them apart.
  EXPECT_EQ(ids(descriptions[1]), (std::vector<std::string>{"beans", "milk", "beans"}));
  EXPECT_EQ(descriptions[1]->Cells[2].Type, eCellType::Transformation);
  EXPECT_EQ(descriptions[1]->Cells[2].Id2, "coffee");
}

// Each query has its own answer for an unknown id: the dish name falls back to the id itself, the
// restaurant name to an empty string, the lock to -1 and the customers of a city to null.
TEST_F(ConfigManagerTest, QueriesAnswerTheirDefaultsForUnknownIds) {
  ConfigManager& manager = Create(Sections);
  EXPECT_EQ(manager.GetDishName("donut"), "Ring doughnut");
  EXPECT_EQ(manager.GetDishName("bagel"), "bagel");
  EXPECT_EQ(manager.GetRestaurantNameOfDish("bun"), "truck");
  EXPECT_EQ(manager.GetRestaurantNameOfDish("bagel"), "");
  // The sum is 10 for dough, 5 for icing and 7 for milk. Entries without a price add nothing, and
  // the truck's 100 is left out.
  EXPECT_FLOAT_EQ(manager.GetRestaurantUpgradeTotalSum("cafe"), 22);
  struct Case {
    const char* dish;
    int level;
    int lockedUntil;
  };
  // 0 means that the entry exists and names no lock, -1 that no entry has this id and level. Beans
  // at level 1 gives 0 and not 6, because the generator comes before the transformation that has
  // the lock.
  for (Case c :
       {Case{"icing", 1, 3}, Case{"beans", 1, 0}, Case{"icing", 2, -1}, Case{"bagel", 1, -1}})
    EXPECT_EQ(manager.GetDishLockedUntil("sf", "cafe", c.dish, c.level), c.lockedUntil) << c.dish;
  // Fatal, because the next line dereferences the result.
  ASSERT_NE(manager.CustomersConfig()->GetCustomersForCity("sf"), nullptr);
  EXPECT_EQ(*manager.CustomersConfig()->GetCustomersForCity("sf"),
            (std::vector<std::string>{"ann", "bob"}));
  EXPECT_EQ(manager.CustomersConfig()->GetCustomersForCity("nap"), nullptr);
  EXPECT_EQ(manager.GetCashMultiplierForCustomers() + manager.GetCashMultiplierForLikes() +
                manager.GetCashMultiplierForDishes(),
            3);
}

// Each case gives a document, the number of skills that survive it and a piece of the console line
// it must cause.
TEST_F(ConfigManagerTest, ConfigurationErrorsStopTheStepAndKeepWhatWasBuilt) {
  struct Case {
    const char* name;
    const char* json;
    std::size_t skills;
    const char* error;
  };
  // Skills are built in order and the first error ends the step. In the second case DoubleLikes is
  // already built when the lower-case name fails, so one skill remains; names are matched with
  // their case. A skill whose own description or icon is wrong is not kept, hence 0 in the last
  // two.
  const Case cases[] = {
      {"no sections", "{}", 0, "\"Special customers skills\" is missing"},
      {"unknown behaviour", R"({"Special customers skills": {"Skills": [
         {"Behaviour": "DoubleLikes"}, {"Behaviour": "doublelikes"}]},
         "Skills descriptions": {"Descriptions": [{"Behaviour": "DoubleLikes", "Icon": "Likes"}]}})",
       1, "\"doublelikes\" is no customer skill"},
      {"undescribed skill", R"({"Special customers skills": {"Skills": [{"Behaviour": "TimeStop"}]},
         "Skills descriptions": {"Descriptions": []}})",
       0, "the skill TimeStop has no description"},
      {"unknown icon", R"({"Special customers skills": {"Skills": [{"Behaviour": "TimeStop"}]},
         "Skills descriptions": {"Descriptions": [{"Behaviour": "TimeStop", "Icon": "Clock"}]}})",
       0, "\"Clock\" is no skill icon"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so an earlier case's error cannot satisfy this one.
    console.lines.clear();
    ConfigManager& manager = Create(c.json);
    EXPECT_EQ(manager.Skills().size(), c.skills) << c.name;
    EXPECT_TRUE(console.Has(c.error)) << c.name;
  }

  // A description has to open with a generator, so an ingredient in first place is an error and
  // nothing is described for the cafe.
  ConfigManager& manager = Create(R"({"Dishes": {"Descriptions": [
      {"CityId": "sf", "RestaurantName": "cafe", "Type": "Ingredient", "Id": "icing"},
      {"CityId": "sf", "RestaurantName": "cafe", "Type": "Generator", "Id": "dough"}]}})");
  EXPECT_TRUE(manager.GetDishesDescriptions("sf", "cafe").empty());
  EXPECT_TRUE(console.Has("start with icing, not with a generator"));
  // Dough stands after the entry that stopped the step, so it is not found either and the answer
  // is -1.
  EXPECT_EQ(manager.GetDishLockedUntil("sf", "cafe", "dough", 0), -1);
}

TEST_F(ConfigManagerTest, ASceneBuiltWithoutAnyDocumentReportsNothing) {
  // The bake builds the kitchen's scene to check it, with no configuration at all.
  Tarvello::Core::SetSlot("Tarvello.Config", nullptr);
  // Create is not used, since it would put a configuration in use. An empty document reports its
  // missing section, as the first case above shows, while no document at all stays silent.
  ConfigManager& manager = scene.CreateObject("Config").AddComponent<ConfigManager>();
  EXPECT_TRUE(manager.Skills().empty());
  EXPECT_FALSE(console.Has("Legacy kitchen configuration"));
}

}  // namespace
}  // namespace Simmerak::Legacy
