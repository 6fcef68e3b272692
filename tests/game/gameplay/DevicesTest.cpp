/*
 * Plays small kitchens, one or a few devices at a time. A test first puts records into the
 * configuration, then calls Start to build the restaurant, and after that fetches live devices
 * with Get and moves time on with Run. Dishes come from a running machine or are placed with
 * ForceDishAssign, and SpotText turns a spot into text for comparison. An action on one device may
 * hand its dish to another, so several tests read the result on a different device from the one
 * they tapped.
 */
#include "LevelFixture.h"

#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"

namespace Simmerak::Gameplay::Restaurants::Testing {
namespace {

using Fail = Records::RestaurantGameFailCondition;

/// A kitchen with no queued customer arriving during the test unless asked for.
class Devices : public LevelTest {
 protected:
  Devices() {
    // The longest run in these tests is 30 seconds, so an offset of 1000 keeps the queue out of
    // the way.
    config.startOffset = 1000;
    config.recipes = {D("a"), D("b"), D("plate;donut"), D("donut")};
    save.unlockedLevels = {{"a", 1},     {"b", 1},     {"x", 1},      {"plate", 1}, {"donut", 1},
                           {"dough", 1}, {"burnt", 1}, {"coffee", 1}, {"icing", 1}, {"wok", 1}};
  }
  /// Every level needs a recipe its kitchen can make, or it is refused.
  void Start() {
    // Adds the tray once, even if a test calls Start again without clearing the list. The tray can
    // make recipe "a" but has no spots and waits for input, so it does nothing by itself. Tests
    // that count devices must include it.
    if (std::find(deviceIds.begin(), deviceIds.end(), "tray") == deviceIds.end())
      Gen("tray", "a", 0, 0, true);
    // The qualified name reaches the base version; a plain Start() here would call itself for
    // ever.
    LevelTest::Start();
  }
  // A capacity of 0 gives a machine without spots of its own, which hands what it makes straight
  // to the kitchen.
  std::shared_ptr<Data::GeneratorDataContainer> Gen(
      const std::string& id, const std::string& dish, int capacity, int time, bool input,
      Data::GenerationType type = Data::GenerationType::Single) {
    auto record = AddDevice<Data::GeneratorDataContainer>(id);
    record->generatedDish = D(dish);
    record->capacity = capacity;
    record->time = time;
    record->requireInput = input;
    record->generationType = type;
    return record;
  }
  // The time given here is for cooking dough into a donut. Burning takes 4 seconds whatever that
  // time is, as the tests with cooking times of 5 and 1 show.
  std::shared_ptr<Data::TemporalTransformerDataContainer> Cooker(const std::string& id,
                                                                 int capacity, int time) {
    auto record = AddDevice<Data::TemporalTransformerDataContainer>(id);
    record->capacity = capacity;
    record->time = time;
    // The donut is no valid input, yet tests may still place one with ForceDishAssign to begin at
    // the burning step.
    record->validInputs = {D("dough")};
    record->transitions = {{Records::DishTransitionType::Default, D("dough"), D("donut")},
                           {Records::DishTransitionType::Burning, D("donut"), D("burnt")}};
    return record;
  }
  std::string SpotText(IDishHolder& holder, int spot) {
    DishPtr dish = holder.GetDish(spot);
    // An empty spot reads "-". Dishes made by a device read like "[a+1]", while one placed from
    // MakeDish without a level reads "[a]".
    return dish ? dish->ToString() : "-";
  }
};

TEST_F(Devices, SingleGeneratorFillsOneSpotPerRunAndRestartsWhenEmptied) {
  Gen("gen", "a", 3, 2, false);
  Start();
  auto& gen = Get<Generator>("gen");
  // Runs last slightly longer than the machine's time, so that the frame which completes it is
  // included.
  Run(2.05f);
  EXPECT_EQ(SpotText(gen, 0), "[a+1]");
  EXPECT_EQ(SpotText(gen, 1), "-");
  // 6.1 seconds have now passed, enough for three runs of 2 seconds, one spot each.
  Run(4.05f);
  EXPECT_EQ(SpotText(gen, 2), "[a+1]");
  // One timer serves the whole machine. It rests while the three spots are full and starts again
  // when one is emptied.
  EXPECT_FALSE(gen.GetTimer(0)->IsActive());
  gen.ResetSpot(1);
  EXPECT_TRUE(gen.GetTimer(0)->IsActive());
}

TEST_F(Devices, BulkFillsThenReportsEachSpotAndParallelWithoutTimeFillsEverySpot) {
  auto bulk = Gen("bulk", "a", 3, 1, true, Data::GenerationType::Bulk);
  // One run fills two of the three spots.
  bulk->bulkSize = 2;
  Gen("par", "b", 3, 0, false, Data::GenerationType::Parallel);
  Start();
  auto& gen = Get<Generator>("bulk");
  std::vector<std::string> seen;
  Base::Lifetime watch;
  // The handler writes down the reporting spot but always reads spot 1. "0[a+1]" therefore shows
  // that spot 1 was filled before spot 0 was reported.
  gen.DishStatusChanged.Connect(
      [&](int spot) { seen.push_back(std::to_string(spot) + SpotText(gen, 1)); }, watch);
  // A spot of -1 addresses the device as a whole, not one of its dishes.
  EXPECT_TRUE(gen.TryPerformAction(-1));
  Run(1.05f);
  EXPECT_EQ(seen, (std::vector<std::string>{"0[a+1]", "1[a+1]"}));
  auto& parallel = Get<Generator>("par");
  for (int spot = 0; spot < 3; ++spot) EXPECT_EQ(SpotText(parallel, spot), "[b+1]") << spot;
}

TEST_F(Devices, DirectGeneratorHandsEachCopyToTheKitchenAndUntouchedProductsCannotBeTrashed) {
  auto direct = Gen("dough_gen", "dough", 0, 0, true, Data::GenerationType::Bulk);
  // Three copies are made for a cooker with two spots. Two land there, the third finds no place,
  // and the action still counts as done.
  direct->bulkSize = 3;
  Cooker("cooker", 2, 5);
  Gen("gen", "a", 1, 0, false);
  Start();
  EXPECT_TRUE(Get<Generator>("dough_gen").TryPerformAction(-1));
  auto& cooker = Get<TemporalTransformer>("cooker");
  EXPECT_EQ(SpotText(cooker, 0), "[dough+1]");
  EXPECT_EQ(SpotText(cooker, 1), "[dough+1]");
  auto& gen = Get<Generator>("gen");
  // A generator's own product, not yet changed by another device, cannot be thrown away.
  EXPECT_FALSE(gen.TryTrashDish(0));
  EXPECT_FALSE(gen.TryPerformAction(0));  // nobody takes it
  // A refused action must leave the dish where it was.
  EXPECT_EQ(SpotText(gen, 0), "[a+1]");
}

// The argument of TryPerformGenerationAction is a variant, not a spot: 1 is "b" and 0 is "a".
// Spots are taken in order of asking, so "b" lands on spot 0.
TEST_F(Devices, MultiGeneratorMakesVariantsOntoFreeSpotsEvenBeyondItsVariantCount) {
  auto multi = AddDevice<Data::MultiGeneratorDataContainer>("multi");
  multi->generatedDishes = {D("a"), D("b")};
  multi->capacity = 3;
  multi->time = 1;
  auto instant = AddDevice<Data::MultiGeneratorDataContainer>("instant");
  instant->generatedDishes = {D("a")};
  instant->capacity = 1;
  Start();
  auto& gen = Get<MultiGenerator>("multi");
  EXPECT_FALSE(gen.TryPerformAction(-1));
  EXPECT_TRUE(gen.TryPerformGenerationAction(1));
  EXPECT_TRUE(gen.TryPerformGenerationAction(0));
  // Spot 2 is still free, but variant 0 is already being made; the same request is accepted once
  // that run is over.
  EXPECT_FALSE(gen.TryPerformGenerationAction(0));
  Run(1.05f);
  EXPECT_TRUE(gen.TryPerformGenerationAction(0));
  Run(1.05f);
  // Variant 0 has filled spots 1 and 2, so a spot's index can exceed the last variant's index,
  // which is 1.
  EXPECT_EQ(SpotText(gen, 0) + SpotText(gen, 1) + SpotText(gen, 2), "[b+1][a+1][a+1]");
  EXPECT_TRUE(gen.TryTrashDish(2));
  // The time was left unset, so the dish is there without running the clock.
  EXPECT_TRUE(Get<MultiGenerator>("instant").TryPerformGenerationAction(0));
  EXPECT_EQ(SpotText(Get<MultiGenerator>("instant"), 0), "[a+1]");
}

TEST_F(Devices, RefillGeneratorTopsUpRefillableTransformersWhichSpendOneFillPerChange) {
  auto refill = AddDevice<Data::RefillGeneratorDataContainer>("syrup");
  refill->generatedDish = D("syrup");
  refill->requireInput = true;
  refill->bulkSize = 4;
  auto glaze = AddDevice<Data::TransformerRefillableDataContainer>("glaze");
  glaze->maxFillCount = 5;
  // The syrup machine's dish must match this requirement for its fill to arrive.
  glaze->refillDishRequired = D("syrup");
  glaze->transitions = {{Records::DishTransitionType::Default, D("a"), D("b")}};
  Gen("gen", "a", 2, 0, false);
  Start();
  auto& transformer = Get<TransformerRefillable>("glaze");
  // With no fill the change is refused, although a matching dish is waiting.
  EXPECT_FALSE(transformer.TryPerformAction(-1));
  EXPECT_TRUE(Get<RefillGenerator>("syrup").TryPerformAction(-1));
  EXPECT_EQ(transformer.CurrentFillAmount(), 4);
  // 4 and 4 would make 8, but the amount stops at the maximum of 5.
  transformer.FillAmount(4);
  EXPECT_EQ(transformer.CurrentFillAmount(), 5);
  EXPECT_TRUE(transformer.TryPerformAction(-1));
  EXPECT_EQ(transformer.CurrentFillAmount(), 4);
  // One action changes one dish, for one fill: the amount fell from 5 to 4.
  EXPECT_EQ(SpotText(Get<Generator>("gen"), 0), "[b+1]");
  EXPECT_TRUE(Get<Generator>("gen").TryTrashDish(0));  // no longer the untouched product
}

TEST_F(Devices, TransformerAppliesItsFirstTransitionThatSomeDishTakes) {
  auto ice = AddDevice<Data::TransformerDataContainer>("ice");
  // No dish matches the first transition, so the device has to pass over it and try the next.
  ice->transitions = {{Records::DishTransitionType::Default, D("zzz"), D("b")},
                      {Records::DishTransitionType::Default, D("a"), D("b")}};
  Gen("gen", "a", 1, 0, true);
  Start();
  EXPECT_FALSE(Get<Transformer>("ice").TryPerformAction(-1));
  // Puts the dish on the spot without running the machine, which waits for input and is still
  // empty.
  Get<Generator>("gen").ForceDishAssign(MakeDish("a"), 0);
  EXPECT_TRUE(Get<Transformer>("ice").TryPerformAction(-1));
  EXPECT_EQ(SpotText(Get<Generator>("gen"), 0), "[b+1]");
}

TEST_F(Devices, DelayedTransformerWaitsAndWithoutDelayIsNeverStuck) {
  for (int time : {2, 0}) {
    // Each pass builds a new kitchen, so the ids and records of the previous one must go first.
    deviceIds.clear();
    config.devices.clear();
    auto delayed = AddDevice<Data::DelayedTransformerDataContainer>("delay");
    delayed->time = time;
    delayed->transitions = {{Records::DishTransitionType::Default, D("a"), D("b")}};
    Gen("gen", "a", 1, 0, true);
    Start();
    auto& device = Get<DelayedTransformer>("delay");
    auto& gen = Get<Generator>("gen");
    gen.ForceDishAssign(MakeDish("a"), 0);
    EXPECT_TRUE(device.TryPerformAction(-1));
    if (time > 0) {
      // A second action is refused while the first one is still waiting out its delay.
      EXPECT_FALSE(device.TryPerformAction(-1));
      Run(1);
      EXPECT_EQ(SpotText(gen, 0), "[a]");
      Run(1.05f);
    }
    // With a delay of 2 the change comes after 2.05 seconds in total; with 0 it has happened
    // inside the action itself.
    EXPECT_EQ(SpotText(gen, 0), "[b+1]") << time;
    EXPECT_FALSE(device.TransitionActive()) << time;
    Stop();
  }
}

// The adder takes the spot from "wok" to "wok,x" and then to "wok,x,a". Two components are too
// few, the third meets the required 3, and the box takes the finished dish because it matches its
// requirement.
TEST_F(Devices, AssemblerBuildsFromAddedIngredientsAndHandsTheDishOn) {
  auto assembler = AddDevice<Data::AssemblerGeneratorDataContainer>("wok");
  assembler->emptySpot = D("wok");
  assembler->requiredComponentsToGenerate = 3;
  assembler->time = 0;
  auto add = AddDevice<Data::TransformerDataContainer>("add");
  add->transitions = {{Records::DishTransitionType::Default, D("wok"), D("wok,x")},
                      {Records::DishTransitionType::Default, D("wok,x"), D("wok,x,a")}};
  auto box = AddDevice<Data::ContainerDataContainer>("box");
  box->capacity = 1;
  box->requirement = D("wok,x,a");
  Start();
  auto& wok = Get<AssemblerGenerator>("wok");
  auto& adder = Get<Transformer>("add");
  EXPECT_TRUE(adder.TryPerformAction(-1));
  EXPECT_FALSE(wok.CanStartAssembleDish());
  EXPECT_TRUE(adder.TryPerformAction(-1));
  // Needs no input and no time: it assembles and hands the dish on at once.
  EXPECT_EQ(SpotText(Get<Container>("box"), 0), "[wok+1, x+1, a+1]");
  // After the hand-over the spot goes back to its base dish, which cannot be trashed.
  EXPECT_EQ(SpotText(wok, 0), "[wok]");
  EXPECT_FALSE(wok.TryTrashDish(0));
}

TEST_F(Devices, CookerCooksThenBurnsAndATakenDishStopsItsTimer) {
  Cooker("cooker", 2, 5);
  Start();
  auto& cooker = Get<TemporalTransformer>("cooker");
  cooker.ForceDishAssign(MakeDish("dough"), 0);
  // Just short of the 5 seconds; the next 0.2 carries the timer over the line.
  Run(4.9f);
  EXPECT_EQ(SpotText(cooker, 0), "[dough]");
  Run(0.2f);
  EXPECT_EQ(SpotText(cooker, 0), "[donut+1]");
  // The finished dish goes straight on to its next transition, so the burning timer is already
  // running. The ASSERT guards the pointer used below.
  ASSERT_TRUE(cooker.GetActiveTransition(0));
  EXPECT_EQ(cooker.GetActiveTransition(0)->TransitionType, Records::DishTransitionType::Burning);
  Run(4.1f);
  EXPECT_EQ(SpotText(cooker, 0), "[burnt+1]");
  EXPECT_EQ(game().progress.FoodBurned, 1);
  EXPECT_EQ(tutorial.burned, 1);
  EXPECT_TRUE(game().GameIsRunning());  // burning is not a rule in this level
  // A double tap on the spot throws the burnt dish away.
  EXPECT_TRUE(cooker.TryTrashDish(0));
  EXPECT_EQ(SpotText(cooker, 0), "-");
  // Burnt food thrown away counts as trashed as well as burned.
  EXPECT_EQ(game().progress.FoodTrashed, 1);
  EXPECT_EQ(flow.sounds.back(), "ItemTrashed");
}

TEST_F(Devices, BurningEndsALevelThatForbidsIt) {
  level->SetFailCondition(Fail::FoodBurned);
  Cooker("cooker", 1, 1);
  Start();
  // Starting with a donut skips the cooking, so the 4 seconds of burning begin at once.
  Get<TemporalTransformer>("cooker").ForceDishAssign(MakeDish("donut"), 0);
  Run(4.05f);
  EXPECT_FALSE(game().GameIsRunning());
  // The level stops running first and shows its failure after a short delay, which the next 0.35
  // seconds outlast.
  EXPECT_TRUE(game().EndDelayPending());
  Run(0.35f);
  EXPECT_EQ(ui.fail, 1);
  EXPECT_EQ(game().Summary().FulfilledGameFailConditions, Fail::FoodBurned);
  EXPECT_EQ(save.lives, 4);
}

TEST_F(Devices, FuelBasedCookerCooksOnlyWithFuelAndFasterWhenBoosted) {
  auto record = Cooker("grill", 1, 10);
  record->fuelBased = true;
  record->fullFuelTime = 60;
  // One addition is a quarter of 60 seconds, so 15. Five would make 75, and the fuel stops at 60,
  // well above the boost threshold of half a tank.
  record->fuelAdditionPercentage = 0.25f;
  record->fuelBoostThreshold = 0.5f;
  Start();
  auto& grill = Get<TemporalTransformer>("grill");
  std::vector<int> levels;
  Base::Lifetime watch;
  grill.FuelStatusChanged.Connect([&](int fuel) { levels.push_back(fuel); }, watch);
  grill.ForceDishAssign(MakeDish("dough"), 0);
  Run(1);
  // Without fuel the timer has not moved from its 10 seconds.
  EXPECT_FLOAT_EQ(grill.GetTimer(0)->GetRemainingSeconds(), 10);
  for (int i = 0; i < 5; ++i) grill.AddFuel();
  EXPECT_FLOAT_EQ(grill.FuelLeftTime(), 60);
  EXPECT_FLOAT_EQ(grill.GetTimer(0)->GetCurrentTimeMultiplier(), 2);
  Run(1);
  // Five additions lead to one report of the new fuel level, not to five.
  EXPECT_EQ(levels, std::vector<int>{2});
  // One second at double speed takes about 2 seconds off the 10.
  EXPECT_NEAR(grill.GetTimer(0)->GetRemainingSeconds(), 8.05f, 0.1f);
}

TEST_F(Devices, InstantCookingAndNoBurningBoosters) {
  // Boosters have to be chosen before Start.
  boosters = {"BoostInstaCook", "BoostDontBurn"};
  Cooker("cooker", 1, 5);
  Start();
  auto& cooker = Get<TemporalTransformer>("cooker");
  cooker.ForceDishAssign(MakeDish("dough"), 0);
  // No time has run: the dish is cooked within the assignment, and no burning timer follows it.
  EXPECT_EQ(SpotText(cooker, 0), "[donut+1]");
  EXPECT_FALSE(cooker.GetTimer(0)->IsActive());
  Run(30);
  EXPECT_EQ(SpotText(cooker, 0), "[donut+1]");
}

TEST_F(Devices, InstantCookingOfTransitionsThatLoopIsCutOff) {
  boosters = {"BoostInstaCook"};
  auto record = Cooker("cooker", 1, 5);
  // Each dish turns into the other, so cooking instantly until nothing changes would not end. The
  // assignment must return, with an ordinary timer running.
  record->transitions = {{Records::DishTransitionType::Default, D("dough"), D("donut")},
                         {Records::DishTransitionType::Default, D("donut"), D("dough")}};
  Start();
  auto& cooker = Get<TemporalTransformer>("cooker");
  cooker.ForceDishAssign(MakeDish("dough"), 0);
  EXPECT_TRUE(cooker.GetTimer(0)->IsActive());
}

TEST_F(Devices, ContainerAndAssemblySpotTakeOnlyWhatFitsInSpotOrder) {
  auto box = AddDevice<Data::ContainerDataContainer>("box");
  box->capacity = 2;
  box->requirement = D("a");
  auto plates = AddDevice<Data::AssemblySpotDataContainer>("plates");
  plates->capacity = 2;
  plates->emptySpot = D("plate");
  plates->assembliesData = {{D("plate"), D("b"), D("plate,b")},
                            {D("plate,b"), D("x"), D("plate,b,x")}};
  auto gen = Gen("gen", "a", 3, 0, true);
  Start();
  auto& source = Get<Generator>("gen");
  auto& container = Get<Container>("box");
  for (int spot = 0; spot < 3; ++spot) source.ForceDishAssign(MakeDish("a"), spot);
  EXPECT_TRUE(source.TryPerformAction(0));
  EXPECT_TRUE(source.TryPerformAction(1));
  // The box has two spots and both are taken, so the third dish stays with its machine.
  EXPECT_FALSE(source.TryPerformAction(2));
  EXPECT_FALSE(container.TryPerformAction(0));
  // Emptying spot 0 makes room, and the waiting dish goes there.
  container.ResetSpot(0);
  EXPECT_TRUE(source.TryPerformAction(2));
  EXPECT_EQ(SpotText(container, 0), "[a]");

  auto& spot = Get<AssemblySpot>("plates");
  // The second row of assembliesData starts from the result of the first, so the order matters:
  // "plate" takes "b", then "plate,b" takes "x".
  for (const char* arriving : {"b", "x"}) {
    source.ForceDishAssign(MakeDish(arriving), 0);
    EXPECT_TRUE(source.TryPerformAction(0)) << arriving;
  }
  // Both ingredients went to spot 0; spot 1 still holds just its plate.
  EXPECT_EQ(SpotText(spot, 0), "[plate+1, b+1, x+1]");
  EXPECT_FALSE(spot.TryTrashDish(1));  // only the base dish
  EXPECT_TRUE(spot.TryTrashDish(0));
  // Trashing brings back the base dish, so the spot does not become empty.
  EXPECT_EQ(SpotText(spot, 0), "[plate]");
}

TEST_F(Devices, TrashingInALevelThatForbidsItLosesAfterItsDelay) {
  level->SetFailCondition(Fail::FoodTrashed);
  auto box = AddDevice<Data::ContainerDataContainer>("box");
  box->capacity = 1;
  box->requirement = D("any");
  Start();
  auto& container = Get<Container>("box");
  // An empty spot has nothing to trash, and the attempt must not count against the level.
  EXPECT_FALSE(container.TryTrashDish(0));
  container.ForceDishAssign(MakeDish("a"), 0);
  EXPECT_TRUE(container.TryTrashDish(0));
  EXPECT_EQ(tutorial.trashed, 1);
  // The failure shows between 0.5 and 0.65 seconds after the trashing.
  Run(0.5f);
  EXPECT_EQ(ui.fail, 0);
  Run(0.15f);
  EXPECT_EQ(ui.fail, 1);
  EXPECT_EQ(game().Summary().FulfilledGameFailConditions, Fail::FoodTrashed);
}

TEST_F(Devices, UnknownDeviceIdIsSkipped) {
  deviceIds = {"missing"};
  Gen("gen", "a", 1, 0, false);
  Start();
  // The two are "gen" and the tray that Start adds; the missing id is dropped without stopping the
  // level.
  EXPECT_EQ(restaurant->DishProcessors().size(), 2u);
  EXPECT_FALSE(restaurant->IsDishProcessorActive("missing"));
}

}  // namespace
}  // namespace Simmerak::Gameplay::Restaurants::Testing
