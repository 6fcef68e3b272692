/*
 * Binds a kitchen device's view to its device for the length of a level, turns taps into device
 * actions and flies arriving dishes to their spots. Bind looks the device up through a
 * PresentationContext and files the view in the level's cache, where other views find it as the
 * start of a flight. For devices with spots, the holder layer listens to the device's signals: a
 * status change refreshes a spot's pooled dish view, and a transfer starts a flight that blocks
 * taps on its target spot until it ends. Deinitialize undoes the binding and must run before the
 * restaurant dies, because the context holds raw pointers into it.
 */
#include "game/gameplay/views/DishProcessorPresentation.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/animation/Tween.h"
#include "engine/animation/TweenShortcuts.h"
#include "engine/input/Collider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/engine/EngineContext.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/Semaphore.h"
#include "game/config/Configuration.h"
#include "game/config/GlobalConfig.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/devices/DishProcessor.h"
#include "game/gameplay/views/DishPresentation.h"
#include "game/gameplay/views/DishPresentationCache.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/modules/IAudioModule.h"
#include "game/modules/Modules.h"
#include "game/tutorial/ITutorialModule.h"
#include "game/ui/common/ScaleBump.h"

namespace Simmerak::Gameplay::Views {

using Tarvello::Log;

namespace {

constexpr glm::vec3 UnitScale{1, 1, 1};

// The offset is added in the parent's space and the parent then maps the sum to world space: local
// (2, 1) with offset (0.5, 0) hands (2.5, 1) to the parent. Without a box the plain position is
// used, and without a parent local space already is world space.
glm::vec3 ColliderCentre(const Engine::GameObject& object) {
  glm::vec3 local = object.Transform().LocalPosition();
  if (auto* box = object.GetComponent<Engine::BoxCollider2D>()) {
    local.x += box->offset.x;
    local.y += box->offset.y;
  }
  Engine::Transform* parent = object.Transform().ParentTransform();
  return parent ? parent->TransformPoint(local) : local;
}

}  // namespace

// With no current restaurant the context comes back with its defaults. Bind then finds no device
// and the view hides itself, so callers need no check of their own.
PresentationContext PresentationContext::FromCurrentRestaurant() {
  PresentationContext context;
  Restaurants::LevelServices* services = Restaurants::TryServices();
  Restaurants::Restaurant* restaurant = services ? services->currentRestaurant : nullptr;
  if (!restaurant) return context;
  // The lambdas capture raw pointers to the restaurant and its game, so a context must be dropped
  // before either goes. A device that is not active in this level counts as missing.
  context.findProcessor = [restaurant](const std::string& id) {
    return restaurant->IsDishProcessorActive(id) ? restaurant->GetDishProcessor(id) : nullptr;
  };
  context.cache = &restaurant->PresentationCache();
  // A restaurant may have no game yet. These members then stay empty, and the code that uses the
  // lock or the tap position tests for that first.
  if (restaurant->HasGame()) {
    Restaurants::Game& game = restaurant->Game();
    context.inputLock = &game.InputLockSemaphore;
    context.gamePaused = &game.GamePaused;
    context.levelFinished = &game.Finished;
    context.setLastTapPosition = [&game](glm::vec2 position) { game.LastTapPosition = position; };
  }
  if (Data::Configuration* configuration = Data::Configuration::Current())
    if (Data::IGlobalConfig* global = configuration->Global())
      context.dishMoveSpeed = global->DishMoveSpeed();
  // Hits whose object has died are left out, so the list holds no null entries and a neighbour in
  // it is a real object.
  context.raycastAll = [](glm::vec2 screen) {
    std::vector<Engine::GameObject*> objects;
    if (Engine::EventSystem* events = Tarvello::Engine::EngineContext::GetEventSystem())
      for (const Engine::RaycastHit& hit : events->RaycastAll(screen))
        if (Engine::GameObject* object = hit.object.Get()) objects.push_back(object);
    return objects;
  };
  return context;
}

void ProcessorPresentationBase::Initialize() { Bind(PresentationContext::FromCurrentRestaurant()); }

// A device that is missing hides the view without a message, since a level need not use every
// device. A device of the wrong class is logged as an error, and the view is taken out of use.
void ProcessorPresentationBase::Bind(const PresentationContext& given) {
  context = given;
  Restaurants::IDishProcessor* found =
      context.findProcessor ? context.findProcessor(dishProcessorId) : nullptr;
  isActive = found != nullptr;
  if (isActive) {
    processor = Match(found);
    if (!processor) {
      Deactivate(dishProcessorId + " - presentation does not match processor type (" +
                 ExpectedType() + ").");
      return;
    }
    // Filed under the device, so that a transfer naming this device as its source can find the
    // view to start the flight from.
    if (context.cache) context.cache->RegisterProcessorPresentation(*processor, *this);
  }
  Object().SetActive(isActive);
}

void ProcessorPresentationBase::Deactivate(const std::string& message) {
  Log::Error(message);
  // A view found unfit after it was filed must not be the one flights start from.
  if (context.cache) context.cache->Unregister(*this);
  isActive = false;
  Object().SetActive(false);
}

void ProcessorPresentationBase::Deinitialize() {
  // The device and the level's context go with the restaurant; nothing may reach them later.
  if (context.cache) context.cache->Unregister(*this);
  // The cache pointer lives in the context, so the view has to be unregistered before the context
  // is cleared.
  processor = nullptr;
  isActive = false;
  context = {};
  // This also runs from OnDestroy, when the object may already be gone.
  if (!keepShown && HasObject() && !Object().Destroyed()) Object().SetActive(false);
}

// Deinitialize is virtual, so a holder view also drops its subscriptions here. The flag is put
// back afterwards, so a later Deinitialize does hide the view and return its dishes to the pool.
void ProcessorPresentationBase::ReleaseLevel() {
  keepShown = true;
  Deinitialize();
  keepShown = false;
}

bool ProcessorPresentationBase::InputLocked() const {
  return context.inputLock && context.inputLock->IsLocked();
}

// A device without spots has one position for every index, flattened to depth 0.
glm::vec3 ProcessorPresentationBase::GetSpotPosition(int) const {
  glm::vec3 position = GetTransform().Position();
  position.z = 0;
  return position;
}

glm::vec3 ProcessorPresentationBase::GetSpotPositionWithColliderOffset(int) const {
  glm::vec3 position = ColliderCentre(Object());
  position.z = 0;
  return position;
}

glm::vec3 ProcessorPresentationBase::GetSpotScale(int) const { return UnitScale; }

void ProcessorPresentationBase::PlayActionPerformedAudio() {
  if (audioActionPerformed.empty()) return;
  if (Modules::IAudioModule* audio = Modules::Modules::Audio()) audio->Play(audioActionPerformed);
}

// The event system's hit list is searched for `own`, and the entry right after it gets the tap:
// with hits A, own, B the tap goes to B. The result is true once such a neighbour exists, even if
// none of its components handles clicks.
bool ProcessorPresentationBase::Forward(Engine::PointerEvent& eventData,
                                        const Engine::GameObject& own) {
  if (!context.raycastAll) return false;
  const std::vector<Engine::GameObject*> hits = context.raycastAll(eventData.position);
  // Writing the bound as i + 1 keeps an empty list from wrapping the unsigned size, and leaves out
  // the last hit, which has nothing below it.
  for (std::size_t i = 0; i + 1 < hits.size(); ++i) {
    if (hits[i] != &own) continue;
    // Counted before the handler runs, because that handler may pass the same event on again and
    // must see the new count.
    eventData.value.x += 1;
    eventData.value.y = ForwardMark;
    for (Engine::Component* component : hits[i + 1]->Components())
      if (auto* handler = dynamic_cast<Engine::PointerClickHandler*>(component)) {
        // One handler per object gets the tap. Leaving the loop at once also means the component
        // list is not walked any further after a handler that may have changed it.
        handler->OnPointerClick(eventData);
        break;
      }
    return true;
  }
  return false;
}

void ProcessorPresentationBase::Clicked(int index, Engine::PointerEvent& eventData) {
  if (InputLocked()) return;
  // The running tutorial hears every tap that the lock lets through, before the device acts.
  if (Tutorial::ITutorialModule* tutorial = Modules::Modules::Tutorial())
    tutorial->OnDishProcessorClicked(this, dishProcessorId);
  // TryPerformAction does the work as well as the test, so it must come last, after the view is
  // known to be bound and active.
  if (processor && isActive && processor->TryPerformAction(index)) {
    PlayActionPerformedAudio();
    return;
  }
  const bool marked = eventData.value.y == ForwardMark;
  // Marked taps with a count of 0 to 5 are passed on and arrive as 1 to 6. At 6 the count goes
  // back to 0 and the tap stops here, which ends a loop between views that keep handing it to each
  // other.
  if (!marked || eventData.value.x >= MaxForwards) {
    eventData.value = {0, ForwardMark};
    return;
  }
  Forward(eventData, Object());
}

// --- holders ---

void HolderPresentationBase::Bind(const PresentationContext& given) {
  // The base binding comes first because it sets `processor` and may already have deactivated the
  // view.
  ProcessorPresentationBase::Bind(given);
  if (!isActive) return;
  holder = dynamic_cast<Restaurants::IDishHolder*>(processor);
  // Views and device share spot indices, so the counts have to be equal: three spots for a device
  // of capacity 4 would leave one dish with no place to show.
  if (!holder || static_cast<int>(dishSpots.size()) != holder->Capacity()) {
    holder = nullptr;
    Deactivate(dishProcessorId + " - presentation dish spots don't match capacity.");
    return;
  }
  // Tells each spot its index and hides its visuals. An empty handle is skipped here, which is why
  // later code tests a spot before using it.
  for (std::size_t i = 0; i < dishSpots.size(); ++i)
    if (DishSpot* spot = dishSpots[i].Get()) spot->Initialize(this, static_cast<int>(i));
  dishPresentations.assign(dishSpots.size(), nullptr);
  activeTransfers.clear();
  pool = DishPool::ActivePool();
  // Drops the connections of an earlier Bind, so binding twice does not deliver each signal twice.
  subscriptions.Restart();
  holder->DishStatusChanged.Connect(this, &HolderPresentationBase::OnDishStatusChanged,
                                    subscriptions);
  if (auto* target = dynamic_cast<Restaurants::IDishTarget*>(processor))
    target->TransferTriggered.Connect(this, &HolderPresentationBase::OnTransferTriggered,
                                      subscriptions);
  timeSinceLastClick = 0;
}

void HolderPresentationBase::Deinitialize() {
  // Handlers go whatever state the view is in: a view deactivated by a count check after it
  // subscribed must not hear its device again.
  subscriptions.Restart();
  // A flight cut short below may still report an index that is gone from this list, which
  // EndTransfer accepts.
  activeTransfers.clear();
  if (!keepShown)
    for (std::size_t i = 0; i < dishPresentations.size(); ++i) ReleaseSpotDish(static_cast<int>(i));
  // Cleared after the spots are released. From here on a late landing callback sees no holder and
  // leaves the spots alone.
  holder = nullptr;
  ProcessorPresentationBase::Deinitialize();
}

// Unscaled time keeps the double-tap window the same length while the game is paused or slowed.
void HolderPresentationBase::Update() { timeSinceLastClick += Manager().Time().unscaledDeltaTime; }

// An unbound view or a device of capacity 0 answers with its body's position. With spots, a bad
// index is logged and gives the origin: for three spots, 0 to 2 are valid and 3 is not.
glm::vec3 HolderPresentationBase::GetSpotPosition(int spotIndex) const {
  if (!holder || holder->Capacity() == 0)
    return ProcessorPresentationBase::GetSpotPosition(spotIndex);
  if (spotIndex < 0 || spotIndex >= static_cast<int>(dishSpots.size()) || !dishSpots[spotIndex]) {
    Log::Error(
        fmt::format("Spot position request has invalid index (requested: {0}, spot count: {1}",
                    spotIndex, dishSpots.size()));
    return {0, 0, 0};
  }
  return dishSpots[spotIndex]->GetTransform().Position();
}

// Follows the same fallbacks as GetSpotPosition but aims at the middle of the tap area, and keeps
// the spot's own depth.
glm::vec3 HolderPresentationBase::GetSpotPositionWithColliderOffset(int spotIndex) const {
  if (!holder || holder->Capacity() == 0)
    return ProcessorPresentationBase::GetSpotPositionWithColliderOffset(spotIndex);
  if (spotIndex < 0 || spotIndex >= static_cast<int>(dishSpots.size()) || !dishSpots[spotIndex]) {
    Log::Error(
        fmt::format("GetSpotPositionWithColliderOffset: Spot position request has invalid "
                    "index (requested: {0}, spot count: {1}",
                    spotIndex, dishSpots.size()));
    return {0, 0, 0};
  }
  return ColliderCentre(dishSpots[spotIndex]->Object());
}

glm::vec3 HolderPresentationBase::GetSpotScale(int spotIndex) const {
  if (!holder || holder->Capacity() == 0) return UnitScale;
  if (spotIndex < 0 || spotIndex >= static_cast<int>(dishSpots.size()) || !dishSpots[spotIndex]) {
    Log::Error(fmt::format("Spot scale request has invalid index (requested: {0}, spot count: {1}",
                           spotIndex, dishSpots.size()));
    return UnitScale;
  }
  return dishSpots[spotIndex]->GetTransform().LocalScale();
}

// Replaces each spot handle with what the clone map gives for it, so that a cloned view works on
// its own spots.
void HolderPresentationBase::RemapReferences(const Engine::CloneMap& map) {
  for (auto& spot : dishSpots) spot = map.Remap(spot);
}

bool HolderPresentationBase::IsTransferActive(int index) const {
  return std::find(activeTransfers.begin(), activeTransfers.end(), index) != activeTransfers.end();
}

// Null covers an index out of range (-1 is a tap on the body), a spot showing nothing and a view
// that has died, so callers need one test for all of them.
DishPresentation* HolderPresentationBase::SpotDish(int index) const {
  return index >= 0 && index < static_cast<int>(dishPresentations.size())
             ? dishPresentations[index].Get()
             : nullptr;
}

// A tap first tries the device's action. If that is refused, the tap is passed to the object
// below, and then it may still count as the second half of a double tap that trashes the dish.
void HolderPresentationBase::Clicked(int index, Engine::PointerEvent& eventData) {
  // The old values are needed for the double-tap test at the end, after the members already
  // describe this tap.
  const float oldTime = timeSinceLastClick;
  const int oldIndex = lastClickedIndex;
  timeSinceLastClick = 0;
  lastClickedIndex = index;
  // The click time and index are already stored, so a tap refused here still counts as the first
  // of a pair. A non-null holder also implies a non-null processor, which the next step uses.
  if (IsTransferActive(index) || InputLocked() || !holder) return;
  // An accepted tap returns early and therefore never trashes a dish, though it can be the first
  // tap of a pair.
  if (processor->TryPerformAction(index)) {
    if (context.setLastTapPosition) context.setLastTapPosition(eventData.position);
    if (Tutorial::ITutorialModule* tutorial = Modules::Modules::Tutorial())
      tutorial->OnDishHolderClicked(this, dishProcessorId);
    PlayActionPerformedAudio();
    return;
  }
  const bool marked = eventData.value.y == ForwardMark;
  // At the limit the tap is not passed on, but the double-tap test below still runs.
  if (marked && eventData.value.x >= MaxForwards) {
    eventData.value = {0, ForwardMark};
  } else {
    if (!marked) eventData.value = {0, ForwardMark};
    // The search in Forward needs the object that was hit: the spot's own object for a spot tap,
    // the view's for a body tap.
    const Engine::GameObject* own = &Object();
    if (index >= 0 && index < static_cast<int>(dishSpots.size()) && dishSpots[index])
      own = &dishSpots[index]->Object();
    Forward(eventData, *own);
    // A refused spot tap may come back to this very view as a body tap; the double-tap test
    // below and the next tap both belong to the spot, not to that body tap.
    timeSinceLastClick = 0;
    lastClickedIndex = index;
  }
  // Two taps on spot 2 that are 0.4 s apart pass (0.4 is under 0.6). Taps 0.7 s apart, or on spots
  // 1 and 2, do not.
  if (oldTime < DoubleClickTimeThreshold && oldIndex == index) {
    if (Tutorial::ITutorialModule* tutorial = Modules::Modules::Tutorial())
      tutorial->OnDishHolderTrashedClicked(this, dishProcessorId);
    holder->TryTrashDish(index);
  }
}

void HolderPresentationBase::ReleaseSpotDish(int index) {
  DishPresentation* view = SpotDish(index);
  if (!view) return;
  // The entry is emptied first, so code run by the kill below already finds the spot without a
  // view.
  dishPresentations[index] = nullptr;
  DishPool* owner = pool.Get();
  // A view leaving in mid-flight ends its flight (the flight's kill hook frees the spot).
  Engine::TweenRunner::Shared().KillTweensOf(
      static_cast<const Engine::Component*>(&view->GetTransform()));
  // At the end of a level the pool may be gone, and then the view is just forgotten.
  if (owner) owner->Release(*view);
}

void HolderPresentationBase::PlaceOnSpot(DishPresentation& view, int index) {
  if (index >= 0 && index < static_cast<int>(dishSpots.size()) && dishSpots[index])
    view.GetTransform().SetPosition(dishSpots[index]->GetTransform().Position());
}

// The borrowed view goes back before returning, otherwise every question would keep one out of the
// pool. Without a pool the answer is no.
bool HolderPresentationBase::HasEmptyVersion(const Restaurants::Dish& dish) const {
  DishPool* lender = pool.Get();
  if (!lender) return false;
  DishPresentation& borrowed = lender->GetDish();
  const bool available = borrowed.IsEmptyVersionAvailable(dish);
  lender->Release(borrowed);
  return available;
}

// A real dish wins over `empty`. A view already on the spot is reused, and one is taken from the
// pool only when there is none.
void HolderPresentationBase::ShowDishOrEmpty(int index, const Restaurants::Dish* empty,
                                             bool triggerEffect) {
  if (!holder || index < 0 || index >= static_cast<int>(dishPresentations.size())) return;
  const Restaurants::DishPtr dish = holder->GetDish(index);
  if (!dish && !empty) {
    ReleaseSpotDish(index);
    return;
  }
  if (!SpotDish(index) && pool) dishPresentations[index] = &pool->GetDish();
  DishPresentation* view = SpotDish(index);
  if (!view) return;
  if (dish)
    view->UpdateVisuals(*dish, GetSpotScale(index), triggerEffect, -1);
  else
    view->UpdateVisualsEmpty(*empty, GetSpotScale(index), triggerEffect);
  PlaceOnSpot(*view, index);
}

// Unlike ShowDishOrEmpty, this also switches the spot's own visuals with the dish.
void HolderPresentationBase::RefreshDishSpot(int index, bool triggerEffect) {
  if (!holder || index < 0 || index >= static_cast<int>(dishPresentations.size())) return;
  const Restaurants::DishPtr dish = holder->GetDish(index);
  // Bind gives dishPresentations the same length as dishSpots, so the range check above covers
  // this index too.
  DishSpot* spot = dishSpots[index].Get();
  if (dish) {
    if (!SpotDish(index) && pool) dishPresentations[index] = &pool->GetDish();
    if (DishPresentation* view = SpotDish(index)) {
      view->UpdateVisuals(*dish, GetSpotScale(index), triggerEffect, -1);
      PlaceOnSpot(*view, index);
    }
    if (spot) spot->ToggleVisuals(true);
    return;
  }
  // A spot without a view has nothing to hand back, and its visuals stay as they are.
  if (!SpotDish(index)) return;
  ReleaseSpotDish(index);
  if (spot) spot->ToggleVisuals(false);
}

// The refreshed view already stands on its target, and the flight moves it back to the source spot
// and lets it travel. When the source has no spots or no view, the dish simply stays where it is.
void HolderPresentationBase::OnTransferTriggered(
    const Restaurants::DishTransferData& transferData) {
  auto* sourceHolder = dynamic_cast<Restaurants::IDishHolder*>(transferData.source);
  if (!sourceHolder || sourceHolder->Capacity() == 0 || !context.cache) return;
  const int index = transferData.targetSpotIndex;
  // The target spot may already be empty again (an instant cook handed the dish straight on):
  // then there is nothing left to fly.
  DishPresentation* view = SpotDish(index);
  IClickableProcessorPresentation* source =
      context.cache->GetPresentationForProcessor(transferData.source);
  if (!view || !source) return;
  const glm::vec3 start = source->GetSpotPosition(transferData.sourceSpotIndex);
  const glm::vec3 end = GetSpotPosition(index);
  // The flight sets the scale itself; a bump from the refresh just before would fight it.
  UI::ScaleBump::Cancel(view->Object());
  // Listed before the flight starts, so the entry is there to remove however early the flight
  // ends.
  activeTransfers.push_back(index);
  StartTransferAnimation(view->Object(), start, end,
                         source->GetSpotScale(transferData.sourceSpotIndex), GetSpotScale(index),
                         [this, index] { EndTransfer(index); });
}

// The device already holds the built dish at this point, so what flies is a second pooled view
// showing the ingredient.
void HolderPresentationBase::ReplayAssembly(const Restaurants::DishTransferData& transferData) {
  const auto* assembly = dynamic_cast<const Restaurants::DishAssemblyTransferData*>(&transferData);
  if (!assembly) {
    Log::Error(
        "Invalid transfer data type - AssemblySpot must operate on DishAssemblyTransferData");
    return;
  }
  const int index = transferData.targetSpotIndex;
  auto* sourceHolder = dynamic_cast<Restaurants::IDishHolder*>(transferData.source);
  if (!sourceHolder || sourceHolder->Capacity() == 0 || !context.cache) return;
  IClickableProcessorPresentation* source =
      context.cache->GetPresentationForProcessor(transferData.source);
  DishPresentation* spotView = SpotDish(index);
  DishPool* lender = pool.Get();
  // A spot already emptied again (served at once on arrival) has nothing to replay.
  if (!source || !spotView || !lender || !transferData.dish) return;
  const glm::vec3 scale = GetSpotScale(index);
  DishPresentation& preview = lender->GetDish();
  // No effect is triggered here or on the spot's view; it is kept for the landing, when the built
  // dish appears.
  preview.UpdateVisuals(*transferData.dish, scale, false, -1);
  if (assembly->preAssemblyDish)
    spotView->UpdateVisuals(*assembly->preAssemblyDish, scale, false, -1);
  activeTransfers.push_back(index);
  // The preview is not in dishPresentations, so this callback has to return it to the pool.
  // Handles are used because the pool or the view may die during the flight.
  auto landed = [this, index, owner = Base::Handle<DishPool>(lender),
                 flown = Base::Handle<DishPresentation>(&preview)] {
    if (DishPool* back = owner.Get())
      if (DishPresentation* view = flown.Get()) back->Release(*view);
    EndTransfer(index);
    // The view may have been unbound during the flight, and then there is no device left to read
    // from.
    if (!isActive || !holder) return;
    // Reads the device again instead of using the transfer's data, so the spot shows what it holds
    // now. If it is empty by then, the tutorial is not told of a transfer.
    RefreshDishSpot(index, true);
    if (Restaurants::DishPtr dish = holder->GetDish(index))
      if (Tutorial::ITutorialModule* tutorial = Modules::Modules::Tutorial())
        tutorial->OnDishTransfer(*dish);
  };
  StartTransferAnimation(preview.Object(), source->GetSpotPosition(transferData.sourceSpotIndex),
                         GetSpotPosition(index), source->GetSpotScale(transferData.sourceSpotIndex),
                         scale, landed);
}

// Removes one entry, not all of that index: with two flights to spot 2 the list goes from {2, 2}
// to {2}, and the spot refuses taps until the second one ends. An index not in the list is
// ignored.
void HolderPresentationBase::EndTransfer(int index) {
  const auto found = std::find(activeTransfers.begin(), activeTransfers.end(), index);
  if (found != activeTransfers.end()) activeTransfers.erase(found);
}

void HolderPresentationBase::StartTransferAnimation(Engine::GameObject& animatedObject,
                                                    glm::vec3 startPosition, glm::vec3 endPosition,
                                                    glm::vec3 startScale, glm::vec3 endScale,
                                                    std::function<void()> callback) {
  // A speed of zero or less would make the duration infinite or negative, so 1 stands in for it.
  const float speed = context.dishMoveSpeed > 0 ? context.dishMoveSpeed : 1;
  // Depth is left out of the distance: from (0, 0) to (3, 4) is 5 units, which takes 2.5 s at
  // speed 2.
  const float duration = glm::distance(glm::vec2(startPosition), glm::vec2(endPosition)) / speed;
  Engine::Transform& moved = animatedObject.Transform();
  moved.SetPosition({startPosition.x, startPosition.y, 0});
  moved.SetLocalScale(startScale);
  // The move itself is already done; the flight only shows it, and its spot refuses taps until
  // it lands. So it runs on unscaled time: a pause (a lesson pauses the kitchen right after the
  // tap it waited for) must not leave the dish hanging in the air and its spot dead.
  Engine::Tweens::Scale(moved, endScale, duration).SetEase(Engine::Ease::Linear).SetUpdate(true);
  // The flight ends however the move ends: landed, or killed because the view went back to the
  // pool or its object died. Only a landing places the dish.
  auto landed = std::make_shared<bool>(false);
  // The callback hangs on the kill hook alone, not on completion, so there is one way out of a
  // flight.
  auto done = std::make_shared<std::function<void()>>(std::move(callback));
  Engine::Tweens::Move(moved, {endPosition.x, endPosition.y, 0}, duration)
      .SetEase(Engine::Ease::OutSine)
      .SetUpdate(true)
      .OnComplete(
          [handle = Base::Handle<Engine::GameObject>(&animatedObject), endPosition, landed] {
            *landed = true;
            // The tween moves at depth 0, so the landing sets the end position again with its own
            // z.
            if (Engine::GameObject* object = handle.Get())
              object->Transform().SetPosition(endPosition);
          },
          Life())
      .OnKill(
          [done] {
            // The stored function is emptied before it is called, so it cannot run a second time.
            if (auto call = std::exchange(*done, nullptr)) call();
          },
          Life());
}

}  // namespace Simmerak::Gameplay::Views
