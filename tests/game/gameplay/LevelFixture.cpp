/*
 * Turns short texts into dish records, runs routines on a hand-driven clock and wires a level to
 * the fakes. A test sets the fixture's fields, calls Start, then Run, which steps TestHost::Frame
 * in slices of 1/60 s. Delayed calls are routines too, so they advance just when a frame runs. The
 * services go in with the constructor and come out in the destructor, after the restaurant is
 * gone.
 */
#include "LevelFixture.h"

#include <sstream>

namespace Simmerak::Gameplay::Restaurants::Testing {

namespace {
// Empty pieces inside the text are kept, but one after a final separator is not: "a;;b" gives
// three parts and "a;" gives one.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, separator)) parts.push_back(part);
  return parts;
}
}  // namespace

Records::DishData D(const std::string& text) {
  Records::DishData dish;
  if (text.empty()) return dish;
  for (const auto& layerText : Split(text, ';')) {
    Records::DishLayerData layer;
    for (const auto& componentText : Split(layerText, ',')) {
      Records::DishComponentData component;
      auto at = componentText.find('@');
      component.id = componentText.substr(0, at);
      if (at != std::string::npos) component.level = std::stoi(componentText.substr(at + 1));
      // A nameless component is dropped while its layer is still added, so "a;;b" makes three
      // layers with an empty one in the middle.
      if (!component.id.empty()) layer.components.push_back(component);
    }
    dish.layers.push_back(layer);
  }
  return dish;
}

DishPtr MakeDish(const std::string& text) { return std::make_shared<Dish>(D(text)); }

std::vector<std::shared_ptr<const Data::ComboData>> Combos(
    std::vector<std::pair<float, int>> rows) {
  std::vector<std::shared_ptr<const Data::ComboData>> table;
  for (auto [timeLimit, bonus] : rows) {
    auto row = std::make_shared<Data::ComboDataExternal>();
    row->timeLimit = timeLimit;
    row->cumulatedSoftCurrencyBonus = bonus;
    table.push_back(std::make_shared<Data::ComboData>(row));
  }
  return table;
}

std::shared_ptr<const Data::SpecialCustomerData> SpecialCustomerRecord(
    const std::string& id, const std::string& skillTypeName, const std::string& audioClipName) {
  auto container = std::make_shared<Data::SpecialCustomerDataContainer>();
  container->id = id;
  container->skillTypeName = skillTypeName;
  container->audioClipName = audioClipName;
  return std::make_shared<Data::SpecialCustomerData>(container);
}

void TestHost::InvokeAfterRealtime(Callback callback, float seconds, Base::LifetimeToken owner) {
  Delay(std::move(callback), seconds, std::move(owner), true);
}

void TestHost::InvokeAfter(Callback callback, float seconds, Base::LifetimeToken owner) {
  Delay(std::move(callback), seconds, std::move(owner), false);
}

void TestHost::Delay(Callback callback, float seconds, Base::LifetimeToken owner, bool realtime) {
  std::uint64_t id = nextId++;
  Base::Routine wait = Wait(id, seconds, callback, owner, realtime);
  // The handle has to be taken before the routine is moved into the runner, and the entry is in
  // place before Wait can look for it.
  delayed.push_back(Delayed{id, callback, wait.Handle()});
  runner.Start(std::move(wait), lifetime);
}

Base::Routine TestHost::Wait(std::uint64_t id, float seconds, Callback callback,
                             Base::LifetimeToken owner, bool realtime) {
  double passed = 0;
  // The current frame's delta is added before each yield: at 0.5 s frames a 1 s delay resumes
  // twice. The test for zero lets a delay of 0 enter the loop and wait one frame, and the break
  // below then ends it even if scaled time stands still.
  while (passed < seconds || passed == 0) {
    passed += realtime ? time.unscaledDeltaTime : time.deltaTime;
    co_await Base::NextFrame{};
    if (seconds <= 0) break;
  }
  // The entry goes before the callback runs, so a callback that cancels itself finds nothing to
  // stop and counts as a missed cancel. It goes even when the owner has died and the callback is
  // skipped.
  std::erase_if(delayed, [id](const Delayed& entry) { return entry.id == id; });
  if (owner.Alive()) callback();
}

