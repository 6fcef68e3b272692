#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Console.h"
#include "base/reflection/Registry.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneManager.h"
#include "framework/kernel/config/Config.h"
#include "game/config/Configuration.h"
#include "game/config/ContentState.h"

namespace Tarvello::Engine {
class EngineBehaviourHostService;
}

namespace Simmerak::Testing {

/// A player's progress held in memory, answering what the content records ask.
class FakeContentState : public Data::IContentState {
 public:
  std::set<std::string> unlocked;
  std::map<std::string, std::map<std::int32_t, std::set<std::int32_t>>> completed;
  std::map<std::string, std::int32_t> suggested;
  std::string currentRestaurant;
  std::string currentCity;
  Base::DateTime now = Base::DateTime(2024, 3, 1, 12, 0, 0);
  std::int64_t coins = 0;
  std::int64_t gems = 0;

  void Complete(const std::string& restaurant, std::int32_t level, std::int32_t stage) {
    completed[restaurant][level].insert(stage);
  }

  bool IsUnlocked(const std::string& id) const override;
  std::int32_t HighestUnlockedLevel(const std::string& id) const override;
  bool TryUnlock(const std::string& id) override { return unlocked.insert(id).second; }
  bool IsLevelCompleted(const std::string& restaurantId, std::int32_t levelIndex,
                        bool isFoodFestival) const override;
  bool IsLevelUnlocked(const std::string& restaurantId, std::int32_t levelIndex) const override;
  bool IsStageCompleted(const std::string& restaurantId, std::int32_t levelIndex,
                        std::int32_t stageIndex) const override;
  std::int32_t GetHighestCompletedLevelInRestaurant(const std::string& restaurantId) const override;
  std::int32_t GetSuggestedLevelIndexInRestaurant(const std::string& restaurantId) const override;
  std::string CurrentRestaurantId() const override { return currentRestaurant; }
  std::string CurrentCityId() const override { return currentCity; }
  Base::DateTime ServerDate() const override { return now; }
  std::int64_t SoftCurrencyCount() const override { return coins; }
  std::int64_t HardCurrencyCount() const override { return gems; }
};

/// A configuration document of the test's own, read with the kernel's and the game's types,
/// with a fake player and the console lines written meanwhile.
class ConfigTest : public ::testing::Test {
 protected:
  ConfigTest();
  ~ConfigTest() override;

  /// Installs `json` (one object of nodes) as the game's configuration.
  void Load(const std::string& json);
  /// Console lines that contain `text`.
  int CountLogged(const std::string& text) const;
  bool Logged(const std::string& text) const { return CountLogged(text) > 0; }
  /// Warning and error lines written so far.
  std::vector<std::string> Problems() const;
  void ClearLog() { lines.clear(); }

  Base::Registry registry;
  std::unique_ptr<Tarvello::Config> config;
  std::shared_ptr<FakeContentState> state = std::make_shared<FakeContentState>();

 private:
  struct Line {
    Base::Console::Level level;
    std::string text;
  };
  std::vector<Line> lines;
  Base::Console::Sink previousSink;
  std::shared_ptr<Data::IContentState> previousState;
};

/// The configuration holder on an engine host, stepping frames on a virtual clock, with the
/// error texts it reports.
class HostedConfigTest : public ConfigTest {
 protected:
  HostedConfigTest();
  ~HostedConfigTest() override;

  void Step(double seconds = 0.1);
  /// Runs the holder to its end; the results its callback received.
  std::vector<bool> Run();
  /// Loads `json` and runs the holder, expecting success.
  void Start(const std::string& json);

  Base::VirtualClock clock;
  Base::ScopedClock useClock{clock};
  ::Engine::SceneManager scenes;
  ::Engine::Frame frame{scenes};
  ::Engine::Scene& scene = scenes.CreateScene("Main");
  std::unique_ptr<Tarvello::Engine::EngineBehaviourHostService> host;
  Data::Configuration configuration;
  std::vector<std::string> reported;
};

}  // namespace Simmerak::Testing
