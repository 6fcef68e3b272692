#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Clock.h"
#include "base/DateTime.h"
#include "base/TimeSpan.h"
#include "game/config/ContentState.h"
#include "game/gameplay/LevelFixture.h"
#include "game/modules/ModuleDoubles.h"
#include "game/store/RewardManager.h"
#include "game/support/GameFixture.h"
#include "game/tracking/ServerTime.h"
#include "game/tracking/TrackingModule.h"

namespace Simmerak::Tracking::Testing {

using Base::DateTime;
using Base::TimeSpan;

/// A server clock that follows the virtual engine clock from a given date; `jump` moves it
/// ahead without any frame, as a closed game would see.
class VirtualSource : public IServerDateTimeSource {
 public:
  explicit VirtualSource(DateTime start)
      : start(start), startTicks(Base::Clock::Current().ElapsedTicks()) {}
  bool WasReceived() const override { return received; }
  DateTime Current() const override {
    const double seconds = static_cast<double>(Base::Clock::Current().ElapsedTicks() - startTicks) /
                           Base::Clock::TicksPerSecond;
    return start.AddSeconds(seconds) + jump;
  }
  Base::Signal<>& ReceivedSuccessfully() override { return receivedSignal; }
  void Receive() {
    received = true;
    receivedSignal.Raise();
  }

  DateTime start;
  std::int64_t startTicks;
  TimeSpan jump;
  bool received = true;
  Base::Signal<> receivedSignal;
};

/// A store module whose only working part is a real reward manager, so claims reach the save.
class RewardStore : public Simmerak::Testing::TestStoreModule {
 public:
  Store::RewardManager& RewardManager() override { return manager; }
  Store::RewardManager manager{std::vector<Data::PredefinedItems>{}};
};

/// The game flow as far as goals need it: the running restaurant and city, and its events.
class GoalsGameplay : public Simmerak::Testing::TestGameplayModule {
 public:
  Gameplay::Restaurants::Restaurant* CurrentRestaurant() const override { return restaurant; }
  City::City* CurrentCity() const override { return city; }
  Gameplay::Restaurants::Restaurant* restaurant = nullptr;
  City::City* city = nullptr;
};

/// City "sf" with restaurants "sf.a" (`levelsA` levels) and "sf.b" (2 levels) of `stages`
/// stages each, lives of 5 refilling every `regeneration` seconds, and `extraNodes` besides.
std::string TrackingDocument(const std::string& extraNodes, int regeneration = 1800, int stages = 3,
                             int levelsA = 3);

/// The game's tracking module on a virtual server clock, over a real save and configuration,
/// with a store that pays rewards and a game flow double.
class TrackingTest : public Simmerak::Testing::GameTest {
 protected:
  explicit TrackingTest(const std::string& extraNodes = "", int regeneration = 1800, int stages = 3,
                        int levelsA = 3);
  ~TrackingTest() override;

  /// Starts a fresh tracking module, as a (re-)initialisation of the game does.
  TrackingModule& Start();
  /// Lets `seconds` pass in frames of at most `frame` seconds.
  void Pass(double seconds, double frame = 60);
  /// Wins stage `stage` of level `level` of `restaurant`, as the level's end does; every stage
  /// of the level, which completes it, for -1.
  void Win(const std::string& restaurant, int level, int stage = -1);
  int Lives() const;
  int Gems() const;
  int Coins() const;

  std::shared_ptr<VirtualSource> source =
      std::make_shared<VirtualSource>(DateTime(2025, 6, 2, 10, 0, 0));
  std::shared_ptr<TrackingModule> module, old;
  std::shared_ptr<RewardStore> store = std::make_shared<RewardStore>();
  std::shared_ptr<GoalsGameplay> gameplay = std::make_shared<GoalsGameplay>();
  Save::SaveData* save = nullptr;

 private:
  std::shared_ptr<Data::IContentState> previousContentState;
};

/// A running level for the kinds that count inside one: a restaurant with its game over the
/// level test doubles, announced to the game flow double.
class RunningLevel {
 public:
  explicit RunningLevel(GoalsGameplay& gameplay,
                        Data::RestaurantGameGoal goal = Data::RestaurantGameGoal::None);
  ~RunningLevel();
  Gameplay::Restaurants::Restaurant& Restaurant() { return *restaurant; }
  Gameplay::Restaurants::Game& Game() { return restaurant->Game(); }
  /// Leaves the level: the restaurant deinitializes.
  void End();

 private:
  GoalsGameplay& gameplay;
  Gameplay::Restaurants::Testing::FakeConfig config;
  Gameplay::Restaurants::Testing::FakeSave levelSave;
  Gameplay::Restaurants::Testing::FakeTutorial tutorial;
  Gameplay::Restaurants::Testing::FakeUi ui;
  Gameplay::Restaurants::Testing::FakeAnimations animations;
  Gameplay::Restaurants::Testing::FakeFlow flow;
  ::Engine::Time time;
  Gameplay::Restaurants::Testing::TestHost host{time};
  Gameplay::Restaurants::LevelServices services;
  std::unique_ptr<Gameplay::Restaurants::Restaurant> restaurant;
  bool ended = false;
};

}  // namespace Simmerak::Tracking::Testing
