/*
 * Plays a small pancake café level through its baked kitchen scene and checks that views,
 * customers and level outcome follow the running restaurant. The fixture's constructor only fills
 * in records; Load then starts the level and builds the scene, so a test that needs a seed, real
 * art or a screen size sets it before Load. The tests then step frames, tap by hand or through the
 * bot, and compare the views with the devices behind them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/Random.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"
#include "game/gameplay/views/CustomerPresentation.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/DishPresentation.h"
#include "game/gameplay/views/DishTimerPresentation.h"
#include "game/gameplay/views/KitchenSceneFixture.h"
#include "game/gameplay/views/OrderPresentation.h"
#include "kitchenbot/KitchenBot.h"

namespace Simmerak::Gameplay::Views {
namespace {

using namespace Restaurants::Testing;

// The prefix shared by the record ids below. Device ids add a number, as in cooker+1, and the
// scene's objects carry the same name without the prefix, which is why the view lookups leave it
// out.
const std::string P = "sf.r1_pancakes_cafe.";

/// The café's first-level kitchen, its records as the shipped configuration gives them, with the
/// baked kitchen scene loaded over it.
class KitchenScene : public Testing::KitchenSceneTest {
 protected:
  // These records must be complete before Start, which Load calls. Together they form one chain:
  // the tray gives raw doughnuts, the cooker turns them into finished ones, and plates and icing
  // take those, with coffee made on the side.
  KitchenScene() : KitchenSceneTest("Restaurant_sf_r1_pancakes_cafe") {
    config.startOffset = 1;
    save.unlockedLevels = {{P + "donut", 1},          {P + "donut_done", 1},
                           {P + "donut_burn", 1},     {P + "icing_chocolate", 1},
                           {P + "coffee", 1},         {P + "donut_generator", 1},
                           {P + "cooker", 1},         {P + "plates", 1},
                           {P + "coffee_machine", 1}, {P + "icing_chocolate_generator", 1}};
    config.recipes = {D(P + "donut_done"), D(P + "donut_done;" + P + "icing_chocolate@1"),
                      D(P + "coffee@1")};
    config.trash = {D(P + "donut_burn")};
    auto tray = AddDevice<Data::GeneratorDataContainer>(P + "donut_generator+1");
    tray->generatedDish = D(P + "donut@1");
    tray->requireInput = true;
    auto cooker = AddDevice<Data::TemporalTransformerDataContainer>(P + "cooker+1");
    cooker->capacity = 2;
    cooker->time = 4;
    cooker->validInputs = {D(P + "donut")};
    // The output of the first transition is the input of the second, so a doughnut left in the
    // cooker goes from donut to donut_done to donut_burn. The last one is listed in config.trash
    // above.
    cooker->transitions = {
        {Restaurants::Records::DishTransitionType::Default, D(P + "donut"), D(P + "donut_done")},
        {Restaurants::Records::DishTransitionType::Burning, D(P + "donut_done"),
         D(P + "donut_burn")}};
    auto plates = AddDevice<Data::ContainerDataContainer>(P + "plates+1");
    plates->capacity = 2;
    plates->requirement = D(P + "donut_done;optional;optional");
    auto icing = AddDevice<Data::TransformerDataContainer>(P + "icing_chocolate_generator+1");
    // The input names none in its second place, and the result has keep in the first place and the
    // icing in the second.
    icing->transitions = {{Restaurants::Records::DishTransitionType::Default,
                           D(P + "donut_done;none"), D("keep;" + P + "icing_chocolate@1")}};
    auto coffee = AddDevice<Data::GeneratorDataContainer>(P + "coffee_machine+1");
    coffee->generatedDish = D(P + "coffee@1");
    // Unlike the tray, the machine is set to need no input, and the first test expects its free
    // spot to show an empty cup.
    coffee->requireInput = false;
    coffee->capacity = 1;
    coffee->time = 5;
    coffee->generationType = Data::GenerationType::Parallel;
    stage->customersCount = 4;
    stage->ordersPlaced = 5;
    // As many dishes are needed as orders are placed, so a win leaves no order to spare.
    stage->dishesToWin = 5;
  }
  // The level has to run before the scene is built, as the views bind to its devices.
  void Load() {
    Start();
    BuildScene("Restaurant_sf_r1_pancakes_cafe.scene.json");
  }
  /// A device view by its object's name, shown or not.
  ProcessorPresentationBase* AnyView(const std::string& name) {
    // Searches only below the root named Kitchen and passes true to include inactive children, so
    // hidden devices are found too. A name that is not there gives null.
    for (Engine::GameObject* root : scene.RootObjects())
      if (root->Name() == "Kitchen")
        for (auto* view : root->GetComponentsInChildren<ProcessorPresentationBase>(true))
          if (view->Object().Name() == name) return view;
    return nullptr;
  }
  template <typename View>
  View& ViewOf(const std::string& name) {
    auto* view = dynamic_cast<View*>(AnyView(name));
    // Covers both a missing object and a view of another type, since dynamic_cast turns either
    // into null. It throws because a function that returns a reference cannot use a fatal gtest
    // assertion.
    if (!view) throw std::runtime_error("no view " + name);
    return *view;
  }
};

TEST_F(KitchenScene, TheBakedKitchenBindsAViewToEveryDeviceOfTheLevelAndHidesTheOthers) {
  Load();
  EXPECT_TRUE(ViewOf<GeneratorPresentation>("donut_generator+1").IsActive());
  auto& cooker = ViewOf<TemporalTransformerPresentation>("cooker+1");
  EXPECT_TRUE(cooker.IsActive()) << "two spots and two rings, as the record asks";
  EXPECT_TRUE(ViewOf<ContainerPresentation>("plates+1").IsActive());
  EXPECT_TRUE(ViewOf<GeneratorPresentation>("coffee_machine+1").IsActive());
  EXPECT_TRUE(ViewOf<GeneratorPresentation>("coffee_machine+1").EmptyVersionAvailable())
      << "the coffee machine shows an empty cup on its free spot";
  EXPECT_TRUE(ViewOf<TransformerPresentation>("icing_chocolate_generator+1").IsActive());
  // A device the level does not have may be absent from the scene or present but inactive; either
  // passes.
  for (const char* other :
       {"cooker+2", "plates+3", "coffee_machine+2", "icing_strawberry_generator+1"})
    EXPECT_FALSE(AnyView(other) && AnyView(other)->Object().ActiveSelf()) << other;
  EXPECT_TRUE(game().IsCustomerSpawnerReady);

  // A tap on the tray sends dough to the fryer, where it shows and its ring runs.
  Click(ViewOf<GeneratorPresentation>("donut_generator+1").Object());
  // Two seconds is half the cooker's time of 4, so the doughnut should still be cooking when the
  // checks below look at spot 0.
  Run(2);
  ASSERT_NE(Get<Restaurants::TemporalTransformer>(P + "cooker+1").GetDish(0), nullptr);
  EXPECT_NE(cooker.SpotDish(0), nullptr);
  EXPECT_TRUE(cooker.CookingEffectShown(0) || cooker.timerPresentations[0]->Object().ActiveSelf());
}

TEST_F(KitchenScene, CustomersComeToTheCounterWithBubblesAndAnIdlePlayerLoses) {
  Load();
  auto& spawner = *manager.FindComponent<CustomerPresentationSpawner>();
  bool bubbled = false;
  // Allows up to 1200 frames, 20 seconds at 60 frames a second, and stops early once a bubble with
  // dishes has been seen.
  for (int i = 0; i < 60 * 20 && !bubbled; ++i) {
    Frame(FrameSeconds);
    for (int spot = 0; spot < CustomerPresentationSpawner::SpotCount; ++spot)
      if (CustomerPresentation* view = spawner.OnSpot(spot); view && view->Order())
        bubbled = !view->Order()->DishPreviews().empty();
  }
  EXPECT_TRUE(bubbled) << "a waiting customer shows its order";
  RunUntilTheLevelEnds(240);
  // Comparing with exactly 1 also catches a loss that is reported twice.
  EXPECT_EQ(ui.fail, 1) << "nobody served, the level is lost";
  EXPECT_EQ(ui.success, 0);
}

TEST_F(KitchenScene, TheBotWinsTheLevelByTappingAtMostThreeTimesASecond) {
  // Orders that leave an iced doughnut over: the bot must not count it as food on its way.
  Base::Random::Default().Seed(2);
  // Comes after the seeding, so that what the level draws from the default generator from its
  // start on repeats from run to run.
  Load();
  const int taps = PlayBot(KitchenBot::MinSecondsBetweenTaps, 300);
  EXPECT_EQ(ui.success, 1) << "after " << taps << " taps";
  EXPECT_EQ(ui.fail, 0);
  // Five dishes win the level, so a win with no more taps than that would mean dishes were served
  // without being prepared.
  EXPECT_GT(taps, 5);
}

TEST_F(KitchenScene, ARetryLetsTheOldViewsGoOfTheDevicesItFreesBeforeTheSceneReloads) {
  Load();
  KitchenBot bot;
  for (int i = 0; i < 60 * 8; ++i) {
    Frame(FrameSeconds);
    // Lets the bot try on frames 0, 20, 40 and so on, three times a second and 24 times in the 8
    // seconds.
    if (i % 20 != 0) continue;
    if (Engine::GameObject* target = bot.NextTap(*restaurant, manager)) Click(*target);
  }
  // Plain pointers to views of the old scene. They can still be read after the restart because
  // Stop and Start leave the scene's objects alone; TearDownKitchen is what destroys those.
  std::vector<ProcessorPresentationBase*> shown;
  for (auto* view : manager.FindComponents<ProcessorPresentationBase>())
    if (view->IsActive()) shown.push_back(view);
  // Without a bound view the loop below would check nothing and the test would pass emptily.
  ASSERT_FALSE(shown.empty());
  // "Try again": the flow deinitializes and frees the restaurant and makes the next one while
  // the old kitchen scene is still up; its reload comes frames later.
  Stop();
  // Start alone, not Load: a new restaurant exists now, but no scene has been built for it.
  Start();
  for (auto* view : shown) {
    EXPECT_FALSE(view->IsActive()) << view->dishProcessorId;
    EXPECT_EQ(view->Processor(), nullptr) << view->dishProcessorId;
    EXPECT_TRUE(view->Object().ActiveSelf()) << "the old kitchen stays on screen until it goes";
  }
  // Keeps stepping for 120 frames to show that the old views do not bind to the new restaurant
  // later on either.
  for (int i = 0; i < 60 * 2; ++i) {
    Frame(FrameSeconds);
    EXPECT_EQ(bot.NextTap(*restaurant, manager), nullptr) << "no view of the old scene is bound";
  }
}

/// The kitchen drawn with its real art in mid-level, the bot playing; with $SIMMERAK_SHOT_DIR
/// the frame is kept for a person to put beside the reference picture.
TEST_F(KitchenScene, MidLevelTheKitchenDrawsItsArt) {
  Testing::KitchenArt art;
  // Has to come before Load, because BuildScene hands out a stub for any id it does not find in
  // the sprites map.
  UseArt(art);
  // Set before the first frame so that the scene is laid out for the same size that DrawWorld cuts
  // out below.
  manager.Screen().width = 1920;
  manager.Screen().height = 1080;
  Load();
  // Stops after 33 seconds, or sooner if the level ends. Passing the art dresses the customers as
  // they arrive.
  PlayBot(KitchenBot::MinSecondsBetweenTaps, 33, &art);
  const Engine::Bitmap frame = DrawWorld(art, {1920, 1080});
  if (const char* folder = std::getenv("SIMMERAK_SHOT_DIR"))
    Engine::SavePng(frame, std::filesystem::path(folder) / "kitchen-mid-level.png");
  // The backdrop covers the screen: no black shows at its corners or under the fryer.
  for (auto [x, y] : {std::pair{10, 10}, std::pair{1900, 1070}, std::pair{580, 760}}) {
    // DrawWorld clears to black, so a spot that nothing covers sums to 0. The sum must exceed 60:
    // a pixel of 20, 20, 20 fails and one of 21, 20, 20 passes.
    const Engine::Color32 pixel = frame.At(x, y);
    EXPECT_GT(int(pixel.r) + pixel.g + pixel.b, 60) << x << "," << y;
  }
}

}  // namespace
}  // namespace Simmerak::Gameplay::Views
