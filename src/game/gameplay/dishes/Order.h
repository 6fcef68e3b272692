#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/config/LevelData.h"
#include "game/gameplay/LevelRecords.h"
#include "game/gameplay/dishes/Dish.h"

namespace Simmerak::Gameplay::Restaurants {

class RestaurantSettings;
namespace NodeTree {
class Tree;
struct Node;
}  // namespace NodeTree

/// The dishes one customer ordered, each marked done once served.
class Order {
 public:
  explicit Order(std::vector<DishPtr> orderDishes);

  const std::vector<DishPtr>& Dishes() const { return dishes; }
  int DishCount() const { return int(dishes.size()); }
  bool IsOrderDone() const;
  bool IsDishDone(int index) const;
  void MarkDishAsDone(int index);
  int CalculateValue() const;

 private:
  std::vector<DishPtr> dishes;
  std::vector<bool> dishesDone;
};

/// Generates every order of a level up front: throughput groups first, random valid dishes for
/// the rest, dealt to the customers in turn and shuffled.
class OrderGroup {
 public:
  /// The dishes of one throughput entry, by complexity (valid recipes on the path, from 1).
  class DishGroup {
   public:
    DishGroup(std::string id, float share) : Id(std::move(id)), Share(share) {}

    std::string Id;
    float Share;
    std::map<int, std::vector<DishPtr>> DepthDictionary;

    void CalculateDataForProcessor(const NodeTree::Tree& tree);
    void CalculateDataForComponent(const NodeTree::Tree& tree);
    std::vector<DishPtr> GenerateDishes(int count, float ingredientRatio) const;

   private:
    using Predicate = std::function<bool(const NodeTree::Node&)>;
    /// Fills `DepthDictionary` from every root of the tree in order.
    void Collect(const NodeTree::Tree& tree, Predicate predicate);
    /// Depth first below `node`: once a node satisfies the group's predicate, every valid recipe
    /// below it counts, under the number of valid recipes on its path. A node reached along
    /// several paths counts once, with the complexity of the first path.
    void FindMatchingDishesRecursive(const NodeTree::Node* node, int complexity, bool matched);

    // What one collection works with; empty between collections.
    Predicate matches;
    std::vector<const NodeTree::Node*> processedNodes;
  };

  OrderGroup(std::shared_ptr<const Data::LevelData> levelData,
             const RestaurantSettings& levelSettings, const NodeTree::Tree& dishTree);

  std::vector<Order> GeneratedOrders;
  const std::vector<DishGroup>& DishGroups() const { return dishGroups; }

  int GetSumPriceOfGeneratedOrders() const;
  std::string GenerateDebugReport() const;

 private:
  void PrepareDishGroups();
  void GenerateOrders();

  std::shared_ptr<const Data::LevelData> levelData;
  std::vector<std::string> activeProcessorIds;
  const NodeTree::Tree& dishTree;
  std::vector<DishGroup> dishGroups;
};

}  // namespace Simmerak::Gameplay::Restaurants
