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
#include "game/gameplay/views/FuelViews.h"

namespace Simmerak::Gameplay {

using Restaurants::DishPtr;

namespace {

struct Spot {
  Views::HolderPresentationBase* view;
  int index;
  DishPtr dish;
};

/// The share of a full fuel load below which the bot feeds a fuel-based cooker.
constexpr float LowFuelShare = 0.3f;

bool Wanted(const std::vector<DishPtr>& wanted, const Restaurants::Dish& dish) {
  return std::any_of(wanted.begin(), wanted.end(),
                     [&](const DishPtr& order) { return dish.Matches(*order); });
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
  // A grill that runs on fuel cooks nothing without it: top it up before it runs low.
  for (auto* view : scenes.FindComponents<Views::ProcessorPresentationBase>()) {
    auto* cooker = view->IsActive()
                       ? dynamic_cast<Restaurants::TemporalTransformer*>(view->Processor())
                       : nullptr;
    if (!cooker || !cooker->FuelBased() || cooker->GetFuelFillPercentage() >= LowFuelShare)
      continue;
    for (auto* button : scenes.FindComponents<Views::FuelPresentation>())
      if (button->Object().ActiveInHierarchy()) return &button->Object();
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
  if (freeCookerSpots > 0 && missing > making)
    for (auto* view : bodies)
      if (dynamic_cast<Restaurants::Generator*>(view->Processor())) return &view->Object();
  return nullptr;
}

}  // namespace Simmerak::Gameplay
