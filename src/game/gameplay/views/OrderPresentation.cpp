/*
 * Drives an order bubble from its customer's signals and a per-frame update. Initialize ties a
 * pooled bubble to a customer and builds the previews, which are rebuilt whole each time a dish
 * arrives. A dish handed over gets a separate flying view; `tweenSemaphore` counts the flights and
 * `landing` records their slots, so a served dish stays drawn until it lands. An order that ends
 * closes the bubble at once if nothing is in the air, otherwise the last landing does it.
 * Deinitialize gives the previews back to the dish pool and then the bubble to the order pool.
 */
#include "game/gameplay/views/OrderPresentation.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/animation/Tween.h"
#include "engine/animation/TweenShortcuts.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "framework/kernel/Log.h"
#include "game/config/Configuration.h"
#include "game/config/GlobalConfig.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/Restaurant.h"
#include "game/gameplay/customers/Customer.h"
#include "game/gameplay/devices/DishProcessor.h"
#include "game/gameplay/dishes/Dish.h"
#include "game/gameplay/views/DishPresentation.h"
#include "game/gameplay/views/DishPresentationCache.h"
#include "game/gameplay/views/IClickableProcessorPresentation.h"
#include "game/ui/common/ScaleBump.h"

namespace Simmerak::Gameplay::Views {

using Tarvello::Log;

namespace {

constexpr Engine::Color Green{0, 1, 0, 1};
constexpr Engine::Color Yellow{1, 0.92156863f, 0.015686275f, 1};
constexpr Engine::Color Red{1, 0, 0, 1};
constexpr int FlightSortingOrder = 1;

void SetShown(const Base::Handle<Engine::GameObject>& object, bool shown) {
  if (Engine::GameObject* target = object.Get()) target->SetActive(shown);
}

Restaurants::Restaurant* CurrentRestaurant() {
  Restaurants::LevelServices* services = Restaurants::TryServices();
  return services ? services->currentRestaurant : nullptr;
}

bool CollectsLikes() {
  Restaurants::Restaurant* restaurant = CurrentRestaurant();
  return restaurant && restaurant->HasGame() &&
         restaurant->Game().GameGoal() == Restaurants::Records::RestaurantGameGoal::CollectLikes;
}

// World units per second. The fallback of 1 also covers a configured speed of zero or less,
// because the flight time is a distance divided by this value.
float DishMoveSpeed() {
  if (Data::Configuration* configuration = Data::Configuration::Current())
    if (Data::IGlobalConfig* global = configuration->Global())
      if (global->DishMoveSpeed() > 0) return global->DishMoveSpeed();
  return 1;
}

}  // namespace

// Bubbles are reused, so whatever the last customer left is reset before the new one is shown.
// `customer` must be set ahead of UpdateDishPreviews and UpdateSlider, which do nothing without
// it.
void OrderPresentation::Initialize(Restaurants::Customer& target) {
  subscriptions.Restart();
  // The shared pointer keeps the customer alive for as long as the raw pointer beside it is used.
  // The customer must already be owned by a shared_ptr, or shared_from_this throws.
  keepCustomer = target.shared_from_this();
  customer = &target;
  dishPreviews.clear();
  indexToSpotDict.clear();
  deinitializationPending = false;
  tweenSemaphore = 0;
  landing.clear();
  open = true;
  target.TransferTriggered.Connect(this, &OrderPresentation::OnTransferTriggered, subscriptions);
  target.OrderCompleted.Connect(this, &OrderPresentation::OnOrderEnded, subscriptions);
  target.OrderFailed.Connect(this, &OrderPresentation::OnOrderEnded, subscriptions);
  if (CollectsLikes()) {
    SetShown(likeImage, !target.IsImpatient());
    target.PatienceStatusChanged.Connect(this, &OrderPresentation::OnPatienceStatusChanged,
                                         subscriptions);
  } else {
    SetShown(likeImage, false);
  }
  UpdateDishPreviews();
  const bool special = dynamic_cast<Restaurants::SpecialCustomer*>(&target) != nullptr;
  SetShown(specialCloud, special);
  SetShown(defaultCloud, !special);
  UpdateSlider();
  UI::ScaleBump::Play(Object());
  if (Restaurants::LevelServices* services = Restaurants::TryServices(); services && services->flow)
    services->flow->PlayAudio("OrderPopUp");
}

// `open` is cleared first, so a second call returns early and the bubble goes back to its pool
// once per customer. The release comes last, when nothing here refers to the customer any more.
void OrderPresentation::Deinitialize() {
  if (!open) return;
  open = false;
  deinitializationPending = false;
  subscriptions.Restart();
  ReleasePreviews();
  customer = nullptr;
  keepCustomer.reset();
  if (OrderPool* pool = OrderPool::ActivePool()) pool->Release(*this);
}

void OrderPresentation::OnDestroy() {
  subscriptions.Restart();
  dishPreviews.clear();
  customer = nullptr;
  keepCustomer.reset();
}

// A handle whose view has been destroyed is skipped, and with no active pool the views are simply
// forgotten.
void OrderPresentation::ReleasePreviews() {
  DishPool* pool = DishPool::ActivePool();
  for (auto& preview : dishPreviews)
    if (DishPresentation* view = preview.Get(); view && pool) pool->Release(*view);
  dishPreviews.clear();
  indexToSpotDict.clear();
}

// Previews are packed without gaps while order indices keep theirs. If dish 1 of three is done,
// indices 0 and 2 map to previews 0 and 1.
void OrderPresentation::UpdateDishPreviews() {
  ReleasePreviews();
  DishPool* pool = DishPool::ActivePool();
  if (!customer || !pool) return;
  for (int index = 0; index < customer->order.DishCount(); ++index) {
    DishPresentation* preview = GetPreviewForSlot(index);
    if (!preview) continue;
    indexToSpotDict[index] = int(dishPreviews.size());
    dishPreviews.emplace_back(preview);
  }
  const int count = int(dishPreviews.size());
  if (count > MaxShownDishes) {
    Log::Error("OrderPresentation does not support above 3 dishes.");
    return;
  }
  // The column is centred on the parent: three dishes stand at 0.18, 0 and -0.18, two at 0.09 and
  // -0.09.
  const float top = DishSpacing * float(count - 1) / 2;
  for (int i = 0; i < count; ++i)
    dishPreviews[i]->MoveToLocalPositionWithCachedOffset({0, top - DishSpacing * float(i), 0});
  // While the last dish flies in the bubble keeps its size; it closes right after.
  if (count > 0) FitFrame(count);
}

// One dish gives 0.32 / 0.68, about 0.47, two give about 0.74 and three give 1. A count of zero is
// treated as one.
float OrderPresentation::FrameShare(int count) {
  const int shown = std::clamp(count, 1, MaxShownDishes);
  return (FrameMargin + DishSpacing * float(shown)) /
         (FrameMargin + DishSpacing * float(MaxShownDishes));
}

void OrderPresentation::FitFrame(int count) {
  Engine::GameObject* parts = frame.Get();
  if (!parts) return;
  const float share = FrameShare(count);
  glm::vec3 scale = parts->Transform().LocalScale();
  scale.y = share;
  parts->Transform().SetLocalScale(scale);
  if (Engine::GameObject* like = likeImage.Get()) {
    // The resting place is remembered once and each fit starts from it; scaling the current
    // position instead would add up over repeated fits.
    if (!likeRest) likeRest = like->Transform().LocalPosition();
    like->Transform().SetLocalPosition({likeRest->x, likeRest->y * share, likeRest->z});
  }
}

// Falls back to the previews parent, or to the bubble itself, when the slot has no live preview,
// so a flight has somewhere to end.
glm::vec3 OrderPresentation::GetSpotPosition(int index) const {
  glm::vec3 position =
      dishPreviewsParent ? dishPreviewsParent->Transform().Position() : GetTransform().Position();
  if (auto found = indexToSpotDict.find(index); found != indexToSpotDict.end())
    if (found->second < int(dishPreviews.size()))
      if (DishPresentation* preview = dishPreviews[found->second].Get())
        position = preview->GetTransform().Position();
  position.z = 0;
  return position;
}

DishPresentation* OrderPresentation::GetPreviewForSlot(int index) {
  DishPool* pool = DishPool::ActivePool();
  if (!customer || !pool) return nullptr;
  const Restaurants::Order& order = customer->order;
  // A dish served stays in the bubble until its flight has landed there.
  const bool shown = !order.IsDishDone(index) || landing.count(index) > 0;
  if (index < 0 || index >= order.DishCount() || !shown || !order.Dishes()[index]) return nullptr;
  DishPresentation& preview = pool->GetDish(dishPreviewsParent.Get());
  // The look is set before it is measured. The fit also caches the offset that UpdateDishPreviews
  // relies on when it places the preview.
  preview.UpdateVisuals(*order.Dishes()[index], {1, 1, 1}, false, -1);
  preview.GetTransform().SetLocalScale(
      preview.GetScaleToFitDimensionsAndCacheOffset(DishBoundSize));
  return &preview;
}

glm::vec3 OrderPresentation::GetLikeImagePosition() const {
  const Engine::GameObject* like = likeImage.Get();
  const glm::vec3 world = like ? like->Transform().Position() : GetTransform().Position();
  if (Engine::Camera* camera = Engine::Camera::Main(Manager()))
    return camera->WorldToScreenPoint(world);
  return world;
}

// A flight needs a source that holds dishes and has a view of its own, an active dish pool and a
// dish. Without any one of these the previews are rebuilt at once and nothing flies.
void OrderPresentation::OnTransferTriggered(const Restaurants::DishTransferData& transfer) {
  auto* holder = dynamic_cast<Restaurants::IDishHolder*>(transfer.source);
  Restaurants::Restaurant* restaurant = CurrentRestaurant();
  IClickableProcessorPresentation* source =
      restaurant && holder && holder->Capacity() > 0
          ? restaurant->PresentationCache().GetPresentationForProcessor(transfer.source)
          : nullptr;
  DishPool* pool = DishPool::ActivePool();
  if (!source || !pool || !transfer.dish) {
    UpdateDishPreviews();
    return;
  }
  const glm::vec3 start = source->GetSpotPosition(transfer.sourceSpotIndex);
  // Read before any rebuild, while the preview of the served dish still marks its place.
  const glm::vec3 end = GetSpotPosition(transfer.targetSpotIndex);
  DishPresentation& flying = pool->GetDish(nullptr);
  flying.UpdateVisuals(*transfer.dish, source->GetSpotScale(transfer.sourceSpotIndex), false,
                       FlightSortingOrder);
  Engine::Transform& moved = flying.GetTransform();
  moved.SetPosition({start.x, start.y, 0});
  const glm::vec3 fitted = flying.GetScaleToFitDimensionsAndCacheOffset(DishBoundSize);
  // Counted before the tweens start, so an order that ends during the flight finds a non-zero
  // count and waits.
  ++tweenSemaphore;
  const int slot = transfer.targetSpotIndex;
  landing.insert(slot);
  // Only the distance in the plane counts: 2 units at speed 4 take half a second.
  const float duration = glm::distance(glm::vec2(start), glm::vec2(end)) / DishMoveSpeed();
  // The dish is the guest's already; the flight only shows it, so it runs on unscaled time: a
  // lesson that pauses the kitchen between its serves must not leave the dish over its plate.
  Engine::Tweens::Scale(moved, fitted, duration).SetEase(Engine::Ease::InSine).SetUpdate(true);
  // The flight ends however its move ends; a landing rebuilds the previews. Either way the view
  // goes back to the pool and the count drops, so the bubble can close.
  Base::Handle<DishPresentation> flyingHandle(&flying);
  // The callback captures `this`, so it is bound to Life(). The flying view is held by handle
  // because it may be destroyed before the callback runs.
  Engine::Tweens::Move(moved, {end.x, end.y, 0}, duration)
      .SetEase(Engine::Ease::InSine)
      .SetUpdate(true)
      .OnKill(
          [this, flyingHandle, slot] {
            if (DishPresentation* view = flyingHandle.Get())
              if (DishPool* active = DishPool::ActivePool()) active->Release(*view);
            --tweenSemaphore;
            // Erasing by iterator removes a single entry. Erasing by value would also forget
            // another flight still heading for the same slot.
            if (auto found = landing.find(slot); found != landing.end()) landing.erase(found);
            if (!open) return;
            // The last flight of an ended order closes the bubble as it lands: rebuilt, it
            // would be drawn for a frame with its bar and no dish.
            if (deinitializationPending && tweenSemaphore == 0)
              Deinitialize();
            else
              UpdateDishPreviews();
          },
          Life());
}

void OrderPresentation::OnOrderEnded(Restaurants::Customer&) {
  // With no dish in the air the bubble closes with the order: one served without a flight (from
  // a device that has no view) has left it with no dish to show.
  if (tweenSemaphore == 0)
    Deinitialize();
  else
    deinitializationPending = true;
}

void OrderPresentation::OnPatienceStatusChanged(bool impatient) { SetShown(likeImage, !impatient); }

void OrderPresentation::UpdateSlider() {
  if (!customer) return;
  const float total = customer->TotalAvailableTime;
  // A customer with no available time gets an empty bar instead of a division by zero.
  sliderValue = total > 0 ? std::clamp(customer->RemainingTime / total, 0.0f, 1.0f) : 0.0f;
  if (Engine::GameObject* slider = timerSlider.Get()) {
    // The full bar is drawn at the slider's own scale; it empties toward its foot.
    Engine::Transform& bar = slider->Transform();
    // Position and scale are both derived from this first reading on every frame; working from the
    // current values would shrink the bar cumulatively.
    if (!sliderRest) sliderRest = std::pair{bar.LocalPosition(), bar.LocalScale()};
    auto [position, scale] = *sliderRest;
    float below = 0;
    if (auto* sprite = slider->GetComponent<Engine::SpriteRenderer>())
      below = sprite->sprite.pivot.y * sprite->sprite.WorldSize().y * scale.y;
    // Moving down by the lost part below the pivot keeps the foot still. With 0.5 below the pivot
    // and a share of 0.25, the pivot drops 0.375 and the remaining 0.125 still ends at -0.5.
    position.y -= below * (1 - sliderValue);
    scale.y *= sliderValue;
    bar.SetLocalScale(scale);
    bar.SetLocalPosition(position);
  }
  // The limits are inclusive: a share of exactly 0.5 is still green.
  if (Engine::GameObject* fill = fillImage.Get())
    if (auto* sprite = fill->GetComponent<Engine::SpriteRenderer>())
      sprite->color = sliderValue >= GreenFrom ? Green : sliderValue >= YellowFrom ? Yellow : Red;
}

void OrderPresentation::Update() {
  if (!open) return;
  // After Deinitialize the bubble belongs to the pool again, so this frame must not go on to draw
  // the bar.
  if (deinitializationPending && tweenSemaphore == 0) {
    Deinitialize();
    return;
  }
  UpdateSlider();
}

// A clone's handles still point at the prototype's children until they are remapped. A new scene
// handle has to be added here, in the copy constructor and in the type registration.
void OrderPresentation::RemapReferences(const Engine::CloneMap& map) {
  dishPreviewsParent = map.Remap(dishPreviewsParent);
  timerSlider = map.Remap(timerSlider);
  fillImage = map.Remap(fillImage);
  likeImage = map.Remap(likeImage);
  defaultCloud = map.Remap(defaultCloud);
  specialCloud = map.Remap(specialCloud);
  frame = map.Remap(frame);
}

// Needs the prototype alive, which is what HasPrototype reports. The copy starts inactive and at
// unit scale, whatever scale the prototype has in the scene.
OrderPresentation& OrderPool::Make() {
  Engine::GameObject& copy = Manager().Clone(orderPresentation->Object(), InstancesParent(), false);
  copy.Transform().SetLocalScale({1, 1, 1});
  copy.SetActive(false);
  return *copy.GetComponent<OrderPresentation>();
}

}  // namespace Simmerak::Gameplay::Views
