#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "game/config/LevelData.h"
#include "game/legacy/config/UniversalDescription.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/support/GameFixture.h"

namespace Simmerak::Legacy::Testing {

/// The level record of a legacy level: one goal and one limit.
struct LevelRecord {
  int customersToWin = 0, likesToWin = 0, dishesToWin = 0, cashToWin = 0;
  int playTime = 0, customersCount = 0;
  bool dontBurn = false, dontBin = false, noCanceledOrders = false;
  std::string restaurantId = "sanfrancisco01";
  int levelIndex = 3;
};

inline std::shared_ptr<const Data::LevelData> MakeLevel(const LevelRecord& level) {
  auto record = std::make_shared<Data::LevelDataExternal>();
  record->restaurantId = level.restaurantId;
  record->levelIndex = level.levelIndex;
  record->customersToWin = level.customersToWin;
  record->likesToWin = level.likesToWin;
  record->dishesToWin = level.dishesToWin;
  record->cashToWin = level.cashToWin;
  record->useTimeLimit = level.playTime > 0;
  record->playTime = level.playTime > 0 ? level.playTime : 60;
  record->customersCount = level.customersCount;
  record->dontBurn = level.dontBurn;
  record->dontBin = level.dontBin;
  record->noCanceledOrders = level.noCanceledOrders;
  record->goalType = "Customer";
  return std::make_shared<Data::LevelData>(record);
}

/// A cell of a description, written short.
inline UniversalDescriptionCell Cell(eCellType type, std::string id, std::string id2 = "",
                                     std::string specials = "", int level = 1, int value = 0,
                                     float time = 0) {
  UniversalDescriptionCell cell;
  cell.Type = type;
  cell.Id = std::move(id);
  cell.Id2 = std::move(id2);
  cell.Specials = std::move(specials);
  cell.Level = level;
  cell.Value = value;
  cell.Time = time;
  return cell;
}

/// The game's types and a save on a virtual clock, with a configuration document the test
/// writes and the level record the kitchen plays.
class LegacyTest : public Simmerak::Testing::GameTest {
 protected:
  ~LegacyTest() override { LevelProgress::SetCurrentLevel(nullptr); }

  void UseConfiguration(const std::string& json) {
    auto tree = Tarvello::Json::GetPropertyTreeFromJson(json);
    ASSERT_TRUE(tree) << json;
    config = std::make_unique<Tarvello::Config>(Base::Registry::Global(), *tree);
    Tarvello::Core::SetSlot("Tarvello.Config", config.get());
  }

  /// An inactive object: components added to it wake only once it is switched on, after the
  /// test has set their fields.
  Engine::GameObject& Dormant(const std::string& name, Engine::GameObject* parent = nullptr) {
    Engine::GameObject& object = parent ? parent->AddChild(name) : scene.CreateObject(name);
    object.SetActive(false);
    return object;
  }
};

}  // namespace Simmerak::Legacy::Testing
