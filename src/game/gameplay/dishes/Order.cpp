/*
 * Builds the orders of a level in one go when an OrderGroup is constructed. Each throughput entry
 * becomes a DishGroup that walks the dish tree and sorts the matching recipes by complexity; the
 * groups then supply their share of dishes, random valid dishes fill the gap, and the result is
 * dealt out to customers. The tree must be fully built beforehand, since the walk reads its edges,
 * valid recipe flags and processor lists. Random choices go through the shared default generator.
 */
#include "game/gameplay/dishes/Order.h"

#include <fmt/format.h>
#include <algorithm>
#include <functional>

#include "base/Random.h"
#include "framework/kernel/Log.h"
#include "game/gameplay/RestaurantSettings.h"
#include "game/gameplay/dishes/ItemIds.h"
#include "game/gameplay/dishes/Tree.h"

namespace Simmerak::Gameplay::Restaurants {

using Tarvello::Log;

// `dishesDone` takes its size from the member, not from the moved parameter, so `dishes` has to
// stay declared first in the class.
Order::Order(std::vector<DishPtr> orderDishes)
    : dishes(std::move(orderDishes)), dishesDone(dishes.size(), false) {}

// An order without dishes counts as done.
bool Order::IsOrderDone() const {
  return std::all_of(dishesDone.begin(), dishesDone.end(), [](bool done) { return done; });
}

bool Order::IsDishDone(int index) const {
  return index >= 0 && index < DishCount() && dishesDone[index];
}

void Order::MarkDishAsDone(int index) {
  if (index >= 0 && index < DishCount()) dishesDone[index] = true;
}

int Order::CalculateValue() const {
  int value = 0;
  for (const auto& dish : dishes) value += dish->CalculateValue();
  return value;
}

// The predicates passed in refer to this group, which is later moved into `dishGroups`; dropping
// the predicate at the end keeps it from outliving the place it points to.
void OrderGroup::DishGroup::Collect(const NodeTree::Tree& tree, Predicate predicate) {
  DepthDictionary.clear();
  matches = std::move(predicate);
  processedNodes.clear();
  // `processedNodes` carries over from root to root, so a node shared by two roots is counted
  // under the first one only.
  for (const NodeTree::Node* root : tree.Roots()) FindMatchingDishesRecursive(root, 0, false);
  matches = nullptr;
  processedNodes.clear();
}

// `complexity` and `matched` are passed by value, so what one branch finds doesn't leak into its
// siblings. Example: a valid root that doesn't match has complexity 1 and is not stored; its
// valid, matching child is stored under 2, leaving the dictionary without a key 1.
void OrderGroup::DishGroup::FindMatchingDishesRecursive(const NodeTree::Node* node, int complexity,
                                                        bool matched) {
  if (std::find(processedNodes.begin(), processedNodes.end(), node) != processedNodes.end()) return;
  // Marked before descending, which also ends the walk on a cycle.
  processedNodes.push_back(node);
  matched = matched || matches(*node);
  if (node->isValidRecipe) {
    ++complexity;
    if (matched) {
      auto& list = DepthDictionary[complexity];
      // Duplicates are looked for only among the dishes of this complexity.
      const bool known = std::any_of(list.begin(), list.end(), [&](const DishPtr& existing) {
        return existing->Matches(*node->dish);
      });
      if (!known) list.push_back(node->dish);
    }
  }
  for (const auto& edge : node->outEdges)
    FindMatchingDishesRecursive(edge.target, complexity, matched);
}

void OrderGroup::DishGroup::CalculateDataForProcessor(const NodeTree::Tree& tree) {
  Collect(tree, [&](const NodeTree::Node& node) {
    return std::find(node.usedProcessors.begin(), node.usedProcessors.end(), Id) !=
           node.usedProcessors.end();
  });
  // GenerateDishes takes from the front of each list, so without the shuffle a small count would
  // draw the same dishes each time.
  for (auto& [complexity, list] : DepthDictionary) Base::Random::Default().Shuffle(list);
}

void OrderGroup::DishGroup::CalculateDataForComponent(const NodeTree::Tree& tree) {
  Collect(tree, [&](const NodeTree::Node& node) { return node.dish->ContainsComponent(Id); });
}

// Every dish starts at complexity 1 and `ingredientRatio` sets how many of the possible extra
// steps are handed out. With count 4, three ranks and ratio 0.5, there are 4 * 2 = 8 slots and k =
// int(2 * 0.5 * 4) = 4 of them hold a 1.
std::vector<DishPtr> OrderGroup::DishGroup::GenerateDishes(int count, float ingredientRatio) const {
  std::vector<DishPtr> result;
  if (count <= 0 || DepthDictionary.empty()) return result;
  // Complexity b draws from the b-th key present, so keys with gaps (a group whose first
  // matching dish lies below another valid dish) still have a list for every rank.
  std::vector<const std::vector<DishPtr>*> ranks;
  for (const auto& [complexity, list] : DepthDictionary) ranks.push_back(&list);
  int depths = int(ranks.size());
  std::vector<int> complexity(count, 1);
  auto& random = Base::Random::Default();
  if (depths > 1) {
    int k = int(float(depths - 1) * ingredientRatio * float(count));
    std::vector<int> additions(std::size_t(count) * (depths - 1), 0);
    for (int i = 0; i < k && i < int(additions.size()); ++i) additions[i] = 1;
    random.Shuffle(additions);
    // Each dish owns exactly `depths - 1` slots, so its complexity can't pass `depths` and
    // `ranks[b - 1]` below stays in range.
    for (std::size_t j = 0; j < additions.size(); ++j) complexity[j % count] += additions[j];
  }
  std::vector<int> taken(depths + 1, 0);
  for (int b : complexity) {
    const auto& list = *ranks[b - 1];
    // The counter wraps around: three draws from a list of two take entries 0, 1 and 0, so dishes
    // repeat only once the list is used up.
    result.push_back(list[taken[b]++ % list.size()]);
  }
  random.Shuffle(result);
  return result;
}

// The tree is kept by reference and must outlive this object. The groups have to be ready before
// the orders, which are drawn from them.
OrderGroup::OrderGroup(std::shared_ptr<const Data::LevelData> level,
                       const RestaurantSettings& settings, const NodeTree::Tree& tree)
    : levelData(std::move(level)),
      activeProcessorIds(settings.processorsSettings.activeProcessorIds),
      dishTree(tree) {
  PrepareDishGroups();
  GenerateOrders();
}

void OrderGroup::PrepareDishGroups() {
  const auto& ids = levelData->ThroughputIds();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    float share =
        i < levelData->ThroughputShares().size() ? levelData->ThroughputShares()[i] : 0.0f;
    // An id without a share was given 0 above and is dropped here as well.
    if (share < 0.01f || ids[i].empty()) continue;
    std::string full = ItemIds::GetFullRestaurantItemId(levelData->RestaurantId(), ids[i]);
    // Active processor ids may carry a level while the configured id is compared without one. The
    // group keeps the active id as it stands, since that is what it looks up in `usedProcessors`;
    // an id with no active device is taken as a component.
    auto device =
        std::find_if(activeProcessorIds.begin(), activeProcessorIds.end(),
                     [&](const std::string& id) { return ItemIds::StripItemLevel(id) == full; });
    DishGroup group(device != activeProcessorIds.end() ? *device : full, share);
    if (device != activeProcessorIds.end())
      group.CalculateDataForProcessor(dishTree);
    else
      group.CalculateDataForComponent(dishTree);
    if (group.DepthDictionary.empty()) {
      Log::Error(fmt::format("No throughput data found for ID {0} for level {1} stage {2}", full,
                             levelData->LevelIndex(), levelData->StageIndex()));
      // The share of a skipped group isn't lost: GenerateOrders makes up the missing dishes at
      // random.
      continue;
    }
    dishGroups.push_back(std::move(group));
  }
}

