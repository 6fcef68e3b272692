#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Clock.h"
#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "engine/animation/Tween.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "framework/engine/EngineBehaviourHostService.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/TypeRegistry.h"
#include "game/config/Configuration.h"
#include "game/config/Landmarks.h"
#include "game/config/LevelData.h"
#include "game/config/RegisterTypes.h"
#include "game/config/Restaurants.h"
#include "game/config/SpecialCustomersConfig.h"
#include "game/flow/LevelAdapters.h"
#include "game/gameplay/ConfigurationRecords.h"
#include "game/gameplay/KitchenBot.h"
#include "game/gameplay/LevelFixture.h"
#include "game/gameplay/customers/CustomerSkills.h"
#include "game/gameplay/devices/DeltaTimer.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/gameplay/views/GeneratorViews.h"
#include "game/gameplay/views/RegisterTypes.h"

namespace Simmerak::Gameplay::Views::Testing {

using namespace Restaurants::Testing;

/// The configuration that the build bakes, read once through every reader of the game, so a
/// level can be played on the shipped devices, recipes, stages and tuning.
struct ShippedGame {
  ShippedGame() {
    ::Engine::RegisterTypes(registry);
    Tarvello::RegisterKernelTypes(registry);
    Data::RegisterTypes(registry);
    Tarvello::TypeRegistry::Use(registry);
    std::ifstream file(std::filesystem::path(SIMMERAK_CONTENT) / "Core" / "config.json");
    std::stringstream text;
    text << file.rdbuf();
    config = std::make_unique<Tarvello::Config>(
        registry, *Tarvello::Json::GetPropertyTreeFromJson(text.str()));
    Tarvello::Core::SetSlot("Tarvello.Config", config.get());
    Step();
    host.Initialize();
    Tarvello::Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService",
                            static_cast<Tarvello::Engine::IEngineBehaviourHostService*>(&host));
    configuration.Initialize([this](bool ok) { loaded = ok; });
    for (int frame = 0; frame < 10 && !configuration.IsInitialized(); ++frame) Step();
    Tarvello::TypeRegistry::Use(Base::Registry::Global());
  }
  ~ShippedGame() {
    Tarvello::Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService", nullptr);
    Tarvello::Core::SetSlot("Tarvello.Config", nullptr);
  }
  void Step() {
    clock.Advance(0.1);
    frame.Step();
  }

  Base::VirtualClock clock;
  Base::ScopedClock useClock{clock};
  ::Engine::SceneManager scenes;
  ::Engine::Frame frame{scenes};
  /// The framework's services find the engine through this binding while they live.
  struct Binding {
    Binding(::Engine::SceneManager& scenes, ::Engine::Frame& frame) {
      Tarvello::Engine::EngineContext::Bind(&scenes, &frame);
    }
    ~Binding() { Tarvello::Engine::EngineContext::Bind(nullptr, nullptr); }
  } binding{scenes, frame};
  Base::Registry registry;
  std::unique_ptr<Tarvello::Config> config;
  Tarvello::Engine::EngineBehaviourHostService host;
  Data::Configuration configuration;
  bool loaded = false;
};

/// A stage of a shipped restaurant: its records, devices and recommended levels come from the
/// baked configuration, its views from the baked kitchen scene.
class ShippedKitchen : public LevelTest {
 protected:
  static void SetUpTestSuite() { shipped = new ShippedGame(); }
  static void TearDownTestSuite() {
    delete shipped;
    shipped = nullptr;
  }
  ShippedKitchen() { Data::Configuration::SetCurrent(&shipped->configuration); }
  ~ShippedKitchen() override {
    for (Engine::GameObject* root : scene.RootObjects()) root->Destroy();
    manager.EndOfFrame();
    Stop();
    Data::Configuration::SetCurrent(nullptr);
  }

