/*
 * Grows a graph of the dishes that can be made in a level, starting from what the generators
 * produce and applying the processors' transitions and assemblies. The Tree constructor does all
 * the building: it collects transitions and roots, sets item levels, expands nodes pass by pass
 * until none is added, then gathers the valid dishes and spreads processor ids along the edges.
 * `nodes` and `levelsCache` grow together during expansion, and the later steps rely on both being
 * complete. The remaining public queries only read the result.
 */
#include "game/gameplay/dishes/Tree.h"

#include <algorithm>

#include "base/Random.h"
#include "framework/kernel/Log.h"

namespace Simmerak::Gameplay::Restaurants::NodeTree {

using Tarvello::Log;

namespace {
void AddOnce(std::vector<std::string>& list, const std::string& id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}
}  // namespace

TreeTransition::TreeTransition(const Records::TransitionData& data, std::string processorId)
    : transition(std::make_shared<Transition>(data)), processorId(std::move(processorId)) {}

TreeTransition::TreeTransition(const Records::DishAssemblyData& data, std::string processorId)
    : dishAssembly(std::make_shared<DishAssembly>(data)), processorId(std::move(processorId)) {}

// Sets neither a transition nor an assembly, so both Try methods return none; it only ties a
// processor id to an edge.
TreeTransition::TreeTransition(std::string processorId) : processorId(std::move(processorId)) {}

DishPtr TreeTransition::TryApply(const Dish& dish, const LevelCache& levels) const {
  return transition ? transition->TryApply(&dish, &levels) : nullptr;
}

DishPtr TreeTransition::TryApplyWithTrigger(const Dish& dish, const Dish& trigger,
                                            const LevelCache& levels) const {
  return dishAssembly ? dishAssembly->TryApply(&dish, &trigger, &levels) : nullptr;
}

Tree::Tree(std::vector<std::shared_ptr<const Data::IDishProcessorData>> processors,
           const std::vector<Records::DishData>& recipesData,
           const std::vector<Records::LeveledItemData>* itemLevels)
    : processorsData(std::move(processors)) {
  for (const auto& recipe : recipesData) recipes.push_back(std::make_shared<Dish>(recipe));

  // Transitions are gathered from all processors before any node is expanded, as a dish from one
  // device may be processed by another. The checks are independent because one record can provide
  // both kinds.
  for (const auto& record : processorsData) {
    if (auto* provider = dynamic_cast<const Data::IDishTransitionDataProvider*>(record.get()))
      for (const auto& data : provider->Transitions())
        transitions.push_back(std::make_unique<TreeTransition>(data, record->Id()));
    if (auto* provider = dynamic_cast<const Data::IDishAssemblyDataProvider*>(record.get()))
      for (const auto& data : provider->AssembliesData())
        transitions.push_back(std::make_unique<TreeTransition>(data, record->Id()));
  }

  for (const auto& record : processorsData) {
    if (auto* provider = dynamic_cast<const Data::IDishGeneratorDataProvider*>(record.get())) {
      Node* root = NewNode(std::make_shared<Dish>(provider->GeneratedDish()));
      root->usedProcessors.push_back(record->Id());
      if (auto* fake =
              dynamic_cast<const Data::IDishFakeDependencyProcessorProvider*>(record.get()))
        for (const auto& id : fake->FakeDependencyIds()) AddOnce(root->usedProcessors, id);
      roots.push_back(root);
    }
    if (auto* provider = dynamic_cast<const Data::IDishesGeneratorDataProvider*>(record.get())) {
      for (const auto& data : provider->GeneratedDishes()) {
        Node* root = NewNode(std::make_shared<Dish>(data));
        root->usedProcessors.push_back(record->Id());
        roots.push_back(root);
      }
    }
  }

  // Has to come before the cache is filled, because dishes made from the roots take their levels
  // from it. Components without an entry keep the level they have.
  if (itemLevels) {
    for (Node* root : roots)
      for (auto& layer : root->dish->Layers)
        for (auto& component : layer->Components()) {
          auto level = std::find_if(itemLevels->begin(), itemLevels->end(), [&](const auto& item) {
            return item.itemId == component.Id();
          });
          if (level != itemLevels->end()) component.Level = level->itemLevel;
        }
  }

  for (Node* root : roots) levelsCache = root->dish->GetComponentLevelsData(std::move(levelsCache));
  // One pass may not be enough: an assembly needs its trigger among the known nodes, and that
  // trigger may be found only after the node was visited. A pass that adds no node ends the
  // search.
  for (int pass = 0;; ++pass) {
    if (pass == MaxPasses) {
      Log::Error("Max tree building iterations reached. Terminating.");
      break;
    }
    std::size_t before = nodes.size();
    for (Node* root : roots) ProcessNode(root, 0);
    if (nodes.size() == before) break;
  }
  // Levels are resolved only now, when the cache has seen every created dish.
  for (Node* node : nodes) {
    node->dish->ResolveComponentLevels(&levelsCache);
    if (node->isValidRecipe) TryAddValidDish(node->dish);
  }
  // Needs the finished edges, since ids travel from each node to its targets.
  for (Node* root : roots) {
    std::vector<Node*> path;
    ResolveDependenciesRecursive(root, path);
  }
}

// Each node is its own allocation, so the raw pointers in roots, edges and `nodes` stay valid
// while `ownedNodes` grows. Entry into `nodes` is left to ProcessNode.
Node* Tree::NewNode(DishPtr dish) {
  auto node = std::make_unique<Node>();
  node->dish = std::move(dish);
  ownedNodes.push_back(std::move(node));
  return ownedNodes.back().get();
}

void Tree::ProcessNode(Node* node, int depth) {
  if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
  // Also what stops the recursion when edges form a cycle. A node at the limit is registered, but
  // this visit neither checks it against the recipes nor expands it.
  if (depth + 1 >= MaxDepth) {
    Log::Warning("Maximum search complexity reached for dish tree. Terminating preemptively.");
    return;
  }
  if (!node->isValidRecipe)
    node->isValidRecipe = std::any_of(recipes.begin(), recipes.end(), [&](const DishPtr& recipe) {
      return node->dish->Matches(*recipe);
    });
  TryCreateChildren(node);
  // Children are visited through their index: processing them may add out edges to this node.
  for (std::size_t i = 0; i < node->outEdges.size(); ++i)
    ProcessNode(node->outEdges[i].target, depth + 1);
}

void Tree::TryCreateChildren(Node* node) {
  for (const auto& owned : transitions) {
    const TreeTransition* transition = owned.get();
    // Nodes are visited again in every pass and along every path; without this check each visit
    // would add the same edges again. Transitions that gave nothing are retried, since new
    // triggers or levels may have turned up.
    bool tried = std::any_of(node->outEdges.begin(), node->outEdges.end(),
                             [&](const Edge& edge) { return edge.transition == transition; });
    if (tried) continue;
    if (!transition->RequiresTrigger()) {
      if (DishPtr result = transition->TryApply(*node->dish, levelsCache))
        CreateChild(node, result, transition, nullptr);
      continue;
    }
    std::vector<Node*> current = nodes;
    for (Node* other : current) {
      if (other == node) continue;
      if (DishPtr result = transition->TryApplyWithTrigger(*node->dish, *other->dish, levelsCache))
        CreateChild(node, result, transition, other);
    }
  }
}

// The result joins an existing node when it matches one, so different ways to make a dish meet in
// one node and the structure is a graph rather than a strict tree.
void Tree::CreateChild(Node* node, DishPtr childDish, const TreeTransition* transition,
                       Node* otherParent) {
  levelsCache = childDish->GetComponentLevelsData(std::move(levelsCache));
  Node* child = nullptr;
  for (Node* existing : nodes)
    if (childDish->Matches(*existing->dish)) {
      child = existing;
      break;
    }
  if (!child) child = NewNode(childDish);
  Edge first{node, child, transition};
  child->inEdges.push_back(first);
  if (otherParent) {
    // The trigger's edge gets a transition object of its own. With the original pointer,
    // TryCreateChildren would take the transition as already tried for `otherParent` and never
    // apply it to that dish as the base.
    secondEdgeTransitions.push_back(std::make_unique<TreeTransition>(transition->processorId));
    Edge second{otherParent, child, secondEdgeTransitions.back().get()};
    child->inEdges.push_back(second);
    otherParent->outEdges.push_back(second);
  }
  node->outEdges.push_back(first);
}

// `path` holds only the current branch, so a node with several parents is visited once per route
// and collects the ids of each. If a root used "pan" and an edge belongs to "oven", the target
// ends up with both.
void Tree::ResolveDependenciesRecursive(Node* node, std::vector<Node*>& path) {
  path.push_back(node);
  for (const Edge& edge : node->outEdges) {
    Node* target = edge.target;
    // A cycle in the configuration would otherwise recurse without end.
    if (std::find(path.begin(), path.end(), target) != path.end()) continue;
    for (const auto& id : node->usedProcessors) AddOnce(target->usedProcessors, id);
    AddOnce(target->usedProcessors, edge.transition->processorId);
    ResolveDependenciesRecursive(target, path);
  }
  path.pop_back();
}

// Compares against the lists of all keys, not just its own; the first of two matching dishes
// stays. The key is the id of the first component, or empty when there is none.
void Tree::TryAddValidDish(const DishPtr& dish) {
  for (const auto& [key, list] : validDishes)
    for (const auto& existing : list)
      if (dish->Matches(*existing)) return;
  std::string key;
  if (!dish->Layers.empty() && dish->Layers[0] && !dish->Layers[0]->Components().empty())
    key = dish->Layers[0]->Components()[0].Id();
  validDishes[key].push_back(dish);
}

// Draws a key first and then a dish below it, so dishes under a sparse key come up more often.
// With even draws and two keys holding 1 and 9 dishes, the single one is picked half the time. A
// key is created together with its first dish, so no list is empty.
DishPtr Tree::GetRandomDish() const {
  if (validDishes.empty()) return nullptr;
  auto& random = Base::Random::Default();
  int keyIndex = random.Range(0, int(validDishes.size()));
  auto entry = validDishes.begin();
  std::advance(entry, keyIndex);
  return entry->second[random.Index(entry->second.size())];
}

// Covers the roots and all dishes created from them, whether or not they are valid recipes.
bool Tree::ContainsComponent(const std::string& componentId) const {
  return levelsCache.contains(componentId);
}

}  // namespace Simmerak::Gameplay::Restaurants::NodeTree
