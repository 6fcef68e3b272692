#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/Core.h"
#include "framework/states/IStateService.h"
#include "game/city/City.h"
#include "game/config/Cities.h"
#include "game/config/ConfigFixture.h"
#include "game/flow/CityState.h"
#include "game/flow/GameplayModule.h"
#include "game/flow/RestaurantState.h"

namespace Simmerak::Testing {
namespace {

using namespace Tarvello::States;

/// A state machine that records the switches asked of it and completes them when told.
class FakeStates : public IStateService {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize() override {}
  void Deinitialize() override {}
  IState* Active() const override { return current.get(); }
  IState* CurrentState() const override { return current.get(); }
  const std::vector<std::shared_ptr<State>>& StateStack() const override { return stack; }
  bool IsStarted() const override { return true; }
  bool IsShuttingDown() const override { return false; }
  bool IsSwitchingState() const override { return switching; }
  float Progress() const override { return 0; }
  void Run() override {}
  void StartUp() override {}
  void EnterState(const std::string&, StateCallback, LoadingWindowBehaviour) override {}
  void SwitchState(const std::string&, StateCallback, LoadingWindowBehaviour) override {}
  void EnterSubstate(const std::string&, SubStateCallback) override {}
  void UnloadSubstate(const std::string&) override {}
  void UnloadSubstate(ISubState*) override {}
  void ReloadCurrentState(LoadingWindowBehaviour, Callback callback) override {
    requests.push_back("reload");
    switching = true;
    finish = [this, callback] {
      switching = false;
      if (callback) callback();
    };
  }
  void ProcessBackRequest() override {}
  void ShutDown(Callback callback) override { callback(); }
  void ExitCurrentState() override {}
  void ExitState(const std::string&) override {}
  void ExitState(IState*) override {}

  /// Ends the running switch.
  void Complete() {
    auto done = std::move(finish);
    if (done) done();
  }

  std::shared_ptr<State> current;
  std::vector<std::string> requests;
  bool switching = false;

 protected:
  State* SwitchStateOfType(const std::type_info& type, StateCallback callback,
                           LoadingWindowBehaviour) override {
    std::shared_ptr<State> next;
    if (type == typeid(Flow::CityState)) next = std::make_shared<Flow::CityState>();
    if (type == typeid(Flow::RestaurantState)) next = std::make_shared<Flow::RestaurantState>();
    requests.push_back(type == typeid(Flow::CityState) ? "city" : "restaurant");
    switching = true;
    finish = [this, next, callback] {
      current = next;
      switching = false;
      if (callback) callback(next.get());
    };
    return next.get();
  }
  State* EnterSubstateOfType(const std::type_info&, SubStateCallback) override { return nullptr; }
  void ExitStateOfType(const std::type_info&, std::function<bool(const IState*)>) override {}

 private:
  std::vector<std::shared_ptr<State>> stack;
  std::function<void()> finish;
};

/// The game flow over two cities, one of them not finished, on a fake state machine.
class GameplayModuleTest : public HostedConfigTest {
 protected:
  GameplayModuleTest() {
    Start(R"({"CitiesConfig": {"citiesData": [{"id": "sf", "sceneName": "City_sf"},
        {"id": "nap", "unlockedByCity": "sf", "sceneName": "City_nap"},
        {"id": "wip", "unlockedByCity": "sf", "workInProgress": true}]},
      "sf.Restaurants": {"core_InstanceType": "Simmerak.Data.ConfigNodes.RestaurantsConfigNode",
        "cityId": "sf", "restaurantsData": [{"id": "sf.r1"}]}})");
    Tarvello::Core::SetSlot("Tarvello.States.IStateService", static_cast<IStateService*>(&states));
    module.Initialize({});
    module.CityInitialized.Connect([this](std::string id) { events.push_back("+" + id); }, life);
    module.CityWillDeinitialize.Connect([this](std::string id) { events.push_back("-" + id); },
                                        life);
    module.RestaurantWillDeinitialize.Connect(
        [this](std::string id) { events.push_back("-r:" + id); }, life);
  }
  ~GameplayModuleTest() override {
    Tarvello::Core::SetSlot("Tarvello.States.IStateService", nullptr);
  }

  FakeStates states;
  Flow::GameplayModule module;
  std::vector<std::string> events;
  Base::Lifetime life;
};

TEST_F(GameplayModuleTest, EntersASavedCityOnlyWhenItIsPlayable) {
  struct Case {
    const char* saved;
    const char* entered;
  };
  for (const Case& c : {Case{"nap", "nap"}, Case{"wip", "sf"}, Case{"gone", "sf"}, Case{"", "sf"}})
    EXPECT_EQ(Flow::GameplayModule::PlayableCityId(c.saved), c.entered) << c.saved;
}

TEST_F(GameplayModuleTest, BuildsTheCityBeforeTheSwitchAndReleasesTheOldOneAfterIt) {
  module.TransitionToCity("sf");
  ASSERT_NE(module.CurrentCity(), nullptr);
  EXPECT_EQ(states.requests, std::vector<std::string>{"city"});
  EXPECT_EQ(events, std::vector<std::string>{"+sf"});
  states.Complete();
  // Entering from the init state releases no restaurant, but says so with an empty id.
  EXPECT_EQ(events, (std::vector<std::string>{"+sf", "-r:"}));
  EXPECT_EQ(module.CurrentCityId(), "sf");
  EXPECT_TRUE(module.IsCityLoaded("sf"));

  events.clear();
  module.TransitionToCity("nap");  // the city state is current: a reload
  EXPECT_EQ(states.requests, (std::vector<std::string>{"city", "reload"}));
  EXPECT_EQ(events, (std::vector<std::string>{"-sf", "+nap"}));
  states.Complete();
  EXPECT_EQ(module.CurrentCityId(), "nap");
}

TEST_F(GameplayModuleTest, RefusesATransitionWhileTheStateIsSwitching) {
  module.TransitionToCity("sf");
  City::City* first = module.CurrentCity();
  module.TransitionToCity("nap");  // the first switch still runs
  EXPECT_EQ(module.CurrentCity(), first);
  EXPECT_EQ(states.requests, std::vector<std::string>{"city"});
  EXPECT_EQ(events, std::vector<std::string>{"+sf"});
  states.Complete();
  EXPECT_EQ(module.CurrentCityId(), "sf");
  EXPECT_TRUE(Logged("Cannot enter city nap while the state is being switched."));
}

}  // namespace
}  // namespace Simmerak::Testing
