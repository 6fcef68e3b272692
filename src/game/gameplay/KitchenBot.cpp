#include "game/gameplay/KitchenBot.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/DishSpot.h"

namespace Simmerak::Gameplay {

using Restaurants::DishPtr;

namespace {

struct Spot {
  Views::HolderPresentationBase* view;
  int index;
  DishPtr dish;
};

bool Wanted(const std::vector<DishPtr>& wanted, const Restaurants::Dish& dish) {
  return std::any_of(wanted.begin(), wanted.end(),
                     [&](const DishPtr& order) { return dish.Matches(*order); });
}

/// Whether two dishes start from the same bottom layer (the patty of a burger, the noodles of a
/// bowl of soup).
bool SameBase(const Restaurants::Dish& a, const Restaurants::Dish& b) {
  return !a.Layers.empty() && !b.Layers.empty() && a.Layers[0] && b.Layers[0] &&
         a.Layers[0]->Matches(b.Layers[0].get());
}

/// What a direct generator's product can become on the stove: the product itself and what each
/// cooker's plain transitions make of it, step by step.
std::vector<DishPtr> Products(const Restaurants::Generator& generator,
                              const std::vector<Restaurants::TemporalTransformer*>& cookers) {
  std::vector<DishPtr> made{std::make_shared<Restaurants::Dish>(generator.GeneratedDish())};
  for (std::size_t i = 0; i < made.size() && made.size() < 8; ++i)
    for (auto* cooker : cookers)
      for (const auto& data : cooker->Data().transitions) {
        if (data.transitionType != Restaurants::Records::DishTransitionType::Default) continue;
        if (DishPtr next = Restaurants::Transition(data).TryApply(made[i].get(), nullptr))
          made.push_back(next);
      }
  return made;
}

/// Whether `made` is a wanted dish still missing its upper layers: a bowl of soup that only
/// lacks its topping.
bool OnTheWay(const Restaurants::Dish& made, const std::vector<DishPtr>& wanted) {
  return std::any_of(wanted.begin(), wanted.end(), [&](const DishPtr& order) {
    if (made.Layers.size() >= order->Layers.size()) return false;
    for (std::size_t i = 0; i < made.Layers.size(); ++i)
      if (!Restaurants::DishLayer::LayersMatch(made.Layers[i].get(), order->Layers[i].get()))
        return false;
    return true;
  });
}

/// Whether every ingredient of `made` lies in the same layer of `target`: a steamer basket with
/// one of the two fillings that a bun needs.
bool PartOf(const Restaurants::Dish& made, const Restaurants::Dish& target) {
  if (made.Layers.size() > target.Layers.size()) return false;
  for (std::size_t i = 0; i < made.Layers.size(); ++i) {
    if (!made.Layers[i]) continue;
    for (const auto& component : made.Layers[i]->Components())
      if (!component.IsKeyword() &&
          (!target.Layers[i] || !target.Layers[i]->ContainsComponent(component.Id())))
        return false;
  }
  return true;
}

bool LeadsTo(const std::vector<DishPtr>& products, const Restaurants::Dish& dish) {
  return std::any_of(products.begin(), products.end(),
                     [&](const DishPtr& made) { return SameBase(*made, dish); });
}

/// The dishes that an active assembly spot turns into a wanted dish, when one of its places is
/// free for them (all its dishes when `onlyWanted` is false).
std::vector<Restaurants::Dish> Triggers(const std::vector<DishPtr>& wanted, bool onlyWanted,
                                        Engine::SceneManager& scenes, bool& plateFree) {
  std::vector<Restaurants::Dish> triggers;
  plateFree = false;
  for (auto* view : scenes.FindComponents<Views::ProcessorPresentationBase>()) {
    if (!view->IsActive()) continue;
    auto* plates = dynamic_cast<Restaurants::AssemblySpot*>(view->Processor());
    if (!plates) continue;
    for (int i = 0; i < plates->Capacity(); ++i)
      if (DishPtr dish = plates->GetDish(i); dish && dish->Matches(plates->EmptySpot()))
        plateFree = true;
    for (const auto& assembly : plates->Data().AssembliesData())
      if (!onlyWanted || Wanted(wanted, Restaurants::Dish(assembly.result)))
        triggers.emplace_back(assembly.trigger);
  }
  return triggers;
}

Engine::GameObject* NextAssemblerTap(const std::vector<DishPtr>& wanted,
                                     const std::vector<Views::ProcessorPresentationBase*>& bodies,
                                     Engine::SceneManager& scenes) {
  for (auto* view : scenes.FindComponents<Views::ProcessorPresentationBase>()) {
    if (!view->IsActive()) continue;
    auto* assembler = dynamic_cast<Restaurants::AssemblerGenerator*>(view->Processor());
    if (!assembler || !assembler->RequireInput() || assembler->GetTimer().IsActive()) continue;
    DishPtr dish = assembler->GetDish(0);
    if (!dish) continue;
    bool plateFree = false;
    const std::vector<Restaurants::Dish> any = Triggers(wanted, false, scenes, plateFree);
    if (std::any_of(any.begin(), any.end(), [&](const auto& t) { return dish->Matches(t); })) {
      if (!plateFree || !assembler->CanStartAssembleDish()) continue;
      auto* holder = dynamic_cast<Views::HolderPresentationBase*>(view);
      if (holder && !holder->dishSpots.empty() && holder->dishSpots[0])
        return &holder->dishSpots[0]->Object();
      return &view->Object();
    }
    // Fillings go in only toward a dish that someone wants, so nothing is steamed for no one.
    const std::vector<Restaurants::Dish> triggers = Triggers(wanted, true, scenes, plateFree);
    for (auto* body : bodies)
      if (auto* station = dynamic_cast<Restaurants::Transformer*>(body->Processor()))
        for (const auto& transition : station->Transitions())
          if (DishPtr made = transition.TryApply(dish.get(), nullptr))
            if (std::any_of(triggers.begin(), triggers.end(),
                            [&](const auto& t) { return PartOf(*made, t); }))
              return &body->Object();
  }
  return nullptr;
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

  std::vector<DishPtr> wanted;
  for (const auto& customer : game.ActiveCustomers()) {
    if (!customer || !customer->IsInitialized()) continue;
    for (int i = 0; i < customer->order.DishCount(); ++i)
      if (!customer->order.IsDishDone(i)) wanted.push_back(customer->order.Dishes()[i]);
  }

  std::vector<Spot> spots;
  std::vector<Views::ProcessorPresentationBase*> bodies;
  int freeCookerSpots = 0;
  for (auto* view : scenes.FindComponents<Views::ProcessorPresentationBase>()) {
    if (!view->IsActive() || !view->Processor()) continue;
    auto* holder = dynamic_cast<Views::HolderPresentationBase*>(view);
    if (!holder || !holder->Holder() || holder->Holder()->Capacity() == 0) {
      bodies.push_back(view);
      continue;
    }
    auto* cooker = dynamic_cast<Restaurants::TemporalTransformer*>(view->Processor());
    for (int i = 0; i < holder->Holder()->Capacity(); ++i) {
      DishPtr dish = holder->Holder()->GetDish(i);
      if (cooker && !dish) ++freeCookerSpots;
      if (dish && i < int(holder->dishSpots.size()) && holder->dishSpots[i])
        spots.push_back({holder, i, dish});
    }
  }
  auto spotObject = [](const Spot& spot) { return &spot.view->dishSpots[spot.index]->Object(); };

  // Burnt food first: it blocks a spot and can end the level.
  for (const Spot& spot : spots)
    for (const DishPtr& trash : restaurant.TrashBin().ValidTrash())
      if (spot.dish->Matches(*trash)) {
        secondTap = spotObject(spot);
        return spotObject(spot);
      }
  // What a customer wants goes to the customer.
  for (const Spot& spot : spots)
    if (Wanted(wanted, *spot.dish)) return spotObject(spot);
  // A station that turns a dish waiting on a plate into a wanted one.
  for (auto* view : bodies)
    if (auto* station = dynamic_cast<Restaurants::Transformer*>(view->Processor()))
      for (const Spot& spot : spots)
        if (dynamic_cast<Restaurants::Container*>(spot.view->Processor()))
          for (const auto& transition : station->Transitions())
            if (DishPtr made = transition.TryApply(spot.dish.get(), nullptr);
                made && Wanted(wanted, *made))
              return &view->Object();
  // Then one that brings such a dish a layer closer to a wanted one.
  for (auto* view : bodies)
    if (auto* station = dynamic_cast<Restaurants::Transformer*>(view->Processor()))
      for (const Spot& spot : spots)
        if (dynamic_cast<Restaurants::Container*>(spot.view->Processor()))
          for (const auto& transition : station->Transitions())
            if (DishPtr made = transition.TryApply(spot.dish.get(), nullptr);
                made && OnTheWay(*made, wanted))
              return &view->Object();
  // An assembler is filled toward a dish that a plate would turn into a wanted one, and started
  // once that dish is complete and a plate is free to take it.
  if (Engine::GameObject* tap = NextAssemblerTap(wanted, bodies, scenes)) return tap;
  // Cooked food that no one wants as it is moves on to a free place.
  for (const Spot& spot : spots)
    if (auto* cooker = dynamic_cast<Restaurants::TemporalTransformer*>(spot.view->Processor()))
      if (!cooker->GetActiveTransition(spot.index) ||
          cooker->GetActiveTransition(spot.index)->TransitionType !=
              Restaurants::Records::DishTransitionType::Default)
        return spotObject(spot);
  // Start food while more is wanted than the kitchen is making. Dishes that a self-filling
  // machine makes on its own spots are not started by hand.
  std::vector<const Restaurants::Dish*> selfMade;
  for (auto* view : scenes.FindComponents<Views::GeneratorPresentation>())
    if (view->IsActive() && view->Holder() && view->Holder()->Capacity() > 0)
      if (auto* generator = dynamic_cast<Restaurants::Generator*>(view->Processor()))
        selfMade.push_back(&generator->GeneratedDish());
  int missing = 0;
  for (const DishPtr& order : wanted) {
    const bool machineMade =
        std::any_of(selfMade.begin(), selfMade.end(),
                    [&](const Restaurants::Dish* made) { return made->Matches(*order); });
    if (!machineMade) ++missing;
  }
  // Food on its way (raw in the fryer, plain on a plate) counts as being made.
  const int making = int(std::count_if(
      spots.begin(), spots.end(), [&](const Spot& spot) { return !Wanted(wanted, *spot.dish); }));
  if (freeCookerSpots == 0) return nullptr;
  // With several direct generators, start the one whose food is most wanted beyond what is
  // already on its way; without any such match, fall back to the first one.
  std::vector<Restaurants::TemporalTransformer*> cookers;
  for (auto* view : scenes.FindComponents<Views::ProcessorPresentationBase>())
    if (view->IsActive())
      if (auto* cooker = dynamic_cast<Restaurants::TemporalTransformer*>(view->Processor()))
        cookers.push_back(cooker);
  Engine::GameObject* first = nullptr;
  Engine::GameObject* best = nullptr;
  int bestShortfall = 0;
  bool anyMatch = false;
  for (auto* view : bodies) {
    auto* generator = dynamic_cast<Restaurants::Generator*>(view->Processor());
    if (!generator) continue;
    if (!first) first = &view->Object();
    const std::vector<DishPtr> products = Products(*generator, cookers);
    int wantedHere = 0;
    for (const DishPtr& order : wanted)
      if (LeadsTo(products, *order)) ++wantedHere;
    if (wantedHere > 0) anyMatch = true;
    const int comingHere = int(std::count_if(spots.begin(), spots.end(), [&](const Spot& spot) {
      return !Wanted(wanted, *spot.dish) && LeadsTo(products, *spot.dish);
    }));
    if (wantedHere - comingHere > bestShortfall) {
      bestShortfall = wantedHere - comingHere;
      best = &view->Object();
    }
  }
  if (anyMatch) return best;
  return missing > making ? first : nullptr;
}

}  // namespace Simmerak::Gameplay