void OrderGroup::GenerateOrders() {
  int placed = levelData->OrdersPlaced();
  int customers = levelData->CustomersCount();
  auto& random = Base::Random::Default();
  if (customers <= 0) {
    Log::Error(fmt::format("Level {0} stage {1} of {2} has no customers; no order is generated.",
                           levelData->LevelIndex(), levelData->StageIndex(),
                           levelData->RestaurantId()));
    return;
  }
  std::vector<DishPtr> stack;
  // Each group's count is rounded down, so a share of 0.25 of 10 dishes asks for 2; the loop below
  // fills what rounding leaves open.
  for (const auto& group : dishGroups)
    for (auto& dish :
         group.GenerateDishes(int(group.Share * float(placed)), levelData->IngredientRatio()))
      stack.push_back(std::move(dish));
  while (int(stack.size()) < placed) {
    DishPtr dish = dishTree.GetRandomDish();
    // No valid dish exists in the tree, so another try would loop without end.
    if (!dish) break;
    stack.push_back(std::move(dish));
  }
  std::vector<std::vector<DishPtr>> lists(customers);
  // Dealing in turn keeps order sizes within one dish of each other: 7 dishes for 3 customers give
  // 3, 2 and 2.
  for (int j = 0; j < placed && !stack.empty(); ++j) {
    lists[j % customers].push_back(stack.back());
    stack.pop_back();
  }
  // An order without a dish could never be served: give it one random valid dish.
  bool filled = false;
  for (auto& list : lists) {
    if (!list.empty()) continue;
    if (DishPtr dish = dishTree.GetRandomDish()) {
      list.push_back(std::move(dish));
      filled = true;
    }
  }
  if (filled)
    Log::Error(fmt::format(
        "Level {0} stage {1} of {2} places fewer dishes than it has customers; orders without a "
        "dish get one random dish.",
        levelData->LevelIndex(), levelData->StageIndex(), levelData->RestaurantId()));
  for (auto& list : lists) GeneratedOrders.emplace_back(std::move(list));
  // The larger orders sit at the front after dealing; shuffling spreads them over the level.
  random.Shuffle(GeneratedOrders);
}

