#include "kitchenbot/KitchenBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/devices/DeltaTimer.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/devices/Holders.h"
#include "game/gameplay/devices/Transformers.h"
#include "game/gameplay/views/DeviceViews.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/gameplay/views/FuelViews.h"
#include "game/gameplay/views/GeneratorViews.h"

namespace Simmerak::Gameplay {

using Restaurants::Dish;
using Restaurants::DishPtr;
using Restaurants::IDishTarget;
using Restaurants::Transition;

namespace {

template <typename Device>
bool IsA(const Restaurants::IDishProcessor* device) {
  return dynamic_cast<const Device*>(device) != nullptr;
}

/// The device classes whose play the bot knows, by their registered names. Each is handled by
/// name below; a kind added to the kitchen and not here fails the kinds test.
struct KnownDevice {
  std::string_view type;
  bool (*is)(const Restaurants::IDishProcessor* device);
};
constexpr KnownDevice KnownDevices[] = {
    {"Simmerak.Gameplay.Restaurants.Generator", IsA<Restaurants::Generator>},
    {"Simmerak.Gameplay.Restaurants.MultiGenerator", IsA<Restaurants::MultiGenerator>},
    {"Simmerak.Gameplay.Restaurants.RefillGenerator", IsA<Restaurants::RefillGenerator>},
    {"Simmerak.Gameplay.Restaurants.AssemblerGenerator", IsA<Restaurants::AssemblerGenerator>},
    {"Simmerak.Gameplay.Restaurants.Transformer", IsA<Restaurants::Transformer>},
    {"Simmerak.Gameplay.Restaurants.TransformerRefillable",
     IsA<Restaurants::TransformerRefillable>},
    {"Simmerak.Gameplay.Restaurants.DelayedTransformer", IsA<Restaurants::DelayedTransformer>},
    {"Simmerak.Gameplay.Restaurants.TemporalTransformer", IsA<Restaurants::TemporalTransformer>},
    {"Simmerak.Gameplay.Restaurants.Container", IsA<Restaurants::Container>},
    {"Simmerak.Gameplay.Restaurants.AssemblySpot", IsA<Restaurants::AssemblySpot>},
};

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
    for (Restaurants::IDishProcessor* device : restaurant.DishProcessors()) {
      if (std::none_of(std::begin(KnownDevices), std::end(KnownDevices),
                       [&](const KnownDevice& known) { return known.is(device); }))
        Base::Console::Error(fmt::format(
            "The kitchen bot does not know how device {} is played; it plays without it.",
            device->Id()));
      auto add = [&](const std::vector<Transition>& list, bool cooking) {
        for (const Transition& transition : list)
          if (!cooking ||
              transition.TransitionType == Restaurants::Records::DishTransitionType::Default)
            changes.push_back(&transition);
      };
      if (auto* station = dynamic_cast<Restaurants::Transformer*>(device))
        add(station->Transitions(), false);
      else if (auto* refillable = dynamic_cast<Restaurants::TransformerRefillable*>(device))
        add(refillable->Transitions(), false);
      else if (auto* delayed = dynamic_cast<Restaurants::DelayedTransformer*>(device))
        add(delayed->Transitions(), false);
      else if (auto* cooker = dynamic_cast<Restaurants::TemporalTransformer*>(device))
        add(cooker->Transitions(), true);
      else if (auto* board = dynamic_cast<Restaurants::AssemblySpot*>(device))
        boards.push_back(board);
      else if (auto* generator = dynamic_cast<Restaurants::Generator*>(device))
        products.push_back(&generator->GeneratedDish());
      else if (auto* multi = dynamic_cast<Restaurants::MultiGenerator*>(device))
        for (int v = 0; v < multi->GeneratedDishVariantCount(); ++v)
          products.push_back(multi->GetGeneratedDish(v));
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

  static constexpr std::size_t MaxArrivals = 64;
  Restaurants::Restaurant& restaurant;
  std::vector<const Transition*> changes;
  std::vector<const Restaurants::AssemblySpot*> boards;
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
    for (const Restaurants::AssemblySpot* board : boards) {
      if (useful) break;
      for (const Restaurants::DishAssembly& assembly : board->Assemblies()) {
        if (useful) break;
        // The dish arrives on the board's base or on what a spot holds ...
        std::vector<const Dish*> onBoard{&board->EmptySpot()};
        for (int i = 0; i < board->Capacity(); ++i)
          if (DishPtr held = board->GetDish(i)) onBoard.push_back(held.get());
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
  Landing WhereTo(Restaurants::IDishProcessor* source, int spot, const DishPtr& dish) const {
    auto* sourceTarget = dynamic_cast<IDishTarget*>(source);
    for (IDishTarget* target : restaurant.DishTargets()) {
      if (target == sourceTarget) continue;
      auto transfer = std::make_shared<Restaurants::DishTransferData>(dish, source, spot);
      Restaurants::TransferPtr scratch = transfer;
      if (!target->TrySetTransferTarget(scratch)) continue;
      Landing landing{target, dish};
      if (auto* assembly = dynamic_cast<Restaurants::DishAssemblyTransferData*>(scratch.get()))
        if (auto* board = dynamic_cast<Restaurants::AssemblySpot*>(target))
          if (assembly->assemblyIndex >= 0 &&
              assembly->assemblyIndex < int(board->Assemblies().size()))
            landing.result = board->Assemblies()[assembly->assemblyIndex].TryApply(
                assembly->preAssemblyDish.get(), dish.get(), nullptr);
      if (!landing.result) return {};
      return landing;
    }
    return {};
  }

  /// The dish a station's tap would change now, and what it would become: the first of its
  /// changes that some target takes, on that target's first matching dish.
  std::pair<DishPtr, DishPtr> StationEffect(const std::vector<Transition>& list) const {
    for (const Transition& change : list)
      for (IDishTarget* target : restaurant.DishTargets()) {
        auto* holder = dynamic_cast<Restaurants::IDishHolder*>(target);
        if (!holder || dynamic_cast<Restaurants::TemporalTransformer*>(target)) continue;
        if (auto* assembler = dynamic_cast<Restaurants::AssemblerGenerator*>(target);
            assembler && assembler->RequireInput() && assembler->GetTimer().IsActive())
          continue;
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
  const std::vector<const Restaurants::AssemblySpot*>& boards;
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
  std::vector<Views::MultiGeneratorPresentation*> multis;
  // One search of the scenes serves every kind of device view below.
  const std::vector<Views::ProcessorPresentationBase*> views =
      scenes.FindComponents<Views::ProcessorPresentationBase>();
  for (auto* view : views) {
    if (!view->IsActive() || !view->Processor()) continue;
    if (auto* multi = dynamic_cast<Views::MultiGeneratorPresentation*>(view))
      multis.push_back(multi);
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
  std::vector<Restaurants::TemporalTransformer*> lowOnFuel;
  for (Restaurants::IDishProcessor* device : restaurant.DishProcessors())
    if (auto* cooker = dynamic_cast<Restaurants::TemporalTransformer*>(device);
        cooker && cooker->FuelBased() && cooker->GetFuelFillPercentage() < FuelReserve)
      lowOnFuel.push_back(cooker);
  if (!lowOnFuel.empty())
    for (auto* button : scenes.FindComponents<Views::FuelPresentation>()) {
      if (!button->Object().ActiveInHierarchy()) continue;
      for (Restaurants::TemporalTransformer* cooker : lowOnFuel) {
        bool work = false;
        for (int i = 0; i < cooker->Capacity(); ++i) work = work || cooker->GetActiveTransition(i);
        for (const DishPtr& input : cooker->ValidInputs()) work = work || plan.Useful(*input);
        if (work) return &button->Object();
      }
    }

  // What a customer wants goes to the customer; an assembler hands its dish on by itself.
  for (const Spot& spot : spots)
    if (plan.Wanted(*spot.dish) && SafeToTap(spot) &&
        !dynamic_cast<Restaurants::AssemblerGenerator*>(spot.view->Processor()))
      return spot.Object();

  // An assembler holding enough of a dish on its way is started.
  for (const Spot& spot : spots)
    if (auto* assembler = dynamic_cast<Restaurants::AssemblerGenerator*>(spot.view->Processor()))
      if (assembler->RequireInput() && !assembler->GetTimer().IsActive() &&
          assembler->CanStartAssembleDish() && plan.Useful(*spot.dish) && SafeToTap(spot))
        return spot.Object();

  // A station whose change brings a dish nearer to a wanted one.
  for (auto* view : bodies) {
    const std::vector<Transition>* list = nullptr;
    if (auto* station = dynamic_cast<Restaurants::Transformer*>(view->Processor()))
      list = &station->Transitions();
    if (auto* refillable = dynamic_cast<Restaurants::TransformerRefillable*>(view->Processor());
        refillable && refillable->CurrentFillAmount() > 0)
      list = &refillable->Transitions();
    if (auto* delayed = dynamic_cast<Restaurants::DelayedTransformer*>(view->Processor());
        delayed && !delayed->TransitionActive())
      list = &delayed->Transitions();
    if (!list) continue;
    auto [before, after] = plan.StationEffect(*list);
    if (before && after && !plan.Wanted(*before) && plan.Useful(*after)) return &view->Object();
  }

  // Food on its way moves on to where it is finished; cooking food stays until it is done.
  for (const Spot& spot : spots) {
    if (plan.Wanted(*spot.dish) || !SafeToTap(spot)) continue;
    Restaurants::IDishProcessor* source = spot.view->Processor();
    if (auto* cooker = dynamic_cast<Restaurants::TemporalTransformer*>(source)) {
      const Transition* active = cooker->GetActiveTransition(spot.index);
      if (active && active->TransitionType == Restaurants::Records::DishTransitionType::Default)
        continue;
    }
    if (dynamic_cast<Restaurants::AssemblerGenerator*>(source)) continue;
    if (!plan.Useful(*spot.dish)) continue;
    const Landing landing = plan.WhereTo(source, spot.index, spot.dish);
    if (!landing.target || !plan.Useful(*landing.result)) continue;
    // From a plate or board a dish moves only where it changes, never to a plate like it.
    const bool changesThere = dynamic_cast<Restaurants::TemporalTransformer*>(landing.target) ||
                              dynamic_cast<Restaurants::AssemblySpot*>(landing.target);
    const bool kept = dynamic_cast<Restaurants::Container*>(source) ||
                      dynamic_cast<Restaurants::AssemblySpot*>(source);
    if (kept && !changesThere) continue;
    return spot.Object();
  }

  // A cooked dish that nothing needs leaves the cooker before it burns: onto a free place, or
  // into the bin where that is free.
  for (const Spot& spot : spots) {
    auto* cooker = dynamic_cast<Restaurants::TemporalTransformer*>(spot.view->Processor());
    const Transition* active = cooker ? cooker->GetActiveTransition(spot.index) : nullptr;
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
      if (auto* board = dynamic_cast<Restaurants::AssemblySpot*>(spot.view->Processor());
          board && spot.dish->Matches(board->EmptySpot()))
        continue;
      if (plan.Useful(*spot.dish) && leads(product, spot.dish)) --demand;
    }
    return demand > 0;
  };
  {
    // A generator that needs a tap: a direct one when something takes its product, a holding
    // one (tapped on its body) when it has a free spot.
    for (auto* body : views) {
      auto* view = dynamic_cast<Views::GeneratorPresentation*>(body);
      if (!view) continue;
      auto* generator = dynamic_cast<Restaurants::Generator*>(view->Processor());
      if (!view->IsActive() || !generator || !generator->RequireInput() ||
          !needed(generator->GeneratedDish()))
        continue;
      if (generator->GetTimer(0) && generator->GetTimer(0)->IsActive()) continue;
      bool room = false;
      for (int i = 0; i < generator->Capacity(); ++i) room = room || !generator->GetDish(i);
      if (generator->Capacity() == 0)
        room = plan.Wanted(generator->GeneratedDish()) ||
               plan.WhereTo(generator, -1, generator->GeneratedDish().Clone()).target;
      if (room) return &view->Object();
    }
    for (auto* view : bodies) {
      Restaurants::IDishProcessor* device = view->Processor();
      if (auto* refill = dynamic_cast<Restaurants::RefillGenerator*>(device)) {
        if (!refill->RequireInput() || (refill->GetTimer(0) && refill->GetTimer(0)->IsActive()))
          continue;
        for (Restaurants::IDishProcessor* other : restaurant.DishProcessors())
          if (auto* station = dynamic_cast<Restaurants::TransformerRefillable*>(other);
              station && station->CurrentFillAmount() < 1)
            return &view->Object();
      }
    }
    for (auto* multi : multis) {
      auto* generator = multi->dishProcessor();
      if (!generator) continue;
      bool free = false;
      for (int i = 0; i < generator->Capacity(); ++i) free = free || !generator->GetDish(i);
      if (!free) continue;
      for (int v = 0; v < generator->GeneratedDishVariantCount(); ++v) {
        Restaurants::DeltaTimer* timer = generator->GetTimer(v);
        const Dish* product = generator->GetGeneratedDish(v);
        if ((timer && timer->IsActive()) || !product || !needed(*product)) continue;
        if (v < int(multi->variantSpots.size()) && multi->variantSpots[v])
          return &multi->variantSpots[v]->Object();
      }
    }
  }

  // Leftovers that nothing wants any more are cleared from a full holder, where trashing is free.
  if (mayTrash)
    for (const Spot& spot : spots) {
      Restaurants::IDishHolder* holder = spot.view->Holder();
      bool full = true;
      for (int i = 0; i < holder->Capacity(); ++i) full = full && holder->GetDish(i) != nullptr;
      if (!full || plan.Useful(*spot.dish) || !SafeToTap(spot)) continue;
      if (dynamic_cast<Restaurants::Generator*>(spot.view->Processor()) ||
          dynamic_cast<Restaurants::MultiGenerator*>(spot.view->Processor()))
        continue;
      if (auto* board = dynamic_cast<Restaurants::AssemblySpot*>(spot.view->Processor());
          board && spot.dish->Matches(board->EmptySpot()))
        continue;
      if (auto* assembler = dynamic_cast<Restaurants::AssemblerGenerator*>(spot.view->Processor());
          assembler && spot.dish->Matches(assembler->EmptySpot()))
        continue;
      return tapTwice(spot);
    }
  return nullptr;
}

bool KitchenBot::Knows(std::string_view deviceType) {
  return std::any_of(std::begin(KnownDevices), std::end(KnownDevices),
                     [&](const KnownDevice& known) { return known.type == deviceType; });
}

}  // namespace Simmerak::Gameplay
