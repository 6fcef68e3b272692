#include "game/gameplay/KitchenBot.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"
#include "game/gameplay/dishes/Tree.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/DishSpot.h"

namespace Simmerak::Gameplay {

using Restaurants::Dish;
using Restaurants::DishPtr;

namespace {

struct Spot {
  Views::HolderPresentationBase* view;
  int index;
  DishPtr dish;
  bool cooker;
};

bool Wanted(const std::vector<DishPtr>& wanted, const Dish& dish) {
  return std::any_of(wanted.begin(), wanted.end(),
                     [&](const DishPtr& order) { return dish.Matches(*order); });
}

/// Whether a dish, as it is now, can still become what a customer ordered: the recipe tree
/// holds every dish the level's devices can make and the steps between them.
class Paths {
 public:
  Paths(const Restaurants::NodeTree::Tree* tree, const std::vector<DishPtr>& wanted)
      : tree(tree), wanted(wanted) {}

  /// The wanted dishes (by index) that `dish` leads to, itself included.
  const std::set<int>& Reach(const Dish& dish) {
    std::string key = dish.ToString();
    auto found = reach.find(key);
    if (found != reach.end()) return found->second;
    std::set<int>& result = reach[key];
    for (int i = 0; i < int(wanted.size()); ++i)
      if (dish.Matches(*wanted[i])) result.insert(i);
    if (!tree) return result;
    std::vector<const Restaurants::NodeTree::Node*> open;
    std::set<const Restaurants::NodeTree::Node*> seen;
    for (const Restaurants::NodeTree::Node* node : tree->Nodes())
      if (node && node->dish && dish.Matches(*node->dish)) open.push_back(node);
    while (!open.empty()) {
      const Restaurants::NodeTree::Node* node = open.back();
      open.pop_back();
      if (!seen.insert(node).second) continue;
      for (int i = 0; i < int(wanted.size()); ++i)
        if (node->dish->Matches(*wanted[i])) result.insert(i);
      for (const auto& edge : node->outEdges)
        if (edge.target && edge.target->dish) open.push_back(edge.target);
    }
    return result;
  }
  bool Leads(const Dish& dish) { return !Reach(dish).empty(); }

  /// Whether `dish` is `from` itself or can be made from it.
  bool Descends(const Dish& from, const Dish& dish) const {
    if (dish.Matches(from)) return true;
    if (!tree) return false;
    std::vector<const Restaurants::NodeTree::Node*> open;
    std::set<const Restaurants::NodeTree::Node*> seen;
    for (const Restaurants::NodeTree::Node* node : tree->Nodes())
      if (node && node->dish && from.Matches(*node->dish)) open.push_back(node);
    while (!open.empty()) {
      const Restaurants::NodeTree::Node* node = open.back();
      open.pop_back();
      if (!seen.insert(node).second) continue;
      if (dish.Matches(*node->dish)) return true;
      for (const auto& edge : node->outEdges)
        if (edge.target && edge.target->dish) open.push_back(edge.target);
    }
    return false;
  }

