#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../gameplay/LevelFixture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "game/flow/LevelAdapters.h"

namespace Engine {
class EventSystem;
class GameObject;
class SceneFile;
}  // namespace Engine

namespace Simmerak::Data {
class LevelData;
struct LeveledItemData;
}  // namespace Simmerak::Data

namespace Simmerak::Testing {

/// One stage of a shipped kitchen on a virtual frame loop: the level's rules over the shipped
/// configuration, fakes for the save, popups and flow, and the baked kitchen scene over them.
class StageRun {
 public:
  /// The player owns exactly `items` at their levels and level 1 of `defaults`. With
  /// `drawSpecialCustomer` the settings draw the level's special customer as a level chosen in
  /// the level select does; otherwise the level has none.
  StageRun(const std::shared_ptr<Data::LevelData>& stage,
           const std::vector<Data::LeveledItemData>& items,
           const std::vector<std::string>& defaults, const ::Engine::SceneFile& kitchen,
           bool drawSpecialCustomer = false);
  ~StageRun();
  StageRun(const StageRun&) = delete;
  StageRun& operator=(const StageRun&) = delete;

  /// Plays until the level ends, the limit passes or `stop` says so, a tap at most every
  /// `tapSeconds`; true when it was won. Each tap lands as a player's does: at the middle of
  /// the object the bot chose, on whatever the kitchen's hit test finds there.
  bool Play(float tapSeconds, const std::function<bool()>& stop = {});

  /// What went wrong in a lost stage.
  std::string Losses() const;

  Gameplay::Restaurants::Restaurant& Restaurant() { return *restaurant; }
  Gameplay::Restaurants::RestaurantSettings& Settings() { return *settings; }

  int taps = 0;
  Gameplay::Restaurants::Testing::FakeSave save;
  Gameplay::Restaurants::Testing::FakeUi ui;
  Gameplay::Restaurants::Testing::FakeFlow flow;

 private:
  void Frame();
  void Tap(const ::Engine::GameObject& target);

  ::Engine::Time time;
  Gameplay::Restaurants::Testing::TestHost host{time};
  Flow::LevelConfigAdapter config;
  Gameplay::Restaurants::Testing::FakeTutorial tutorial;
  Gameplay::Restaurants::Testing::FakeAnimations animations;
  Gameplay::Restaurants::LevelServices services;
  std::shared_ptr<Gameplay::Restaurants::RestaurantSettings> settings;
  std::unique_ptr<Gameplay::Restaurants::Restaurant> restaurant;
  ::Engine::SceneManager manager;
  ::Engine::Scene& scene = manager.CreateScene("Kitchen");
  std::unique_ptr<::Engine::EventSystem> events;
  std::map<std::string, ::Engine::Sprite> sprites;
};

}  // namespace Simmerak::Testing
