#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "game/gameplay/LevelRecords.h"
#include "game/gameplay/dishes/Dish.h"

namespace Simmerak::Gameplay::Restaurants::NodeTree {

/// A transition or assembly of one device, as the tree applies it.
class TreeTransition {
 public:
  TreeTransition(const Records::TransitionData& data, std::string processorId);
  TreeTransition(const Records::DishAssemblyData& data, std::string processorId);
  explicit TreeTransition(std::string processorId);

  std::shared_ptr<Transition> transition;
  std::shared_ptr<DishAssembly> dishAssembly;
  std::string processorId;

  bool RequiresTrigger() const { return dishAssembly != nullptr; }
  DishPtr TryApply(const Dish& dish, const LevelCache& levels) const;
  DishPtr TryApplyWithTrigger(const Dish& dish, const Dish& trigger,
                              const LevelCache& levels) const;
};

struct Node;

struct Edge {
  Node* source = nullptr;
  Node* target = nullptr;
  const TreeTransition* transition = nullptr;
};

struct Node {
  std::vector<Edge> inEdges;
  std::vector<Edge> outEdges;
  std::vector<std::string> usedProcessors;
  DishPtr dish;
  bool isValidRecipe = false;
};

/// The dishes the active devices of a level can make, as a graph from what the generators make
/// through every transition and assembly. Nodes that match a recipe are the valid dishes, the
/// only ones customers may order.
class Tree {
 public:
  static constexpr int MaxDepth = 10;
  static constexpr int MaxPasses = 10;

  Tree(std::vector<std::shared_ptr<const Data::IDishProcessorData>> processorsData,
       const std::vector<Records::DishData>& recipesData,
       const std::vector<Records::LeveledItemData>* itemLevels = nullptr);

  const std::vector<DishPtr>& Recipes() const { return recipes; }
  const std::vector<Node*>& Roots() const { return roots; }
  const std::vector<Node*>& Nodes() const { return nodes; }
  const Base::OrderedMap<std::string, std::vector<DishPtr>>& ValidDishes() const {
    return validDishes;
  }
  const LevelCache& LevelsCache() const { return levelsCache; }
  bool HasValidDishes() const { return !validDishes.empty(); }

  /// A uniformly drawn base, then a uniformly drawn dish of it; none when the tree has no valid
  /// dish at all.
  DishPtr GetRandomDish() const;
  bool ContainsComponent(const std::string& componentId) const;

 private:
  Node* NewNode(DishPtr dish);
  void ProcessNode(Node* node, int depth);
  void TryCreateChildren(Node* node);
  void CreateChild(Node* node, DishPtr childDish, const TreeTransition* transition,
                   Node* otherParent);
  void ResolveDependenciesRecursive(Node* node, std::vector<Node*>& path);
  void TryAddValidDish(const DishPtr& dish);

  std::vector<std::shared_ptr<const Data::IDishProcessorData>> processorsData;
  std::vector<DishPtr> recipes;
  std::vector<std::unique_ptr<TreeTransition>> transitions;
  std::vector<std::unique_ptr<TreeTransition>> secondEdgeTransitions;
  std::vector<std::unique_ptr<Node>> ownedNodes;
  std::vector<Node*> roots;
  std::vector<Node*> nodes;
  Base::OrderedMap<std::string, std::vector<DishPtr>> validDishes;
  LevelCache levelsCache;
};

}  // namespace Simmerak::Gameplay::Restaurants::NodeTree
