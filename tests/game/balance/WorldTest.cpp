/*
 * Checks that the shipped world holds together beyond single stages: that landmarks name complete
 * customers, that progress alone opens everything, and that special customers appear and act.
 * World loads the configuration and puts a fake content state in place of the installed one, and
 * tests say which landmarks are built by adding ids to its `unlocked` set. The progress test works
 * from the configuration alone, while the customer tests build StageRuns, whose settings draw the
 * special customer on construction. Those tests unbind the engine context first, and each run ends
 * in its own block or loop pass before the fixture's context is bound again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../config/ConfigFixture.h"
#include "../support/GameFixture.h"
#include "StageRun.h"
#include "base/Random.h"
#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "engine/scene/SceneFile.h"
#include "framework/engine/EngineContext.h"
#include "game/config/Buildings.h"
#include "game/config/Cities.h"
#include "game/config/Configuration.h"
#include "game/config/ContentState.h"
#include "game/config/Landmarks.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/config/SpecialCustomersConfig.h"
#include "game/config/UpgradesConfig.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/customers/Customer.h"
#include "game/gameplay/customers/CustomerSkills.h"
#include "game/gameplay/views/RegisterTypes.h"
#include "kitchenbot/KitchenBot.h"

namespace Simmerak::Testing {
namespace {

namespace R = Gameplay::Restaurants;

// A file that cannot be read gives an empty string, in which SoundKeys then finds nothing.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The shipped configuration, read as the game reads it.
class World : public GameTest {
 protected:
  World() {
    Engine::RegisterTypes(Base::Registry::Global());
    Gameplay::Views::RegisterTypes(Base::Registry::Global());
    LoadConfiguration(ReadFile(content / "Core" / "config.json"));
    StartSave();
    // Install hands back the state it replaces, which is kept so that the destructor can restore
    // it; otherwise later tests in the process would go on with this fixture's fake.
    previous = Data::ContentState::Install(state);
  }
  ~World() override { Data::ContentState::Install(previous); }

  Data::Configuration& Config() { return *dataModule->configuration; }

  /// The sound keys of the shipped audio node.
  std::set<std::string> SoundKeys() {
    const std::string text = ReadFile(content / "Core" / "config.json");
    // The node is cut out of the raw text between two names, so this depends on "soundGroupsData"
    // coming after "soundsData" in the file. Without the second name the rest of the text is
    // searched.
    const std::size_t from = text.find("\"soundsData\"");
    const std::size_t to = text.find("\"soundGroupsData\"", from);
    std::set<std::string> keys;
    // Must come before the substr, which throws when it starts past the end.
    if (from == std::string::npos) return keys;
    const std::string sounds = text.substr(from, to == std::string::npos ? to : to - from);
    // The first group takes the text up to the next quote: from "key": "tap" it gives tap. Empty
    // keys do not match.
    const std::regex key("\"key\"\\s*:\\s*\"([^\"]+)\"");
    for (std::sregex_iterator it(sounds.begin(), sounds.end(), key), end; it != end; ++it)
      keys.insert((*it)[1]);
    return keys;
  }

  const std::filesystem::path content = SIMMERAK_CONTENT;
  std::shared_ptr<FakeContentState> state = std::make_shared<FakeContentState>();
  std::shared_ptr<Data::IContentState> previous;
};

TEST_F(World, EveryLandmarkHostsACustomerWithARecordSkillFigurePortraitAndSound) {
  const std::set<std::string> sounds = SoundKeys();
  // An empty set would fail every customer's sound below, so a broken cut of the text is reported
  // once, here.
  ASSERT_FALSE(sounds.empty());
  int landmarks = 0;
  for (const std::string& cityId : Config().Cities()->AllCitiesIds())
    for (const auto& landmark : Config().Landmarks()->GetLandmarksDataForCity(cityId)) {
      ++landmarks;
      const std::string id = landmark->SpecialCustomerID();
      auto customer = Config().SpecialCustomers()->GetSpecialCustomerData(id);
      // Ends the test on a null customer, since the checks below read its fields.
      ASSERT_NE(customer, nullptr) << landmark->Id() << " names " << id;
      EXPECT_NE(R::CustomerSkills::CreateSkill(customer->SkillTypeName()), nullptr)
          << id << ": " << customer->SkillTypeName();
      // The asset path is taken relative to the content folder and carries no extension of its
      // own.
      EXPECT_TRUE(std::filesystem::exists(
          content / (customer->SkelarAssetData().skeletonAssetPath + ".json")))
          << id << " has no baked figure";
      EXPECT_FALSE(customer->PortraitAssetPath().empty()) << id;
      EXPECT_TRUE(sounds.contains(customer->AudioClipName()))
          << id << " plays " << customer->AudioClipName() << ", which is no sound key";
    }
  // Catches a landmark that was dropped from the configuration, which the loop alone would pass
  // over.
  EXPECT_EQ(landmarks, 4);
}

/// A player who completes every level that is open to them reaches every city, restaurant and
/// building level: cities open by the completed levels of the city before, buildings by the
/// completed levels of their own city.
TEST_F(World, EveryCityRestaurantAndBuildingLevelIsReachedByTheLevelsBeforeIt) {
  std::map<std::string, int> reachablePoints;  // by city: the completed levels it can give
  // The starting city is open without any condition; the others must earn their way in.
  std::set<std::string> open{"sf"};
  Data::IBuildingsConfig& buildings = *Config().Buildings();
  const auto& cities = Config().Cities()->AllCitiesIds();
  // Cities open in configuration order at the earliest after the city that opens them.
  for (bool opened = true; opened;) {
    opened = false;
    for (const std::string& cityId : cities) {
      auto city = Config().Cities()->GetCityData(cityId);
      ASSERT_NE(city, nullptr) << cityId;
      if (!open.contains(cityId)) {
        // A city whose opener is not worked out yet, or gives too few levels, is left for a later
        // pass. Meeting the number exactly is enough: 20 levels open a city that requires 20.
        auto by = reachablePoints.find(city->UnlockedByCity());
        if (by == reachablePoints.end() || by->second < city->RequiredStars()) continue;
        open.insert(cityId);
      }
      if (reachablePoints.contains(cityId)) continue;
      // Restaurants open by the levels of the restaurants already open.
      std::set<std::string> restaurants;
      int points = 0;
      // The same kind of repetition inside the city. Say three restaurants of ten levels need 0, 8
      // and 25 points: the first brings the points to 10, the second to 20, and the third stays
      // closed and is reported below.
      for (bool more = true; more;) {
        more = false;
        for (const auto& restaurant : city->RestaurantsData())
          if (!restaurants.contains(restaurant->Id()) &&
              buildings.ProgressPointsRequiredForLevel(restaurant->Id(), 1) <= points) {
            restaurants.insert(restaurant->Id());
            // A level group counts as one point, however many stages it has.
            points += static_cast<int>(restaurant->LevelGroupsData().size());
            more = true;
          }
      }
      for (const auto& restaurant : city->RestaurantsData())
        EXPECT_TRUE(restaurants.contains(restaurant->Id()))
            << restaurant->Id() << " needs more levels than " << cityId << " gives (" << points
            << ")";
      // Compared with the points of the whole city, so this asks whether a building level can be
      // reached at all, not when.
      for (const std::string& building : city->BuildingIds())
        for (int level = 1; level <= 3; ++level)
          EXPECT_LE(buildings.ProgressPointsRequiredForLevel(building, level), points)
              << building << " level " << level << " needs more than the " << points
              << " levels of " << cityId;
      // Recorded only now that the total is final, since the cities it opens are measured against
      // it; the entry also marks the city as done.
      reachablePoints[cityId] = points;
      opened = true;
    }
  }
  // Names each city that never opened. The message asks `contains` first because indexing the map
  // would add an entry of 0 for a city that was not reached.
  for (const std::string& cityId : cities) {
    auto city = Config().Cities()->GetCityData(cityId);
    EXPECT_TRUE(open.contains(cityId))
        << cityId << " needs " << city->RequiredStars() << " completed levels of "
        << city->UnlockedByCity() << ", which has "
        << (reachablePoints.contains(city->UnlockedByCity())
                ? std::to_string(reachablePoints[city->UnlockedByCity()])
                : std::string("none open"));
  }
}

/// A stage played as the level select starts it, with one landmark built: its special customer
/// comes in, plays its sound, and its skill works once the bot has served it.
struct Visit {
  // `restaurant` and `landmark` are full ids, city prefix included, and `landmark` has no level,
  // which the test appends. `customer` also becomes the name of the test, so it must be unique and
  // made of letters, digits and underscores.
  const char* restaurant;
  const char* landmark;
  const char* customer;
  /// What the skill changed in the level, taken right after the customer was served, and what
  /// it must then read at landmark level 1.
  std::function<float(R::Game&)> effect;
  std::function<float(const Data::SpecialCustomersSettings&)> expected;
};

class SpecialCustomerVisit : public World, public ::testing::WithParamInterface<Visit> {};

TEST_P(SpecialCustomerVisit, ComesInPlaysItsSoundAndItsSkillWorksWhenServed) {
  const Visit& visit = GetParam();
  auto restaurant = Config().Restaurants()->GetRestaurantData(visit.restaurant);
  ASSERT_NE(restaurant, nullptr);
  const std::string cityId = Data::IdUtility::GetCityId(visit.restaurant);
  state->currentCity = cityId;
  // "+1" is the landmark's first level, which is why the expected values below are read at index
  // 0.
  state->unlocked.insert(std::string(visit.landmark) + "+1");
  const Engine::SceneFile kitchen = Engine::SceneFile::Read(
      content / "bundled" / "scenes" / (restaurant->SceneName() + ".scene.json"));
  // The second level: long enough for the customer to come and be served.
  const auto& stage = restaurant->LevelGroupsData().at(1)->Levels().at(0);
  std::vector<std::string> defaults;
  for (const std::string& id : restaurant->DishProcessorIds())
    if (Config().Upgrades()->IsUnlockedByDefault(id + "+1")) defaults.push_back(id);
  Tarvello::Engine::EngineContext::Bind(nullptr, nullptr);
  {
    // The fixed seed makes the same visit happen on each run of the test.
    Base::Random::Default().Seed(7);
    StageRun run(stage,
                 Config().Upgrades()->GetProcessorsAndIngredientsForLevel(
                     restaurant->Id(), stage->LevelIndex(), stage->StageIndex()),
                 defaults, kitchen, /*drawSpecialCustomer=*/true);
    // Drawn afresh by the settings: the only built landmark's customer.
    ASSERT_EQ(run.Settings().specialClientId, visit.customer);
    R::Game& game = run.Restaurant().Game();
    R::SpecialCustomer* special = nullptr;
    bool served = false;
    // Both handlers are connected with this lifetime. It is declared after the run and the
    // variables they write to, so it ends before any of those do.
    Base::Lifetime watch;
    game.SpecialCustomerSpawned.Connect(
        [&](R::SpecialCustomer& customer) {
          special = &customer;
          // Connected as soon as the customer enters, so that its order cannot be completed
          // unheard.
          customer.OrderCompleted.Connect([&](R::Customer&) { served = true; }, watch);
        },
        watch);
    // Read before any frame is played, as the value the skill has to change.
    const float before = visit.effect(game);
    int framesAfter = 0;
    // The count starts only once the customer is served. The first check after that makes it 1 and
    // plays on, the second makes it 2 and stops, so at least one whole frame passes for the skill
    // to take effect.
    run.Play(Gameplay::KitchenBot::MinSecondsBetweenTaps,
             [&] { return served && ++framesAfter > 1; });
    ASSERT_NE(special, nullptr) << "no special customer came in";
    EXPECT_EQ(special->Id(), visit.customer);
    ASSERT_TRUE(served) << visit.customer << " was never served (" << run.Losses() << ")";
    auto record = Config().SpecialCustomers()->GetSpecialCustomerData(visit.customer);
    // Exactly two: a sound that is missing or played a third time fails alike.
    EXPECT_EQ(std::count(run.flow.sounds.begin(), run.flow.sounds.end(), record->AudioClipName()),
              2)
        << "its sound on entering and on being served";
    // Needed beside the next check, which would also pass if the value had been the expected one
    // from the start.
    EXPECT_NE(visit.effect(game), before);
    EXPECT_FLOAT_EQ(visit.effect(game), visit.expected(Config().SpecialCustomers()->Settings()));
  }
  Tarvello::Engine::EngineContext::Bind(&scenes, &frame);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, SpecialCustomerVisit,
    ::testing::Values(
        Visit{"sf.r1_pancakes_cafe", "sf.l1_lombard_street", "surfer",
              [](R::Game& game) { return game.Multipliers.CustomerWaitTimeAdder.CurrentAdder(); },
              [](const Data::SpecialCustomersSettings& s) {
                return s.additionalWaitingTimeValues.at(0);
              }},
        Visit{"sf.r2_burger_truck", "sf.l2_china_town", "dragon",
              [](R::Game& game) {
                // Converted to float so that multipliers, seconds and money all fit the one
                // signature of `effect`.
                return float(game.Multipliers.DishMoneyMultiplier.CurrentMultiplier());
              },
              [](const Data::SpecialCustomersSettings&) { return 2.0f; }},
        Visit{"nap.r1_pizzeria", "nap.l1_neptune", "leprechaun",
              [](R::Game& game) { return float(game.progress.BonusMoney); },
              [](const Data::SpecialCustomersSettings& s) {
                return float(s.extraMoneyAfterLevel.at(0));
              }},
        Visit{
            "hk.r1_noodle_bar", "hk.l1_victoria_peak", "geisha",
            [](R::Game& game) {
              // This case expects the setting itself, with no index for the landmark's level.
              return game.Multipliers.FastDrinksTimeMultiplier.CurrentMultiplier();
            },
            [](const Data::SpecialCustomersSettings& s) { return s.fasterDrinksTimeMultiplier; }}),
    [](const auto& info) { return std::string(info.param.customer); });

