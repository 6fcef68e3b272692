#include "kitchenbot/KitchenBot.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/devices/DishProcessor.h"
#include "game/gameplay/devices/Holders.h"  // the bin
#include "game/gameplay/views/DishProcessorPresentation.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/gameplay/views/FuelViews.h"

namespace Simmerak::Gameplay {

using Restaurants::Dish;
using Restaurants::DishPtr;
using Restaurants::IDishHolder;
using Restaurants::IDishProcessor;
using Restaurants::IDishTarget;
using Restaurants::Transition;

namespace {

bool AnyFree(const IDishHolder& holder) {
  for (int i = 0; i < holder.Capacity(); ++i)
    if (!holder.GetDish(i)) return true;
  return false;
}

/// Whether the dish is the bare base that a spot of `device` starts from.
bool IsBase(const IDishProcessor& device, const Dish& dish) {
  return device.BaseDish() && dish.Matches(*device.BaseDish());
}

struct Spot {
  Views::HolderPresentationBase* view;
  int index;
  DishPtr dish;
  Engine::GameObject* Object() const { return &view->dishSpots[index]->Object(); }
};

/// Where a dish handed on now would land, and what it would be there; none when nobody takes it.
struct Landing {
  IDishTarget* target = nullptr;
  DishPtr result;
};

}  // namespace

/// The kitchen's devices as a plan reads them: their changes, boards and products, and what the
/// products can become on their way to a board. The same for every plan of one level.
struct KitchenBot::Kitchen {
  explicit Kitchen(Restaurants::Restaurant& restaurant) : restaurant(restaurant) {
    for (IDishProcessor* device : restaurant.DishProcessors()) {
      for (const Transition& transition : device->TapTransitions()) changes.push_back(&transition);
      // A cooker's burning is no way to a wanted dish.
      for (const Transition& transition : device->SpotTransitions())
        if (transition.TransitionType == Restaurants::Records::DishTransitionType::Default)
          changes.push_back(&transition);
      if (auto* holder = dynamic_cast<IDishHolder*>(device);
          holder && device->BaseDish() && !device->Assemblies().empty())
        boards.push_back({device, holder});
      for (const Restaurants::Product& product : device->Products())
        products.push_back(product.dish);
    }
    // A product may be changed on its way (a patty cooked) before it lands on a board.
    for (const Dish* product : products)
      if (product) arrivals.push_back(product->Clone());
    for (std::size_t i = 0; i < arrivals.size() && arrivals.size() < MaxArrivals; ++i)
      for (const Transition* change : changes)
        if (DishPtr made = change->TryApply(arrivals[i].get(), nullptr))
          if (std::none_of(arrivals.begin(), arrivals.end(),
                           [&](const DishPtr& known) { return known->Matches(*made); }))
            arrivals.push_back(made);
  }

  /// A device that builds dishes on its spots from a base dish and arriving ones.
  struct Board {
    const IDishProcessor* device;
    const IDishHolder* holder;
  };

  static constexpr std::size_t MaxArrivals = 64;
  Restaurants::Restaurant& restaurant;
  std::vector<const Transition*> changes;
  std::vector<Board> boards;
  std::vector<const Dish*> products;
  std::vector<DishPtr> arrivals;
};

namespace {

using Kitchen = KitchenBot::Kitchen;

/// What the kitchen wants, and which chains of its devices lead there.
class Plan {
 public:
  Plan(const Kitchen& kitchen, std::vector<DishPtr> wanted)
      : restaurant(kitchen.restaurant),
        wanted(std::move(wanted)),
        changes(kitchen.changes),
        boards(kitchen.boards),
        arrivals(kitchen.arrivals) {}

  bool Wanted(const Dish& dish) const {
    return std::any_of(wanted.begin(), wanted.end(),
                       [&](const DishPtr& order) { return dish.Matches(*order); });
  }
  std::size_t WantedCount() const { return wanted.size(); }

