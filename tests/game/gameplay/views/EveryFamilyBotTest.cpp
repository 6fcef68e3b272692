/*
 * Plays a made-up level through its views with the kitchen bot and checks that taps alone win it.
 * The fixture's constructor writes the device records, BuildScene makes the views that refer to
 * them by id, and binding joins each view to the running restaurant, so it has to follow Start.
 * The game loops then step host and scene together and ask the bot for a target once enough time
 * has passed since its last tap. The second test restarts the level under the same scene and the
 * same bot.
 */
#include <gtest/gtest.h>

#include "../LevelFixture.h"
#include "base/Random.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"
#include "game/gameplay/views/AssemblyViews.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/DishPresentation.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/gameplay/views/DishTimerPresentation.h"
#include "game/gameplay/views/FrameStep.h"
#include "game/gameplay/views/FuelViews.h"
#include "game/gameplay/views/GeneratorViews.h"
#include "game/gameplay/views/TransformerViews.h"
#include "kitchenbot/KitchenBot.h"

namespace Simmerak::Gameplay::Views {
namespace {

using namespace Restaurants::Testing;
using Type = Restaurants::Records::DishTransitionType;

/// A kitchen that needs every device family the café lacks: burgers built on an assembly spot
/// from buns and patties grilled over fuel, dim sum assembled in a steamer from an egg and a
/// sausage sauce that a refill well tops up, shakes made on a blender's variant buttons, and
/// toast that an oven turns out a while after its tap.
class EveryFamilyKitchen : public LevelTest {
 protected:
  EveryFamilyKitchen() {
    config.startOffset = 1;
    config.burningTime = 8;
    // Foods and devices share this list, and each gets level 1 in the save.
    const char* items[] = {"bun",     "patty",   "patty_done", "patty_burnt", "basket", "egg",
                           "sausage", "water",   "shake_a",    "shake_b",     "bread",  "toast",
                           "patties", "grill",   "board",      "steamer",     "eggs",   "sauce",
                           "well",    "blender", "breads",     "oven",        "tray"};
    for (const char* item : items) save.unlockedLevels[item] = 1;
    config.recipes = {D("bun,patty_done"), D("basket,egg,sausage"), D("shake_a"), D("shake_b"),
                      D("toast")};
    config.trash = {D("patty_burnt")};
    stage->customersCount = 8;
    // 8 customers share 10 orders, and winning takes 10 dishes, so there is no order to spare.
    stage->ordersPlaced = 10;
    stage->dishesToWin = 10;
    stage->customerWaitingTime = 60;

    auto patties = AddDevice<Data::GeneratorDataContainer>("patties");
    patties->generatedDish = D("patty");
    patties->requireInput = true;
    auto grill = AddDevice<Data::TemporalTransformerDataContainer>("grill");
    grill->capacity = 2;
    grill->time = 3;
    grill->validInputs = {D("patty")};
    // The second transition starts from the result of the first: a patty left on the grill goes
    // from patty to patty_done to patty_burnt, which is the dish that config.trash lists.
    grill->transitions = {{Type::Default, D("patty"), D("patty_done")},
                          {Type::Burning, D("patty_done"), D("patty_burnt")}};
    grill->fuelBased = true;
    grill->fullFuelTime = 40;
    grill->fuelAdditionPercentage = 0.25f;
    grill->fuelBoostThreshold = 0.9f;
    auto board = AddDevice<Data::AssemblySpotDataContainer>("board");
    board->capacity = 2;
    board->emptySpot = D("bun");
    // The result is spelled as the first recipe is, so a bun that receives a patty_done is a dish
    // that customers order.
    board->assembliesData = {{D("bun"), D("patty_done"), D("bun,patty_done")}};

    auto steamer = AddDevice<Data::AssemblerGeneratorDataContainer>("steamer");
    steamer->emptySpot = D("basket");
    // The basket counts as one of the three: basket, egg and sausage make 3, so steaming has to
    // wait for both the egg and the sauce.
    steamer->requiredComponentsToGenerate = 3;
    steamer->requireInput = true;
    steamer->time = 2;
    auto eggs = AddDevice<Data::TransformerDataContainer>("eggs");
    eggs->transitions = {{Type::Default, D("basket"), D("basket,egg")}};
    auto sauce = AddDevice<Data::TransformerRefillableDataContainer>("sauce");
    sauce->maxFillCount = 3;
    sauce->refillDishRequired = D("water");
    // The input already holds the egg, so the order is fixed: a bare basket has no transition here
    // and must go through eggs first.
    sauce->transitions = {{Type::Default, D("basket,egg"), D("basket,egg,sausage")}};
    auto well = AddDevice<Data::RefillGeneratorDataContainer>("well");
    well->generatedDish = D("water");
    well->requireInput = true;
    well->time = 1;
    // A batch of 3 equals the sauce's maxFillCount.
    well->bulkSize = 3;

    auto blender = AddDevice<Data::MultiGeneratorDataContainer>("blender");
    blender->capacity = 2;
    blender->time = 2;
    blender->generatedDishes = {D("shake_a"), D("shake_b")};

    auto breads = AddDevice<Data::GeneratorDataContainer>("breads");
    breads->generatedDish = D("bread");
    breads->requireInput = true;
    auto tray = AddDevice<Data::ContainerDataContainer>("tray");
    tray->capacity = 2;
    // The oven's transition starts from the same bread that this tray requires, so breads, tray
    // and oven form one chain that ends in toast.
    tray->requirement = D("bread");
    auto oven = AddDevice<Data::DelayedTransformerDataContainer>("oven");
    oven->time = 2;
    oven->transitions = {{Type::Default, D("bread"), D("toast")}};
  }
  ~EveryFamilyKitchen() override {
    // The scene's objects go and the frame ends before the level stops, so the views are taken
    // down while the restaurant they are bound to still exists.
    for (Engine::GameObject* root : scene.RootObjects()) root->Destroy();
    manager.EndOfFrame();
    Stop();
  }

