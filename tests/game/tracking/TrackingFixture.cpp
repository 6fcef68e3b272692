/*
 * Sets up the world the tracking tests run in: a JSON configuration with one city, a save, store
 * and gameplay doubles, and a tracking module on a virtual clock. The constructor prepares
 * everything but the module; Start() creates or replaces that, and Pass() and Win() then drive it
 * through time and through the save. RunningLevel adds a restaurant in play and raises the
 * gameplay signals for entering and leaving it.
 */
#include "game/tracking/TrackingFixture.h"

#include "base/MainThread.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"
#include "game/modules/ModulesContentState.h"
#include "game/save/ProgressSections.h"
#include "game/save/WealthSections.h"
#include "game/tracking/EventTracker.h"

namespace Simmerak::Tracking::Testing {
namespace {

std::string Stages(const std::string& restaurant, int levels, int stages) {
  std::string out;
  for (int level = 0; level < levels; ++level)
    for (int stage = 0; stage < stages; ++stage) {
      // The comma goes in front of each entry but the first, so the list can stand between
      // brackets as it is.
      if (!out.empty()) out += ",";
      out += "{\"restaurantId\":\"" + restaurant + "\",\"levelIndex\":" + std::to_string(level) +
             ",\"stageIndex\":" + std::to_string(stage) + ",\"customersCount\":3}";
    }
  return out;
}

}  // namespace

std::string TrackingDocument(const std::string& extraNodes, int regeneration, int stages,
                             int levelsA) {
  std::string document = R"({
    "GlobalExternalConfigNode":{"maximumPlayerLivesCount":5,"lifeRegenerationTimeInSeconds":)" +
                         std::to_string(regeneration) + R"(},
    "CitiesConfig":{"citiesData":[{"id":"sf","sceneName":"sf","collectCoinsGoal":250}]},
    "sf.Restaurants":{"core_InstanceType":"Simmerak.Data.ConfigNodes.RestaurantsConfigNode","cityId":"sf","restaurantsData":[{"id":"sf.a"},{"id":"sf.b"}]},
    "LevelsConfig":{"dataVersion":"1","levels":[)" +
                         Stages("sf.a", levelsA, stages) + "," + Stages("sf.b", 2, stages) +
                         R"(]})";
  // `extraNodes` is pasted in before the closing brace, so it must be whole "name":value pairs
  // with commas between them and none at either end.
  if (!extraNodes.empty()) document += "," + extraNodes;
  return document + "}";
}

TrackingTest::TrackingTest(const std::string& extraNodes, int regeneration, int stages,
                           int levelsA) {
  // Levels won and content unlocked are read from the save, as the data module arranges.
  previousContentState =
      Data::ContentState::Install(std::make_shared<Modules::ModulesContentState>());
  LoadConfiguration(TrackingDocument(extraNodes, regeneration, stages, levelsA));
  save = &StartSave();
  Modules::ModulesTestAccess::SetStore(store);
  Modules::ModulesTestAccess::SetGameplay(gameplay);
  // This total is static and would otherwise carry over from one test to the next.
  EventTracker::ResetTotalUpgradesForTests();
}

TrackingTest::~TrackingTest() {
  // The module goes first, while the save, the configuration and the doubles it uses still exist.
  if (module) module->Deinitialize();
  Base::MainThread::Pump();
  Data::ContentState::Install(previousContentState);
}

TrackingModule& TrackingTest::Start() {
  // This can be the second call for the same module, as a test may deinitialize it before moving
  // the clock.
  if (module) module->Deinitialize();
  // Keeps the replaced module alive until the next Start(), so a test can still inspect a timer it
  // took from it.
  old = module;
  module = std::make_shared<TrackingModule>();
  module->UseDateTimeSource(source);
  bool result = false;
  module->Initialize([&](bool ok) { result = ok; });
  Modules::ModulesTestAccess::SetTracking(module);
  // Runs at most 20 frames, 0.4 seconds in all. The clock moves with them, so times measured after
  // a start are slightly less than the round figure.
  for (int frame = 0; frame < 20 && !module->IsInitialized(); ++frame) Step(0.02);
  EXPECT_TRUE(module->IsInitialized());
  EXPECT_TRUE(result);
  return *module;
}

void TrackingTest::Pass(double seconds, double frame) {
  // The limit absorbs rounding: ten steps of 0.1 taken from 1 leave about 1e-16, which would
  // otherwise cost an extra frame. `frame` must be positive or the loop makes no progress.
  while (seconds > 1e-9) {
    const double step = std::min(seconds, frame);
    Step(step);
    seconds -= step;
  }
}

void TrackingTest::Win(const std::string& restaurant, int level, int stage) {
  auto data = dataModule->configuration->Restaurants()->GetRestaurantData(restaurant);
  // at() throws for a level, and below for a stage, that the document does not define.
  const auto& stages = data->LevelGroupsData().at(level)->Levels();
  if (stage >= 0) {
    save->Restaurants().SetLevelCompleted(*stages.at(static_cast<std::size_t>(stage)));
    return;
  }
  for (const auto& each : stages) save->Restaurants().SetLevelCompleted(*each);
}

int TrackingTest::Lives() const { return save->Items().Lives(); }
int TrackingTest::Gems() const { return save->Items().HardCurrency(); }
int TrackingTest::Coins() const { return save->Items().GetSoftCurrencyCount("sf"); }

RunningLevel::RunningLevel(GoalsGameplay& gameplay, Data::RestaurantGameGoal goal)
    : gameplay(gameplay) {
  services.host = &host;
  services.time = &time;
  services.config = &config;
  services.save = &levelSave;
  services.tutorial = &tutorial;
  services.ui = &ui;
  services.animations = &animations;
  services.flow = &flow;
  // Installed before the restaurant is built, and withdrawn only after it is destroyed.
  Gameplay::Restaurants::InstallServices(&services);
  auto stage = std::make_shared<Data::LevelDataExternal>();
  stage->restaurantId = "sf.a";
  stage->playTime = 60;
  stage->customersCount = 4;
  auto level = std::make_shared<Data::LevelData>(stage);
  level->SetGoalType(goal);
  Gameplay::Restaurants::Records::RestaurantData record;
  record.Id = "sf.a";
  record.SceneName = "kitchen";
  record.LevelGroupCount = 3;
  config.restaurants["sf.a"] = record;
  auto settings = std::make_shared<Gameplay::Restaurants::RestaurantSettings>(
      level, "", std::vector<std::string>{},
      Gameplay::Restaurants::RestaurantProcessorsSettings({}, {}));
  restaurant = std::make_unique<Gameplay::Restaurants::Restaurant>(record, settings);
  services.currentRestaurant = restaurant.get();
  restaurant->Initialize();
  // Set before the signal, so a listener that asks for the current restaurant gets it. End()
  // likewise clears it only after raising its own signal.
  gameplay.restaurant = restaurant.get();
  gameplay.RestaurantInitialized.Raise("sf.a");
}

void RunningLevel::End() {
  // The destructor calls this too, and a level the test has already left must not be announced
  // twice.
  if (ended) return;
  ended = true;
  gameplay.RestaurantWillDeinitialize.Raise("sf.a");
  gameplay.restaurant = nullptr;
  restaurant->Deinitialize();
}

RunningLevel::~RunningLevel() {
  End();
  // Destroyed here rather than with the members, because the services are withdrawn right after.
  restaurant.reset();
  services.currentRestaurant = nullptr;
  Gameplay::Restaurants::InstallServices(nullptr);
}

}  // namespace Simmerak::Tracking::Testing
