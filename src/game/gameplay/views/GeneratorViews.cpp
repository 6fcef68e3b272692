/*
 * Connects generator devices to their views: timer signals drive progress rings, working looks and
 * sounds, and dish changes redraw the spots. Bind runs the base Bind first, stops if that left the
 * view inactive, checks that the scene has as many rings, buttons or empty places as the device
 * needs, and deactivates the view on a mismatch. Where a class subscribes to its device itself, it
 * does so after that check, through a lifetime member which Deinitialize restarts to cut the
 * signals. Taps travel the other way, from button to view to device.
 */
#include "game/gameplay/views/GeneratorViews.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/Semaphore.h"
#include "game/gameplay/devices/DeltaTimer.h"
#include "game/gameplay/devices/Generators.h"
#include "game/gameplay/views/DishPresentation.h"
#include "game/gameplay/views/DishSpot.h"
#include "game/gameplay/views/DishTimerPresentation.h"

namespace Simmerak::Gameplay::Views {

using Tarvello::Log;

namespace {

void Show(const Base::Handle<Engine::GameObject>& object, bool shown) {
  if (Engine::GameObject* found = object.Get()) found->SetActive(shown);
}

// Rings keep a raw pointer to the timer they follow, so they have to forget it before the device
// goes away.
void ClearRings(std::vector<Base::Handle<DishTimerPresentation>>& rings) {
  for (auto& ring : rings)
    if (DishTimerPresentation* found = ring.Get()) found->Clear();
}

void RemapRings(std::vector<Base::Handle<DishTimerPresentation>>& rings,
                const Engine::CloneMap& map) {
  for (auto& ring : rings) ring = map.Remap(ring);
}

}  // namespace

// --- animated generator ---

void AnimatedGeneratorPresentation::OnTimerStatusChanged(int index,
                                                         Restaurants::DeltaTimer& timer) {
  GeneratorPresentation::OnTimerStatusChanged(index, timer);
  Restaurants::Generator* generator = dishProcessor();
  // The reported timer settles it for a generator that is not parallel. A parallel one must also
  // scan the rest: with capacity 3, if timer 0 stops while timer 2 still runs, the busy look has
  // to stay.
  bool working = timer.IsActive();
  if (!working && generator && generator->GenerationType() == Data::GenerationType::Parallel)
    for (int i = 0; i < generator->Capacity(); ++i)
      if (Restaurants::DeltaTimer* other = generator->GetTimer(i); other && other->IsActive())
        working = true;
  Show(activeVisuals, working);
  Show(inactiveVisuals, !working);
}

void AnimatedGeneratorPresentation::RemapReferences(const Engine::CloneMap& map) {
  GeneratorPresentation::RemapReferences(map);
  inactiveVisuals = map.Remap(inactiveVisuals);
  activeVisuals = map.Remap(activeVisuals);
}

// --- generator with its own empty places ---

void EmptySpotOffsetGeneratorPresentation::Bind(const PresentationContext& given) {
  GeneratorPresentation::Bind(given);
  // The base may have deactivated the view, and the next line dereferences dishProcessor()
  // unchecked.
  if (!isActive) return;
  if (static_cast<int>(emptySpots.size()) != dishProcessor()->Capacity()) {
    Deinitialize();
    Deactivate(dishProcessorId + " - empty spots don't match capacity.");
  }
}

void EmptySpotOffsetGeneratorPresentation::RefreshDishSpot(int index, bool triggerEffect) {
  // The base Bind can lead here before the number of empty places has been checked, so neither
  // index nor emptySpots can be relied on yet.
  if (!isActive || index < 0 || index >= static_cast<int>(dishPresentations.size())) return;
  Restaurants::Generator& generator = *dishProcessor();
  const Restaurants::DishPtr dish = generator.GetDish(index);
  Engine::GameObject* place =
      index < static_cast<int>(emptySpots.size()) ? emptySpots[index].Get() : nullptr;
  if (!dish && !place) return;  // the count check deactivates this view next
  // A spot keeps one pooled view for both states: it is taken on first need, then redrawn as the
  // dish or as the empty version.
  if (!SpotDish(index) && pool) dishPresentations[index] = &pool->GetDish();
  DishPresentation* view = SpotDish(index);
  if (!view) return;
  if (dish) {
    view->UpdateVisuals(*dish, GetSpotScale(index), triggerEffect, -1);
    PlaceOnSpot(*view, index);
    return;
  }
  // A free spot takes scale and position from its own place object, while a held dish above uses
  // the regular spot's.
  view->UpdateVisualsEmpty(generator.GeneratedDish(), place->Transform().LocalScale(),
                           triggerEffect);
  view->GetTransform().SetPosition(place->Transform().Position());
}

void EmptySpotOffsetGeneratorPresentation::RemapReferences(const Engine::CloneMap& map) {
  GeneratorPresentation::RemapReferences(map);
  for (auto& place : emptySpots) place = map.Remap(place);
}

// --- multi-generator ---

void MultiGeneratorVariantSpot::Initialize(MultiGeneratorPresentation* parent, int spotIndex) {
  parentDishHolder = parent;
  index = spotIndex;
  // Starts hidden; the timer handler of the parent switches the visuals on once this variant is
  // being made.
  ToggleVisuals(false);
}

void MultiGeneratorVariantSpot::ToggleVisuals(bool state) { Show(spotVisuals, state); }

void MultiGeneratorVariantSpot::OnPointerClick(Engine::PointerEvent&) {
  // A tap before Initialize has no parent to go to and is ignored.
  if (parentDishHolder) parentDishHolder->VariantSpotClicked(index);
}

void MultiGeneratorVariantSpot::RemapReferences(const Engine::CloneMap& map) {
  spotVisuals = map.Remap(spotVisuals);
}

void MultiGeneratorPresentation::Bind(const PresentationContext& given) {
  HolderPresentationBase::Bind(given);
  if (!isActive) return;
  Restaurants::MultiGenerator& generator = *dishProcessor();
  const int variants = generator.GeneratedDishVariantCount();
  // Rings are checked before buttons, so if both counts are wrong only the ring message is
  // reported.
  const char* fault = nullptr;
  if (static_cast<int>(timerPresentations.size()) != variants)
    fault = " - presentation timers don't match variant count.";
  else if (static_cast<int>(variantSpots.size()) != variants)
    fault = " - variant spots don't match variant count.";
  if (fault) {
    // The base Bind has already succeeded, so its setup is undone before the view is deactivated.
    // The qualified call suffices because nothing of this class is connected yet.
    HolderPresentationBase::Deinitialize();
    Deactivate(dishProcessorId + fault);
    return;
  }
  for (int i = 0; i < variants; ++i)
    if (MultiGeneratorVariantSpot* button = variantSpots[i].Get()) button->Initialize(this, i);
  // Ends connections from an earlier Bind, so that binding again does not make the handler run
  // twice per signal.
  generatorSubscriptions.Restart();
  generator.TimerStatusChanged.Connect(this, &MultiGeneratorPresentation::OnTimerStatusChanged,
                                       generatorSubscriptions);
  // Variant 0 stands for all variants here: it alone decides whether free spots show an empty
  // version, and it is the one drawn in RefreshDishSpot.
  emptyVersionAvailable =
      generator.GetGeneratedDish(0) && HasEmptyVersion(*generator.GetGeneratedDish(0));
  // The flag is known only now, after the base Bind, so the spots are drawn again to bring in the
  // empty versions.
  if (emptyVersionAvailable)
    for (int spot = 0; spot < generator.Capacity(); ++spot) RefreshDishSpot(spot, false);
}

void MultiGeneratorPresentation::Deinitialize() {
  // Signals are cut first, so no timer change can point a ring at its timer again after the rings
  // are cleared.
  generatorSubscriptions.Restart();
  ClearRings(timerPresentations);
  HolderPresentationBase::Deinitialize();
}

void MultiGeneratorPresentation::OnTimerStatusChanged(int index, Restaurants::DeltaTimer& timer) {
  // Here index is the variant, not the held spot: ring, button and timer of one variant share the
  // same number.
  if (index < 0 || index >= static_cast<int>(timerPresentations.size())) return;
  if (DishTimerPresentation* ring = timerPresentations[index].Get())
    ring->UpdateVisuals(timer, DishTransitionType::Default);
  if (index < static_cast<int>(variantSpots.size()))
    if (MultiGeneratorVariantSpot* button = variantSpots[index].Get())
      button->ToggleVisuals(timer.IsActive());
  if (!timer.IsActive()) PlayAudioOnce(audioProcessFinished);
}

void MultiGeneratorPresentation::RefreshDishSpot(int index, bool triggerEffect) {
  Restaurants::MultiGenerator* generator = dishProcessor();
  if (!generator) return;
  // A null empty version tells the base that a free spot has nothing to show in place of a dish.
  ShowDishOrEmpty(index, emptyVersionAvailable ? generator->GetGeneratedDish(0) : nullptr,
                  triggerEffect);
}

Engine::GameObject* MultiGeneratorPresentation::VariantButton(int variant) const {
  if (variant < 0 || variant >= int(variantSpots.size())) return nullptr;
  MultiGeneratorVariantSpot* button = variantSpots[variant].Get();
  return button ? &button->Object() : nullptr;
}

void MultiGeneratorPresentation::VariantSpotClicked(int index) {
  // The lock is checked before the device is asked, so a locked tap starts nothing and makes no
  // sound.
  if (InputLocked()) return;
  Restaurants::MultiGenerator* generator = dishProcessor();
  if (generator && generator->TryPerformGenerationAction(index))
    ProcessorPresentationBase::PlayActionPerformedAudio();
}

void MultiGeneratorPresentation::RemapReferences(const Engine::CloneMap& map) {
  HolderPresentationBase::RemapReferences(map);
  RemapRings(timerPresentations, map);
  for (auto& button : variantSpots) button = map.Remap(button);
}

// --- refill generator ---

void RefillGeneratorPresentation::Bind(const PresentationContext& given) {
  ProcessorPresentationBase::Bind(given);
  if (!isActive) return;
  Restaurants::RefillGenerator& generator = *dishProcessor();
  // A refill time of zero means there is no wait to show, so the scene must then have no ring; any
  // other time needs exactly one.
  timerCount = generator.Time() != 0 ? 1 : 0;
  if (timerCount != static_cast<int>(timerPresentations.size())) {
    Deactivate(dishProcessorId + " - presentation timers don't match capacity.");
    return;
  }
  refillSubscriptions.Restart();
  generator.TimerStatusChanged.Connect(this, &RefillGeneratorPresentation::OnTimerStatusChanged,
                                       refillSubscriptions);
  // Both signals are optional in the context. The lambdas capture this, so they are tied to
  // refillSubscriptions and end with it in Deinitialize.
  if (context.gamePaused)
    context.gamePaused->Connect([this](bool paused) { cookingAudio.Pause(paused); },
                                refillSubscriptions);
  if (context.levelFinished)
    context.levelFinished->Connect([this](bool) { cookingAudio.Stop(); }, refillSubscriptions);
  // Signals report only changes, so the current timer state is passed in by hand to set the ring
  // at once.
  for (int index = 0; index < timerCount; ++index)
    if (Restaurants::DeltaTimer* timer = generator.GetTimer(index))
      OnTimerStatusChanged(index, *timer);
}

void RefillGeneratorPresentation::Deinitialize() {
  refillSubscriptions.Restart();
  // The in-progress sound would otherwise outlast the view, since the signals that stop it have
  // just been cut.
  cookingAudio.Stop();
  ClearRings(timerPresentations);
  ProcessorPresentationBase::Deinitialize();
}

void RefillGeneratorPresentation::PlayActionPerformedAudio() {
  ProcessorPresentationBase::PlayActionPerformedAudio();
  // Starts along with the tap's own sound and runs until the timer is reported inactive, the level
  // finishes or the view is deinitialized.
  cookingAudio.Play(audioGeneratorInProgress);
}

void RefillGeneratorPresentation::OnTimerStatusChanged(int index, Restaurants::DeltaTimer& timer) {
  if (index < 0 || index >= static_cast<int>(timerPresentations.size())) return;
  if (DishTimerPresentation* ring = timerPresentations[index].Get())
    ring->UpdateVisuals(timer, DishTransitionType::Default);
  // A running timer needs only its ring; the rest is for the end of the refill.
  if (timer.IsActive()) return;
  PlayAudioOnce(audioProcessFinished);
  cookingAudio.Stop();
}

void RefillGeneratorPresentation::RemapReferences(const Engine::CloneMap& map) {
  RemapRings(timerPresentations, map);
}

// --- assembler generator ---

void AssemblerGeneratorPresentation::Bind(const PresentationContext& given) {
  HolderPresentationBase::Bind(given);
  if (!isActive) return;
  Restaurants::AssemblerGenerator& assembler = *dishProcessor();
  // With a time set, one ring is expected per unit of capacity: capacity 1 needs one ring, and
  // zero time needs none whatever the capacity.
  timerCount = assembler.Time() != 0 ? assembler.Capacity() : 0;
  if (timerCount != static_cast<int>(timerPresentations.size())) {
    HolderPresentationBase::Deinitialize();
    Deactivate(dishProcessorId + " - presentation timers don't match capacity.");
    return;
  }
  assemblerSubscriptions.Restart();
  assembler.TimerStatusChanged.Connect(this, &AssemblerGeneratorPresentation::OnTimerStatusChanged,
                                       assemblerSubscriptions);
  if (context.gamePaused)
    context.gamePaused->Connect([this](bool paused) { cookingAudio.Pause(paused); },
                                assemblerSubscriptions);
  if (context.levelFinished)
    context.levelFinished->Connect([this](bool) { cookingAudio.Stop(); }, assemblerSubscriptions);
  for (int index = 0; index < timerCount; ++index) OnTimerStatusChanged(assembler.GetTimer());
  // Draws what the station already holds, as the subscriptions above cover only timer, pause and
  // level end.
  for (int spot = 0; spot < assembler.Capacity(); ++spot) RefreshDishSpot(spot, false);
}

void AssemblerGeneratorPresentation::Deinitialize() {
  assemblerSubscriptions.Restart();
  cookingAudio.Stop();
  ClearRings(timerPresentations);
  HolderPresentationBase::Deinitialize();
}

void AssemblerGeneratorPresentation::PlayActionPerformedAudio() {
  ProcessorPresentationBase::PlayActionPerformedAudio();
  cookingAudio.Play(audioGeneratorInProgress);
}

void AssemblerGeneratorPresentation::OnTimerStatusChanged(Restaurants::DeltaTimer& timer) {
  // The assembler has a single timer and passes no index, so the handler works with exactly one
  // ring.
  if (timerPresentations.size() != 1) return;
  if (DishTimerPresentation* ring = timerPresentations[0].Get())
    ring->UpdateVisuals(timer, DishTransitionType::Default);
  if (timer.IsActive()) return;
  PlayAudioOnce(audioProcessFinished);
  cookingAudio.Stop();
}

void AssemblerGeneratorPresentation::OnTransferTriggered(
    const Restaurants::DishTransferData& transferData) {
  ReplayAssembly(transferData);
}

void AssemblerGeneratorPresentation::RefreshDishSpot(int index, bool triggerEffect) {
  // While a transfer to this spot is being replayed, a redraw would put the final dish in place
  // too early, so the refresh is dropped.
  if (IsTransferActive(index)) return;
  HolderPresentationBase::RefreshDishSpot(index, triggerEffect);
}

void AssemblerGeneratorPresentation::RemapReferences(const Engine::CloneMap& map) {
  HolderPresentationBase::RemapReferences(map);
  RemapRings(timerPresentations, map);
}

}  // namespace Simmerak::Gameplay::Views