void TestHost::CancelInvokeAfter(const Callback& callback) {
  bool found = false;
  for (auto entry = delayed.begin(); entry != delayed.end();) {
    // Every pending call with an equal callback is stopped, not just the first.
    if (entry->callback == callback) {
      runner.Stop(entry->routine);
      entry = delayed.erase(entry);
      found = true;
    } else {
      ++entry;
    }
  }
  if (!found) ++missedCancels;
}

Base::RoutineHandle TestHost::StartRoutine(Base::Routine routine) {
  return runner.Start(std::move(routine), lifetime);
}

Base::RoutineHandle TestHost::StartRoutine(Base::Routine routine, Completion, Base::LifetimeToken) {
  return runner.Start(std::move(routine), lifetime);
}

void TestHost::Frame(float seconds) {
  time.unscaledDeltaTime = seconds;
  // At time scale 0 the scaled delta and both clocks stand still while the unscaled delta keeps
  // its value, so real-time delays go on through a pause.
  time.deltaTime = seconds * time.TimeScale();
  time.time += time.deltaTime;
  time.sceneTime += time.deltaTime;
  runner.BeginFrame(time.deltaTime, seconds);
  update.Raise();
  runner.Update();
  runner.EndOfFrame();
}

LevelTest::LevelTest() {
  services.host = &host;
  services.time = &time;
  services.config = &config;
  services.save = &save;
  services.tutorial = &tutorial;
  services.ui = &ui;
  services.animations = &animations;
  services.flow = &flow;
  InstallServices(&services);
  stage->restaurantId = "sf.r1";
  stage->playTime = 60;
  stage->customersCount = 4;
  stage->ordersPlaced = 4;
  stage->customerWaitingTime = 60;
  level->SetGameRestriction(Records::RestaurantGameRestriction::CustomersCount);
  level->SetGoalType(Records::RestaurantGameGoal::ServeDishes);
  stage->dishesToWin = 3;
  Records::RestaurantData record;
  record.Id = "sf.r1";
  record.SceneName = "kitchen";
  record.LevelGroupCount = 3;
  config.restaurants["sf.r1"] = record;
}

LevelTest::~LevelTest() {
  // The restaurant must deinitialize while the services are still installed; they are members of
  // this object and are withdrawn before they die.
  Stop();
  InstallServices(nullptr);
}

void LevelTest::Start() {
  auto settings = std::make_shared<RestaurantSettings>(
      level, specialCustomer, boosters, RestaurantProcessorsSettings(deviceIds, deviceIds));
  restaurant = std::make_unique<Restaurant>(config.restaurants["sf.r1"], settings);
  // Set before Initialize, so that code running inside it can already reach the restaurant through
  // the services.
  services.currentRestaurant = restaurant.get();
  restaurant->Initialize();
  if (restaurant->Game().IsInitialized()) restaurant->Game().IsCustomerSpawnerReady = true;
}

void LevelTest::Run(float seconds) {
  // The small tolerance keeps rounding from adding a frame: 0.4 s is 24 frames, although their
  // float sum may fall just short of 0.4. Zero seconds runs none.
  for (float passed = 0; passed < seconds - 1e-4f; passed += FrameSeconds) host.Frame(FrameSeconds);
}

void LevelTest::Stop() {
  // Makes a second call harmless, as when a test stops the level and the destructor does so again.
  if (!restaurant) return;
  restaurant->Deinitialize();
  restaurant.reset();
  services.currentRestaurant = nullptr;
}

Customer& LevelTest::Guest(std::vector<std::string> dishes) {
  std::vector<DishPtr> order;
  for (const auto& text : dishes) order.push_back(MakeDish(text));
  return *game().AddCustomerToGameOnPosition(std::move(order), 0);
}

}  // namespace Simmerak::Gameplay::Restaurants::Testing
