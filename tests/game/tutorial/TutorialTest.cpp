/*
 * Plays the first tutorial against a fake environment by calling the TutorialModule hooks by hand,
 * then reads the result from the fakes: overlay calls, kitchen pause and input lock, and recorded
 * progress. The fixture builds seven step records and a module, PlayLevel brings a level to its
 * start, and RightTap and WrongTaps send the hooks that should or should not move the script on.
 * Tests that use them depend on this order: create the tutorial, play the level, then tap from
 * step 0 upwards. The last two tests need no fixture and check dish strings, device ids, overlay
 * holes and hand direction directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/config/TutorialsConfig.h"
#include "game/gameplay/customers/Customer.h"
#include "game/gameplay/dishes/Dish.h"
#include "game/support/GameFixture.h"
#include "game/tutorial/FirstTutorial.h"
#include "game/tutorial/TutorialFakes.h"
#include "game/tutorial/TutorialModule.h"
#include "game/tutorial/UITutorialForceClickHUD.h"

namespace Simmerak::Tutorial {
namespace {

using Data::TutorialType;

using namespace Testing;

// Record i gets the key numbered i + 1, so step 0 shows TutorialFirst1. The dish strings sit on
// record 0 alone, and with a count of zero that block is skipped because there is no record to
// hold them.
std::shared_ptr<Data::TutorialData> Steps(TutorialType type, int count) {
  auto data = std::make_shared<Data::TutorialData>();
  data->id = type;
  for (int i = 0; i < count; ++i) {
    Data::TutorialStepData step;
    step.speakLocaleKey = "TutorialFirst" + std::to_string(i + 1);
    data->stepsData.push_back(step);
  }
  if (count > 0)
    data->stepsData[0].additionalDatas = {{"dish1", "donut_done;icing_chocolate"},
                                          {"dish2", "coffee"}};
  return data;
}

// Holds one module with its fakes. SetUp also works when a test calls it again in its body, which
// replaces both the module and the environment.
class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Simmerak::Testing::RegisterAllTypes();
    auto owned = std::make_unique<FakeEnvironment>();
    // The raw pointer must be taken before the move below, which leaves owned empty.
    env = owned.get();
    dish = std::make_shared<Gameplay::Restaurants::Dish>();
    env->progress.data[TutorialType::FirstTutorial] = Steps(TutorialType::FirstTutorial, 7);
    module = std::make_unique<TutorialModule>(std::move(owned));
    // Connected before a test creates a tutorial, because the first step is announced during
    // creation and would otherwise be missed.
    module->TutorialStepStarted.Connect(
        [this](const std::string& name, int) { announced.push_back(name); }, listening);
  }

  // Gives null both when no tutorial is current and when the current one is of another class, so
  // tests check it before use wherever the script may have ended.
  FirstTutorial* First() const {
    return dynamic_cast<FirstTutorial*>(module->GetCurrentTutorial());
  }

  /// The level loads and starts as the game flow drives it.
  void PlayLevel() {
    // The window is unlocked before the start, so the delayed start at the end can go through on
    // its first try. With the window still locked it would return false and no customer would
    // spawn.
    module->OnRestaurantInitialized();
    module->UnlockTutorialStartWindow();
    module->OnRestaurantStart();
    module->TryDelayedRestaurantStart(true);
  }

  /// The hook that the step expects; false once the tutorial has ended.
  void RightTap(int step) {
    switch (step) {
      case 0:
        module->OnTutorialTapAnywhere();
        break;
      case 2:
        // Step 2 waits for the dish to move, not for a click by the player, so its hook is the
        // transition.
        module->OnDishTransition(*dish);
        break;
      case 4:
        module->OnDishProcessorClicked(nullptr, "sf.r1_pancakes_cafe.icing_chocolate_generator");
        break;
      default:
        // Steps 1, 3, 5 and 6 land here: they expect a click on a dish holder, and the id passed
        // does not matter to them.
        module->OnDishHolderClicked(nullptr, "any");
        break;
    }
  }

  // Fires the hooks that the current step does not wait for. At step 4, for example, it sends the
  // tap anywhere, the transition, the holder click and the trashing, but no processor click. Needs
  // a running first tutorial, since First() is dereferenced at once.
  void WrongTaps() {
    int step = First()->CurrentStep();
    if (step != 0) module->OnTutorialTapAnywhere();
    if (step != 2) module->OnDishTransition(*dish);
    if (step != 4) module->OnDishProcessorClicked(nullptr, "x");
    if (step != 1 && step != 3 && step != 5 && step != 6) module->OnDishHolderClicked(nullptr, "x");
    module->OnDishTrashed();
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(First()->CurrentStep(), step) << "a wrong tap advanced the tutorial";
  }

  // Not owned: it points into the environment that module holds, so it is valid only while that
  // module lives.
  FakeEnvironment* env = nullptr;
  std::unique_ptr<TutorialModule> module;
  // Step names in the order heard. SetUp does not clear it, so names pile up if a test calls SetUp
  // again.
  std::vector<std::string> announced;
  Base::Lifetime listening;
  std::shared_ptr<Gameplay::Restaurants::Dish> dish;
};

TEST_F(TutorialTest, FirstTutorialAdvancesOnlyOnTheTapsItPointsAt) {
  module->ForceTutorialCreation(TutorialType::FirstTutorial);
  ASSERT_NE(First(), nullptr);
  EXPECT_EQ(announced, std::vector<std::string>{"FirstTutorial_1"});

  module->OnRestaurantInitialized();
  // One stack for each dish string of record 0, in the order dish1, dish2.
  ASSERT_EQ(env->kitchen.stacked.size(), 2u);
  // The semicolon in "donut_done;icing_chocolate" parts two layers, and each id gains the
  // restaurant prefix, so the donut has two layers of one id each.
  DishDefinition donut{
      {{"sf.r1_pancakes_cafe.donut_done"}, {"sf.r1_pancakes_cafe.icing_chocolate"}}};
  DishDefinition coffee{{{"sf.r1_pancakes_cafe.coffee"}}};
  EXPECT_EQ(env->kitchen.stacked[0], std::vector<DishDefinition>{donut});
  EXPECT_EQ(env->kitchen.stacked[1], std::vector<DishDefinition>{coffee});

  // The start waits for the start window.
  module->OnRestaurantStart();
  // Two conditions must both hold: an unlocked window and a true argument. Each is tried here
  // without the other before the start succeeds, and nothing may spawn until then.
  EXPECT_FALSE(module->TryDelayedRestaurantStart(true));
  EXPECT_EQ(env->kitchen.spawns, 0);
  module->UnlockTutorialStartWindow();
  EXPECT_FALSE(module->TryDelayedRestaurantStart(false));
  EXPECT_TRUE(module->TryDelayedRestaurantStart(true));
  EXPECT_EQ(env->kitchen.spawns, 2);
  EXPECT_TRUE(env->kitchen.paused);
  ASSERT_EQ(env->overlay.calls.back().kind, "message");
  EXPECT_EQ(env->overlay.calls.back().key, "TutorialFirst1");

  // Set before the loop because the second hole is placed at this point once the script rings the
  // customer.
  env->kitchen.customerPoint = glm::vec2(7, 8);
  // One row for each right tap that leads to another step. The tap at step 6 ends the tutorial, so
  // it has no row and is checked after the loop.
  struct Expect {
    int step;
    glm::vec3 hole1;
    float size;
    ShowHand hand;
    bool second;
    bool paused;
    // The lock is held only after the tap at step 1, while step 2 waits for the dish transition.
    // The kitchen must run unpaused for that, and the lock is released when the transition
    // arrives.
    int lock;
  };
  // After the right tap at `step`: what the overlay shows and the kitchen's state.
  const Expect expected[] = {
      {0, {100, 10, 0}, 1.2f, ShowHand::Calculated, false, true, 0},
      {1, {200, 10, 0}, 2, ShowHand::None, false, false, 1},
      {2, {200, 10, 0}, 2, ShowHand::Right, false, true, 0},
      {3, {300, 10, 0}, 1.2f, ShowHand::Left, false, false, 0},
      {4, {400, 10, 0}, 1.3f, ShowHand::Right, true, true, 0},
      {5, {500, 10, 0}, 1.2f, ShowHand::Calculated, true, false, 0},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.step);
    // Wrong hooks go first, so the step is shown to hold its place before the right one moves it.
    WrongTaps();
    RightTap(e.step);
    ASSERT_NE(First(), nullptr);
    EXPECT_EQ(First()->CurrentStep(), e.step + 1);
    const OverlayCall& call = env->overlay.calls.back();
    ASSERT_EQ(call.kind, "show");
    // Keys count from 1 and the tap has already moved one step on, hence the 2: the tap at step 0
    // brings up TutorialFirst2.
    EXPECT_EQ(call.key, "TutorialFirst" + std::to_string(e.step + 2));
    EXPECT_EQ(call.hole1, e.hole1);
    EXPECT_FLOAT_EQ(call.size1, e.size);
    EXPECT_EQ(call.hand, e.hand);
    EXPECT_EQ(call.second, e.second);
    if (e.second) {
      EXPECT_EQ(call.hole2, glm::vec3(7, 8, 0));
    }
    EXPECT_EQ(env->kitchen.paused, e.paused);
    EXPECT_EQ(env->kitchen.inputLock, e.lock);
  }
  WrongTaps();
  RightTap(6);
  EXPECT_EQ(module->GetCurrentTutorialType(), TutorialType::None);
  EXPECT_TRUE(module->IsFirstTutorialFinished());
  EXPECT_FALSE(env->overlay.visible);
  EXPECT_FALSE(env->kitchen.paused);
  EXPECT_EQ(env->kitchen.inputLock, 0);
  // One name for each of the seven steps, the first from creation; finishing announces nothing
  // more.
  ASSERT_EQ(announced.size(), 7u);
  EXPECT_EQ(announced.back(), "FirstTutorial_7");
}

TEST_F(TutorialTest, LeavingOrRestartingAtAnyStepLeavesNothingBlocked) {
  for (int leaveAt = 0; leaveAt <= 6; ++leaveAt) {
    for (bool restart : {false, true}) {
      SCOPED_TRACE(testing::Message() << "step " << leaveAt << (restart ? " restart" : " leave"));
      // An earlier restart pass finished the lesson, so its completion is dropped to let this pass
      // earn its own.
      env->progress.completed.clear();
      module->ForceTutorialCreation(TutorialType::FirstTutorial);
      PlayLevel();
      // Taps 0 to leaveAt - 1 bring the script to leaveAt: for 3, the taps of steps 0, 1 and 2 are
      // sent.
      for (int step = 0; step < leaveAt; ++step) RightTap(step);
      ASSERT_EQ(First()->CurrentStep(), leaveAt);

      // Escape out of the level, or its restart, ends the level state.
      module->OnRestaurantLeft();
      EXPECT_FALSE(env->overlay.visible);
      EXPECT_FALSE(env->kitchen.paused);
      EXPECT_EQ(env->kitchen.inputLock, 0);
      if (!restart) continue;

      // The level played again takes the lesson from its start, and it can be finished.
      env->kitchen.stacked.clear();
      // The tutorial is not created again here: the unfinished lesson must come back through the
      // level hooks alone. The stacks were emptied just before, so the two found below come from
      // this second play.
      PlayLevel();
      EXPECT_EQ(First()->CurrentStep(), 0);
      EXPECT_EQ(env->kitchen.stacked.size(), 2u);
      EXPECT_EQ(env->overlay.calls.back().kind, "message");
      for (int step = 0; step <= 6; ++step) RightTap(step);
      EXPECT_TRUE(module->IsFirstTutorialFinished());
      EXPECT_FALSE(env->overlay.visible);
      EXPECT_FALSE(env->kitchen.paused);
      EXPECT_EQ(env->kitchen.inputLock, 0);
    }
  }
}

TEST_F(TutorialTest, TheFirstLessonStepsAsideWhenItsLevelEnds) {
  for (int endAt = 0; endAt <= 6; ++endAt) {
    SCOPED_TRACE(testing::Message() << "step " << endAt);
    env->progress.completed.clear();
    module->ForceTutorialCreation(TutorialType::FirstTutorial);
    PlayLevel();
    for (int step = 0; step < endAt; ++step) RightTap(step);
    ASSERT_TRUE(env->overlay.visible);

    // Won or lost, the result panel comes up over the kitchen and must take the taps.
    env->kitchen.levelEnded.Raise();
    EXPECT_FALSE(env->overlay.visible);
    // The end of a level hides the lesson but neither completes nor drops it, which is what lets
    // it start over in the next level.
    EXPECT_EQ(module->GetCurrentTutorialType(), TutorialType::FirstTutorial);
    EXPECT_FALSE(module->IsFirstTutorialFinished());

    // "Try again" builds the next level before the state of this one ends; the lesson starts
    // over in it, and its end is heard too.
    module->OnRestaurantInitialized();
    // This leave belongs to the old level but arrives after the new one was initialized. It must
    // not undo the fresh start or cut the lesson off from the next levelEnded.
    module->OnRestaurantLeft();
    module->UnlockTutorialStartWindow();
    module->OnRestaurantStart();
    module->TryDelayedRestaurantStart(true);
    EXPECT_EQ(First()->CurrentStep(), 0);
    EXPECT_EQ(env->overlay.calls.back().kind, "message");
    EXPECT_EQ(env->overlay.calls.back().key, "TutorialFirst1");
    EXPECT_TRUE(env->overlay.visible);
    env->kitchen.levelEnded.Raise();
    EXPECT_FALSE(env->overlay.visible);
    module->OnRestaurantLeft();
  }
}

TEST_F(TutorialTest, TheFirstLessonsServingRingLeavesAGuestWhoWalksOut) {
  Gameplay::Restaurants::Customer gone{Gameplay::Restaurants::Order({})};
  // These are the two steps whose overlay has a second hole over the customer.
  for (int step : {5, 6}) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    env->progress.completed.clear();
    // The previous pass left the kitchen without customers and the point moved, so both are set
    // again.
    env->kitchen.hasCustomers = true;
    env->kitchen.customerPoint = glm::vec2(7, 8);
    module->ForceTutorialCreation(TutorialType::FirstTutorial);
    PlayLevel();
    for (int tapped = 0; tapped < step; ++tapped) RightTap(tapped);
    const glm::vec3 device = env->overlay.calls.back().hole1;

    // Another guest who wants the dish is rung in her place.
    env->kitchen.customerPoint = glm::vec2(30, 40);
    module->OnOrderFailed(gone);
    OverlayCall call = env->overlay.calls.back();
    EXPECT_EQ(call.kind, "show");
    // Only the second hole follows the guests; the device keeps its ring.
    EXPECT_EQ(call.hole1, device);
    EXPECT_TRUE(call.second);
    EXPECT_EQ(call.hole2, glm::vec3(30, 40, 0));

    // Nobody wants it any more: the device alone is rung.
    env->kitchen.hasCustomers = false;
    module->OnOrderFailed(gone);
    call = env->overlay.calls.back();
    EXPECT_EQ(call.hole1, device);
    EXPECT_FALSE(call.second);
    // A lost order changes what is ringed but never advances the lesson.
    EXPECT_EQ(First()->CurrentStep(), step);
    EXPECT_TRUE(env->overlay.visible);
    module->OnRestaurantLeft();
  }
}

TEST_F(TutorialTest, AnythingMissingEndsTheScriptWithoutBlockingTheScreen) {
  // One way to take something away from the script, with the moment it is taken and the step whose
  // tap runs into it.
  struct Case {
    const char* name;
    std::function<void(FakeEnvironment&)> breakIt;
    int breaksAtStep;  // the right tap of this step meets the missing piece; -1: at the start
    // True applies the damage before the tutorial is created; false applies it in mid-lesson, just
    // before the tap that meets it.
    bool brokenFromStart;
  };
  const Case cases[] = {
      {"no donut generator",
       [](FakeEnvironment& e) { e.kitchen.activeIds.erase(e.kitchen.activeIds.begin()); }, 0,
       false},
      {"no plates", [](FakeEnvironment& e) { e.kitchen.activeIds[3] = "sf.r1_pancakes_cafe.tray"; },
       4, false},
      {"no overlay window", [](FakeEnvironment& e) { e.hasOverlay = false; }, 2, false},
      {"too few records",
       [](FakeEnvironment& e) {
         e.progress.data[TutorialType::FirstTutorial] = Steps(TutorialType::FirstTutorial, 7);
         // The record set is shared through a pointer, so a copy is cut down and put in its place
         // instead of changing the shared one.
         auto data =
             std::make_shared<Data::TutorialData>(*e.progress.data[TutorialType::FirstTutorial]);
         // Records 0 and 1 remain, so step 1 still runs and its right tap finds no record for step
         // 2.
         data->stepsData.resize(2);
         e.progress.data[TutorialType::FirstTutorial] = data;
       },
       1, true},
      {"no dish strings",
       [](FakeEnvironment& e) {
         auto data =
             std::make_shared<Data::TutorialData>(*e.progress.data[TutorialType::FirstTutorial]);
         data->stepsData[0].additionalDatas.clear();
         e.progress.data[TutorialType::FirstTutorial] = data;
       },
       -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Damage to an environment lasts, so each case starts with a new module and new fakes.
    SetUp();
    if (c.brokenFromStart) c.breakIt(*env);
    module->ForceTutorialCreation(TutorialType::FirstTutorial);
    PlayLevel();
    for (int step = 0; step < c.breaksAtStep; ++step) RightTap(step);
    // With -1 the script has already ended inside PlayLevel, so there is no current tutorial to
    // tap.
    if (c.breaksAtStep >= 0) {
      ASSERT_NE(First(), nullptr);
      if (!c.brokenFromStart) c.breakIt(*env);
      RightTap(c.breaksAtStep);
    }
    EXPECT_EQ(module->GetCurrentTutorialType(), TutorialType::None);
    // A script that cannot go on counts as completed, so it does not stay current and hold the
    // kitchen.
    EXPECT_TRUE(env->progress.IsTutorialTypeCompleted(TutorialType::FirstTutorial));
    if (env->hasOverlay) {
      EXPECT_FALSE(env->overlay.visible);
    }
    EXPECT_FALSE(env->kitchen.paused);
    EXPECT_EQ(env->kitchen.inputLock, 0);
    // Later hooks reach nothing.
    module->OnDishHolderClicked(nullptr, "x");
    module->OnTutorialTapAnywhere();
  }
}

TEST_F(TutorialTest, ModuleStartsCompletesAndClears) {
  // Nothing running: completing does nothing.
  module->CompleteCurrentTutorial();
  EXPECT_TRUE(env->progress.completed.empty());
  EXPECT_TRUE(env->overlay.calls.empty());

  // The level trigger starts the first tutorial once; a completed one never again.
  module->OnRestaurantInitialized();
  EXPECT_EQ(module->GetCurrentTutorialType(), TutorialType::FirstTutorial);
  module->CompleteCurrentTutorial();
  EXPECT_TRUE(module->IsFirstTutorialFinished());
  EXPECT_EQ(module->GetCurrentTutorialType(), TutorialType::None);
  EXPECT_FALSE(env->overlay.visible);

  // A type without a script class leaves nothing current.
  module->ForceTutorialCreation(TutorialType::SpecialCustomerAlbumTutorial);
  EXPECT_EQ(module->GetCurrentTutorialType(), TutorialType::None);

  // The instant-finish switch marks without running; forcing still runs.
  env->progress.completed.clear();
  // Completion was just cleared, so the level trigger would start the tutorial as it did above;
  // the switch alone accounts for None below.
  env->progress.instant = true;
  module->OnRestaurantInitialized();
  EXPECT_EQ(module->GetCurrentTutorialType(), TutorialType::None);
  EXPECT_TRUE(module->IsFirstTutorialFinished());
  module->ForceTutorialCreation(TutorialType::FirstTutorial);
  EXPECT_EQ(module->GetCurrentTutorialType(), TutorialType::FirstTutorial);

  // A finish for another type marks nothing.
  module->OnTutorialTypeFinish(TutorialType::MapTutorial);
  EXPECT_EQ(module->GetCurrentTutorialType(), TutorialType::FirstTutorial);
  EXPECT_FALSE(env->progress.IsTutorialTypeCompleted(TutorialType::MapTutorial));

  module->CompleteAllTutorials();
  // The count is exact, so it must change along with the number of types that CompleteAllTutorials
  // marks.
  EXPECT_EQ(env->progress.completed.size(), 46u);
  EXPECT_EQ(module->GetCurrentTutorialType(), TutorialType::None);
}

TEST(TutorialDishes, DishStringsAndDeviceIds) {
  using Layers = std::vector<std::vector<std::string>>;
  // Commas part the ids within a layer and semicolons part the layers, while a plus and what
  // follows it are dropped: "a,b+2;c" gives R.a and R.b, then R.c. An empty layer between two
  // semicolons is kept, so later layers hold their position.
  const std::pair<const char*, Layers> cases[] = {
      {"a,b+2;c", {{"R.a", "R.b"}, {"R.c"}}},
      {"a;;b", {{"R.a"}, {}, {"R.b"}}},
      {"", {{}}},
      {"a+1", {{"R.a"}}},
  };
  for (const auto& [text, layers] : cases)
    EXPECT_EQ(SpecificTutorialBase::DishCreatorFromString("R", text).layers, layers) << text;
  std::vector<std::string> ids{"r.cooker_2", "r.cooker", "r.plates"};
  // The suffixed id stands first in the list and is returned, although the exact id is active too.
  EXPECT_EQ(SpecificTutorialBase::DishProcessorIDFromActive(ids, "r.cooker"), "r.cooker_2");
  EXPECT_EQ(SpecificTutorialBase::DishProcessorIDFromActive(ids, "r.oven"), "");
}

TEST(TutorialOverlay, HoleLetsTapsThroughOnlyInsideHoleOne) {
  struct Case {
    glm::vec2 at;
    // The hole reaches size up and down but size times ratio sideways: with 1 and 1.3, x = 1.3 is
    // let through and x = 1.31 is taken, while y stops at 1. The edge itself counts as inside, so
    // size 0 still passes its exact centre.
    float size, ratio;
    bool taken;
  };
  const Case cases[] = {
      {{0.5f, 0}, 1, 1, false},    {{1, 0}, 1, 1, false},       {{1.01f, 0}, 1, 1, true},
      {{1.3f, 0}, 1, 1.3f, false}, {{1.31f, 0}, 1, 1.3f, true}, {{0, 1}, 1, 1.3f, false},
      {{0, 1.01f}, 1, 1.3f, true}, {{0, 0}, 0, 1, false},       {{0.01f, 0}, 0, 1, true},
  };
  UITutorialHoleCollider hole;
  for (const Case& c : cases) {
    hole.SetHole(true, {0, 0, 0}, c.size, c.ratio, true, {5, 5, 0}, 2.4f, 0.8f, true);
    EXPECT_EQ(hole.TakesWorldPoint(c.at), c.taken) << c.at.x << "," << c.at.y << " r" << c.ratio;
  }
  // The second hole lets nothing through.
  hole.SetHole(true, {0, 0, 0}, 0, 1, true, {5, 5, 0}, 2.4f, 0.8f, true);
  // Hole one has size 0 at the origin and cannot cover this point, so the result rests on the
  // second hole alone.
  EXPECT_TRUE(hole.TakesWorldPoint({5, 5}));

  using H = UITutorialForceClickHUD;
  glm::vec2 screen{1000, 500};
  // The hand flips on each axis by where the target lies on the screen: 800 of 1000 across and 50
  // of 500 up flip both, while 200 and 300 flip neither.
  EXPECT_EQ(H::HandScale(ShowHand::Calculated, {800, 50}, screen, {1, 1}), glm::vec2(-1, -1));
  EXPECT_EQ(H::HandScale(ShowHand::Calculated, {200, 300}, screen, {1, 1}), glm::vec2(1, 1));
  EXPECT_EQ(H::HandScale(ShowHand::Left, {0, 0}, screen, {1, 1}), glm::vec2(-1, 1));
  // None keeps the scale passed in, whereas Left sets a flipped x whatever the target is.
  EXPECT_EQ(H::HandScale(ShowHand::None, {0, 0}, screen, {-1, 1}), glm::vec2(-1, 1));
}

}  // namespace
}  // namespace Simmerak::Tutorial