  /// Whether some chain of changes, cookings and assemblies makes the dish a wanted one.
  bool Useful(const Dish& dish, int depth = KitchenBot::PlanDepth) {
    if (Wanted(dish)) return true;
    if (depth <= 0) return false;
    const std::string key = dish.ToString() + "#" + std::to_string(depth);
    if (auto known = memo.find(key); known != memo.end()) return known->second;
    memo[key] = false;  // a chain that comes back here leads nowhere new
    bool useful = false;
    for (const Transition* change : changes)
      if (DishPtr made = change->TryApply(&dish, nullptr); made && Useful(*made, depth - 1)) {
        useful = true;
        break;
      }
    for (const Kitchen::Board& board : boards) {
      if (useful) break;
      for (const Restaurants::DishAssembly& assembly : board.device->Assemblies()) {
        if (useful) break;
        // The dish arrives on the board's base or on what a spot holds ...
        std::vector<const Dish*> onBoard{board.device->BaseDish()};
        for (int i = 0; i < board.holder->Capacity(); ++i)
          if (DishPtr held = board.holder->GetDish(i)) onBoard.push_back(held.get());
        for (const Dish* held : onBoard)
          if (DishPtr made = assembly.TryApply(held, &dish, nullptr);
              made && Useful(*made, depth - 1)) {
            useful = true;
            break;
          }
        // ... or lies on the board, waiting for a product to arrive, as it is made or after
        // the changes it goes through on its way.
        for (const DishPtr& product : arrivals)
          if (DishPtr made = assembly.TryApply(&dish, product.get(), nullptr);
              made && Useful(*made, depth - 1)) {
            useful = true;
            break;
          }
      }
    }
    memo[key] = useful;
    return useful;
  }

  /// Where the dish would go if its holder handed it on now (customers aside).
  Landing WhereTo(IDishProcessor* source, int spot, const DishPtr& dish) const {
    auto* sourceTarget = dynamic_cast<IDishTarget*>(source);
    for (IDishTarget* target : restaurant.DishTargets()) {
      if (target == sourceTarget) continue;
      Restaurants::TransferPtr scratch =
          std::make_shared<Restaurants::DishTransferData>(dish, source, spot);
      if (!target->TrySetTransferTarget(scratch)) continue;
      Landing landing{target, target->DishAfterTransfer(*scratch)};
      if (!landing.result) return {};
      return landing;
    }
    return {};
  }

  /// The dish a station's tap would change now, and what it would become: the first of its
  /// changes that some target takes, on that target's first matching dish.
  std::pair<DishPtr, DishPtr> StationEffect(std::span<const Transition> list) const {
    for (const Transition& change : list)
      for (IDishTarget* target : restaurant.DishTargets()) {
        auto* holder = dynamic_cast<IDishHolder*>(target);
        if (!holder || !target->CanReceiveTransitions()) continue;
        for (int i = 0; i < holder->Capacity(); ++i)
          if (DishPtr dish = holder->GetDish(i))
            if (DishPtr made = change.TryApply(dish.get(), nullptr)) return {dish, made};
      }
    return {};
  }

 private:
  Restaurants::Restaurant& restaurant;
  std::vector<DishPtr> wanted;
  const std::vector<const Transition*>& changes;
  const std::vector<Kitchen::Board>& boards;
  const std::vector<DishPtr>& arrivals;
  std::unordered_map<std::string, bool> memo;
};

/// A second tap on a spot inside the double-tap window would throw its dish away when the device
/// refuses the tap, so a spot tapped a moment ago waits.
bool SafeToTap(const Spot& spot) {
  return !spot.view->IsTransferActive(spot.index) &&
         (spot.view->LastClickedIndex() != spot.index ||
          spot.view->TimeSinceLastClick() >
              Views::HolderPresentationBase::DoubleClickTimeThreshold);
}

}  // namespace

KitchenBot::KitchenBot() = default;
KitchenBot::~KitchenBot() = default;

const KitchenBot::Kitchen& KitchenBot::Devices(Restaurants::Restaurant& restaurant) {
  if (kitchen && kitchenOf == &restaurant && kitchenGame == &restaurant.Game() &&
      kitchenDevices == restaurant.DishProcessors())
    return *kitchen;
  kitchenLife.Restart();
  kitchen = std::make_unique<Kitchen>(restaurant);
  kitchenOf = &restaurant;
  kitchenGame = &restaurant.Game();
  kitchenDevices = restaurant.DishProcessors();
  // A retry frees the devices the record points into, and the next level may reuse their memory.
  restaurant.Deinitializing.Connect([this] { kitchen.reset(); }, kitchenLife);
  return *kitchen;
}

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
  const Kitchen& kitchen = Devices(restaurant);
  Plan plan(kitchen, wanted);

