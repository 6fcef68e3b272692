/*
 * Builds recipe trees from hand-made device records and checks which dishes they reach, then hands
 * such trees to the order generator. Each test registers its devices first, passes their records
 * and the wanted recipes to the tree, and, for orders, gives level, settings and tree to an order
 * group. Results that depend on a draw are checked by counts or bounds, not by the exact dish
 * drawn.
 */
#include "LevelFixture.h"

#include "base/Random.h"
#include "game/gameplay/dishes/Order.h"
#include "game/gameplay/dishes/Tree.h"

namespace Simmerak::Gameplay::Restaurants::Testing {
namespace {

using NodeTree::Tree;

class RecipeTree : public LevelTest {
 protected:
  // Needs no input, so its dish can start a chain: this is where the tree gets its roots.
  std::shared_ptr<Data::GeneratorDataContainer> Source(const std::string& id,
                                                       const std::string& dish) {
    auto record = AddDevice<Data::GeneratorDataContainer>(id);
    record->generatedDish = D(dish);
    record->requireInput = false;
    return record;
  }
  std::shared_ptr<Data::TransformerDataContainer> Change(
      const std::string& id, std::vector<std::pair<std::string, std::string>> steps) {
    auto record = AddDevice<Data::TransformerDataContainer>(id);
    for (auto& [from, to] : steps)
      record->transitions.push_back({Records::DishTransitionType::Default, D(from), D(to)});
    return record;
  }
  std::vector<std::shared_ptr<const Data::IDishProcessorData>> Records() {
    std::vector<std::shared_ptr<const Data::IDishProcessorData>> records;
    for (const auto& id : deviceIds) records.push_back(config.devices[id]);
    return records;
  }
  // Recipes are grouped under their base, so the size of ValidDishes() counts groups and the lists
  // must be summed. For the recipes a, b, b,x and b,x,y there are 2 groups but 4 recipes.
  int ValidCount(const Tree& tree) {
    int count = 0;
    for (const auto& [key, list] : tree.ValidDishes()) count += int(list.size());
    return count;
  }
};

TEST_F(RecipeTree, FindsRecipesReachedThroughTransitionsAndAssemblies) {
  Source("dough_gen", "dough");
  Change("oven", {{"dough", "donut"}});
  auto plates = AddDevice<Data::AssemblySpotDataContainer>("plates");
  plates->emptySpot = D("plate");
  plates->fakeDependencyIds = std::vector<std::string>{"table"};
  plates->assembliesData.push_back({D("plate"), D("donut"), D("assemble")});
  // No device leads to cake, so of the two wanted recipes just the assembled one counts.
  Tree tree(Records(), {D("plate;donut"), D("cake")});
  EXPECT_EQ(ValidCount(tree), 1);
  ASSERT_TRUE(tree.ValidDishes().Contains("plate"));
  const auto* node = tree.Nodes().back();
  EXPECT_EQ(node->dish->ToString(), "[plate+1][donut+1]");
  // The whole chain behind the dish is expected, with the fake dependency "table" in it although
  // no such device was added.
  std::vector<std::string> expected{"dough_gen", "oven", "plates", "table"};
  EXPECT_EQ(node->usedProcessors, expected);
  EXPECT_TRUE(tree.ContainsComponent("donut"));
  EXPECT_FALSE(tree.ContainsComponent("cake"));
}

TEST_F(RecipeTree, RecipeReachedTwiceIsListedOnceAndGeneratorProductCanBeARecipe) {
  Source("coffee", "coffee");
  Source("dough_a", "dough");
  Source("dough_b", "dough");
  Change("oven", {{"dough", "donut"}});
  Tree tree(Records(), {D("donut"), D("coffee")});
  // Donut is reached from both dough generators but counts once; coffee, valid straight from its
  // generator, makes the second.
  EXPECT_EQ(ValidCount(tree), 2);
  EXPECT_TRUE(tree.Roots()[0]->isValidRecipe);
}

TEST_F(RecipeTree, CycleOfTransitionsEndsAndNoRecipeGivesNoDish) {
  Source("dough_gen", "dough");
  Change("flip", {{"dough", "donut"}, {"donut", "dough"}});
  Tree tree(Records(), {D("cake")});
  EXPECT_FALSE(tree.HasValidDishes());
  EXPECT_EQ(tree.GetRandomDish(), nullptr);
  // Dough and donut turn into each other, so the tree must stop at dishes it already holds: 2
  // nodes, not an endless chain.
  EXPECT_EQ(tree.Nodes().size(), 2u);
}

TEST_F(RecipeTree, RandomDishDrawsBasesEvenly) {
  Source("gen", "a");
  Change("t", {{"a", "b"}, {"b", "b,x"}, {"b,x", "b,x,y"}});
  Tree tree(Records(), {D("a"), D("b"), D("b,x"), D("b,x,y")});
  ASSERT_EQ(tree.ValidDishes().size(), 2u);
  Base::Random::Default().Seed(7);
  int base_a = 0;
  for (int i = 0; i < 400; ++i) base_a += tree.GetRandomDish()->ToString() == "[a+1]";
  // An even draw over the 4 recipes would give a about 100 times in 400; an even draw over the 2
  // bases gives about 200. The bounds of 150 and 250 tell the two apart.
  EXPECT_GT(base_a, 150);
  EXPECT_LT(base_a, 250);
}

class Orders : public RecipeTree {};

TEST_F(Orders, SharesAreTruncatedAndTheRestIsRandomFill) {
  auto gen = Source("gen", "a");
  auto other = Source("other", "sf.r1.z");
  auto change = Change("t", {{"a", "b"}});
  stage->ordersPlaced = 20;
  stage->customersCount = 8;
  stage->throughputIds = {"t", "z", "nothing"};
  stage->throughputShares = {0.5f, 0.29f, 0.3f};
  stage->restaurantId = "sf.r1";
  // Only the ids inside the records get the restaurant prefix. The keys of config.devices stay
  // short, so Records() could not find them by the new deviceIds and the list is built by hand
  // below.
  for (Data::DishProcessorDataContainerBase* device :
       std::initializer_list<Data::DishProcessorDataContainerBase*>{gen.get(), other.get(),
                                                                    change.get()})
    device->id = "sf.r1." + device->id;
  deviceIds = {"sf.r1.gen", "sf.r1.other", "sf.r1.t"};
  std::vector<std::shared_ptr<const Data::IDishProcessorData>> records{
      config.devices["gen"], config.devices["other"], config.devices["t"]};
  Tree tree(records, {D("b"), D("sf.r1.z")});
  RestaurantSettings settings(level, "", {}, RestaurantProcessorsSettings(deviceIds, deviceIds));
  OrderGroup group(level, settings, tree);
  // "nothing" matches no device or dish and forms no group. The others take 0.5 * 20 = 10 and 0.29
  // * 20 = 5.8, cut to 5, which leaves 20 - 15 = 5 dishes for the random fill.
  ASSERT_EQ(group.DishGroups().size(), 2u);
  EXPECT_EQ(group.DishGroups()[0].Id, "sf.r1.t");
  int dishes = 0, sizes3 = 0;
  for (const auto& order : group.GeneratedOrders) {
    dishes += order.DishCount();
    sizes3 += order.DishCount() == 3;
  }
  EXPECT_EQ(group.GeneratedOrders.size(), 8u);
  EXPECT_EQ(dishes, 20);
  // 20 dishes over 8 orders make 2 each with 4 left over, so four orders hold 3.
  EXPECT_EQ(sizes3, 4);
  EXPECT_NE(group.GenerateDebugReport().find("Random fill - 5 dishes"), std::string::npos);
}

TEST_F(Orders, EveryOrderGetsADishWhenFewerAreAskedThanCustomers) {
  Source("gen", "a");
  stage->ordersPlaced = 5;
  stage->customersCount = 8;
  Tree tree(Records(), {D("a")});
  RestaurantSettings settings(level, "", {}, RestaurantProcessorsSettings(deviceIds, deviceIds));
  OrderGroup group(level, settings, tree);
  ASSERT_EQ(group.GeneratedOrders.size(), 8u);
  for (const auto& order : group.GeneratedOrders) EXPECT_GE(order.DishCount(), 1);
  // The stage is shared with the level, so the next group sees the change; no customers must mean
  // no orders.
  stage->customersCount = 0;
  OrderGroup none(level, settings, tree);
  EXPECT_TRUE(none.GeneratedOrders.empty());
}

TEST_F(Orders, GroupWithAGapInItsComplexitiesStillDraws) {
  // The only dishes holding x lie below another valid dish: complexities 2 and 3, none at 1.
  OrderGroup::DishGroup group("x", 1);
  group.DepthDictionary[2] = {MakeDish("a,x")};
  group.DepthDictionary[3] = {MakeDish("a,x,y")};
  // Ratio 0 asks for the simplest dishes and 1 for the most complex; both must land on a
  // complexity that exists, here 2 and 3.
  for (float ratio : {0.0f, 1.0f}) {
    auto dishes = group.GenerateDishes(6, ratio);
    ASSERT_EQ(dishes.size(), 6u);
    for (const auto& dish : dishes)
      EXPECT_EQ(dish->ToString(), ratio == 0 ? "[a, x]" : "[a, x, y]");
  }
}

TEST(OrderState, EmptyOrderIsDoneAndDishesAreMarked) {
  EXPECT_TRUE(Order({}).IsOrderDone());
  Order order({MakeDish("a"), MakeDish("b")});
  order.MarkDishAsDone(1);
  // An index past the end is ignored. Dish 0 is still open, so the order is not done.
  order.MarkDishAsDone(7);
  EXPECT_TRUE(order.IsDishDone(1));
  EXPECT_FALSE(order.IsOrderDone());
}

}  // namespace
}  // namespace Simmerak::Gameplay::Restaurants::Testing