  /// The scene as the kitchen bake lays it out: a dish pool drawing every food, and a view of
  /// its family for each device, with its spots, rings, buttons and the fuel button.
  void BuildScene() {
    Engine::GameObject& poolObject = scene.CreateObject("DishPool");
    Engine::GameObject& prototype = poolObject.AddChild("Dish");
    prototype.SetActive(false);
    // Water has no graphic: the well makes it for the sauce, and no recipe contains it.
    for (const char* id : {"bun", "patty", "patty_done", "patty_burnt", "basket", "egg", "sausage",
                           "shake_a", "shake_b", "bread", "toast"}) {
      auto& graphic = prototype.AddChild(id).AddComponent<DishComponentPresentation>();
      graphic.componentId = id;
      graphic.Object().SetActive(false);
    }
    auto& dish = prototype.AddComponent<DishPresentation>();
    poolObject.AddComponent<DishPool>().dishPresentation = &dish;

    // The two numbers are spots and rings. Where a capacity of 2 is set above, on the grill,
    // board, blender and tray, the view gets 2 spots to match.
    View<GeneratorPresentation>("patties", 0, 0);
    auto& grill = View<TemporalTransformerPresentation>("grill", 2, 2);
    for (int i = 0; i < 3; ++i)
      grill.fuelLevelsObjects.emplace_back(&grill.Object().AddChild("Fuel" + std::to_string(i)));
    View<AssemblySpotPresentation>("board", 2, 0);
    View<AssemblerGeneratorPresentation>("steamer", 1, 1);
    View<TransformerPresentation>("eggs", 0, 0);
    View<TransformerRefillablePresentation>("sauce", 0, 0);
    View<RefillGeneratorPresentation>("well", 0, 1);
    auto& blender = View<MultiGeneratorPresentation>("blender", 2, 0);
    // The blender's rings hang on its variant buttons and not on its spots, which is why its View
    // call asks for 0 rings. Two buttons match the two generatedDishes.
    for (int i = 0; i < 2; ++i) {
      Engine::GameObject& button = blender.Object().AddChild("Variant" + std::to_string(i));
      blender.variantSpots.emplace_back(&button.AddComponent<MultiGeneratorVariantSpot>());
      blender.timerPresentations.emplace_back(&Ring(button));
    }
    View<GeneratorPresentation>("breads", 0, 0);
    View<ContainerPresentation>("tray", 2, 0);
    View<DelayedTransformerPresentation>("oven", 0, 0).timerPresentation =
        &Ring(scene.CreateObject("OvenRing"));
    auto& fuel = scene.CreateObject("FuelPresentation").AddComponent<FuelPresentation>();
    fuel.fueledObjects = {&grill.Object()};
  }
  DishTimerPresentation& Ring(Engine::GameObject& parent) {
    Engine::GameObject& object = parent.AddChild("Ring");
    object.SetActive(false);
    return object.AddComponent<DishTimerPresentation>();
  }
  // Makes a view under `views`, with the id serving both as object name and as dishProcessorId;
  // the first test's tally relies on that name. Spots are added to holder views only, and the
  // first `rings` spots get a ring each: the grill's 2 and 2 give Spot0 and Spot1, both with a
  // ring.
  template <typename V>
  V& View(const std::string& id, int spots, int rings) {
    Engine::GameObject& object = views.AddChild(id);
    auto& view = object.AddComponent<V>();
    view.dishProcessorId = id;
    if constexpr (std::is_base_of_v<HolderPresentationBase, V>)
      for (int i = 0; i < spots; ++i) {
        Engine::GameObject& spot = object.AddChild("Spot" + std::to_string(i));
        view.dishSpots.emplace_back(&spot.AddComponent<DishSpot>());
        // Decided at compile time, so a holder view without timerPresentations still compiles and
        // simply gets no rings.
        if constexpr (requires { view.timerPresentations; })
          if (i < rings) view.timerPresentations.emplace_back(&Ring(spot));
      }
    // The well's rings sit on the view itself; its call passes 0 spots, so the loop above adds
    // none.
    if constexpr (std::is_same_v<V, RefillGeneratorPresentation>)
      for (int i = 0; i < rings; ++i) view.timerPresentations.emplace_back(&Ring(object));
    return view;
  }
  void Frame(float seconds) { Testing::StepFrame(host, manager, seconds); }