  std::vector<Spot> spots;
  std::vector<Views::ProcessorPresentationBase*> bodies;
  // One search of the scenes serves every kind of device view below.
  std::vector<Views::ProcessorPresentationBase*> views;
  for (auto* view : scenes.FindComponents<Views::ProcessorPresentationBase>()) {
    if (!view->IsActive() || !view->Processor()) continue;
    views.push_back(view);
    auto* holder = dynamic_cast<Views::HolderPresentationBase*>(view);
    if (!holder || !holder->Holder() || holder->Holder()->Capacity() == 0) {
      bodies.push_back(view);
      continue;
    }
    for (int i = 0; i < holder->Holder()->Capacity(); ++i)
      if (DishPtr dish = holder->Holder()->GetDish(i);
          dish && i < int(holder->dishSpots.size()) && holder->dishSpots[i])
        spots.push_back({holder, i, dish});
  }
  auto tapTwice = [&](const Spot& spot) {
    secondTap = spot.Object();
    return spot.Object();
  };

  // Burnt food first: it blocks a spot and can end the level.
  for (const Spot& spot : spots)
    for (const DishPtr& trash : restaurant.TrashBin().ValidTrash())
      if (spot.dish->Matches(*trash) && mayTrash && SafeToTap(spot)) return tapTwice(spot);

  // A fuel cooker with work and little fuel gets more.
  std::vector<IDishProcessor*> lowOnFuel;
  for (IDishProcessor* device : restaurant.DishProcessors())
    if (auto* fuel = dynamic_cast<Restaurants::IFuelBasedProcessor*>(device);
        fuel && fuel->FuelBased() && fuel->GetFuelFillPercentage() < FuelReserve)
      lowOnFuel.push_back(device);
  if (!lowOnFuel.empty())
    for (auto* button : scenes.FindComponents<Views::FuelPresentation>()) {
      if (!button->Object().ActiveInHierarchy()) continue;
      for (IDishProcessor* cooker : lowOnFuel) {
        bool work = false;
        if (auto* holder = dynamic_cast<IDishHolder*>(cooker))
          for (int i = 0; i < holder->Capacity(); ++i)
            work = work || cooker->GetActiveTransition(i);
        for (const DishPtr& input : cooker->ValidInputs()) work = work || plan.Useful(*input);
        if (work) return &button->Object();
      }
    }

  // What a customer wants goes to the customer; a device that hands its dish on does so itself.
  for (const Spot& spot : spots)
    if (plan.Wanted(*spot.dish) && SafeToTap(spot) && !spot.view->Processor()->HandsDishesOn())
      return spot.Object();

  // Such a device, holding enough of a dish on its way, is started.
  for (const Spot& spot : spots)
    if (IDishProcessor* device = spot.view->Processor(); device->HandsDishesOn() &&
                                                         device->ReadyToStart(-1) &&
                                                         plan.Useful(*spot.dish) && SafeToTap(spot))
      return spot.Object();

  // A station whose change brings a dish nearer to a wanted one.
  for (auto* view : bodies) {
    IDishProcessor* device = view->Processor();
    if (device->TapTransitions().empty() || !device->ReadyToStart(-1)) continue;
    auto [before, after] = plan.StationEffect(device->TapTransitions());
    if (before && after && !plan.Wanted(*before) && plan.Useful(*after)) return &view->Object();
  }

  // Food on its way moves on to where it is finished; cooking food stays until it is done.
  for (const Spot& spot : spots) {
    if (plan.Wanted(*spot.dish) || !SafeToTap(spot)) continue;
    IDishProcessor* source = spot.view->Processor();
    const Transition* active = source->GetActiveTransition(spot.index);
    if (active && active->TransitionType == Restaurants::Records::DishTransitionType::Default)
      continue;
    if (source->HandsDishesOn()) continue;
    if (!plan.Useful(*spot.dish)) continue;
    const Landing landing = plan.WhereTo(source, spot.index, spot.dish);
    if (!landing.target || !plan.Useful(*landing.result)) continue;
    // From a plate or board a dish moves only where it changes, never to a plate like it.
    if (source->KeepsDishes() && !landing.target->ChangesArrivals()) continue;
    return spot.Object();
  }