int OrderGroup::GetSumPriceOfGeneratedOrders() const {
  int sum = 0;
  for (const auto& order : GeneratedOrders) sum += order.CalculateValue();
  return sum;
}

std::string OrderGroup::GenerateDebugReport() const {
  int placed = levelData->OrdersPlaced();
  std::string report = "DEBUG (OrderGroup) - Generation Report\n";
  report += fmt::format("Level {0}, Stage {1}\n", levelData->LevelIndex() + 1,
                        levelData->StageIndex() + 1);
  report += fmt::format("Total groups: {0}\n", dishGroups.size());
  for (const auto& group : dishGroups) {
    report += fmt::format("\t{0} (max depth: {1})\n",
                          ItemIds::StripPrefixData(ItemIds::StripItemLevel(group.Id)),
                          group.DepthDictionary.size());
    for (const auto& [depth, list] : group.DepthDictionary)
      report += fmt::format("\t\tDepth {0} - {1} records\n", depth, list.size());
  }
  // Counts the dishes really handed out, which can exceed `placed` when empty orders were given a
  // dish.
  int total = 0;
  for (const auto& order : GeneratedOrders) total += order.DishCount();
  report += fmt::format("Total generated dishes: {0} [{1}]\n", total, placed);
  int groupsTotal = 0;
  for (const auto& group : dishGroups) {
    // `count` and `k` repeat the formulas of GenerateOrders and GenerateDishes; a change there has
    // to be made here too, or the report no longer describes the orders.
    int count = int(group.Share * float(placed));
    int depths = int(group.DepthDictionary.size());
    int k = depths > 1 ? int(float(depths - 1) * levelData->IngredientRatio() * float(count)) : 0;
    // Zero for a group with a single depth, hence the guard on the division below.
    int slots = count * (depths - 1);
    groupsTotal += count;
    report += fmt::format(
        "\t{0} - {1} orders ({2:.0f}%) [{3:.0f}%], {4} additional ingredients "
        "({5:.0f}%) [{6:.0f}%]\n",
        group.Id, count, total ? 100.0 * count / total : 0.0, group.Share * 100.0, k,
        slots > 0 ? 100.0 * k / slots : 0.0, levelData->IngredientRatio() * 100.0);
  }
  if (groupsTotal < total)
    report += fmt::format("\tRandom fill - {0} dishes\n", total - groupsTotal);
  int value = GetSumPriceOfGeneratedOrders();
  report += fmt::format("Total dishes value: {0}\n", value);
  report += fmt::format("Average dish price: {0:.2f}\n", total ? double(value) / total : 0.0);
  return report;
}

}  // namespace Simmerak::Gameplay::Restaurants
