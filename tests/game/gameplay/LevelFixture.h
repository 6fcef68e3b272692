/*
 * Supplies a level's surroundings for tests: a virtual frame loop, and fakes that answer from
 * public fields and record the calls made on them. LevelTest owns them and passes their addresses
 * to the level through LevelServices. A test fills the fields and adds devices, calls Start, runs
 * frames, then reads the counters and lists. Popups are not shown; their actions are stored, and
 * the test calls one to press a button. Game, devices and guests can be reached between Start and
 * Stop, when the restaurant exists.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Routine.h"
#include "engine/scene/Time.h"
#include "framework/engine/IEngineBehaviourHostService.h"
#include "game/config/LevelData.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/RestaurantSettings.h"

namespace Simmerak::Gameplay::Restaurants::Testing {

/// Combo table rows of (time limit, cumulated bonus).
std::vector<std::shared_ptr<const Data::ComboData>> Combos(std::vector<std::pair<float, int>> rows);
/// A special customer record with that skill class and sound.
std::shared_ptr<const Data::SpecialCustomerData> SpecialCustomerRecord(
    const std::string& id, const std::string& skillTypeName, const std::string& audioClipName);

/// "a,b;c" is a dish of two layers: [a, b] and [c]; "a@2" fixes item level 2.
Records::DishData D(const std::string& text);
// Parses the text as D does and wraps the record in a new shared dish; an empty text gives a dish
// without layers.
DishPtr MakeDish(const std::string& text);

/// Runs routines, delayed calls and the per-frame event on a virtual frame loop.
class TestHost final : public Tarvello::Engine::IEngineBehaviourHostService {
 public:
  // Keeps a reference to the clock and writes to it in Frame, so the clock must outlive the host.
  explicit TestHost(::Engine::Time& time) : time(time) {}
  bool IsInitialized() const override { return true; }
  void Initialize() override {}
  void Deinitialize() override {}
  Base::Signal<>& Update() override { return update; }
  // Frame raises the update signal alone. This one and the signals below stay silent unless a test
  // raises them through the returned reference.
  Base::Signal<>& LateUpdate() override { return late; }
  Base::Signal<bool>& ApplicationPause() override { return pause; }
  Base::Signal<bool>& ApplicationFocus() override { return focus; }
  Base::Signal<>& ApplicationQuit() override { return quit; }
  Base::Signal<>& Disable() override { return disable; }
  // Counts unscaled time, so the delay also runs out while the time scale is 0; InvokeAfter counts
  // scaled time and would wait.
  void InvokeAfterRealtime(Callback callback, float seconds, Base::LifetimeToken owner) override;
  void InvokeAfter(Callback callback, float seconds, Base::LifetimeToken owner) override;
  void CancelInvokeAfter(const Callback& callback) override;
  Base::RoutineHandle StartRoutine(Base::Routine routine) override;
  // The completion and the token are ignored here: the routine runs under the host's own lifetime,
  // as in the overload without them.
  Base::RoutineHandle StartRoutine(Base::Routine routine, Completion, Base::LifetimeToken) override;
  void StopRoutine(Base::RoutineHandle routine) override { runner.Stop(routine); }

  /// One frame of `seconds` real time, scaled by the time's scale.
  void Frame(float seconds);
  // Delayed calls wait as routines on the same runner, so a pending call shows up here as well as
  // in PendingCalls.
  std::size_t RunningRoutines() const { return runner.Count(); }
  std::size_t PendingCalls() const { return delayed.size(); }
  /// Cancels that found no pending call, which the game's host warns about.
  int MissedCancels() const { return missedCancels; }

 private:
  // One waiting call. CancelInvokeAfter searches by callback and stops the routine through its
  // handle, while Wait removes its own entry by id.
  struct Delayed {
    // Tells apart two calls with equal callbacks, so the one that falls due first does not remove
    // the other's entry.
    std::uint64_t id;
    Callback callback;
    Base::RoutineHandle routine;
  };
  void Delay(Callback callback, float seconds, Base::LifetimeToken owner, bool realtime);
  Base::Routine Wait(std::uint64_t id, float seconds, Callback callback, Base::LifetimeToken owner,
                     bool realtime);

  ::Engine::Time& time;
  Base::RoutineRunner runner;
  Base::Signal<> update, late, quit, disable;
  Base::Signal<bool> pause, focus;
  std::vector<Delayed> delayed;
  std::uint64_t nextId = 1;
  int missedCancels = 0;
  // Passed as the owner of each routine the host starts. Being declared last, it is destroyed
  // first, while the runner still exists.
  Base::Lifetime lifetime;
};

// Configuration held in plain fields. The getters read them at each call, so a changed field shows
// at the next call; most restaurant, city and level arguments are ignored. Lookups by id fall back
// to null, zero or an empty list when nothing was set.
class FakeConfig final : public ILevelConfig {
 public:
  // AddDevice fills this under the same id it appends to the fixture's deviceIds.
  std::map<std::string, std::shared_ptr<const Data::IDishProcessorData>> devices;
  std::vector<Records::DishData> recipes;
  std::vector<Records::DishData> trash;
  std::map<std::string, int> prices;  // ingredient id -> price at any level
  float startOffset = 2, initializationDelay = 2, patienceThreshold = 0.5f, dishBonus = 0.5f;
  float burningTime = 4;
  std::vector<std::shared_ptr<const Data::ComboData>> combo = Combos({{3, 5}, {3, 10}, {3, 20}});
  int additionalTime = 30, additionalCustomers = 3;
  std::map<std::string, std::shared_ptr<const Data::SpecialCustomerData>> specialCustomers;
  Records::SpecialCustomersSettings skills;
  std::vector<Records::LandmarkData> landmarks;
  std::map<std::string, Records::RestaurantData> restaurants;
  std::map<int, std::vector<Records::LeveledItemData>> recommended;  // level index -> items

  std::shared_ptr<const Data::IDishProcessorData> GetDishProcessorData(
      const std::string& id) const override {
    auto found = devices.find(id);
    return found == devices.end() ? nullptr : found->second;
  }
  // The restaurant id plays no part: each restaurant gets the same recipes, and the same holds for
  // trash.
  std::vector<Records::DishData> GetRecipesForRestaurant(const std::string&) const override {
    return recipes;
  }
  std::vector<Records::DishData> GetTrashForRestaurant(const std::string&) const override {
    return trash;
  }
  // An id without a price costs 0 rather than failing, so a forgotten entry shows up as missing
  // coins.
  int GetPriceForIngredient(const std::string& id, int) const override {
    auto found = prices.find(id);
    return found == prices.end() ? 0 : found->second;
  }
  float CustomerStartGameOffset() const override { return startOffset; }
  float CustomerInitializationDelay() const override { return initializationDelay; }
  float CustomerPatienceThreshold() const override { return patienceThreshold; }
  float CompletedDishTimePercentageBonus() const override { return dishBonus; }
  float GetDishBurningTime(int) const override { return burningTime; }
  std::vector<std::shared_ptr<const Data::ComboData>> ComboDatas() const override { return combo; }
  int AdditionalTimeAmount() const override { return additionalTime; }
  int AdditionalCustomersAmount() const override { return additionalCustomers; }
  std::shared_ptr<const Data::SpecialCustomerData> GetSpecialCustomerData(
      const std::string& id) const override {
    auto found = specialCustomers.find(id);
    return found == specialCustomers.end() ? nullptr : found->second;
  }
  Records::SpecialCustomersSettings SpecialCustomersSettings() const override { return skills; }
  std::vector<Records::LandmarkData> GetLandmarksDataForCity(const std::string&) const override {
    return landmarks;
  }
  std::vector<Records::LeveledItemData> GetProcessorsAndIngredientsForLevel(const std::string&,
                                                                            int level,
                                                                            int) const override {
    auto found = recommended.find(level);
    return found == recommended.end() ? std::vector<Records::LeveledItemData>{} : found->second;
  }
  // The interface asks for a mutable pointer from a const method, hence the cast; the fixture's
  // config object is not const. The pointer leads into the map itself, so writes through it change
  // the stored record, and it stays valid when other restaurants are added.
  Records::RestaurantData* GetRestaurantData(const std::string& id) const override {
    auto found = restaurants.find(id);
    return found == restaurants.end() ? nullptr
                                      : const_cast<Records::RestaurantData*>(&found->second);
  }
  std::string GetFoodFestivalIdFromRestaurantId(const std::string&) const override {
    return "GrillParty";
  }
  std::vector<Data::FoodFestivalRewardsAmount> GetRewardsForFestivalLevel(const std::string&,
                                                                          int) const override {
    return {};
  }
};

// Player progress in memory. Currency, lives and results change as the level reports them, for the
// test to compare afterwards; nothing is written to disk.
class FakeSave final : public ILevelSave {
 public:
  // Read by HighestUnlockedLevel, where an id without an entry counts as level 0. IsUnlocked does
  // not look here but in the separate list below, so an id may need adding to both.
  std::map<std::string, int> unlockedLevels;
  std::vector<std::string> unlocked;
  int coins = 0, gems = 0, lives = 5;
  bool infiniteLives = false;
  // One entry per reported result, in call order, true for a win.
  std::vector<bool> levelResults;
  // The single answer IsLevelCompleted gives for any restaurant and level; set it to play the
  // level as a replay.
  bool levelGroupCompleted = false;
  std::vector<Data::LevelData> completed;

  int HighestUnlockedLevel(const std::string& id) const override {
    auto found = unlockedLevels.find(id);
    return found == unlockedLevels.end() ? 0 : found->second;
  }
  bool IsUnlocked(const std::string& id) const override {
    return std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
  }
  // Adds whatever it is given, without a lower bound, so a negative amount would lower the total.
  void AddSoftCurrency(int amount, const std::string&) override { coins += amount; }
  void AddHardCurrency(int amount, const std::string&) override { gems += amount; }
  void AddConsumableItems(const std::string&, int, const std::string&) override {}
  int Lives() const override { return lives; }
  // Clamped at zero: taking a life when none is left stores 0, not -1.
  void SetLives(int value) override { lives = std::max(value, 0); }
  // With infinite lives this holds even at a count of 0, and the count itself is left alone.
  bool HasLives() const override { return infiniteLives || lives > 0; }
  bool IsInifinityLifeEnabled() const override { return infiniteLives; }
  void SetLevelDoneResult(bool won) override { levelResults.push_back(won); }
  bool IsLevelCompleted(const std::string&, int, bool) const override {
    return levelGroupCompleted;
  }
  void SetLevelCompleted(const Data::LevelData& level) override { completed.push_back(level); }
  std::shared_ptr<Data::LevelData> GetLastUnlockedLevelInRestaurant(
      const std::string& id) const override {
    // A new level record on each call with just the restaurant id filled in; the other fields keep
    // their defaults.
    auto stage = std::make_shared<Data::LevelDataExternal>();
    stage->restaurantId = id;
    return std::make_shared<Data::LevelData>(stage);
  }
  void FoodFestivalRewardClaimed() override {}
  int FoodFestivalFailCoinsGoal() const override { return 0; }
  void SetFoodFestivalFailCoinsGoal(int) override {}
  std::string LastPlayedCityId() const override { return "sf"; }
  bool IsExtraJob(const std::string&, int) const override { return false; }
};

// Reports the tutorial type set by the test and counts four of the events the level announces; the
// restaurant's start and dish transitions leave no trace.
class FakeTutorial final : public ILevelTutorial {
 public:
  Type type = Type::None;
  int burned = 0, trashed = 0, timeUp = 0, failed = 0;
  Type GetCurrentTutorialType() const override { return type; }
  void OnRestaurantInitialized() override {}
  void OnLooseTimeUp() override { ++timeUp; }
  void OnOrderFailed(Customer&) override { ++failed; }
  void OnDishTransition(const Dish&) override {}
  void OnDishBurned(IDishProcessor&, int) override { ++burned; }
  void OnDishTrashed() override { ++trashed; }
};

// Stands in for the popups: counts the level's result, boost and out-of-lives popups and keeps the
// actions of the first two kinds.
class FakeUi final : public IUIFacade {
 public:
  int success = 0, fail = 0, outOfLives = 0;
  std::vector<std::string> boostOffers;
  // Unset until a popup that takes them has been shown, then overwritten by the next one. The
  // success and the fail popup both write exit, so it belongs to whichever came last.
  Action use, cancel, exit, restart;
  // Neither this popup nor the yes/no one below is recorded or answered: the callback is dropped,
  // so what depends on it does not happen.
  void ShowOkPopup(Action, const std::string&, const std::string&) override {}
  void ShowYesNoPopup(std::function<void(bool)>, const std::string&, const std::string&) override {}
  int successGems = 0;
  void ShowLevelSuccessPopup(std::shared_ptr<Records::LevelSummaryData> summary,
                             Action onExit) override {
    ++success;
    // A missing summary reads as 0 gems, the same as a summary that grants none.
    successGems = summary ? summary->HardCurrency : 0;
    exit = std::move(onExit);
  }
  void ShowLevelFailPopup(std::shared_ptr<Records::LevelSummaryData>, Action onRestart,
                          Action onExit) override {
    ++fail;
    restart = std::move(onRestart);
    exit = std::move(onExit);
  }
  void ShowUseBoostPopup(const std::string& id, Records::RestaurantGameFailCondition, Action onUse,
                         Action onCancel) override {
    boostOffers.push_back(id);
    use = std::move(onUse);
    cancel = std::move(onCancel);
  }
  void ShowOutOfLivesPopup(Action, Action) override { ++outOfLives; }
  // Behaves as if a connection were there: the action runs at once, inside the caller's own call.
  void TryShowNoInternetPopupIfNeeded(Action online) override { online(); }
};

// Plays nothing and keeps no record, so a level's outcome can't depend on these calls.
class FakeAnimations final : public ILevelAnimations {
 public:
  void PlayRestaurantDishServedAnimation(glm::vec2) override {}
  void PlayRestaurantGoalCoinsAnimation(glm::vec2) override {}
  void PlayRestaurantGoalCustomerAnimation(int) override {}
  void PlayRestaurantGoalLikeAnimation(int) override {}
};

// Takes the place of the game around the level: transitions, sounds and level ends are noted down
// instead of carried out. Asking for a restaurant counts as a retry and leaves the fixture's
// current one in place.
class FakeFlow final : public ILevelFlow {
 public:
  std::vector<std::string> sounds;
  std::vector<LevelEndType> ends;
  int toCity = 0, retries = 0;
  std::map<std::string, int> owned;
  std::vector<std::pair<std::string, std::string>> bonuses;
  Base::Signal<bool> stateWillChange;

  std::string cityId = "sf";

  std::string CurrentCityId() const override { return cityId; }
  void TransitionToRestaurant(const std::string&, std::shared_ptr<RestaurantSettings>,
                              TransitionType) override {
    ++retries;
  }
  void TransitionToCity(const std::string&) override { ++toCity; }
  void HandleLevelEnd(LevelEndType type) override { ends.push_back(type); }
  void SetLastGameExited(LastGameExitType) override {}
  void SetLastFoodFestivalId(const std::string&) override {}
  // Having an entry isn't enough, the count must be above zero. This matters because
  // TryConsumeItem leaves a zero entry behind for an unknown id.
  bool IsItemOwned(const std::string& id) const override {
    auto found = owned.find(id);
    return found != owned.end() && found->second > 0;
  }
  bool TryConsumeItem(const std::string& id, int amount) override {
    // All or nothing: with 2 owned, a request for 3 returns false and leaves the 2 untouched.
    if (owned[id] < amount) return false;
    owned[id] -= amount;
    return true;
  }
  void PlayAudio(const std::string& key) override { sounds.push_back(key); }
  bool IsRestaurantStateActive() const override { return true; }
  Base::Signal<bool>& ActiveStateWillChange() override { return stateWillChange; }
  // Joins the key and its values with bars, so "score" with 5 and 10 reads "score|5|10" and a test
  // can check both without real wording.
  std::string GetStringFormat(const std::string& key,
                              const std::vector<std::string>& values) const override {
    std::string text = key;
    for (const auto& value : values) text += "|" + value;
    return text;
  }
  void ShowSkillBonus(const Customer&, const std::string& name, const std::string& value) override {
    bonuses.emplace_back(name, value);
  }
};

/// A level on a virtual frame loop: fakes for everything outside the level, and helpers to add
/// devices, start the restaurant and run frames.
class LevelTest : public ::testing::Test {
 public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;

  LevelTest();
  ~LevelTest() override;

  /// Adds a device of the configuration's record kind of `Container`; the record reads the
  /// returned container, so fields set on it before `Start` are the device's.
  template <typename Container>
  std::shared_ptr<Container> AddDevice(const std::string& id) {
    auto container = std::make_shared<Container>();
    container->id = id;
    config.devices[id] = container->CreateRecord(container);
    // The order of the calls is the order of the ids given to the restaurant. Adding an id twice
    // replaces its record but lists the id twice.
    deviceIds.push_back(id);
    return container;
  }

  /// Builds and initializes the restaurant of `level` with the devices added so far.
  void Start();
  // Runs whole frames and needs no restaurant, so a test can go on after Stop to see whether
  // anything is still running.
  void Run(float seconds);
  void Stop();
  // Throws when the id is unknown or the device is of another type, since the cast gives null in
  // both cases; the test then fails here with the id in the message.
  template <typename Device>
  Device& Get(const std::string& id) {
    auto* device = dynamic_cast<Device*>(restaurant->GetDishProcessor(id));
    if (!device) throw std::runtime_error("no such device " + id);
    return *device;
  }
  // Needs a started restaurant: the pointer is null before Start and after Stop.
  Game& game() { return restaurant->Game(); }
  /// Puts a waiting customer with this order straight into the level.
  Customer& Guest(std::vector<std::string> dishes);

  ::Engine::Time time;
  // Built from the clock, so it must stay declared after it; members are destroyed in reverse,
  // which keeps the clock alive for the host.
  TestHost host{time};
  FakeConfig config;
  FakeSave save;
  FakeTutorial tutorial;
  FakeUi ui;
  FakeAnimations animations;
  FakeFlow flow;
  // Holds addresses of the members above and is itself installed by address, so it is tied to this
  // one fixture object.
  LevelServices services;
  /// The stage's fields; `level` reads them, and keeps the goal, restriction and fail
  /// conditions set on it.
  std::shared_ptr<Data::LevelDataExternal> stage = std::make_shared<Data::LevelDataExternal>();
  std::shared_ptr<Data::LevelData> level = std::make_shared<Data::LevelData>(stage);
  std::vector<std::string> deviceIds;
  // Start reads these two as it builds the settings, so set them before calling it.
  std::vector<std::string> boosters;
  std::string specialCustomer;
  std::unique_ptr<Restaurant> restaurant;
};

}  // namespace Simmerak::Gameplay::Restaurants::Testing