  // A cooked dish that nothing needs leaves the cooker before it burns: onto a free place, or
  // into the bin where that is free.
  for (const Spot& spot : spots) {
    IDishProcessor* cooker = spot.view->Processor();
    const Transition* active = cooker->GetActiveTransition(spot.index);
    if (!active || active->TransitionType != Restaurants::Records::DishTransitionType::Burning ||
        plan.Useful(*spot.dish) || !SafeToTap(spot))
      continue;
    if (plan.WhereTo(cooker, spot.index, spot.dish).target) return spot.Object();
    if (mayTrash) return tapTwice(spot);
  }

  // Start a product while more wanted dishes need it than the kitchen holds of it on its way:
  // each wanted dish it can become, less each dish already made from it that is still useful.
  // A board's bare base is no progress, and a machine that fills its own spots needs no tap.
  auto leads = [&](const Dish& from, const DishPtr& to) {
    return Plan(kitchen, {to}).Useful(from);
  };
  auto needed = [&](const Dish& product) {
    int demand = 0;
    for (const DishPtr& order : wanted)
      if (leads(product, order)) ++demand;
    if (demand == 0) return false;
    for (const Spot& spot : spots) {
      if (IsBase(*spot.view->Processor(), *spot.dish)) continue;
      if (plan.Useful(*spot.dish) && leads(product, spot.dish)) --demand;
    }
    return demand > 0;
  };
  {
    // A product made by a tap on the device's body: a direct one when something takes it, a
    // holding one when it has a free spot.
    for (auto* view : views) {
      IDishProcessor* device = view->Processor();
      auto* holder = dynamic_cast<IDishHolder*>(device);
      for (const Restaurants::Product& product : device->Products()) {
        if (product.variant != -1 || !product.dish || !device->ReadyToStart(-1) ||
            !needed(*product.dish))
          continue;
        const bool room = holder && holder->Capacity() > 0
                              ? AnyFree(*holder)
                              : plan.Wanted(*product.dish) ||
                                    plan.WhereTo(device, -1, product.dish->Clone()).target;
        if (room) return &view->Object();
      }
    }
    // A refill, while some refillable device has run dry.
    for (auto* view : bodies) {
      IDishProcessor* device = view->Processor();
      if (!device->Refills() || !device->ReadyToStart(-1)) continue;
      for (IDishProcessor* other : restaurant.DishProcessors())
        if (auto* refillable = dynamic_cast<Restaurants::IRefillableProcessor*>(other);
            refillable && refillable->CurrentFillAmount() < 1)
          return &view->Object();
    }
    // A product made on a variant's button, onto a free spot.
    for (auto* view : views) {
      IDishProcessor* device = view->Processor();
      auto* holder = dynamic_cast<IDishHolder*>(device);
      if (!holder || !AnyFree(*holder)) continue;
      for (const Restaurants::Product& product : device->Products()) {
        if (product.variant < 0 || !device->ReadyToStart(product.variant) || !product.dish ||
            !needed(*product.dish))
          continue;
        if (Engine::GameObject* button = view->VariantButton(product.variant)) return button;
      }
    }
  }

  // Leftovers that nothing wants any more are cleared from a full holder, where trashing is free.
  // What a machine makes stays on it, and so does a bare base.
  if (mayTrash)
    for (const Spot& spot : spots) {
      IDishProcessor* device = spot.view->Processor();
      IDishHolder* holder = spot.view->Holder();
      if (AnyFree(*holder) || plan.Useful(*spot.dish) || !SafeToTap(spot)) continue;
      if (!device->Products().empty() || IsBase(*device, *spot.dish)) continue;
      return tapTwice(spot);
    }
  return nullptr;
}

}  // namespace Simmerak::Gameplay
