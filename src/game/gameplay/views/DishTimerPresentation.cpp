/*
 * Draws a device timer as a ring that fills up, with a separate look for burning that changes and
 * pulses once it is late. UpdateVisuals takes the timer's times once, and from then on Update
 * advances its own elapsed time each frame. The timer is kept by raw pointer, so Clear must be
 * called before it dies.
 */
#include "game/gameplay/views/DishTimerPresentation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/gameplay/LevelServices.h"
#include "game/gameplay/devices/DeltaTimer.h"

namespace Simmerak::Gameplay::Views {

namespace {

void Show(const Base::Handle<Engine::Image>& image, bool shown) {
  if (Engine::Image* found = image.Get()) found->Object().SetActive(shown);
}

}  // namespace

void DishTimerPresentation::UpdateVisuals(const Addons::IReadOnlyTimer& timer,
                                          DishTransitionType transitionType) {
  assignedTimer = &timer;
  activeTransitionType = transitionType;
  // A timer that is not active hides the ring, though it stays assigned.
  if (!timer.IsActive()) {
    Object().SetActive(false);
    return;
  }
  duration = timer.GetTotalDurationInSeconds();
  // A ring can join a running timer: 10 s in total with 4 s left starts at 6 s elapsed.
  elapsedTime = duration - timer.GetRemainingSeconds();
  pulsingTime = 0;
  UpdateGraphicsForTransitionType();
  Engine::Transform& transform = GetTransform();
  transform.SetLocalScale({1, 1, 1});
  glm::vec3 position = transform.Position();
  position.z = RingDepth;
  transform.SetPosition(position);
  Object().SetActive(true);
  SetFill(0);
}

void DishTimerPresentation::Clear() {
  assignedTimer = nullptr;
  if (HasObject() && !Object().Destroyed()) Object().SetActive(false);
}

bool DishTimerPresentation::ShowsLateLook() const {
  return activeTransitionType == DishTransitionType::Burning && Progress() >= BurningThreshold;
}

// One background and fill pair is shown at a time, and fillImage has to follow it, because SetFill
// writes to that image alone.
void DishTimerPresentation::UpdateGraphicsForTransitionType() {
  const bool burning = activeTransitionType == DishTransitionType::Burning;
  const bool early = burning && Progress() < BurningThreshold;
  const bool late = burning && !early;
  Show(defaultBackgroundImage, !burning);
  Show(defaultFillImage, !burning);
  Show(burningEarlyBackgroundImage, early);
  Show(burningEarlyFillImage, early);
  Show(burningLateBackgroundImage, late);
  Show(burningLateFillImage, late);
  fillImage = !burning ? defaultFillImage : early ? burningEarlyFillImage : burningLateFillImage;
}

void DishTimerPresentation::SetFill(float share) {
  if (Engine::Image* fill = fillImage.Get()) fill->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
}

void DishTimerPresentation::Update() {
  // A duration of zero would make the shares below a division by zero.
  if (!assignedTimer || duration <= 0) return;
  // A device timer counts at its own rate; one with time left that does not run (a fuel timer
  // whose cooker has no fuel) holds the ring still.
  const auto* deviceTimer = dynamic_cast<const Restaurants::DeltaTimer*>(assignedTimer);
  if (deviceTimer && deviceTimer->GetRemainingSeconds() > 0 && !deviceTimer->IsWorking()) return;
  const Restaurants::LevelServices* services = Restaurants::TryServices();
  const float delta =
      services && services->time ? services->time->deltaTime : Manager().Time().deltaTime;
  // With rate 2, a frame of 0.1 s adds 0.2 s, which is 0.02 of a 10 s timer.
  const float rate = deviceTimer && services ? deviceTimer->GetCurrentTimeMultiplier() : 1;
  const float oldShare = elapsedTime / duration;
  elapsedTime += rate * delta;
  const float share = elapsedTime / duration;
  if (share >= 1) {
    Object().SetActive(false);
    return;
  }
  if (share >= BurningThreshold && activeTransitionType == DishTransitionType::Burning) {
    // The look is swapped only in the frame that crosses the threshold. Pulsing starts from zero
    // in the next one, so the scale grows smoothly from 1.
    if (oldShare < BurningThreshold) {
      UpdateGraphicsForTransitionType();
      pulsingTime = 0;
    } else {
      pulsingTime += delta;
      // The scale swings around 1: a quarter of the period gives 1 + PulseScaleAmplitude, half of
      // it gives 1 again.
      const float pulse = 1 + PulseScaleAmplitude * std::sin(2 * std::numbers::pi_v<float> *
                                                             pulsingTime / PulseScalePeriod);
      GetTransform().SetLocalScale({pulse, pulse, pulse});
    }
  }
  SetFill(share);
}

void DishTimerPresentation::RemapReferences(const Engine::CloneMap& map) {
  // fillImage is not in this list; UpdateGraphicsForTransitionType picks it anew from these
  // handles.
  for (auto* image :
       {&defaultBackgroundImage, &burningEarlyBackgroundImage, &burningLateBackgroundImage,
        &defaultFillImage, &burningEarlyFillImage, &burningLateFillImage})
    *image = map.Remap(*image);
}

}  // namespace Simmerak::Gameplay::Views
