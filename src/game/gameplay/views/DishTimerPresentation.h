#pragma once

#include "base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace Simmerak::Addons {
class IReadOnlyTimer;
}

namespace Simmerak::Gameplay::Views {

enum class DishTransitionType { Default = 0, Burning = 1 };

/// The progress ring over a device or spot. Pointed at a device timer, it counts on its own each
/// frame at the timer's own rate (the level's speed, the fast-cooking and fast-drinks modifiers
/// and a boosted fuel all included), so it fills exactly as the timer runs down, and stands still
/// while a fuel timer's cooker has no fuel; a burning transition shows an early and then a
/// pulsing late look.
class DishTimerPresentation : public Engine::Component {
 public:
  static constexpr float BurningThreshold = 0.5f;
  static constexpr float PulseScaleAmplitude = 0.15f;
  static constexpr float PulseScalePeriod = 1.0f;
  static constexpr float RingDepth = 1.5f;

  Base::Handle<Engine::Image> defaultBackgroundImage, burningEarlyBackgroundImage,
      burningLateBackgroundImage;
  Base::Handle<Engine::Image> defaultFillImage, burningEarlyFillImage, burningLateFillImage;

  void UpdateVisuals(const Addons::IReadOnlyTimer& timer, DishTransitionType transitionType);
  /// Forgets the timer (its device goes away with the level) and hides the ring.
  void Clear();
  float Progress() const { return duration > 0 ? elapsedTime / duration : 0; }
  DishTransitionType ActiveTransitionType() const { return activeTransitionType; }
  bool ShowsLateLook() const;

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Update() override;

 private:
  void UpdateGraphicsForTransitionType();
  void SetFill(float share);

  const Addons::IReadOnlyTimer* assignedTimer = nullptr;
  Base::Handle<Engine::Image> fillImage;
  DishTransitionType activeTransitionType = DishTransitionType::Default;
  float duration = 0;
  float elapsedTime = 0;
  float pulsingTime = 0;
};

}  // namespace Simmerak::Gameplay::Views
