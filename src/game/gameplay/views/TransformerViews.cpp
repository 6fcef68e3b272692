/*
 * Switches look objects on and off by a station's fill amount, and passes a station's delay timer
 * on to a ring. Both views bind the same way: the base binds first, an inactive view stops there,
 * and the view then restarts its own lifetime before it connects to the station's signal.
 * Deinitialize ends that connection before the base is deinitialized.
 */
#include "game/gameplay/views/TransformerViews.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/devices/DeltaTimer.h"
#include "game/gameplay/devices/Transformers.h"
#include "game/gameplay/views/DishTimerPresentation.h"

namespace Simmerak::Gameplay::Views {

void TransformerRefillablePresentation::Bind(const PresentationContext& given) {
  ProcessorPresentationBase::Bind(given);
  if (!isActive) return;
  Restaurants::TransformerRefillable& station = *dishProcessor();
  // Ends the connection of an earlier Bind, so binding again does not deliver each fill change
  // twice.
  fillSubscriptions.Restart();
  station.FillAmountChange.Connect(this, &TransformerRefillablePresentation::OnFillAmountChanged,
                                   fillSubscriptions);
  // A refill machine that needs no time may have filled the station before the view bound.
  OnFillAmountChanged(station.CurrentFillAmount());
}

void TransformerRefillablePresentation::Deinitialize() {
  fillSubscriptions.Restart();
  ProcessorPresentationBase::Deinitialize();
}

void TransformerRefillablePresentation::OnFillAmountChanged(int amount) {
  for (std::size_t i = 0; i < fillDependedVisuals.size(); ++i)
    if (Engine::GameObject* look = fillDependedVisuals[i].Get()) {
      const int position = static_cast<int>(i);
      // With three looks and an amount of 2, the flag shows looks 0, 1 and 2, and without it only
      // look 2 shows. An amount of 0 shows look 0 either way; an amount of 3 shows all three with
      // the flag and none without.
      look->SetActive(fillDependedVisualsAllFulfilled ? amount >= position : amount == position);
    }
}

void TransformerRefillablePresentation::RemapReferences(const Engine::CloneMap& map) {
  for (auto& look : fillDependedVisuals) look = map.Remap(look);
}

void DelayedTransformerPresentation::Bind(const PresentationContext& given) {
  ProcessorPresentationBase::Bind(given);
  if (!isActive) return;
  delaySubscriptions.Restart();
  dishProcessor()->TimerStatusChanged.Connect(
      this, &DelayedTransformerPresentation::OnTimerStatusChanged, delaySubscriptions);
}

void DelayedTransformerPresentation::Deinitialize() {
  delaySubscriptions.Restart();
  // The ring is optional; clearing it keeps a wait that was cut short from staying on display.
  if (DishTimerPresentation* ring = timerPresentation.Get()) ring->Clear();
  ProcessorPresentationBase::Deinitialize();
}

void DelayedTransformerPresentation::OnTimerStatusChanged(Restaurants::DeltaTimer& timer) {
  if (DishTimerPresentation* ring = timerPresentation.Get())
    ring->UpdateVisuals(timer, DishTransitionType::Default);
}

void DelayedTransformerPresentation::RemapReferences(const Engine::CloneMap& map) {
  timerPresentation = map.Remap(timerPresentation);
}

}  // namespace Simmerak::Gameplay::Views
