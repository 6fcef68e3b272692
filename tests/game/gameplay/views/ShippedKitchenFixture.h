/*
 * Reads the baked configuration once per test suite and plays single stages of it against the
 * restaurant's baked scene. ShippedGame owns a virtual clock, an engine frame and the framework
 * services, and drives them by hand until the configuration reports that it is initialized.
 * ShippedKitchen shares that object between its tests through a static pointer and makes its
 * configuration the current one while a test lives. A test calls Play first, which builds the
 * restaurant and then the scene, and after that reads the views with ShownViews or taps them with
 * Tap.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Clock.h"
#include "base/reflection/Registry.h"
#include "engine/EngineTypes.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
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
#include "game/gameplay/LevelFixture.h"
#include "game/gameplay/customers/CustomerSkills.h"
#include "game/gameplay/devices/DeltaTimer.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/gameplay/views/GeneratorViews.h"
#include "game/gameplay/views/KitchenSceneFixture.h"
#include "game/gameplay/views/RegisterTypes.h"

namespace Simmerak::Gameplay::Views::Testing {

using namespace Restaurants::Testing;

/// The configuration that the build bakes, read once through every reader of the game, so a
/// level can be played on the shipped devices, recipes, stages and tuning.
struct ShippedGame {
  // The order matters here: the registry is filled and put in use before the JSON is turned into
  // Config, and the config and host slots are set before the configuration initializes. The last
  // line puts the global registry back in use, so the tests themselves do not run on this private
  // one.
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
    // Initialization may need several frames. At 0.1 s of virtual time a step, the loop gives it
    // at most one second more and then stops; a configuration that is not ready by then is caught
    // by the check of loaded in Play.
    for (int frame = 0; frame < 10 && !configuration.IsInitialized(); ++frame) Step();
    Tarvello::TypeRegistry::Use(Base::Registry::Global());
  }
  // The slots hold plain pointers to members, so they are emptied here, before the members are
  // destroyed.
  ~ShippedGame() {
    Tarvello::Core::SetSlot("Tarvello.Engine.IEngineBehaviourHostService", nullptr);
    Tarvello::Core::SetSlot("Tarvello.Config", nullptr);
  }
  // The clock moves before the frame runs, so the frame sees the new time.
  void Step() {
    clock.Advance(0.1);
    frame.Step();
  }

  Base::VirtualClock clock;
  // Members are built from top to bottom and destroyed in reverse. The clock therefore has to
  // stand above this scope, and the scenes above the frame and the binding that refer to them.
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
  // Stands above the config that is built from it, so that it is destroyed after it.
  Base::Registry registry;
  std::unique_ptr<Tarvello::Config> config;
  Tarvello::Engine::EngineBehaviourHostService host;
  Data::Configuration configuration;
  // Written by the callback given to Initialize; it stays false when that callback reports a
  // failure or has not run.
  bool loaded = false;
};

/// A stage of a shipped restaurant: its records, devices and recommended levels come from the
/// baked configuration, its views from the baked kitchen scene.
class ShippedKitchen : public KitchenSceneTest {
 protected:
  // GoogleTest runs this once before the first fixture of a suite is constructed, which lets the
  // constructor below dereference the pointer. Every instantiation of a parameterized suite counts
  // as a suite of its own and reads the configuration again.
  static void SetUpTestSuite() { shipped = new ShippedGame(); }
  static void TearDownTestSuite() {
    delete shipped;
    shipped = nullptr;
  }
  ShippedKitchen() : KitchenSceneTest("Kitchen") {
    Data::Configuration::SetCurrent(&shipped->configuration);
  }
  // The kitchen is taken down while the configuration is still current; only then is the pointer
  // to it withdrawn.
  ~ShippedKitchen() override {
    TearDownKitchen();
    Data::Configuration::SetCurrent(nullptr);
  }

  /// Starts a stage with the devices at their recommended levels, over the restaurant's scene.
  void Play(const std::string& restaurantId, int levelIndex, int stageIndex) {
    // The assertions in this helper return from Play alone, so after a failure the lines that
    // follow the call in the test still run.
    ASSERT_TRUE(shipped->loaded);
    auto record = shipped->configuration.Restaurants()->GetRestaurantData(restaurantId);
    ASSERT_NE(record, nullptr) << restaurantId;
    auto group = record->LevelGroupsData().find(levelIndex);
    ASSERT_NE(group, record->LevelGroupsData().end()) << levelIndex;
    level = group->second->Levels().at(stageIndex);
    services.config = &shipped_config;
    // The recommended levels go into the save before the restaurant is constructed and initialized
    // below.
    for (const auto& item :
         shipped_config.GetProcessorsAndIngredientsForLevel(restaurantId, levelIndex, stageIndex))
      save.unlockedLevels[item.itemId] = item.itemLevel;
    auto settings =
        std::make_shared<Restaurants::RestaurantSettings>(level, "", std::vector<std::string>{});
    restaurant = std::make_unique<Restaurants::Restaurant>(
        *shipped_config.GetRestaurantData(restaurantId), settings);
    // The services learn of the restaurant before Initialize runs on it.
    services.currentRestaurant = restaurant.get();
    restaurant->Initialize();
    ASSERT_TRUE(restaurant->Game().IsInitialized());
    restaurant->Game().IsCustomerSpawnerReady = true;
    // The scene comes last, when the game it shows is already initialized. Its file is named after
    // the record's scene, not after the restaurant id.
    BuildScene(record->SceneName() + ".scene.json");
  }
  /// The names of the device views that the scene shows for this stage.
  std::vector<std::string> ShownViews() {
    std::vector<std::string> names;
    // A view counts as shown only if its object and all the parents above it are active.
    for (auto* view : manager.FindComponents<ProcessorPresentationBase>())
      if (view->Object().ActiveInHierarchy()) names.push_back(view->Object().Name());
    // Sorting makes the result independent of the search order, so expected lists have to be in
    // alphabetical order too.
    std::sort(names.begin(), names.end());
    return names;
  }
  /// Taps a shown device view (its first spot when it holds dishes).
  void Tap(const std::string& name) {
    for (auto* view : manager.FindComponents<ProcessorPresentationBase>())
      if (view->Object().Name() == name && view->Object().ActiveInHierarchy()) {
        // The view's own object takes the click unless it is a holder whose first spot exists; an
        // empty spot list or a null first spot falls back to the view.
        Engine::GameObject* target = &view->Object();
        if (auto* holder = dynamic_cast<HolderPresentationBase*>(view);
            holder && !holder->dishSpots.empty() && holder->dishSpots[0])
          target = &holder->dishSpots[0]->Object();
        Click(*target);
        // One frame runs after the click, so the caller sees the state after an update.
        Frame(FrameSeconds);
        return;
      }
    // An exception ends the whole test at once, so a misspelt or hidden view cannot pass as a tap
    // that did nothing.
    throw std::runtime_error("no shown view " + name);
  }

  inline static ShippedGame* shipped = nullptr;
  // Play hands the address of this member to the services. The destructor's body takes the kitchen
  // down while the member still exists.
  Flow::LevelConfigAdapter shipped_config;
};

}  // namespace Simmerak::Gameplay::Views::Testing
