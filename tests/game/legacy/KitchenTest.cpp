/*
 * Plays small kitchen scenes on a stepped clock and checks what dishes accept, which orders are
 * drawn, how devices cook, and how effects and heat change over time. Recipes and cooking chains
 * are built in memory as lists of description cells, which dishes, devices and the chef then read.
 * The fixture wakes an effects component and a chef before the test body runs; dishes and devices
 * are created inactive, filled in and then switched on. Cooking, landings and effects advance with
 * the frames a test steps, so the checks depend on how many seconds have been stepped before them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/kitchen/Chef.h"
#include "game/legacy/kitchen/Dish.h"
#include "game/legacy/kitchen/DishEffects.h"
#include "game/legacy/kitchen/Generator.h"
#include "game/legacy/kitchen/ProgressViews.h"
#include "game/legacy/kitchen/Transformer.h"

namespace Simmerak::Legacy {
namespace {

using Testing::Cell;

class LegacyKitchenTest : public Testing::LegacyTest {
 protected:
  // The effects component goes on an active object, while the chef is added to an inactive one and
  // wakes at SetActive(true). Both are in place before a test creates dishes or devices, which is
  // why the tests can use TransformEffects::Instance and the chef without further setup.
  LegacyKitchenTest() {
    scene.CreateObject("Effects").AddComponent<TransformEffects>();
    Engine::GameObject& chefObject = Dormant("Chef");
    chef = &chefObject.AddComponent<Chef>();
    chefObject.SetActive(true);
  }

  /// A dish with one visual child per id (level 1, for higher levels too).
  Dish& MakeDish(const std::string& name, DescriptionRef description,
                 const std::vector<std::string>& visuals) {
    // The dish stays inactive until its id, description and visual children are all set, so it
    // wakes with complete data. Switching it on earlier would let it start with an empty
    // description.
    Engine::GameObject& object = Dormant(name);
    Dish& dish = object.AddComponent<Dish>();
    dish.id = name;
    dish.description = std::move(description);
    for (const std::string& id : visuals) {
      Engine::GameObject& child = object.AddChild(id);
      auto& item = child.AddComponent<UpgradeObject>();
      item.id = id;
      item.level = 1;
      item.showAtHigherLevels = true;
      // The visual is switched off while its parent is still inactive, so it does not appear when
      // the dish wakes. It has to be shown by the dish itself.
      child.SetActive(false);
    }
    object.SetActive(true);
    return dish;
  }

  // Borrowed from the scene, which owns the object; set in the constructor and valid for the whole
  // test body.
  Chef* chef = nullptr;
};

/// A doughnut: dough as its base, one glaze of the group "glaze", sprinkles once a glaze is on,
/// a cherry once icing is on, and a candle that orders never ask for.
DescriptionRef Doughnut() {
  // Id2, the third argument of Cell, names what must already be on the dish: "icing" is one
  // ingredient, "g:glaze" any member of a group. Specials, the fourth, holds either a group name
  // or one of the words "base" and "dont_order". The Ingredient cells at the end carry values, 4
  // for icing and 2 for sprinkles, and add no recipe rule.
  auto description = std::make_shared<UniversalDescription>();
  description->Cells = {Cell(eCellType::Recipe, "dough", "", "base"),
                        Cell(eCellType::Recipe, "icing", "", "glaze"),
                        Cell(eCellType::Recipe, "chocolate", "", "glaze"),
                        Cell(eCellType::Recipe, "sprinkles", "g:glaze"),
                        Cell(eCellType::Recipe, "cherry", "icing"),
                        Cell(eCellType::Recipe, "candle", "", "dont_order"),
                        Cell(eCellType::Ingredient, "icing", "", "", 1, 4),
                        Cell(eCellType::Ingredient, "sprinkles", "", "", 1, 2)};
  return description;
}

TEST_F(LegacyKitchenTest, ADishTakesAnIngredientOnlyWhenItsRecipeAllowsIt) {
  Dish& dish =
      MakeDish("plate", Doughnut(), {"dough", "icing", "chocolate", "sprinkles", "cherry"});
  // One frame passes between waking the dish and the first question asked of it.
  Step(0.02);
  EXPECT_TRUE(dish.IsEmpty()) << "a dish showing only its base counts as empty";
  struct Case {
    std::vector<std::string> before;
    const char* ingredient;
    bool accepted;
  };
  // The candle row is accepted although its cell says "dont_order": that word keeps it out of
  // generated orders, not off the dish. The dish has no candle visual either, so acceptance does
  // not depend on having one.
  const Case cases[] = {
      {{}, "icing", true},
      {{}, "sprinkles", false},         // needs a glaze first
      {{"icing"}, "sprinkles", true},   // "g:" is met by the group, not the name
      {{"icing"}, "chocolate", false},  // one glaze per dish
      {{}, "cherry", false},            // needs the icing itself
      {{"chocolate"}, "cherry", false},
      {{"icing"}, "cherry", true},
      {{"icing"}, "icing", false},  // already on it
      {{}, "candle", true},
      {{}, "pickle", false},  // not in the recipe
  };
  for (const Case& c : cases) {
    // Clearing first makes the rows independent of each other; otherwise the icing of one row
    // would still fill the glaze group in the next and turn "icing" from accepted to refused.
    dish.ClearDish(false);
    for (const std::string& id : c.before) dish.RegisterIngredient(id);
    EXPECT_EQ(dish.GetIsAccepted(c.ingredient), c.accepted)
        << c.ingredient << " after " << c.before.size();
  }
}

TEST_F(LegacyKitchenTest, GeneratedOrdersSpendTheirBudgetAndSkipWhatIsNeverOrdered) {
  Dish& dish =
      MakeDish("plate", Doughnut(), {"dough", "icing", "chocolate", "sprinkles", "cherry"});
  Step(0.02);
  // The budget counts ingredients beyond the base, so budget 2 gives for example dough, icing and
  // sprinkles: three ids and a LevelOfDish of 2. Two is also the highest budget that can be spent
  // in full whichever glaze is drawn, since chocolate allows just sprinkles after it, while icing
  // allows sprinkles and cherry.
  for (int budget : {0, 1, 2, Dish::MostComplexBudget}) {
    Dish* order = Dish::GenerateDish(dish, budget);
    ASSERT_NE(order, nullptr);
    const auto& ids = order->ingredients;
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "dough"), 1) << "the base always";
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "candle"), 0);
    EXPECT_EQ(order->LevelOfDish, static_cast<int>(ids.size()) - 1) << budget;
    if (budget < Dish::MostComplexBudget) {
      EXPECT_EQ(order->LevelOfDish, budget);
    } else {
      // The size of the largest order depends on the glaze drawn: three ids with chocolate, four
      // with icing. The check therefore asks that nothing orderable still fits instead of
      // expecting a count. The candle is left out of the list because the dish would still accept
      // it.
      for (const char* id : {"icing", "chocolate", "sprinkles", "cherry"})
        EXPECT_FALSE(order->GetIsAccepted(id)) << id << ": the largest order takes all that fits";
    }
    // A generated order is an object of its own in the scene, separate from the dish it was drawn
    // from, so it is removed before the next budget is tried.
    order->Object().Destroy();
  }
}

TEST_F(LegacyKitchenTest, DishesCompareByTheirSetOfIngredients) {
  Dish& a = MakeDish("a", Doughnut(), {});
  Dish& b = MakeDish("b", Doughnut(), {});
  // The list is written directly, past the recipe rules, which is how icing gets in twice. As
  // sets, both lists are dough and icing, so neither the repeat nor the order counts.
  a.ingredients = {"dough", "icing", "icing"};
  b.ingredients = {"icing", "dough"};
  EXPECT_TRUE(a.IsTheSame(&b));
  b.ingredients.push_back("sprinkles");
  EXPECT_FALSE(a.IsTheSame(&b));
  EXPECT_FALSE(a.IsTheSame(nullptr));
}

TEST_F(LegacyKitchenTest, ValuesAndLevelsFollowTransformationsWithoutLoopingForEver) {
  auto chain = std::make_shared<UniversalDescription>();
  // The value of a product is found by walking back to its generator: burnt comes from cooked,
  // cooked from raw, and raw from the tap's cell with value 3 and level 1. The ids "a" and "b"
  // lead back to each other and reach no generator, so the walk has to stop by itself and give 0,
  // as for an unknown id.
  chain->Cells = {Cell(eCellType::Generator, "fryer_tap", "raw", "", 1, 3),
                  Cell(eCellType::Transformation, "raw", "cooked"),
                  Cell(eCellType::Transformation, "cooked", "burnt"),
                  // A patched node may loop: a becomes b and b becomes a.
                  Cell(eCellType::Transformation, "a", "b"),
                  Cell(eCellType::Transformation, "b", "a")};
  chef->descriptions = {chain};
  struct Case {
    const char* id;
    int value;
    int level;
  };
  for (Case c : {Case{"raw", 3, 1}, Case{"cooked", 3, 1}, Case{"burnt", 3, 1}, Case{"a", 0, 0},
                 Case{"unknown", 0, 0}}) {
    EXPECT_EQ(chef->GetIngredientValue(c.id, 1), c.value) << c.id;
    EXPECT_EQ(chef->GetIngredientLevel(c.id, 0), c.level) << c.id;
  }
  EXPECT_EQ(chef->GetSourceIngredient(chain, "burnt"), "raw");
  EXPECT_EQ(chef->GetSourceIngredient(nullptr, "burnt"), "");
  // Which member of the loop comes back is left open; the call has to return, and with some id.
  EXPECT_FALSE(chef->GetSourceIngredient(chain, "a").empty()) << "a loop ends";
}

TEST_F(LegacyKitchenTest, OrderDrawsEndWithOneOrNoUsableDish) {
  // The chef has been given no dishes yet, so both requests return null and report it on the
  // console instead of failing.
  EXPECT_EQ(chef->GetRandomDish(1), nullptr);
  EXPECT_TRUE(console.Has("The kitchen has no dish to order"));
  EXPECT_EQ(chef->GetSpecificDish("bagel", {"dough"}), nullptr);
  EXPECT_TRUE(console.Has("The kitchen has no dish called bagel"));

  // Two ingredients at most: a glaze and sprinkles.
  auto plain = std::make_shared<UniversalDescription>();
  // The largest order here is dough, icing and sprinkles, a LevelOfDish of 2, which is why a
  // request for complexity 3 cannot be met.
  plain->Cells = {Cell(eCellType::Recipe, "dough", "", "base"),
                  Cell(eCellType::Recipe, "icing", "", "glaze"),
                  Cell(eCellType::Recipe, "sprinkles", "g:glaze")};
  Dish& only = MakeDish("plate", plain, {"dough", "icing", "sprinkles"});
  chef->dishVisuals = {&only};
  chef->dishesVisualsExcludingDrink = {&only};
  Step(0.02);
  // No draw reaches complexity 3 with this recipe, and the record cannot be beaten: both loops
  // end and keep a dish.
  Dish* cheapest = chef->GetCheapestDishExcludingDrink(3);
  ASSERT_NE(cheapest, nullptr);
  EXPECT_LT(cheapest->LevelOfDish, 3);
  EXPECT_NE(chef->GetCheapestDishExcludingDrink(3), nullptr);
  EXPECT_NE(chef->GetMostComplexDish(), nullptr);
  // Asked a second time because the first call can already have reached level 2, the most this
  // recipe gives. A call that finds nothing better must still return a dish.
  EXPECT_NE(chef->GetMostComplexDish(), nullptr);
  Dish* drink = chef->GetDrink();
  ASSERT_NE(drink, nullptr) << "without a drink a dish is ordered";
  EXPECT_TRUE(console.Has("The kitchen has no drink"));
}

/// A fryer: raw becomes done in 2 s, done becomes burnt in 4 s; burnt has no stage.
DescriptionRef Fryer() {
  // The last argument of a Transformation cell is its cooking time in seconds. The "cake_dish"
  // stage matches a dish by its id and serves the test that puts a whole dish into the device.
  auto description = std::make_shared<UniversalDescription>();
  description->Cells = {
      Cell(eCellType::Transformer, "fryer", "", "", 1, 0, 1),
      Cell(eCellType::Transformation, "raw", "done", "", 1, 0, 2),
      Cell(eCellType::Transformation, "done", "burnt", "", 1, 0, 4),
      Cell(eCellType::Transformation, "cake_dish", "cake_dish_done", "", 1, 0, 1)};
  return description;
}

// Expects an inactive object, because the id, level and description are set after the component is
// added; the caller switches it on. There are visuals for raw, done and burnt but none for
// "cake_dish", and the test with a dish that has no slot relies on that gap.
Transformer& MakeFryer(Testing::LegacyTest& test, Engine::GameObject& object) {
  Transformer& fryer = object.AddComponent<Transformer>();
  fryer.id = "fryer";
  fryer.level = 1;
  fryer.description = Fryer();
  object.AddComponent<Engine::BoxCollider2D>();
  for (const char* id : {"raw", "done", "burnt"}) {
    Engine::GameObject& child = object.AddChild(id);
    auto& item = child.AddComponent<UpgradeObject>();
    item.id = id;
    item.level = 1;
  }
  (void)test;
  return fryer;
}

TEST_F(LegacyKitchenTest, AFryerCooksThroughItsStagesAndBurnsWhatIsLeftIn) {
  Engine::GameObject& object = Dormant("Fryer");
  Transformer& fryer = MakeFryer(*this, object);
  object.SetActive(true);
  Step(0.02);
  ASSERT_TRUE(fryer.GetIsAccepted("raw"));
  EXPECT_FALSE(fryer.GetIsAccepted("burnt")) << "no stage starts from burnt";
  fryer.ShowIngredient("raw", 1, false);
  EXPECT_FALSE(fryer.GetIsAccepted("raw")) << "one thing at a time";
  struct Case {
    double seconds;
    const char* inside;
  };
  // Seconds add up from row to row: 1.9 s is still raw, 2.1 s is past the 2 s stage, 5.9 s is just
  // short of the further 4 s, and 6.2 s is past it.
  for (Case c : {Case{1.9, "raw"}, Case{0.2, "done"}, Case{3.8, "done"}, Case{0.3, "burnt"}}) {
    // Frames last at most 0.1 s and the final one takes the remainder. The 1e-6 limit stops the
    // rounding left by repeated subtraction from adding one more tiny frame.
    for (double left = c.seconds; left > 1e-6; left -= 0.1) Step(std::min(0.1, left));
    EXPECT_EQ(fryer.currentIngredient.value_or(""), c.inside);
  }
  EXPECT_FALSE(fryer.currentTransformation.has_value());
}

TEST_F(LegacyKitchenTest, NoBurnHoldsTheLastStageAndInstantDishSkipsTheCooking) {
  Engine::GameObject& object = Dormant("Fryer");
  Transformer& fryer = MakeFryer(*this, object);
  object.SetActive(true);
  Step(0.02);
  fryer.InstantDish = true;
  fryer.NoBurn = true;
  fryer.ShowIngredient("raw", 1, false);
  // A single frame of 0.02 s is enough here, where the stage would otherwise take 2 s.
  Step(0.02);
  EXPECT_EQ(fryer.currentIngredient.value_or(""), "done");
  // Ten seconds in all, well beyond the 4 s after which done would turn to burnt.
  for (int frame = 0; frame < 100; ++frame) Step(0.1);
  EXPECT_EQ(fryer.currentIngredient.value_or(""), "done") << "never burns while held";
}

TEST_F(LegacyKitchenTest, ADishWithoutASlotInTheDeviceStaysWhereItIs) {
  Engine::GameObject& object = Dormant("Oven");
  Transformer& oven = MakeFryer(*this, object);
  object.SetActive(true);
  auto cake = std::make_shared<UniversalDescription>();
  cake->Cells = {Cell(eCellType::Recipe, "sponge")};
  Dish& dish = MakeDish("cake_dish", cake, {"sponge"});
  Step(0.02);
  dish.RegisterIngredient("sponge");
  dish.ShowIngredient("sponge", 1);
  // The description has a stage for "cake_dish", but the device has no child of that name to hold
  // it. The transfer must then change nothing: the dish keeps its sponge and the device stays
  // empty.
  oven.TransformDish(dish);
  EXPECT_EQ(dish.ingredients, std::vector<std::string>{"sponge"}) << "not cleared";
  EXPECT_FALSE(oven.currentDish);
}

TEST_F(LegacyKitchenTest, TimersAndEffectsDoNotDivideByNothing) {
  Engine::GameObject& object = Dormant("Timer");
  RoundTimer& timer = object.AddComponent<RoundTimer>();
  // Both this scale and the object's x scale are zero. Dividing floats by zero raises no error but
  // yields infinity or NaN, so the resulting scale is inspected.
  timer.scale = 0;
  object.Transform().SetLocalScale({0, 2, 1});
  object.SetActive(true);
  Step(0.02);
  const glm::vec3 scale = object.Transform().LocalScale();
  EXPECT_FALSE(std::isnan(scale.x) || std::isinf(scale.x));

  Engine::GameObject& moved = scene.CreateObject("Moved");
  // Effects with zero for both leading numbers must be gone from the list after one frame and
  // leave the scale at exactly one.
  TransformEffects::SquashAndStretch(&moved, 0, 0, 0.1f, 1);
  TransformEffects::SmallMotion(&moved, 0, 0, {0.1f, 0, 0}, 1);
  Step(0.02);
  EXPECT_EQ(moved.Transform().LocalScale(), glm::vec3(1));
  EXPECT_TRUE(TransformEffects::Instance->Objects().empty());
}

TEST_F(LegacyKitchenTest, ASquashEndsAtTheOriginalScaleAndEffectsAddUp) {
  Engine::GameObject& object = scene.CreateObject("Plate");
  TransformEffects::SquashAndStretch(&object, 0.25f, 0, 0.1f, 1);
  TransformEffects::SmallMotion(&object, 1, 0, {0, 0.005f, 0}, 1);
  TransformEffects::SmallMotion(&object, 1, 0, {0.002f, 0, 0}, 1);
  Step(0.1);
  const glm::vec3 at = object.Transform().LocalPosition();
  EXPECT_GT(at.x, 0);
  // 0.005 / 0.002 = 2.5, and since both motions share their other arguments the ratio holds at
  // whatever point they have reached. If one replaced the other, x or y would stay at zero; the
  // check on x above also guards this division.
  EXPECT_NEAR(at.y / at.x, 2.5f, 1e-3) << "two motions move it along the diagonal";
  for (int frame = 0; frame < 3; ++frame) Step(0.1);
  // 0.4 s have passed, more than the 0.25 given to the squash. The comparison is exact, so the
  // effect has to put the original scale back and not merely come close to it.
  EXPECT_EQ(object.Transform().LocalScale(), glm::vec3(1));
}

TEST_F(LegacyKitchenTest, AGeneratorOffersEachOfItsProducts) {
  auto chain = std::make_shared<UniversalDescription>();
  // The product list "milk;;beans" has an empty entry in the middle, which must not end up on the
  // dish as an ingredient.
  chain->Cells = {Cell(eCellType::Generator, "tap", "milk;;beans", "", 1),
                  Cell(eCellType::Ingredient, "milk"), Cell(eCellType::Ingredient, "beans")};
  // Count is set by hand because the Cell helper has no parameter for it.
  chain->Cells[0].Count = 1;
  auto cup = std::make_shared<UniversalDescription>();
  cup->Cells = {Cell(eCellType::Recipe, "milk"), Cell(eCellType::Recipe, "beans")};
  chef->descriptions = {chain, cup};
  Dish& spot = MakeDish("cup", cup, {"milk", "beans"});
  // The tap is not handed the cup directly; the two are linked through the chef's list of spots.
  chef->dishSpots = {&spot};
  Engine::GameObject& object = Dormant("Tap");
  Generator& generator = object.AddComponent<Generator>();
  generator.id = "tap";
  generator.level = 1;
  generator.description = chain;
  object.AddComponent<Engine::BoxCollider2D>();
  object.SetActive(true);
  Step(0.02);
  generator.CreateIngredient();
  // Checked before another frame runs: the ingredients are on the dish's list as soon as the call
  // returns, while the visual is checked a frame later.
  EXPECT_EQ(spot.ingredients, (std::vector<std::string>{"milk", "beans"}));
  Step(0.02);
  EXPECT_TRUE(spot.Object().FindChild("milk")->ActiveSelf()) << "the flight has landed";
}

}  // namespace
}  // namespace Simmerak::Legacy

namespace Simmerak::Legacy {
namespace {

TEST_F(LegacyKitchenTest, AHeaterStartsColdAndTwoTapsGiveFullHeat) {
  Engine::GameObject& fryerObject = Dormant("Fryer");
  Transformer& fryer = MakeFryer(*this, fryerObject);
  fryerObject.SetActive(true);
  Engine::GameObject& coal = Dormant("Coal");
  auto& heaters = coal.AddComponent<HeatersManager>();
  // The heater entry and its fryer are filled in before the coal object wakes. No frame runs
  // between waking and the first check, so the zero heat has to be set during the wake itself.
  heaters.heaters.emplace_back();
  heaters.heaters.back().transformers = {&fryer};
  coal.SetActive(true);
  EXPECT_FLOAT_EQ(fryer.CookingTimeScale(), 0) << "cold until the coal is tapped";
  // Both taps arrive before any frame, so neither may be lost. The two short frames that follow
  // let the heat reach the fryer and cost far less than the 0.01 tolerance.
  heaters.OnCoalMouseUp.Raise();
  heaters.OnCoalMouseUp.Raise();
  for (int frame = 0; frame < 2; ++frame) Step(0.01);
  EXPECT_NEAR(fryer.CookingTimeScale(), 1, 0.01);
  // 40 frames of a quarter second: 20 of them move the heat on, by 5 s of its 10 s.
  for (int frame = 0; frame < 40; ++frame) Step(0.25);
  EXPECT_NEAR(fryer.CookingTimeScale(), 0.5, 0.05) << "the heat falls on every second frame";
}

}  // namespace
}  // namespace Simmerak::Legacy