  // These three must keep this order: the scene is made from the manager and `views` from the
  // scene, and members are initialized as declared.
  Engine::SceneManager manager;
  Engine::Scene& scene = manager.CreateScene("Kitchen");
  Engine::GameObject& views = scene.CreateObject("Kitchen");
};

TEST_F(EveryFamilyKitchen, TheBotWinsByTapsAloneWithEveryFamily) {
  Base::Random::Default().Seed(4);  // orders of every kind
  Start();
  BuildScene();
  for (auto* view : views.GetComponentsInChildren<ProcessorPresentationBase>(true))
    view->Bind(PresentationContext::FromCurrentRestaurant());
  // Stops here with the device's name, instead of after a long game that one missing view would
  // spoil.
  for (auto* view : views.GetComponentsInChildren<ProcessorPresentationBase>(true))
    ASSERT_TRUE(view->IsActive()) << view->dishProcessorId;
  KitchenBot bot;
  std::map<std::string, int> tapped;  // by device
  float sinceTap = 1;
  // At most 24,000 frames, 400 seconds at 60 a second, so that a game that gets stuck still ends.
  for (int i = 0; i < 60 * 400 && ui.success == 0 && ui.fail == 0; ++i) {
    Frame(FrameSeconds);
    sinceTap += FrameSeconds;
    if (sinceTap < KitchenBot::MinSecondsBetweenTaps) continue;
    Engine::GameObject* target = bot.NextTap(*restaurant, manager);
    // Without a target sinceTap is left alone, so the bot is asked again on the next frame.
    if (!target) continue;
    // Climbs to the direct child of `views`, or to a scene root for objects outside it. A tap on
    // Variant1 thus counts for blender, and one on the fuel button for FuelPresentation.
    Engine::GameObject* device = target;
    while (device->Transform().ParentTransform() &&
           &device->Transform().ParentTransform()->Object() != &views)
      device = &device->Transform().ParentTransform()->Object();
    ++tapped[device->Name()];
    Engine::PointerEvent tap;
    for (auto* handler : target->GetComponents<Engine::PointerClickHandler>())
      handler->OnPointerClick(tap);
    sinceTap = 0;
  }
  std::string taps;
  for (const auto& [name, count] : tapped) taps += name + ":" + std::to_string(count) + " ";
  EXPECT_EQ(ui.success, 1) << taps;
  EXPECT_EQ(ui.fail, 0) << taps;
  // Indexing the map gives 0 for a device that was never tapped, which fails the check. The
  // summary in `taps` was built earlier, so it lists only devices that were tapped.
  for (const char* device : {"patties", "grill", "board", "FuelPresentation", "steamer", "eggs",
                             "sauce", "well", "blender", "breads", "oven", "tray"})
    EXPECT_GT(tapped[device], 0) << device << " was never tapped: " << taps;
  EXPECT_LT(tapped["steamer"], 12) << "the steamer is tapped to start, not while it works";
}

TEST_F(EveryFamilyKitchen, ABotKeptAcrossARetryPlaysTheDevicesMadeAgain) {
  // A retry frees the devices and makes them again, most likely where the old ones stood: a bot
  // that kept what it read of the old ones would read freed memory and plan with devices gone.
  Base::Random::Default().Seed(4);
  auto bind = [this] {
    for (auto* view : views.GetComponentsInChildren<ProcessorPresentationBase>(true))
      view->Bind(PresentationContext::FromCurrentRestaurant());
  };
  // Declared outside `play`, so whatever the bot remembers is carried from the first try into the
  // second.
  KitchenBot bot;
  auto play = [&](float seconds) {
    int taps = 0;
    float sinceTap = 1;
    for (int i = 0; i < int(60 * seconds) && ui.success == 0 && ui.fail == 0; ++i) {
      Frame(FrameSeconds);
      sinceTap += FrameSeconds;
      if (sinceTap < KitchenBot::MinSecondsBetweenTaps) continue;
      // The restaurant is looked up again for each tap, so after the restart the bot is handed the
      // new one.
      Engine::GameObject* target = bot.NextTap(*restaurant, manager);
      if (!target) continue;
      Engine::PointerEvent tap;
      for (auto* handler : target->GetComponents<Engine::PointerClickHandler>())
        handler->OnPointerClick(tap);
      sinceTap = 0;
      ++taps;
    }
    return taps;
  };
  Start();
  BuildScene();
  bind();
  ASSERT_GT(play(30), 5);
  // Also needed for the second run: `play` ends at once if either count is no longer 0.
  ASSERT_EQ(ui.success + ui.fail, 0) << "the first try is cut short";
  Stop();
  Start();
  // The scene is not built again; the existing views are bound to the devices of the new
  // restaurant.
  bind();
  EXPECT_GT(play(400), 10);
  EXPECT_EQ(ui.success, 1);
  EXPECT_EQ(ui.fail, 0);
}

}  // namespace
}  // namespace Simmerak::Gameplay::Views