 private:
  const Restaurants::NodeTree::Tree* tree;
  const std::vector<DishPtr>& wanted;
  std::map<std::string, std::set<int>> reach;
};

/// Whether some device other than `source` would take `dish` now. Asking a target writes only
/// into the request, never into the device.
bool HasRoom(Restaurants::Restaurant& restaurant, const Dish& dish,
             Restaurants::IDishProcessor* source) {
  for (Restaurants::IDishTarget* target : restaurant.DishTargets()) {
    if (dynamic_cast<Restaurants::IDishProcessor*>(target) == source) continue;
    auto request = std::make_shared<Restaurants::DishTransferData>(dish.Clone(), source, -1);
    if (target->TrySetTransferTarget(request)) return true;
  }
  return false;
}

}  // namespace

Engine::GameObject* KitchenBot::NextTap(Restaurants::Restaurant& restaurant,
                                        Engine::SceneManager& scenes) {
  if (Engine::GameObject* second = secondTap.Get()) {
    secondTap = nullptr;
    return second;
  }
  if (!restaurant.HasGame()) return nullptr;
  Restaurants::Game& game = restaurant.Game();
  const bool mayTrash = !Restaurants::Records::HasFlag(
      game.GameFailConditions(), Restaurants::Records::RestaurantGameFailCondition::FoodTrashed);

  std::vector<DishPtr> wanted;
  for (const auto& customer : game.ActiveCustomers()) {
    if (!customer || !customer->IsInitialized()) continue;
    for (int i = 0; i < customer->order.DishCount(); ++i)
      if (!customer->order.IsDishDone(i)) wanted.push_back(customer->order.Dishes()[i]);
  }
  Paths paths(game.RecipesTree(), wanted);

  // The dishes on the devices' spots (an assembly spot's bare base is no dish), and the devices
  // that are tapped on their body.
  std::vector<Spot> spots;
  std::vector<Views::ProcessorPresentationBase*> bodies;
  for (auto* view : scenes.FindComponents<Views::ProcessorPresentationBase>()) {
    if (!view->IsActive() || !view->Processor()) continue;
    auto* holder = dynamic_cast<Views::HolderPresentationBase*>(view);
    if (!holder || !holder->Holder() || holder->Holder()->Capacity() == 0) {
      bodies.push_back(view);
      continue;
    }
    auto* cooker = dynamic_cast<Restaurants::TemporalTransformer*>(view->Processor());
    auto* assembly = dynamic_cast<Restaurants::AssemblySpot*>(view->Processor());
    for (int i = 0; i < holder->Holder()->Capacity(); ++i) {
      DishPtr dish = holder->Holder()->GetDish(i);
      if (!dish || (assembly && dish->Matches(assembly->EmptySpot()))) continue;
      if (i < int(holder->dishSpots.size()) && holder->dishSpots[i])
        spots.push_back({holder, i, dish, cooker != nullptr});
    }
  }
  auto spotObject = [](const Spot& spot) { return &spot.view->dishSpots[spot.index]->Object(); };
  auto trash = [&](const Spot& spot) {
    secondTap = spotObject(spot);
    return spotObject(spot);
  };

  // Burnt food first: it blocks a spot and can end the level.
  if (mayTrash)
    for (const Spot& spot : spots)
      for (const DishPtr& burnt : restaurant.TrashBin().ValidTrash())
        if (spot.dish->Matches(*burnt)) return trash(spot);
  // What a customer wants goes to the customer.
  for (const Spot& spot : spots)
    if (Wanted(wanted, *spot.dish)) return spotObject(spot);
  // A station that turns a dish waiting on a spot into a wanted one, or one step nearer to it.
  auto station = [&](bool finishing) -> Engine::GameObject* {
    for (auto* view : bodies)
      if (auto* transformer = dynamic_cast<Restaurants::Transformer*>(view->Processor()))
        for (const Spot& spot : spots) {
          if (spot.cooker) continue;
          for (const auto& transition : transformer->Transitions())
            if (DishPtr made = transition.TryApply(spot.dish.get(), nullptr))
              if (finishing ? Wanted(wanted, *made) : paths.Leads(*made)) return &view->Object();
        }
    return nullptr;
  };
  if (Engine::GameObject* finish = station(true)) return finish;
  // Cooked food that no one wants as it is moves on to a free place before it burns.
  for (const Spot& spot : spots)
    if (auto* cooker = dynamic_cast<Restaurants::TemporalTransformer*>(spot.view->Processor()))
      if (!cooker->GetActiveTransition(spot.index) ||
          cooker->GetActiveTransition(spot.index)->TransitionType !=
              Restaurants::Records::DishTransitionType::Default)
        if (HasRoom(restaurant, *spot.dish, cooker)) return spotObject(spot);
  // A dish ready for the cooker goes in when the cooker has room.
  for (const Spot& spot : spots)
    if (!spot.cooker && paths.Leads(*spot.dish))
      for (Restaurants::IDishTarget* target : restaurant.DishTargets())
        if (auto* cooker = dynamic_cast<Restaurants::TemporalTransformer*>(target)) {
          auto request =
              std::make_shared<Restaurants::DishTransferData>(spot.dish, spot.view->Processor(), 0);
          if (cooker->TrySetTransferTarget(request)) return spotObject(spot);
        }
  if (Engine::GameObject* step = station(false)) return step;

  // Start food while more is wanted than the kitchen is making: the generator whose food leads
  // to the most wanted dishes that nothing on the way covers yet. Dishes that a self-filling
  // machine makes on its own spots are not started by hand.
  std::vector<const Dish*> selfMade;
  for (auto* view : scenes.FindComponents<Views::GeneratorPresentation>())
    if (view->IsActive() && view->Holder() && view->Holder()->Capacity() > 0)
      if (auto* generator = dynamic_cast<Restaurants::Generator*>(view->Processor()))
        selfMade.push_back(&generator->GeneratedDish());
  std::set<int> handMade;
  for (int i = 0; i < int(wanted.size()); ++i)
    if (std::none_of(selfMade.begin(), selfMade.end(),
                     [&](const Dish* made) { return made->Matches(*wanted[i]); }))
      handMade.insert(i);
  Engine::GameObject* best = nullptr;
  int bestShortfall = 0;
  Spot* blocking = nullptr;
  for (auto* view : bodies) {
    auto* generator = dynamic_cast<Restaurants::Generator*>(view->Processor());
    if (!generator || !generator->RequireInput()) continue;
    const Dish& food = generator->GeneratedDish();
    int needed = 0;
    for (int i : paths.Reach(food)) needed += handMade.count(i) ? 1 : 0;
    // Food on its way from this generator (raw in the fryer, half built on a board) counts as
    // being made.
    int making = 0;
    for (const Spot& spot : spots)
      if (!Wanted(wanted, *spot.dish) && paths.Leads(*spot.dish) &&
          paths.Descends(food, *spot.dish))
        ++making;
    const int shortfall = needed - making;
    if (shortfall <= bestShortfall) continue;
    if (!HasRoom(restaurant, food, generator)) {
      // Room is held by food that leads nowhere now; throw it away when that is allowed.
      for (Spot& spot : spots)
        if (!spot.cooker && !paths.Leads(*spot.dish)) blocking = &spot;
      continue;
    }
    best = &view->Object();
    bestShortfall = shortfall;
  }
  if (best) return best;
  if (blocking && mayTrash) return trash(*blocking);
  return nullptr;
}

}  // namespace Simmerak::Gameplay