  /// Starts a stage with the devices at their recommended levels, over the restaurant's scene.
  void Play(const std::string& restaurantId, int levelIndex, int stageIndex) {
    ASSERT_TRUE(shipped->loaded);
    auto record = shipped->configuration.Restaurants()->GetRestaurantData(restaurantId);
    ASSERT_NE(record, nullptr) << restaurantId;
    auto group = record->LevelGroupsData().find(levelIndex);
    ASSERT_NE(group, record->LevelGroupsData().end()) << levelIndex;
    level = group->second->Levels().at(stageIndex);
    services.config = &shipped_config;
    for (const auto& item :
         shipped_config.GetProcessorsAndIngredientsForLevel(restaurantId, levelIndex, stageIndex))
      save.unlockedLevels[item.itemId] = item.itemLevel;
    Engine::RegisterTypes(Base::Registry::Global());
    RegisterTypes(Base::Registry::Global());
    auto settings =
        std::make_shared<Restaurants::RestaurantSettings>(level, "", std::vector<std::string>{});
    restaurant = std::make_unique<Restaurants::Restaurant>(
        *shipped_config.GetRestaurantData(restaurantId), settings);
    services.currentRestaurant = restaurant.get();
    restaurant->Initialize();
    ASSERT_TRUE(restaurant->Game().IsInitialized());
    restaurant->Game().IsCustomerSpawnerReady = true;

    const std::filesystem::path file = std::filesystem::path(SIMMERAK_CONTENT) / "bundled" /
                                       "scenes" / (record->SceneName() + ".scene.json");
    Engine::SceneAssets assets;
    assets.findSprite = [this](std::string_view id) -> const Engine::Sprite* {
      Engine::Sprite& sprite = sprites[std::string(id)];
      sprite.name = std::string(id);
      sprite.size = {100, 100};
      return &sprite;
    };
    Engine::SceneFile::Read(file).Build(scene, assets);
    Frame(FrameSeconds);
  }
  void Frame(float seconds) {
    host.Frame(seconds);
    manager.Time().unscaledDeltaTime = seconds;
    manager.Time().deltaTime = seconds;
    manager.Routines().BeginFrame(seconds, seconds);
    manager.Update();
    manager.Routines().Update();
    Engine::TweenRunner::Shared().Update(seconds, seconds);
    manager.EndOfFrame();
  }
  /// The names of the device views that the scene shows for this stage.
  std::vector<std::string> ShownViews() {
    std::vector<std::string> names;
    for (auto* view : manager.FindComponents<ProcessorPresentationBase>())
      if (view->Object().ActiveInHierarchy()) names.push_back(view->Object().Name());
    std::sort(names.begin(), names.end());
    return names;
  }
  /// Taps a shown device view (its first spot when it holds dishes).
  void Tap(const std::string& name) {
    for (auto* view : manager.FindComponents<ProcessorPresentationBase>())
      if (view->Object().Name() == name && view->Object().ActiveInHierarchy()) {
        Engine::GameObject* target = &view->Object();
        if (auto* holder = dynamic_cast<HolderPresentationBase*>(view);
            holder && !holder->dishSpots.empty() && holder->dishSpots[0])
          target = &holder->dishSpots[0]->Object();
        Engine::PointerEvent tap;
        for (auto* handler : target->GetComponents<Engine::PointerClickHandler>())
          handler->OnPointerClick(tap);
        Frame(FrameSeconds);
        return;
      }
    throw std::runtime_error("no shown view " + name);
  }
  void Run(float seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) Frame(FrameSeconds);
  }
  /// Lets the bot play at `tapsPerSecond` until the stage ends or `seconds` pass.
  int PlayBot(float tapsPerSecond, float seconds) {
    KitchenBot bot;
    int taps = 0;
    float sinceTap = 1;
    for (int i = 0; i < int(seconds * 60) && ui.success == 0 && ui.fail == 0; ++i) {
      Frame(FrameSeconds);
      sinceTap += FrameSeconds;
      if (tapsPerSecond <= 0 || sinceTap < 1 / tapsPerSecond) continue;
      Engine::GameObject* target = bot.NextTap(*restaurant, manager);
      if (!target) continue;
      Engine::PointerEvent tap;
      for (auto* handler : target->GetComponents<Engine::PointerClickHandler>())
        handler->OnPointerClick(tap);
      ++taps;
      sinceTap = 0;
    }
    return taps;
  }

  inline static ShippedGame* shipped = nullptr;
  Flow::LevelConfigAdapter shipped_config;
  Engine::SceneManager manager;
  Engine::Scene& scene = manager.CreateScene("Kitchen");
  std::map<std::string, Engine::Sprite> sprites;
};

}  // namespace Simmerak::Gameplay::Views::Testing