TEST_F(World, ALevelGetsNoSpecialCustomerUntilALandmarkOfItsCityIsBuilt) {
  auto restaurant = Config().Restaurants()->GetRestaurantData("sf.r1_pancakes_cafe");
  ASSERT_NE(restaurant, nullptr);
  const Engine::SceneFile kitchen = Engine::SceneFile::Read(
      content / "bundled" / "scenes" / (restaurant->SceneName() + ".scene.json"));
  const auto& stage = restaurant->LevelGroupsData().at(1)->Levels().at(0);
  state->currentCity = "sf";
  Tarvello::Engine::EngineContext::Bind(nullptr, nullptr);
  {
    // Never played: the settings have drawn their customer by the time the constructor returns, so
    // no devices or items are needed.
    StageRun none(stage, {}, {}, kitchen, true);
    EXPECT_EQ(none.Settings().specialClientId, "");
  }
  // A landmark of another city brings nobody to this one.
  state->unlocked.insert("nap.l1_neptune+1");
  {
    StageRun other(stage, {}, {}, kitchen, true);
    EXPECT_EQ(other.Settings().specialClientId, "");
  }
  // Both landmarks built: either customer, each in some of the draws.
  state->unlocked.insert("sf.l1_lombard_street+1");
  // Built to level 2, so the draw is also shown to take a landmark above its first level.
  state->unlocked.insert("sf.l2_china_town+2");
  std::set<std::string> drawn;
  // Enough draws to see both: if each came half the time, the chance of twenty alike would be 2 in
  // 2^20, about one in 500,000.
  for (int draw = 0; draw < 20; ++draw) {
    StageRun both(stage, {}, {}, kitchen, true);
    drawn.insert(both.Settings().specialClientId);
  }
  // The sets must be equal, so a single draw of anyone else, or of nobody, fails as well.
  EXPECT_EQ(drawn, (std::set<std::string>{"dragon", "surfer"}));
  Tarvello::Engine::EngineContext::Bind(&scenes, &frame);
}

}  // namespace
}  // namespace Simmerak::Testing
